/*
 * Builds the plan of one year, with an entry for each day beside the year's holidays and its
 * working-day count. The holiday list and the day tables are made once for the whole year. One
 * loop then walks the days and the holidays side by side, so that a day refers to its holidays by
 * first index and number.
 */
#include <algorithm>

#include "day_tables.h"
#include "reports.h"

namespace datumwerk {

namespace {

// Monday 1 to Sunday 7, as ISO 8601 numbers them.
int IsoWeekday(Weekday weekday) { return (static_cast<int>(weekday) + 5) % 7 + 1; }

// The week belongs to the year of its Thursday; years 1 and 9999 keep theirs
// within the calendar, as 01.01.0001 is a Monday and 31.12.9999 a Friday.
int IsoWeek(DayNumber day, Weekday weekday) {
  // For Sunday 01.01.2023 the Thursday is 29.12.2022, 362 days after New Year: 362 / 7 + 1 gives
  // week 52.
  const DayNumber thursday = day - IsoWeekday(weekday) + 4;
  return (thursday - FirstDayOfYear(YearOf(thursday))) / 7 + 1;
}

bool InDaysOff(const DaysOff& daysOff, DayNumber day) {
  const std::vector<DayRange>& ranges = daysOff.ranges();
  // Only the last range starting on or before `day` can hold it, which relies on the ranges being
  // sorted and disjoint.
  const auto after = std::upper_bound(ranges.begin(), ranges.end(), day,
                                      [](DayNumber d, const DayRange& range) { return d < range.first; });
  return after != ranges.begin() && std::prev(after)->last >= day;
}

}  // namespace

YearPlan YearPlanOf(const WorkingCalendar& calendar, int year) {
  const DayNumber first = DayNumberOf(year, 1, 1);
  const DayNumber last = DayNumberOf(year, 12, 31);
  const CalendarSettings& settings = calendar.settings;
  YearPlan plan{calendar.area,
                year,
                settings,
                {},
                HolidayListing(calendar.area, first, last, settings.rules).occurrences,
                WorkingDayCount(calendar, first, last)};
  const WorkWeek& week = settings.week;
  const DaysOff yearDaysOff = settings.daysOff.DatedIn(year);
  CalendarsInUse used{};
  const std::size_t area = calendar.area.index();
  used[static_cast<std::size_t>(settings.rules)][area] = true;
  const DayTables tables = DayTables::Over({first, last}, used, settings);
  plan.days.reserve(static_cast<std::size_t>(last - first) + 1);
  auto holiday = plan.holidays.begin();
  for (DayNumber day = first; day <= last; ++day) {
    // The cursor never goes back, so the holidays must be in order of day. A day without one gets
    // the index of the next holiday and the number 0.
    const auto firstHoliday = holiday;
    while (holiday != plan.holidays.end() && holiday->day == day) ++holiday;
    const Weekday weekday = WeekdayOf(day);
    const bool workWeekDay = week.Contains(weekday);
    const bool ownDayOff = InDaysOff(yearDaysOff, day);
    plan.days.push_back(
        {day, DecodeDayNumber(day), weekday, IsoWeek(day, weekday), workWeekDay, ownDayOff,
         tables.IsWorking(area, settings.rules, day), tables.IsHalfDay(area, settings.rules, day),
         static_cast<int>(firstHoliday - plan.holidays.begin()), static_cast<int>(holiday - firstHoliday)});
  }
  return plan;
}

}  // namespace datumwerk
