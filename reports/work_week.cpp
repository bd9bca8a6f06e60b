#include <algorithm>

#include "reports.h"

namespace datumwerk {

namespace {

// Work-week days from start to end, both included: whole weeks hold every
// weekday once; the days left over are a run of weekdays from start's on.
std::int32_t ForwardTotal(DayNumber start, DayNumber end, const WorkWeek& week) noexcept {
  if (end < start) return 0;
  const std::int32_t days = end - start + 1;
  const unsigned run = (1u << days % 7) - 1;  // bit 0 for start's weekday
  const int shift = static_cast<int>(WeekdayOf(start)) - 1;
  const unsigned weekdays = (run << shift | run >> (7 - shift)) & 0x7Fu;
  return days / 7 * week.size() + week.CountIn(weekdays);
}

}  // namespace

DaysOff::DaysOff(std::vector<DayRange> ranges, std::vector<RecurringDay> recurring)
    : recurring_(std::move(recurring)) {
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

DaysOff DaysOff::With(const DaysOff& more) const {
  std::vector<DayRange> ranges = ranges_;
  ranges.insert(ranges.end(), more.ranges_.begin(), more.ranges_.end());
  std::vector<RecurringDay> recurring = recurring_;
  recurring.insert(recurring.end(), more.recurring_.begin(), more.recurring_.end());
  return DaysOff(std::move(ranges), std::move(recurring));
}

DaysOff DaysOff::DatedIn(int year) const {
  std::vector<DayRange> ranges;
  const DayRange yearSpan{FirstDayOfYear(year), LastDayOfYear(year)};
  for (const DayRange& range : ranges_)
    if (range.last >= yearSpan.first && range.first <= yearSpan.last)
      ranges.push_back({std::max(range.first, yearSpan.first), std::min(range.last, yearSpan.last)});
  for (const RecurringDay& day : recurring_) day.AppendDaysIn(year, ranges);
  return DaysOff(std::move(ranges));
}

std::int32_t DaysOff::DayCount() const noexcept {
  std::int32_t days = 0;
  for (const DayRange& range : ranges_) days += range.last - range.first + 1;
  return days;
}

std::int32_t WorkWeekTotal(DayNumber start, DayNumber end, const WorkWeek& week) noexcept {
  if (end < start) return -ForwardTotal(end + 1, start - 1, week);
  return ForwardTotal(start, end, week);
}

}  // namespace datumwerk
