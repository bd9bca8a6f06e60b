#include <exception>
#include <iostream>

#include "cli.h"

int main(int argc, char** argv) {
  try {
    return datumwerk::RunCli({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
  } catch (const std::exception& error) {
    // Out of memory and the like: still one line and a failure code.
    std::cerr << "datumwerk-cli: Interner Fehler: " << error.what() << "\n";
    return 1;
  }
}
