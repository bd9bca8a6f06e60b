// Internal to the reports library: distinct Monday-to-Friday holiday days per
// whole year, summed once per program run, so that the years between the two
// edge years of a span cost the same however many there are.
#pragma once

#include <cstdint>
#include <vector>

#include "calendar.h"

namespace datumwerk {

inline bool IsMondayToFriday(DayNumber day) {
  const int weekday = WeekdayOf(day);
  return weekday >= 2 && weekday <= 6;
}

// Entry year * kRegionCount + region - 1, for years 0 to 9999: the distinct
// Monday-to-Friday holiday days of the region in years 1 to that year.
std::vector<std::int32_t> YearHolidaySums(RuleSet rules);

// The distinct Monday-to-Friday holiday days of the whole years firstYear to
// lastYear (1 <= firstYear, lastYear <= 9999); 0 when lastYear < firstYear.
// The sums are built on first use of each rule set.
std::int32_t WholeYearHolidays(int region, int firstYear, int lastYear, RuleSet rules);

}  // namespace datumwerk
