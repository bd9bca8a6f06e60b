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

// Runs program with args (UTF-8) and returns its exit code and what it wrote.
// With stdoutPath, stdout goes to that file instead and out stays empty.
Outcome RunProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& stdoutPath = "");

}  // namespace datumwerk
