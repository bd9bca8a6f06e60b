#include <ctime>

#include "console.h"

namespace datumwerk {

// Here argv already is what the user typed, and the streams do not translate.
std::vector<std::string> ProgramArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

DayNumber Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DayNumberOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// A terminal stays open after the program ends.
bool ExplainedToADoubleClick(const std::vector<std::string>&) { return false; }

}  // namespace datumwerk
