#include "reports.h"
#include "working_calendar.h"

namespace datumwerk {

namespace {

// Regions counted together share the dates of the kinds and the own days.
struct OwnDays {
  DaySetIndex recurring;
  DaySetIndex half;
};

OwnDays OwnDaysOf(DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week, const DaysOff& daysOff,
                  const DaysOff& halfDays) {
  return {RecurringDaysOff(daysOff, week, rules, {start, end}),
          HalfDaysOf(halfDays, daysOff, week, rules, {start, end})};
}

WorkingDays CountIn(Area region, DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                    const DaysOff& daysOff, const OwnDays& own, KindDateCache* kindDates) {
  const std::int32_t total = WorkWeekTotal(start, end, week);
  if (end < start) return {total, 0};
  const std::int32_t takenOut =
      WorkingCalendar(region, rules, week, daysOff, {start, end}, own.recurring, kindDates)
          .TakenOut(start, end);
  return {total - takenOut, takenOut, own.half.Count(region, start, end)};
}

}  // namespace

WorkingDays WorkingDayCount(Area region, DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                            const DaysOff& daysOff, const DaysOff& halfDays) {
  return CountIn(region, start, end, rules, week, daysOff,
                 OwnDaysOf(start, end, rules, week, daysOff, halfDays), nullptr);
}

CountResult CountWorkingDays(DayNumber start, DayNumber end, RuleSet rules, const WorkWeek& week,
                             const DaysOff& daysOff, const DaysOff& halfDays) {
  CountResult result{start, end, rules, WorkWeekTotal(start, end, week), {}, week, daysOff, halfDays};
  KindDateCache kindDates;
  const OwnDays own = OwnDaysOf(start, end, rules, week, daysOff, halfDays);
  for (const Region region : kAllRegions)
    result.regions[region.index()] = CountIn(region, start, end, rules, week, daysOff, own, &kindDates);
  return result;
}

}  // namespace datumwerk
