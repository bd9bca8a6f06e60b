#include <algorithm>

#include "region_days.h"
#include "reports.h"

namespace datumwerk {

namespace {

// More working days than the calendar has days: out of it from any start.
constexpr std::int64_t kPastAnyCount = std::int64_t{kLastDay} - kFirstDay + 2;

std::string WhereText(Area region, DayNumber limit) {
  return "liegt in " + std::string(AreaName(region)) + (limit == kLastDay ? " nach dem " : " vor dem ") +
         DateText(limit);
}

}  // namespace

DeadlineError::DeadlineError(Area region, DayNumber limit)
    : std::out_of_range("Die Frist " + WhereText(region, limit)), region_(region), limit_(limit) {}

std::string DeadlineError::where() const { return WhereText(region_, limit_); }

WorkWeekError::WorkWeekError() : std::invalid_argument("Die Arbeitswoche hat keinen Arbeitstag") {}

namespace {

// The recurring days off the count passes: only those after start, or only
// those before it, so that a short count costs little.
DaySetIndex RecurringDaysFrom(DayNumber start, std::int64_t n, const CalendarSettings& settings) {
  if (settings.daysOff.recurring().empty()) return {};
  if (n >= 0) return RecurringDaysOff(settings, {n == 0 ? start : start + 1, kLastDay});
  return RecurringDaysOff(settings, {kFirstDay, start - 1});
}

}  // namespace

DayNumber DeadlineIn(Area region, const CalendarSettings& settings, DayNumber start, std::int64_t n,
                     const DaySetIndex& recurring, KindDateCache* kindDates) {
  if (settings.week.empty()) throw WorkWeekError();
  const auto count = static_cast<std::int32_t>(std::clamp(n, -kPastAnyCount, kPastAnyCount));
  std::optional<DayNumber> day;
  if (count >= 0) {
    // n = 0 asks for the first working day from start on, start included.
    const DayNumber from = count == 0 ? start : start + 1;
    if (from <= kLastDay)
      day = RegionDays(region, settings, {from, kLastDay}, recurring, kindDates)
                .NthOnOrAfter(from, std::max(count, 1));
    if (!day) throw DeadlineError(region, kLastDay);
  } else {
    if (start > kFirstDay)
      day = RegionDays(region, settings, {kFirstDay, start - 1}, recurring, kindDates)
                .NthOnOrBefore(start - 1, -count);
    if (!day) throw DeadlineError(region, kFirstDay);
  }
  return *day;
}

DayNumber Deadline(const WorkingCalendar& calendar, DayNumber start, std::int64_t n) {
  return DeadlineIn(calendar.area, calendar.settings, start, n,
                    RecurringDaysFrom(start, n, calendar.settings));
}

// Regions asked together share the dates of the kinds and the recurring days.
DeadlineResult Deadlines(std::span<const Area> regions, DayNumber start, std::int64_t n,
                         const CalendarSettings& settings) {
  DeadlineResult result{start, n, settings, {}};
  result.regions.reserve(regions.size());
  KindDateCache kindDates;
  const DaySetIndex recurring = RecurringDaysFrom(start, n, settings);
  for (const Area region : regions)
    result.regions.push_back({region, DeadlineIn(region, settings, start, n, recurring, &kindDates)});
  return result;
}

DeadlineResult Deadlines(std::span<const Region> regions, DayNumber start, std::int64_t n,
                         const CalendarSettings& settings) {
  const std::vector<Area> areas(regions.begin(), regions.end());
  return Deadlines(std::span<const Area>(areas), start, n, settings);
}

}  // namespace datumwerk
