// Datumwerk reports: the working days of many spans in a row, as
// WorkingDayCount counts them, at the cost of two small lookups a span. For
// batch runs over millions of rows.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "reports.h"

namespace datumwerk {

// Keeps, for each rule set and year that a span starts or ends in, every
// region's holidays on the work week of that year and the number before it.
// At most 2 x 10,000 years: memory is bounded whatever the number of spans.
class WorkingDayCounter {
 public:
  explicit WorkingDayCounter(const WorkWeek& week = {});

  WorkingDays Count(Region region, DayNumber start, DayNumber end, RuleSet rules);

 private:
  struct Year {
    std::array<std::int32_t, kRegionCount> before;      // holidays on the work week in all earlier years
    std::array<std::uint32_t, kRegionCount + 1> begin;  // each region's part of days
    std::vector<DayNumber> days;                        // ascending, distinct, on the work week
  };

  const Year& YearNumbered(int year, RuleSet rules);
  // Holidays on the work week from 01.01.0001 to the day before `day`.
  std::int32_t HolidaysBefore(Region region, DayNumber day, RuleSet rules);

  WorkWeek week_;
  std::array<std::vector<std::unique_ptr<Year>>, kAllRuleSets.size()> years_;
};

}  // namespace datumwerk
