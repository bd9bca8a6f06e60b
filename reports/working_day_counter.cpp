#include "working_day_counter.h"

#include <algorithm>

#include "year_table_data.h"
#include "year_tables.h"

namespace datumwerk {

namespace {

constexpr int kPastLastYear = 10000;  // the year of the day after 31.12.9999

}  // namespace

WorkingDayCounter::WorkingDayCounter(const WorkWeek& week) : week_(week) {}

const WorkingDayCounter::Year& WorkingDayCounter::YearNumbered(int year, RuleSet rules) {
  std::vector<std::unique_ptr<Year>>& years = years_[TableIndex(rules)];
  if (years.empty()) years.resize(kPastLastYear + 1);
  std::unique_ptr<Year>& kept = years[static_cast<std::size_t>(year)];
  if (kept) return *kept;
  kept = std::make_unique<Year>();
  for (const Region region : kAllRegions) {
    kept->before[region.index()] = HolidayDaysBefore(region, year, rules, week_.bits());
    kept->begin[region.index()] = static_cast<std::uint32_t>(kept->days.size());
    if (year == kPastLastYear) continue;
    const auto from = static_cast<std::ptrdiff_t>(kept->days.size());
    for (const HolidayOccurrence& occurrence :
         HolidayOccurrences(region, DayNumberOf(year, 1, 1), DayNumberOf(year, 12, 31), rules))
      if (week_.Contains(WeekdayOf(occurrence.day))) kept->days.push_back(occurrence.day);
    const auto first = kept->days.begin() + from;
    std::sort(first, kept->days.end());
    kept->days.erase(std::unique(first, kept->days.end()), kept->days.end());
  }
  kept->begin[kRegionCount] = static_cast<std::uint32_t>(kept->days.size());
  return *kept;
}

std::int32_t WorkingDayCounter::HolidaysBefore(Region region, DayNumber day, RuleSet rules) {
  const int year = day > kLastDay ? kPastLastYear : DecodeDayNumber(day).year;
  const Year& kept = YearNumbered(year, rules);
  const DayNumber* first = kept.days.data() + kept.begin[region.index()];
  const DayNumber* last = kept.days.data() + kept.begin[region.index() + 1];
  // A dozen days or so: counting without branches beats a binary search.
  std::int32_t earlier = 0;
  for (const DayNumber* at = first; at != last; ++at) earlier += *at < day;
  return kept.before[region.index()] + earlier;
}

// The holidays of a span are those before its end's next day less those
// before its start: the same distinct days that the walk and the tables count.
WorkingDays WorkingDayCounter::Count(Region region, DayNumber start, DayNumber end, RuleSet rules) {
  const std::int32_t total = WorkWeekTotal(start, end, week_);
  if (end < start) return {total, 0};
  const std::int32_t holidays = HolidaysBefore(region, end + 1, rules) - HolidaysBefore(region, start, rules);
  return {total - holidays, holidays};
}

}  // namespace datumwerk
