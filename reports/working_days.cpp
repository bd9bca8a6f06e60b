/*
 * Answers working-day questions for one calendar, for all regions with an optional place, or for a
 * chosen list of areas, each through a WorkingDayEngine set up for exactly the span asked.
 */
#include "reports.h"
#include "working_day_engine.h"

namespace datumwerk {

WorkingDays WorkingDayCount(const WorkingCalendar& calendar, DayNumber start, DayNumber end) {
  return WorkingDayEngine(calendar.settings, {start, end})
      .Count(calendar.area, calendar.settings.rules, start, end);
}

// Regions counted together share the engine: the dates of the kinds and the own days.
CountResult CountWorkingDays(DayNumber start, DayNumber end, const CalendarSettings& settings,
                             std::optional<Place> place) {
  CountResult result{start, end, settings, WorkWeekTotal(start, end, settings.week), {}};
  WorkingDayEngine engine(settings, {start, end});
  for (const Region region : kAllRegions)
    result.regions[region.index()] = engine.Count(region, settings.rules, start, end);
  if (place) result.places.push_back({*place, engine.Count(*place, settings.rules, start, end)});
  return result;
}

CountResult CountWorkingDaysIn(std::span<const Area> areas, DayNumber start, DayNumber end,
                               const CalendarSettings& settings) {
  // All regions are counted whatever `areas` names; `only` records the selection afterwards.
  // Places are appended in the order asked, repeats included, while regions in `areas` need no
  // second count.
  CountResult result = CountWorkingDays(start, end, settings);
  WorkingDayEngine engine(settings, {start, end});
  for (const Area area : areas)
    if (area.place())
      result.places.push_back({*area.place(), engine.Count(area, settings.rules, start, end)});
  result.only.assign(areas.begin(), areas.end());
  return result;
}

}  // namespace datumwerk
