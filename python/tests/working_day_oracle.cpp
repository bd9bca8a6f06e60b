// The library's own answers for the Python module's tests: reads rows
// "region rules start end" (day numbers) or, with --frist, "region rules start n"
// from stdin and prints WorkingDayCount's working days or Deadline's day
// number (or "-" where it throws), one line each. --woche and --frei as the
// command line takes them.
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  using namespace datumwerk;
  const std::vector<std::string> args(argv + 1, argv + argc);
  WorkWeek week;
  DaysOff daysOff;
  bool deadlines = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--frist") {
      deadlines = true;
    } else if (args[i] == "--woche" && i + 1 < args.size()) {
      week = *ParseWorkWeek(args[++i]).value;
    } else if (args[i] == "--frei" && i + 1 < args.size()) {
      daysOff = *ParseDaysOff(args[++i]).value;
    }
  }
  int region = 0;
  std::string rules;
  DayNumber start = 0;
  long long second = 0;
  while (std::cin >> region >> rules >> start >> second) {
    const RuleSet set = *RuleSetNamed(rules);
    if (!deadlines) {
      std::cout << WorkingDayCount({Region(region), {.rules = set, .week = week, .daysOff = daysOff}}, start,
                                   static_cast<DayNumber>(second))
                       .working
                << '\n';
      continue;
    }
    try {
      std::cout << Deadline({Region(region), {.rules = set, .week = week, .daysOff = daysOff}}, start, second)
                << '\n';
    } catch (const DeadlineError&) {
      std::cout << "-\n";
    }
  }
  return 0;
}
