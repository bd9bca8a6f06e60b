#include "region_days.h"
#include "reports.h"

namespace datumwerk {

namespace {

// Regions counted together share the dates of the kinds and the own days.
struct OwnDays {
  DaySetIndex recurring;
  DaySetIndex half;
};

OwnDays OwnDaysOf(DayNumber start, DayNumber end, const CalendarSettings& settings) {
  return {RecurringDaysOff(settings, {start, end}), HalfDaysOf(settings, {start, end})};
}

WorkingDays CountIn(Area region, DayNumber start, DayNumber end, const CalendarSettings& settings,
                    const OwnDays& own, KindDateCache* kindDates) {
  const std::int32_t total = WorkWeekTotal(start, end, settings.week);
  if (end < start) return {total, 0};
  const std::int32_t takenOut =
      RegionDays(region, settings, {start, end}, own.recurring, kindDates).TakenOut(start, end);
  return {total - takenOut, takenOut, own.half.Count(region, start, end)};
}

}  // namespace

WorkingDays WorkingDayCount(const WorkingCalendar& calendar, DayNumber start, DayNumber end) {
  return CountIn(calendar.area, start, end, calendar.settings, OwnDaysOf(start, end, calendar.settings),
                 nullptr);
}

CountResult CountWorkingDays(DayNumber start, DayNumber end, const CalendarSettings& settings) {
  CountResult result{start, end, settings, WorkWeekTotal(start, end, settings.week), {}};
  KindDateCache kindDates;
  const OwnDays own = OwnDaysOf(start, end, settings);
  for (const Region region : kAllRegions)
    result.regions[region.index()] = CountIn(region, start, end, settings, own, &kindDates);
  return result;
}

}  // namespace datumwerk
