#include "year_counts.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace datumwerk {

namespace {

constexpr int kLastYear = 9999;

std::size_t Slot(int year, int region) {
  return static_cast<std::size_t>(year) * kRegionCount + static_cast<std::size_t>(region - 1);
}

template <RuleSet rules>
const std::vector<std::int32_t>& Sums() {
  static const std::vector<std::int32_t> sums = YearHolidaySums(rules);
  return sums;
}

}  // namespace

// Each kind's date is computed once per year for all regions; within a year
// the weekday dates are visited in date order, so a day that carries two of a
// region's holidays is counted once.
std::vector<std::int32_t> YearHolidaySums(RuleSet rules) {
  std::vector<std::int32_t> sums(Slot(kLastYear + 1, 1));
  std::array<std::pair<DayNumber, int>, kKindCount> weekdayKinds;  // day, kind
  for (int year = 1; year <= kLastYear; ++year) {
    std::size_t count = 0;
    for (int kind = 1; kind <= kKindCount; ++kind) {
      const DayNumber day = KindDate(kind, year);
      if (IsMondayToFriday(day)) weekdayKinds[count++] = {day, kind};
    }
    std::sort(weekdayKinds.begin(), weekdayKinds.begin() + static_cast<std::ptrdiff_t>(count));
    for (int region = 1; region <= kRegionCount; ++region) {
      std::int32_t days = 0;
      DayNumber lastCounted = kFirstDay - 1;
      for (std::size_t i = 0; i < count; ++i) {
        const auto [day, kind] = weekdayKinds[i];
        if (day != lastCounted && Observes(region, kind, year, rules)) {
          lastCounted = day;
          ++days;
        }
      }
      sums[Slot(year, region)] = sums[Slot(year - 1, region)] + days;
    }
  }
  return sums;
}

std::int32_t WholeYearHolidays(int region, int firstYear, int lastYear, RuleSet rules) {
  if (lastYear < firstYear) return 0;
  const std::vector<std::int32_t>& sums = rules == RuleSet::classic ? Sums<RuleSet::classic>()
                                                                    : Sums<RuleSet::statutory>();
  return sums[Slot(lastYear, region)] - sums[Slot(firstYear - 1, region)];
}

}  // namespace datumwerk
