#include "internal/year_tables.h"

#include "internal/year_table_data.h"

namespace datumwerk {

namespace {

// The four-bit counts of the chosen weekdays.
std::uint32_t CountMask(WeekdayBits weekdays) {
  std::uint32_t mask = 0;
  for (unsigned w = 0; w < 7; ++w)
    if (weekdays >> w & 1) mask |= ((1u << kBitsPerWeekday) - 1) << (kBitsPerWeekday * w);
  return mask;
}

// Sum of the seven four-bit counts: at most 7 * 15, so a byte holds it.
std::int32_t CountSum(std::uint32_t packed) {
  const std::uint32_t pairs = (packed & 0x0F0F0F0Fu) + (packed >> 4 & 0x0F0F0F0Fu);
  return static_cast<std::int32_t>((pairs * 0x01010101u) >> 24);
}

WeekdayCounts CountsOf(std::size_t table, int year, Area area) {
  const YearTableData& tables = YearTables();
  return tables.weekdayCounts[tables.patterns[table][year][area.index()]];
}

}  // namespace

// The sums before each block, then the years of its own block up to `year`.
std::int32_t HolidayDaysBefore(Area region, int year, RuleSet rules, WeekdayBits weekdays) {
  const std::size_t table = TableIndex(rules);
  const int block = year / kYearsPerBlock;
  const auto& before = YearTables().holidaysBefore[table][block][region.index()];
  std::int32_t days = 0;
  for (unsigned w = 0; w < 7; ++w)
    if (weekdays >> w & 1) days += before[w];
  const std::uint32_t mask = CountMask(weekdays);
  for (int y = block * kYearsPerBlock; y < year; ++y) days += CountSum(CountsOf(table, y, region) & mask);
  return days;
}

std::int32_t YearHolidayDays(Area region, int year, RuleSet rules, WeekdayBits weekdays) {
  return CountSum(CountsOf(TableIndex(rules), year, region) & CountMask(weekdays));
}

std::int32_t WholeYearHolidayDays(Area region, int firstYear, int lastYear, RuleSet rules,
                                  WeekdayBits weekdays) {
  if (lastYear < firstYear) return 0;
  return HolidayDaysBefore(region, lastYear + 1, rules, weekdays) -
         HolidayDaysBefore(region, firstYear, rules, weekdays);
}

}  // namespace datumwerk
