// What the command line needs from the operating system before it runs.
#pragma once

#include <string>
#include <vector>

#include "calendar.h"

namespace datumwerk {

// The arguments after the program name, as UTF-8, with stdin, stdout and
// stderr set up to pass every byte through unchanged.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The local date from the system clock: the day heute names.
DayNumber Today();

// Started without arguments in a console of its own, as a double click in
// the Explorer starts it on Windows: says in German what the program is and
// waits for a key, so that the console does not vanish unread. True when it
// did; elsewhere never.
bool ExplainedToADoubleClick(const std::vector<std::string>& args);

}  // namespace datumwerk
