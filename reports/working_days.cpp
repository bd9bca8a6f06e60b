#include "reports.h"
#include "working_calendar.h"

namespace datumwerk {

WorkingDays WorkingDayCount(Region region, DayNumber start, DayNumber end, RuleSet rules,
                            const WorkWeek& week, const DaysOff& daysOff) {
  const std::int32_t total = WorkWeekTotal(start, end, week);
  if (end < start) return {total, 0};
  const std::int32_t takenOut =
      WorkingCalendar(region, rules, week, daysOff, {start, end}).TakenOut(start, end);
  return {total - takenOut, takenOut};
}

CountResult CountWorkingDays(DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                             const DaysOff& daysOff) {
  CountResult result{start, end, rules, WorkWeekTotal(start, end, week), {}, week, daysOff};
  for (const Region region : kAllRegions)
    result.regions[region.index()] = WorkingDayCount(region, start, end, rules, week, daysOff);
  return result;
}

}  // namespace datumwerk
