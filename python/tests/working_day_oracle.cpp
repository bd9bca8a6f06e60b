// The library's own answers for the Python module's tests: reads rows
// "rules start end area" (day numbers, the rest of the line an area as
// --region takes it) or, with --frist, "rules start n area" from stdin and prints WorkingDayCount's
// working days (less half of the half days, with --halb) or Deadline's day
// number (or "-" where it throws), one line each. --woche, --frei and --halb
// as the command line takes them.
#include <iostream>
#include <string>
#include <vector>

#include "formats.h"
#include "input.h"

int main(int argc, char** argv) {
  using namespace datumwerk;
  const std::vector<std::string> args(argv + 1, argv + argc);
  CalendarSettings settings;
  bool deadlines = false;
  bool halves = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--frist") {
      deadlines = true;
    } else if (args[i] == "--woche" && i + 1 < args.size()) {
      settings.week = *ParseWorkWeek(args[++i]).value;
    } else if (args[i] == "--frei" && i + 1 < args.size()) {
      settings.daysOff = *ParseDaysOff(args[++i]).value;
    } else if (args[i] == "--halb" && i + 1 < args.size()) {
      settings.halfDays = *ParseDaysOff(args[++i], "--halb").value;
      halves = true;
    }
  }
  std::string area;
  std::string rules;
  DayNumber start = 0;
  long long second = 0;
  while (std::cin >> rules >> start >> second && std::getline(std::cin >> std::ws, area)) {
    settings.rules = *RuleSetNamed(rules);
    const WorkingCalendar calendar{*ParseArea(area).value, settings};
    if (!deadlines) {
      const WorkingDays days = WorkingDayCount(calendar, start, static_cast<DayNumber>(second));
      if (halves)
        std::cout << HalvesText(WorkedHalves(days), '.') << '\n';
      else
        std::cout << days.working << '\n';
      continue;
    }
    try {
      std::cout << Deadline(calendar, start, second) << '\n';
    } catch (const DeadlineError&) {
      std::cout << "-\n";
    }
  }
  return 0;
}
