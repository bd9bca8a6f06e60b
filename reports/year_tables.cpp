/*
 * Reads holiday-day counts for chosen weekdays from the year tables without working out a date. A
 * single year is one packed pattern, masked and summed. The years before a given one start from a
 * block sum and add or take off single years in DaysBefore, whether that sum is read per weekday
 * or was made ahead by HolidayDaysBeforeBlocks. A span of years is the difference of two such
 * counts.
 */
#include "internal/year_tables.h"

#include "internal/year_table_data.h"

namespace datumwerk {

namespace {

// The four-bit counts of the chosen weekdays.
std::uint32_t CountMask(WeekdayBits weekdays) {
  // Bits 0 and 6 of `weekdays` give the mask 0x0F00000F.
  std::uint32_t mask = 0;
  for (unsigned w = 0; w < 7; ++w)
    if (weekdays >> w & 1) mask |= ((1u << kBitsPerWeekday) - 1) << (kBitsPerWeekday * w);
  return mask;
}

// Sum of the seven four-bit counts: at most 7 * 15, so a byte holds it.
std::int32_t CountSum(std::uint32_t packed) {
  // Neighbouring counts are added into bytes, and the multiplication gathers all bytes in the top
  // one. 0x321 becomes 0x303, whose bytes add up to 6.
  const std::uint32_t pairs = (packed & 0x0F0F0F0Fu) + (packed >> 4 & 0x0F0F0F0Fu);
  return static_cast<std::int32_t>((pairs * 0x01010101u) >> 24);
}

WeekdayCounts CountsOf(std::size_t table, int year, Area area) {
  const YearTableData& tables = YearTables();
  return tables.weekdayCounts[tables.patterns[table][area.index()][year]];
}

// The days on the weekdays before a block.
std::int32_t BlockSum(std::size_t table, Area region, int block, WeekdayBits weekdays) {
  const auto& before = YearTables().holidaysBefore[table][region.index()][block];
  std::int32_t days = 0;
  for (unsigned w = 0; w < 7; ++w)
    if (weekdays >> w & 1) days += before[w];
  return days;
}

// The sums before the nearer block start, then the years between it and
// `year`: at most half a block.
template <typename Sum>
std::int32_t DaysBefore(Area region, int year, RuleSet rules, WeekdayBits weekdays, Sum blockSum) {
  const std::size_t table = TableIndex(rules);
  // Year 2040 is 24 years into the block of 2016, so the years 2040 to 2047 are taken off the sum
  // before 2048. Year 2030 is 14 years in and adds 2016 to 2029. The last block has no next one to
  // start from.
  const bool fromNext = year % kYearsPerBlock > kYearsPerBlock / 2 && year / kYearsPerBlock + 1 < kBlockCount;
  const int block = year / kYearsPerBlock + (fromNext ? 1 : 0);
  std::int32_t days = blockSum(block);
  const std::uint32_t mask = CountMask(weekdays);
  if (fromNext) {
    for (int y = year; y < block * kYearsPerBlock; ++y) days -= CountSum(CountsOf(table, y, region) & mask);
  } else {
    for (int y = block * kYearsPerBlock; y < year; ++y) days += CountSum(CountsOf(table, y, region) & mask);
  }
  return days;
}

}  // namespace

std::int32_t HolidayDaysBefore(Area region, int year, RuleSet rules, WeekdayBits weekdays) {
  return DaysBefore(region, year, rules, weekdays,
                    [&](int block) { return BlockSum(TableIndex(rules), region, block, weekdays); });
}

BlockHolidayDays HolidayDaysBeforeBlocks(Area region, RuleSet rules, WeekdayBits weekdays) {
  BlockHolidayDays blocks{};
  for (int block = 0; block < kBlockCount; ++block)
    blocks[static_cast<std::size_t>(block)] = BlockSum(TableIndex(rules), region, block, weekdays);
  return blocks;
}

std::int32_t HolidayDaysBefore(Area region, int year, RuleSet rules, WeekdayBits weekdays,
                               const BlockHolidayDays& blocks) {
  return DaysBefore(region, year, rules, weekdays,
                    [&](int block) { return blocks[static_cast<std::size_t>(block)]; });
}

std::int32_t YearHolidayDays(Area region, int year, RuleSet rules, WeekdayBits weekdays) {
  return CountSum(CountsOf(TableIndex(rules), year, region) & CountMask(weekdays));
}

std::int32_t WholeYearHolidayDays(Area region, int firstYear, int lastYear, RuleSet rules,
                                  WeekdayBits weekdays) {
  if (lastYear < firstYear) return 0;
  // The count before a year leaves that year out, hence lastYear + 1.
  return HolidayDaysBefore(region, lastYear + 1, rules, weekdays) -
         HolidayDaysBefore(region, firstYear, rules, weekdays);
}

}  // namespace datumwerk
