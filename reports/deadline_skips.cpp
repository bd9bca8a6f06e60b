#include "reports.h"

namespace datumwerk {

DeadlineSkips SkippedDays(const WorkingCalendar& calendar, DayNumber start, std::int64_t n,
                          DayNumber deadline) {
  // Start counts only for n = 0, the deadline is worked: the days stepped
  // over lie between the two.
  const DayNumber first = n > 0 ? start + 1 : n == 0 ? start : deadline + 1;
  const DayNumber last = n >= 0 ? deadline - 1 : start - 1;
  if (first > last) return {0, 0, 0};
  const WorkWeek& week = calendar.settings.week;
  const WorkingCalendar holidaysOnly{calendar.area, {.rules = calendar.settings.rules, .week = week}};
  const std::int32_t holidays = WorkingDayCount(holidaysOnly, first, last).holidays;
  const std::int32_t takenOut = WorkingDayCount(calendar, first, last).holidays;
  return {holidays, last - first + 1 - WorkWeekTotal(first, last, week), takenOut - holidays};
}

}  // namespace datumwerk
