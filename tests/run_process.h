// Runs a built program as its own process, the way a script would.
#pragma once

#include <string>
#include <vector>

namespace datumwerk {

struct Outcome {
  int code = -1;
  std::string out;
  std::string err;
};

// Whether the system can hand arg to a program as it is: never with a NUL
// byte, and on Windows, whose command line is UTF-16, only as valid UTF-8.
bool Passable(const std::string& arg);

// Runs program with args (UTF-8) and returns its exit code and what it wrote.
// With stdoutPath, stdout goes to that file instead and out stays empty.
Outcome RunProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& stdoutPath = "");

}  // namespace datumwerk
