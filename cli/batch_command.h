// Internal to the command line: --batch as a command.
#pragma once

#include <iosfwd>

#include "command_line.h"

namespace datumwerk {

// --batch: the rows of a CSV file, or of standard input for "-". Returns the
// exit code.
int BatchCommand(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace datumwerk
