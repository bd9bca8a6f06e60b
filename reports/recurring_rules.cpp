#include "internal/recurring_rules.h"

#include <algorithm>
#include <tuple>

namespace datumwerk {

namespace {

// Which days a rule stands for, whatever its years.
auto DaysKey(const RecurringDay& day) { return std::tuple(day.named(), day.first(), day.last()); }

RecurringDay WithYears(const RecurringDay& day, YearSpan years) {
  if (day.named()) return RecurringDay::Named(*day.named(), years);
  return RecurringDay::Between(day.first(), day.last(), years);
}

// Positions are the days of a leap year, which has every month-day.
constexpr int kLeapYear = 4;

int PositionOf(MonthDay day) {
  return DayNumberOf(kLeapYear, day.month, day.day) - FirstDayOfYear(kLeapYear);
}

MonthDay MonthDayAt(int position) { return MonthDayOf(FirstDayOfYear(kLeapYear) + position); }

}  // namespace

std::vector<RecurringDay> MergedRecurringDays(std::span<const RecurringDay> days) {
  // A day repeated line after line is taken once before sorting: a file of
  // one day written millions of times is then no copy of its size.
  std::vector<RecurringDay> sorted;
  for (const RecurringDay& day : days)
    if (sorted.empty() || !(sorted.back() == day)) sorted.push_back(day);
  std::sort(sorted.begin(), sorted.end(), [](const RecurringDay& a, const RecurringDay& b) {
    return std::tuple(DaysKey(a), a.years().first) < std::tuple(DaysKey(b), b.years().first);
  });
  std::vector<RecurringDay> merged;
  for (const RecurringDay& day : sorted) {
    if (!merged.empty() && DaysKey(merged.back()) == DaysKey(day) &&
        day.years().first <= merged.back().years().last + 1) {
      if (day.years().last > merged.back().years().last)
        merged.back() = WithYears(merged.back(), {merged.back().years().first, day.years().last});
    } else {
      merged.push_back(day);
    }
  }
  return merged;
}

// A run over the year's end is two: its start in the years it holds, its
// tail in the year after each.
RecurringRules::RecurringRules(std::span<const RecurringDay> days) : rules_(MergedRecurringDays(days)) {
  const auto change = [this](YearSpan years, int first, int last) {
    changes_.push_back({years.first, first, last, 1});
    changes_.push_back({years.last + 1, first, last, -1});
  };
  for (const RecurringDay& day : rules_) {
    const YearSpan years = day.years();
    if (day.named()) {
      named_.push_back(day);
    } else if (day.first() <= day.last()) {
      change(years, PositionOf(day.first()), PositionOf(day.last()));
    } else {
      change(years, PositionOf(day.first()), kPositions - 1);
      change({years.first + 1, years.last + 1}, 0, PositionOf(day.last()));
    }
  }
  std::sort(changes_.begin(), changes_.end(),
            [](const Change& a, const Change& b) { return a.year < b.year; });
  std::sort(named_.begin(), named_.end(),
            [](const RecurringDay& a, const RecurringDay& b) { return a.years().first < b.years().first; });
}

void RecurringRules::AppendDaysIn(int year, std::vector<DayRange>& runs) {
  if (nextChange_ < changes_.size() && changes_[nextChange_].year <= year) {
    for (; nextChange_ < changes_.size() && changes_[nextChange_].year <= year; ++nextChange_) {
      const Change& change = changes_[nextChange_];
      step_.at(static_cast<std::size_t>(change.first)) += change.by;
      step_.at(static_cast<std::size_t>(change.last) + 1) -= change.by;
    }
    held_.clear();
    int rules = 0;
    for (int position = 0; position < kPositions; ++position) {
      const bool before = rules > 0;
      rules += step_.at(static_cast<std::size_t>(position));
      if (rules > 0 && !before) held_.push_back({position, position});
      if (rules > 0) held_.back()[1] = position;
    }
  }
  // 29.02. alone gives no day in a common year: first lies after last.
  for (const auto& [first, last] : held_) {
    const DayNumber from = DayOnOrAfter(year, MonthDayAt(first));
    const DayNumber to = DayOnOrBefore(year, MonthDayAt(last));
    if (from <= to) runs.push_back({from, to});
  }
  for (; nextNamed_ < named_.size() && named_[nextNamed_].years().first <= year; ++nextNamed_)
    namedHeld_.push_back(nextNamed_);
  std::erase_if(namedHeld_, [&](std::size_t rule) { return named_[rule].years().last < year; });
  for (const std::size_t rule : namedHeld_) named_[rule].AppendDaysIn(year, runs);
}

}  // namespace datumwerk
