/*
 * Counts the work-week days of a span by arithmetic and keeps sets of days off as ranges plus
 * recurring days. The DaysOff constructor sorts and merges its ranges, and With and DatedIn build
 * their results through it, so the ranges stay disjoint. DayCount and the binary searches in
 * WorkingCalendar rely on that.
 */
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
  // Rotates the run within seven bits: with 10 days and shift 5, run 0b111 becomes 0b1100001, the
  // last two weekdays and the first.
  const unsigned weekdays = (run << shift | run >> (7 - shift)) & 0x7Fu;
  return days / 7 * week.size() + week.CountIn(weekdays);
}

}  // namespace

DaysOff::DaysOff(std::vector<DayRange> ranges, std::vector<RecurringDay> recurring) {
  for (const DayRange& range : ranges)
    if (range.last < range.first) throw std::invalid_argument("day range ends before it starts");
  std::sort(ranges.begin(), ranges.end(), [](DayRange a, DayRange b) { return a.first < b.first; });
  std::vector<DayRange> merged;
  for (const DayRange& range : ranges) {
    // The + 1 also joins ranges that only touch: 3 to 5 and 6 to 8 become 3 to 8.
    if (!merged.empty() && range.first <= merged.back().last + 1)
      merged.back().last = std::max(merged.back().last, range.last);
    else
      merged.push_back(range);
  }
  if (!merged.empty()) ranges_ = std::make_shared<const std::vector<DayRange>>(std::move(merged));
  if (!recurring.empty())
    recurring_ = std::make_shared<const std::vector<RecurringDay>>(std::move(recurring));
}

DaysOff DaysOff::With(const DaysOff& more) const {
  if (more.empty()) return *this;
  if (empty()) return more;
  std::vector<DayRange> ranges = this->ranges();
  ranges.insert(ranges.end(), more.ranges().begin(), more.ranges().end());
  std::vector<RecurringDay> recurring = this->recurring();
  recurring.insert(recurring.end(), more.recurring().begin(), more.recurring().end());
  return DaysOff(std::move(ranges), std::move(recurring));
}

DaysOff DaysOff::DatedIn(int year) const {
  std::vector<DayRange> ranges;
  const DayRange yearSpan{FirstDayOfYear(year), LastDayOfYear(year)};
  for (const DayRange& range : this->ranges())
    if (range.last >= yearSpan.first && range.first <= yearSpan.last)
      ranges.push_back({std::max(range.first, yearSpan.first), std::min(range.last, yearSpan.last)});
  // Recurring days become dated ones here, so DayCount on the result includes them, once even
  // where a range covers them.
  for (const RecurringDay& day : recurring()) day.AppendDaysIn(year, ranges);
  return DaysOff(std::move(ranges));
}

std::int32_t DaysOff::DayCount() const noexcept {
  std::int32_t days = 0;
  for (const DayRange& range : ranges()) days += range.last - range.first + 1;
  return days;
}

std::int32_t WorkWeekTotal(DayNumber start, DayNumber end, const WorkWeek& week) noexcept {
  // A reversed span counts the days strictly between, negated: start 10 and end 7 cover days 8 and
  // 9. With end just before start, the result is 0.
  if (end < start) return -ForwardTotal(end + 1, start - 1, week);
  return ForwardTotal(start, end, week);
}

}  // namespace datumwerk
