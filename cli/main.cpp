#include <exception>
#include <iostream>

#include "cli.h"
#include "console.h"

int main(int argc, char** argv) {
  try {
    return datumwerk::RunCli(datumwerk::ProgramArguments(argc, argv), std::cin, std::cout, std::cerr);
  } catch (const std::exception& error) {
    // Out of memory and the like: still one line and a failure code.
    std::cerr << "datumwerk-cli: Interner Fehler: " << error.what() << "\n";
    return 1;
  }
}
