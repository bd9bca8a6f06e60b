// What the command line needs from the operating system before it runs.
#pragma once

#include <string>
#include <vector>

namespace datumwerk {

// The arguments after the program name, as UTF-8, with stdin, stdout and
// stderr set up to pass every byte through unchanged.
std::vector<std::string> ProgramArguments(int argc, char** argv);

}  // namespace datumwerk
