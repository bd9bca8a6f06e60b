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
extern const std::uint32_t kWeekdayCounts[];

// Each year's counts of each area (Area::index), as an index into
// kWeekdayCounts: a few hundred patterns recur, so that the table of all
// years takes half the memory. Year 0 holds none.
using WeekdayPattern = std::uint16_t;
extern const WeekdayPattern kYearHolidayPattern[kAllRuleSets.size()][kLastYear + 1][kAreaCount];

// The same summed over all years before the block's first year
// (block b starts with year b * kYearsPerBlock), per weekday, Sunday first.
extern const std::int32_t kHolidaysBeforeBlock[kAllRuleSets.size()][kBlockCount][kAreaCount][7];

}  // namespace datumwerk
