#include <exception>
#include <iostream>

#include "cli.h"
#include "console.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> args = datumwerk::ProgramArguments(argc, argv);
    if (datumwerk::ExplainedToADoubleClick(args)) return 2;
    return datumwerk::RunCli(args, std::cin, std::cout, std::cerr, datumwerk::Today());
  } catch (const std::exception& error) {
    // Out of memory and the like: still one line and a failure code.
    std::cerr << "datumwerk-cli: Interner Fehler: " << error.what() << "\n";
    return 1;
  }
}
