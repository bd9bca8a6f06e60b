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

constexpr std::size_t TableIndex(RuleSet rules) {
  switch (rules) {
    case RuleSet::classic:
      return 0;
    case RuleSet::statutory:
      return 1;
  }
  throw std::invalid_argument("unknown rule set");
}

// Each year's distinct holiday days per weekday of each area (Area::index), kBitsPerWeekday bits for
// each, Weekday w at bit kBitsPerWeekday * (w - 1). Year 0 holds none.
extern const std::uint32_t kYearHolidaysByWeekday[kAllRuleSets.size()][kLastYear + 1][kAreaCount];

// The same summed over all years before the block's first year
// (block b starts with year b * kYearsPerBlock), per weekday, Sunday first.
extern const std::int32_t kHolidaysBeforeBlock[kAllRuleSets.size()][kBlockCount][kAreaCount][7];

}  // namespace datumwerk
