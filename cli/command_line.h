// Internal to the command line: the arguments as CLI11 reads them, with
// German messages for what it rejects and checks for what it lets through.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "questions.h"

namespace datumwerk {

// The options as given, unchecked; each ...Given says whether it was given.
// Those of a question are the Options the questions check.
struct CommandLine : Options {
  bool help = false;
  bool version = false;
  std::string batch;
  std::string output;                // --ausgabe
  std::vector<std::string> unknown;  // options CLI11 did not recognise
  bool batchGiven = false;
  bool yearPageGiven = false;
  bool outputGiven = false;
};

// Fills the command line, or gives the German message for what CLI11 rejected.
std::optional<std::string> ReadCommandLine(const std::vector<std::string>& args, CommandLine& line);

}  // namespace datumwerk
