// Internal to the reports library: own days given as dated ranges and
// recurring days, less another such set, worked out once per question over
// the years it asks about, so that a span of any length is two lookups. A
// recurring day is a rule per year: each year's days are made from it here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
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
  DaySetIndex(DaySet include, DaySet exclude, const WorkWeek& week, DayRange within)
      : days_(std::make_shared<const Days>(include, exclude, week, within)) {}

  bool empty() const { return days_->ranges.empty(); }
  // Work-week days from start to end (start <= end, both within) that are
  // in the set and no holiday of the area under the rule set.
  std::int32_t Count(Area area, RuleSet rules, DayNumber start, DayNumber end) const;

 private:
  // The days of the set, made once and shared by copies of the index.
  struct Days {
    Days(DaySet include, DaySet exclude, const WorkWeek& week, DayRange within);
    std::int32_t Before(DayNumber day) const;

    // Days per step of the position index: a few ranges at most in each.
    static constexpr int kBucketShift = 8;

    WorkWeek week;
    std::vector<DayRange> ranges;  // ascending, disjoint
    // Position index, so that a lookup does not search all of ranges (three a
    // year make 30,000 over the calendar): [b] is the first range that ends on
    // or after origin + (b << kBucketShift).
    DayNumber origin = 0;
    std::vector<std::uint32_t> firstInBucket;
    std::vector<std::int32_t> before = {0};  // work-week days in ranges[0] to ranges[i - 1]
    // Work-week days of the set on which a kind that could be a holiday falls.
    std::vector<std::pair<DayNumber, KindSet>> kindDays;
  };

  const std::vector<DayNumber>& HolidaysOf(Area area, RuleSet rules) const;

  std::shared_ptr<const Days> days_;
  // Per rule set and area, once asked: those of kindDays that are its
  // holidays. Each copy keeps its own, so that copies may count on
  // different threads (the batch's) while sharing the days.
  mutable std::array<std::optional<std::vector<DayNumber>>, kAllRuleSets.size() * kAreaCount> holidays_;
};

}  // namespace datumwerk
