#include <algorithm>

#include "reports.h"
#include "working_day_engine.h"

namespace datumwerk {

namespace {

std::string WhereText(Area region, DayNumber limit) {
  return "liegt in " + std::string(AreaName(region)) + (limit == kLastDay ? " nach dem " : " vor dem ") +
         DateText(limit);
}

}  // namespace

DeadlineError::DeadlineError(Area region, DayNumber limit)
    : std::out_of_range("Die Frist " + WhereText(region, limit)), region_(region), limit_(limit) {}

std::string DeadlineError::where() const { return WhereText(region_, limit_); }

WorkWeekError::WorkWeekError() : std::invalid_argument("Die Arbeitswoche hat keinen Arbeitstag") {}

DayNumber Deadline(const WorkingCalendar& calendar, DayNumber start, std::int64_t n) {
  return WorkingDayEngine(calendar.settings, DeadlineReach(start, n))
      .Deadline(calendar.area, calendar.settings.rules, start, n);
}

// Regions asked together share the engine: the dates of the kinds and the own days.
DeadlineResult Deadlines(std::span<const Area> regions, DayNumber start, std::int64_t n,
                         const CalendarSettings& settings) {
  DeadlineResult result{start, n, settings, {}};
  result.regions.reserve(regions.size());
  WorkingDayEngine engine(settings, DeadlineReach(start, n));
  for (const Area region : regions)
    result.regions.push_back({region, engine.Deadline(region, settings.rules, start, n)});
  return result;
}

DeadlineResult Deadlines(std::span<const Region> regions, DayNumber start, std::int64_t n,
                         const CalendarSettings& settings) {
  const std::vector<Area> areas(regions.begin(), regions.end());
  return Deadlines(std::span<const Area>(areas), start, n, settings);
}

}  // namespace datumwerk
