#include "reports.h"
#include "working_calendar.h"

namespace datumwerk {

namespace {

// Regions counted together share the dates of the kinds.
WorkingDays CountIn(Area region, DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                    const DaysOff& daysOff, KindDateCache* kindDates) {
  const std::int32_t total = WorkWeekTotal(start, end, week);
  if (end < start) return {total, 0};
  const std::int32_t takenOut =
      WorkingCalendar(region, rules, week, daysOff, {start, end}, kindDates).TakenOut(start, end);
  return {total - takenOut, takenOut};
}

}  // namespace

WorkingDays WorkingDayCount(Area region, DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                            const DaysOff& daysOff) {
  return CountIn(region, start, end, rules, week, daysOff, nullptr);
}

CountResult CountWorkingDays(DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                             const DaysOff& daysOff) {
  CountResult result{start, end, rules, WorkWeekTotal(start, end, week), {}, week, daysOff};
  KindDateCache kindDates;
  for (const Region region : kAllRegions)
    result.regions[region.index()] = CountIn(region, start, end, rules, week, daysOff, &kindDates);
  return result;
}

}  // namespace datumwerk
