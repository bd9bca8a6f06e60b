/*
 * Turns a day and month, a run of them or a named day into the day numbers it has in a given year.
 * The make functions share one private constructor, so dating starts from a checked month-day and
 * year span; AppendDaysIn adds to the caller's vector and clears nothing.
 */
#include <stdexcept>

#include "reports.h"

namespace datumwerk {

RecurringDay::RecurringDay(std::optional<NamedDay> named, MonthDay first, MonthDay last, YearSpan years)
    : named_(named), first_(first), last_(last), years_(years) {
  if (!IsValidMonthDay(first) || !IsValidMonthDay(last))
    throw std::invalid_argument("no year has this day and month");
  if (years.first < kFirstYear || years.last > kLastYear || years.last < years.first)
    throw std::invalid_argument("years outside 1 to 9999 or reversed");
}

RecurringDay RecurringDay::On(MonthDay day, YearSpan years) { return {std::nullopt, day, day, years}; }

RecurringDay RecurringDay::Between(MonthDay first, MonthDay last, YearSpan years) {
  return {std::nullopt, first, last, years};
}

RecurringDay RecurringDay::Named(NamedDay day, YearSpan years) {
  const MonthDaySpan span = day.DateSpan();
  return {day, span.first, span.last, years};
}

MonthDaySpan RecurringDay::DateSpan() const noexcept { return {first_, last_}; }

void RecurringDay::AppendDaysIn(int year, std::vector<DayRange>& runs) const {
  const auto holds = [this](int y) { return years_.first <= y && y <= years_.last; };
  if (named_) {
    if (holds(year)) {
      const DayNumber day = named_->Date(year);
      runs.push_back({day, day + named_->Days() - 1});
    }
    return;
  }
  // The years limit where a run starts: 27.12. to 02.01. held in 2024 alone gives days in 2024 and
  // also the first two days of 2025.
  if (last_ < first_) {
    // Over the year's end: the tail of last year's run, then this year's start.
    if (holds(year - 1)) runs.push_back({FirstDayOfYear(year), DayOnOrBefore(year, last_)});
    if (holds(year)) runs.push_back({DayOnOrAfter(year, first_), LastDayOfYear(year)});
    return;
  }
  const DayNumber first = DayOnOrAfter(year, first_);
  const DayNumber last = DayOnOrBefore(year, last_);
  // 29.02. alone in a common year leaves first after last, so nothing is appended.
  if (holds(year) && first <= last) runs.push_back({first, last});
}

}  // namespace datumwerk
