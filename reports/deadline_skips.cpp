#include "reports.h"

namespace datumwerk {

DeadlineSkips SkippedDays(Area region, DayNumber start, std::int64_t n, DayNumber deadline, RuleSet rules,
                          const WorkWeek& week, const DaysOff& daysOff) {
  // Start counts only for n = 0, the deadline is worked: the days stepped
  // over lie between the two.
  const DayNumber first = n > 0 ? start + 1 : n == 0 ? start : deadline + 1;
  const DayNumber last = n >= 0 ? deadline - 1 : start - 1;
  if (first > last) return {0, 0, 0};
  const std::int32_t holidays = WorkingDayCount(region, first, last, rules, week).holidays;
  const std::int32_t takenOut = WorkingDayCount(region, first, last, rules, week, daysOff).holidays;
  return {holidays, last - first + 1 - WorkWeekTotal(first, last, week), takenOut - holidays};
}

}  // namespace datumwerk
