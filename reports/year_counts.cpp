#include "year_counts.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace datumwerk {

namespace {

constexpr int kLastYear = 9999;

using KindSet = std::uint64_t;  // bit k set for kind k

std::size_t Slot(int year, int region) {
  return static_cast<std::size_t>(year) * kRegionCount + static_cast<std::size_t>(region - 1);
}

template <RuleSet rules>
const std::vector<std::int32_t>& Sums() {
  static const std::vector<std::int32_t> sums = YearHolidaySums(rules);
  return sums;
}

}  // namespace

// Each kind's date is computed once per year for all regions. A weekday that
// carries several kinds of a region is one day: each group of kinds sharing a
// weekday date gives back all but one of the region's kinds in it.
std::vector<std::int32_t> YearHolidaySums(RuleSet rules) {
  std::vector<std::int32_t> sums(Slot(kLastYear + 1, 1));
  std::array<KindSet, 366> kindsByDay{};  // by day of the year, emptied again after each year
  std::array<std::size_t, kKindCount + 1> dayOfYear{};
  std::array<KindSet, kKindCount> groups{};
  for (int year = 1; year <= kLastYear; ++year) {
    const DayNumber newYear = DayNumberOf(year, 1, 1);
    const int newYearWeekday = WeekdayOf(newYear);
    KindSet weekdayKinds = 0;
    for (int kind = 1; kind <= kKindCount; ++kind) {
      const int d = KindDate(kind, year) - newYear;
      dayOfYear[static_cast<std::size_t>(kind)] = static_cast<std::size_t>(d);
      const int weekday = (newYearWeekday - 1 + d) % 7 + 1;
      if (weekday < 2 || weekday > 6) continue;
      weekdayKinds |= KindSet{1} << kind;
      kindsByDay[dayOfYear[static_cast<std::size_t>(kind)]] |= KindSet{1} << kind;
    }
    std::size_t groupCount = 0;
    for (KindSet kinds = weekdayKinds; kinds != 0; kinds &= kinds - 1) {
      KindSet& sameDay = kindsByDay[dayOfYear[static_cast<std::size_t>(std::countr_zero(kinds))]];
      if ((sameDay & (sameDay - 1)) != 0) groups[groupCount++] = sameDay;  // two kinds or more
      sameDay = 0;
    }
    for (int region = 1; region <= kRegionCount; ++region) {
      const KindSet observed = ObservedKinds(region, year, rules);
      int days = std::popcount(observed & weekdayKinds);
      for (std::size_t i = 0; i < groupCount; ++i)
        days -= std::max(0, std::popcount(observed & groups[i]) - 1);
      sums[Slot(year, region)] = sums[Slot(year - 1, region)] + days;
    }
  }
  return sums;
}

std::int32_t WholeYearHolidays(int region, int firstYear, int lastYear, RuleSet rules) {
  if (lastYear < firstYear) return 0;
  const std::vector<std::int32_t>& sums =
      rules == RuleSet::classic ? Sums<RuleSet::classic>() : Sums<RuleSet::statutory>();
  return sums[Slot(lastYear, region)] - sums[Slot(firstYear - 1, region)];
}

}  // namespace datumwerk
