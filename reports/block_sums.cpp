/*
 * Sums each area's weekday counts year by year and stores the running totals at the start of each
 * block, before that year is added: block b holds the years below b * kYearsPerBlock, block 0 only
 * zeros.
 */
#include "internal/year_table_data.h"

namespace datumwerk {

void SumBlocks(const WeekdayCounts* weekdayCounts, const YearPatterns& patterns, BlockSums& sums) {
  std::int32_t running[kAreaCount][7] = {};
  for (int year = 0; year <= kLastYear; ++year) {
    if (year % kYearsPerBlock == 0)
      for (std::size_t a = 0; a < kAreaCount; ++a)
        for (std::size_t w = 0; w < 7; ++w) sums[a][year / kYearsPerBlock][w] = running[a][w];
    for (std::size_t a = 0; a < kAreaCount; ++a) {
      // One value packs seven counts, kBitsPerWeekday bits each, weekday 0 lowest.
      const WeekdayCounts counts = weekdayCounts[patterns[a][year]];
      for (std::size_t w = 0; w < 7; ++w)
        running[a][w] +=
            static_cast<std::int32_t>(counts >> (kBitsPerWeekday * w) & ((1u << kBitsPerWeekday) - 1));
    }
  }
}

}  // namespace datumwerk
