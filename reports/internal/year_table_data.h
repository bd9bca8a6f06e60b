// Internal to the reports library: the layout of the tables that
// make_year_tables writes at build time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "calendar.h"

namespace datumwerk {

inline constexpr int kYearsPerBlock = 32;
inline constexpr int kBlockCount = (kLastYear + 1) / kYearsPerBlock + 1;
inline constexpr int kBitsPerWeekday = 4;
// The most distinct holiday days any area has in a year, checked as the
// tables are made: a cached year holds no more.
inline constexpr std::size_t kMostHolidaysInAYear = 19;

constexpr std::size_t TableIndex(RuleSet rules) {
  switch (rules) {
    case RuleSet::classic:
      return 0;
    case RuleSet::statutory:
      return 1;
  }
  throw std::invalid_argument("unknown rule set");
}

// A year's distinct holiday days per weekday, kBitsPerWeekday bits for each,
// Weekday w at bit kBitsPerWeekday * (w - 1).
using WeekdayCounts = std::uint32_t;

// Each area's (Area::index) counts of each year, as an index into the
// distinct counts: a few hundred patterns recur, so that the table of all
// years takes half the memory. An area's years lie side by side, so that
// the years of a block are read together. Year 0 holds none.
using WeekdayPattern = std::uint16_t;
using YearPatterns = WeekdayPattern[kAreaCount][kLastYear + 1];

// The counts summed over all years before each block's first year
// (block b starts with year b * kYearsPerBlock), per weekday, Sunday first;
// an area's blocks side by side.
using BlockSums = std::int32_t[kAreaCount][kBlockCount][7];

struct YearTableData {
  const WeekdayCounts* weekdayCounts;
  const YearPatterns* patterns;     // one per rule set, TableIndex order
  const BlockSums* holidaysBefore;  // the same
};

// Made at build time, or unpacked at first use where the program must stay
// small (the build picks the source file).
const YearTableData& YearTables();

// Fills the block sums of one rule set's patterns.
void SumBlocks(const WeekdayCounts* weekdayCounts, const YearPatterns& patterns, BlockSums& sums);

}  // namespace datumwerk
