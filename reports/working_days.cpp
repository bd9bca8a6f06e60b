#include <algorithm>

#include "reports.h"
#include "year_tables.h"

namespace datumwerk {

namespace {

// Distinct Monday-to-Friday holiday days of a span within one year, walked.
std::int32_t WalkedHolidayDays(Region region, DayNumber start, DayNumber end, RuleSet rules) {
  std::vector<DayNumber> days;
  for (const HolidayOccurrence& occurrence : HolidayOccurrences(region, start, end, rules))
    if (IsMondayToFriday(WeekdayOf(occurrence.day))) days.push_back(occurrence.day);
  std::sort(days.begin(), days.end());
  return static_cast<std::int32_t>(std::unique(days.begin(), days.end()) - days.begin());
}

}  // namespace

// Closed formula over whole Sunday-to-Saturday weeks; never loops over days.
std::int32_t WeekdayTotal(DayNumber start, DayNumber end) {
  const int a = static_cast<int>(WeekdayOf(start));
  const int b = static_cast<int>(WeekdayOf(end));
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
// the two edge years are walked, the whole years between come from the tables.
WorkingDays WorkingDayCount(Region region, DayNumber start, DayNumber end, RuleSet rules) {
  const std::int32_t total = WeekdayTotal(start, end);
  if (end < start) return {total, 0};
  const int firstYear = DecodeDayNumber(start).year;
  const int lastYear = DecodeDayNumber(end).year;
  std::int32_t holidays = 0;
  if (lastYear == firstYear) {
    holidays = WalkedHolidayDays(region, start, end, rules);
  } else {
    holidays = WalkedHolidayDays(region, start, DayNumberOf(firstYear, 12, 31), rules) +
               WholeYearHolidayDays(region, firstYear + 1, lastYear - 1, rules, kMondayToFriday) +
               WalkedHolidayDays(region, DayNumberOf(lastYear, 1, 1), end, rules);
  }
  return {total - holidays, holidays};
}

CountResult CountWorkingDays(DayNumber start, DayNumber end, RuleSet rules) {
  CountResult result{start, end, rules, WeekdayTotal(start, end), {}};
  for (const Region region : kAllRegions)
    result.regions[region.index()] = WorkingDayCount(region, start, end, rules);
  return result;
}

}  // namespace datumwerk
