#include "console.h"

namespace datumwerk {

// Here argv already is what the user typed, and the streams do not translate.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace datumwerk
