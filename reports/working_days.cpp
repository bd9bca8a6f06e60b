#include <algorithm>

#include "reports.h"
#include "year_counts.h"

namespace datumwerk {

namespace {

// Walks the span's occurrences; used for the part of a span within one year.
std::int32_t WalkedHolidays(int region, DayNumber start, DayNumber end, RuleSet rules) {
  std::vector<DayNumber> holidayWeekdays;
  for (const HolidayOccurrence& occurrence : HolidayOccurrences(region, start, end, rules))
    if (IsMondayToFriday(occurrence.day)) holidayWeekdays.push_back(occurrence.day);
  std::sort(holidayWeekdays.begin(), holidayWeekdays.end());
  const auto distinct = std::unique(holidayWeekdays.begin(), holidayWeekdays.end()) - holidayWeekdays.begin();
  return static_cast<std::int32_t>(distinct);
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

// A weekday that carries two holidays is one day off, not two. Every kind's
// date lies in the year it is computed for, so the span splits at year ends:
// the two edge years are walked, the whole years between come from the sums.
WorkingDays WorkingDayCount(int region, DayNumber start, DayNumber end, std::int32_t weekdayTotal,
                            RuleSet rules) {
  const int firstYear = DecodeDayNumber(start).year;
  const int lastYear = DecodeDayNumber(end).year;
  std::int32_t holidays = 0;
  if (lastYear <= firstYear) {
    holidays = WalkedHolidays(region, start, end, rules);
  } else {
    holidays = WalkedHolidays(region, start, DayNumberOf(firstYear, 12, 31), rules) +
               WholeYearHolidays(region, firstYear + 1, lastYear - 1, rules) +
               WalkedHolidays(region, DayNumberOf(lastYear, 1, 1), end, rules);
  }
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
