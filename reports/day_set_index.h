// Internal to the reports library: own days given as dated ranges and
// recurring days, less another such set, worked out once per question over
// the years it asks about, so that a span of any length is two lookups. A
// recurring day is a rule per year: each year's days are made from it here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "reports.h"

namespace datumwerk {

struct DaySet {
  std::span<const DayRange> ranges;  // sorted and merged, as DaysOff keeps them
  std::span<const RecurringDay> recurring;
  bool empty() const { return ranges.empty() && recurring.empty(); }
};

class DaySetIndex {
 public:
  // Only the days within `within` are kept. The days do not depend on the
  // rule set, only which of them are holidays: one index serves both.
  DaySetIndex(DaySet include, DaySet exclude, const WorkWeek& week, DayRange within);

  bool empty() const { return ranges_.empty(); }
  // Work-week days from start to end (start <= end, both within) that are
  // in the set and no holiday of the area under the rule set.
  std::int32_t Count(Area area, RuleSet rules, DayNumber start, DayNumber end) const;

 private:
  std::int32_t Before(DayNumber day) const;
  const std::vector<DayNumber>& HolidaysOf(Area area, RuleSet rules) const;

  // Days per step of the position index: a few ranges at most in each.
  static constexpr int kBucketShift = 8;

  WorkWeek week_;
  std::vector<DayRange> ranges_;  // ascending, disjoint
  // Position index, so that a lookup does not search all of ranges_ (three a
  // year make 30,000 over the calendar): [b] is the first range that ends on
  // or after origin_ + (b << kBucketShift).
  DayNumber origin_ = 0;
  std::vector<std::uint32_t> firstInBucket_;
  std::vector<std::int32_t> before_ = {0};  // work-week days in ranges_[0] to ranges_[i - 1]
  // Work-week days of the set on which a kind that could be a holiday falls.
  std::vector<std::pair<DayNumber, KindSet>> kindDays_;
  // Per rule set and area, once asked: those of kindDays_ that are its
  // holidays. Made under a flag each, so that threads may share the index.
  static constexpr std::size_t kSlots = kAllRuleSets.size() * kAreaCount;
  mutable std::array<std::once_flag, kSlots> holidaysMade_;
  mutable std::array<std::vector<DayNumber>, kSlots> holidays_;
};

}  // namespace datumwerk
