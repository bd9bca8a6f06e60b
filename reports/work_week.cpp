#include <algorithm>

#include "reports.h"

namespace datumwerk {

namespace {

Weekday NextWeekday(Weekday weekday) { return static_cast<Weekday>(static_cast<int>(weekday) % 7 + 1); }

// Work-week days from start to end, both included: whole weeks hold every
// weekday once, so only the days past the last whole week are looked at.
std::int32_t ForwardTotal(DayNumber start, DayNumber end, const WorkWeek& week) {
  if (end < start) return 0;
  const std::int32_t days = end - start + 1;
  std::int32_t total = days / 7 * week.size();
  Weekday weekday = WeekdayOf(start);
  for (int rest = days % 7; rest > 0; --rest, weekday = NextWeekday(weekday)) total += week.Contains(weekday);
  return total;
}

}  // namespace

DaysOff::DaysOff(std::vector<DayRange> ranges) {
  for (const DayRange& range : ranges)
    if (range.last < range.first) throw std::invalid_argument("day range ends before it starts");
  std::sort(ranges.begin(), ranges.end(), [](DayRange a, DayRange b) { return a.first < b.first; });
  for (const DayRange& range : ranges) {
    if (!ranges_.empty() && range.first <= ranges_.back().last + 1)
      ranges_.back().last = std::max(ranges_.back().last, range.last);
    else
      ranges_.push_back(range);
  }
}

std::int32_t DaysOff::DayCount() const {
  std::int32_t days = 0;
  for (const DayRange& range : ranges_) days += range.last - range.first + 1;
  return days;
}

std::int32_t WorkWeekTotal(DayNumber start, DayNumber end, const WorkWeek& week) {
  if (end < start) return -ForwardTotal(end + 1, start - 1, week);
  return ForwardTotal(start, end, week);
}

}  // namespace datumwerk
