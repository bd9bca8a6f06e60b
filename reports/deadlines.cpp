/*
 * Finds the day that lies n working days from a start, for one area or several, and words the
 * errors for when there is none. WorkingDayEngine does the search; the functions ending in OrError
 * turn its empty answer into a DeadlineError value, and Deadline and Deadlines throw that same
 * value, so both forms report the same area and limit. The limit comes from n alone through
 * DeadlineLimit.
 */
#include <algorithm>
#include <utility>
#include <variant>

#include "reports.h"
#include "working_day_engine.h"

namespace datumwerk {

namespace {

// Leaves out the subject, so that the exception text can put "Die Frist " before it and where()
// can return it alone. A limit other than kLastDay reads as "vor dem".
std::string WhereText(Area region, DayNumber limit) {
  return "liegt in " + std::string(AreaName(region)) + (limit == kLastDay ? " nach dem " : " vor dem ") +
         DateText(limit);
}

}  // namespace

DeadlineError::DeadlineError(Area region, DayNumber limit)
    : std::out_of_range("Die Frist " + WhereText(region, limit)), region_(region), limit_(limit) {}

std::string DeadlineError::where() const { return WhereText(region_, limit_); }

WorkWeekError::WorkWeekError() : std::invalid_argument("Die Arbeitswoche hat keinen Arbeitstag") {}

std::variant<DayNumber, DeadlineError> DeadlineOrError(const WorkingCalendar& calendar, DayNumber start,
                                                       std::int64_t n) {
  const std::optional<DayNumber> day = WorkingDayEngine(calendar.settings, DeadlineReach(start, n))
                                           .DeadlineWithin(calendar.area, calendar.settings.rules, start, n);
  if (!day) return DeadlineError(calendar.area, DeadlineLimit(n));
  return *day;
}

DayNumber Deadline(const WorkingCalendar& calendar, DayNumber start, std::int64_t n) {
  auto day = DeadlineOrError(calendar, start, n);
  if (auto* error = std::get_if<DeadlineError>(&day)) throw std::move(*error);
  return std::get<DayNumber>(day);
}

// Regions asked together share the engine: the dates of the kinds and the own days.
std::variant<DeadlineResult, DeadlineError> DeadlinesOrError(std::span<const Area> regions, DayNumber start,
                                                             std::int64_t n,
                                                             const CalendarSettings& settings) {
  DeadlineResult result{start, n, settings, {}};
  result.regions.reserve(regions.size());
  WorkingDayEngine engine(settings, DeadlineReach(start, n));
  for (const Area region : regions) {
    const std::optional<DayNumber> day = engine.DeadlineWithin(region, settings.rules, start, n);
    // The first region without a deadline ends the whole question, and the days already found are
    // dropped. An empty list of regions gives an empty result and no error.
    if (!day) return DeadlineError(region, DeadlineLimit(n));
    result.regions.push_back({region, *day});
  }
  return result;
}

DeadlineResult Deadlines(std::span<const Area> regions, DayNumber start, std::int64_t n,
                         const CalendarSettings& settings) {
  auto result = DeadlinesOrError(regions, start, n, settings);
  if (auto* error = std::get_if<DeadlineError>(&result)) throw std::move(*error);
  return std::get<DeadlineResult>(std::move(result));
}

DeadlineResult Deadlines(std::span<const Region> regions, DayNumber start, std::int64_t n,
                         const CalendarSettings& settings) {
  const std::vector<Area> areas(regions.begin(), regions.end());
  // Naming the span's type picks the Area overload above; the span owns nothing, so areas has to
  // live until the call returns.
  return Deadlines(std::span<const Area>(areas), start, n, settings);
}

}  // namespace datumwerk
