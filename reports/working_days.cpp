#include <algorithm>

#include "reports.h"

namespace datumwerk {

namespace {

bool IsMondayToFriday(DayNumber day) {
  const int weekday = WeekdayOf(day);
  return weekday >= 2 && weekday <= 6;
}

}  // namespace

// Closed formula over whole Sunday-to-Saturday weeks; never loops over days.
std::int32_t WeekdayTotal(DayNumber start, DayNumber end) {
  const int a = WeekdayOf(start);
  const int b = WeekdayOf(end);
  std::int32_t t = 0;
  DayNumber s = start;
  DayNumber e = end;
  if (a > 1) {
    s = start + 8 - a;
    t = 7 - a;
  }
  if (b > 1) {
    e = end - b + 1;
    t += b == 7 ? 5 : b - 1;
  }
  return t + 5 * ((e - s) / 7);
}

// A weekday that carries two holidays is one day off, not two.
WorkingDays WorkingDayCount(int region, DayNumber start, DayNumber end, std::int32_t weekdayTotal,
                            RuleSet rules) {
  std::vector<DayNumber> holidayWeekdays;
  for (const HolidayOccurrence& occurrence : HolidayOccurrences(region, start, end, rules))
    if (IsMondayToFriday(occurrence.day)) holidayWeekdays.push_back(occurrence.day);
  std::sort(holidayWeekdays.begin(), holidayWeekdays.end());
  const auto distinct = std::unique(holidayWeekdays.begin(), holidayWeekdays.end()) - holidayWeekdays.begin();
  const auto holidays = static_cast<std::int32_t>(distinct);
  return {weekdayTotal - holidays, holidays};
}

std::vector<std::string> ResultListLines(DayNumber start, DayNumber end, RuleSet rules) {
  const std::int32_t total = WeekdayTotal(start, end);
  std::vector<std::string> lines;
  lines.reserve(kResultLineCount);
  lines.emplace_back("Arbeitstage");
  lines.push_back("ab\t" + DateText(start));
  lines.push_back("bis einschließlich\t" + DateText(end));
  lines.emplace_back(rules == RuleSet::statutory ? "Feiertagsregeln: gesetzlich" : "");
  lines.emplace_back("Arbeitstage (Feiertage in der Woche)");
  for (int region = 1; region <= kRegionCount; ++region) {
    const WorkingDays count = WorkingDayCount(region, start, end, total, rules);
    lines.push_back(std::string(RegionName(region)) + "\t" + NumberText(count.working) + "   (" +
                    NumberText(count.holidays) + ")");
  }
  return lines;
}

}  // namespace datumwerk
