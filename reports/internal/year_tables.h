// Internal to the reports library: the distinct holiday days of whole years,
// read from tables made at build time, so that a span of any length costs
// the same.
#pragma once

#include <array>
#include <cstdint>

#include "calendar.h"
#include "year_table_data.h"

namespace datumwerk {

// Bit w - 1 is set for Weekday w.
using WeekdayBits = unsigned;

// Distinct holiday days of the region or place on the given weekdays in all years
// before `year` (1 to 10000). Cheapest when year is a multiple of 32.
std::int32_t HolidayDaysBefore(Area region, int year, RuleSet rules, WeekdayBits weekdays);

// The holiday days on the weekdays in all years before each block of
// kYearsPerBlock years: read once, for an area asked often.
using BlockHolidayDays = std::array<std::int32_t, kBlockCount>;
BlockHolidayDays HolidayDaysBeforeBlocks(Area region, RuleSet rules, WeekdayBits weekdays);
// As HolidayDaysBefore, from them.
std::int32_t HolidayDaysBefore(Area region, int year, RuleSet rules, WeekdayBits weekdays,
                               const BlockHolidayDays& blocks);

// The same for one year: a single table entry.
std::int32_t YearHolidayDays(Area region, int year, RuleSet rules, WeekdayBits weekdays);

// Distinct holiday days of the region in the whole years firstYear to
// lastYear (1 <= firstYear, lastYear <= 9999) that fall on one of the given
// weekdays; 0 when lastYear < firstYear.
std::int32_t WholeYearHolidayDays(Area region, int firstYear, int lastYear, RuleSet rules,
                                  WeekdayBits weekdays);

}  // namespace datumwerk
