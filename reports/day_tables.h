// The working days of a span of days, as one bit a day per area and rule set
// with running totals every 64 days, so that a count costs two lookups in
// tables small enough for the processor's cache, and a deadline a search in
// the totals: for columns of rows that lie close together (the Python
// module) and for a year's page. Rows farther apart are answered by
// WorkingDayEngine row by row.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "reports.h"

namespace datumwerk {

// Per rule set, the areas (regions, then places) some row asks for.
using CalendarsInUse = std::array<std::array<bool, kAreaCount>, kAllRuleSets.size()>;

class DayTables {
 public:
  // Building costs about a nanosecond a day and calendar (twice that with
  // half days): worth it when the rows are many, and bounded (at 1.5 bits a
  // day) whatever they are.
  static constexpr std::int64_t kDaysPerRow = 64;
  static constexpr std::int64_t kMostDays = 200'000'000;

  // The tables for the calendars in use over `within`, with the work week,
  // own days off and half days of `settings` (its rule set is not used);
  // none when they would cost more than counting the rows one by one.
  static std::optional<DayTables> For(DayRange within, const CalendarsInUse& used, std::size_t rows,
                                      const CalendarSettings& settings);
  // The same whatever they cost.
  static DayTables Over(DayRange within, const CalendarsInUse& used, const CalendarSettings& settings);

  // As WorkingDayCount's working days, for start and end within; the area by Area::index().
  std::int32_t Working(std::size_t area, RuleSet rules, DayNumber start, DayNumber end) const {
    if (end < start) return WorkWeekTotal(start, end, week_);
    return Between(TablesOf(area, rules).working, start, end);
  }

  // Whether day, within, is a working day, and one that counts one half.
  bool IsWorking(std::size_t area, RuleSet rules, DayNumber day) const {
    return Has(TablesOf(area, rules).working, day);
  }
  bool IsHalfDay(std::size_t area, RuleSet rules, DayNumber day) const {
    const Days& half = TablesOf(area, rules).half;
    return !half.bits.empty() && Has(half, day);
  }

  // The day WorkingDayEngine::DeadlineWithin finds, for start within and a
  // work week of at least one day, when it lies within; nothing when it lies
  // outside (the engine then answers, the calendar's ends included).
  std::optional<DayNumber> DeadlineWithin(std::size_t area, RuleSet rules, DayNumber start,
                                          std::int64_t n) const;

  // As WorkingDayCount's half days, for start and end within; the area by Area::index().
  std::int32_t HalfDays(std::size_t area, RuleSet rules, DayNumber start, DayNumber end) const {
    const Days& half = TablesOf(area, rules).half;
    if (end < start || half.bits.empty()) return 0;
    return Between(half, start, end);
  }

 private:
  // Bit i set for a day within.first + i; before[w]: days set in words 0 to w - 1.
  struct Days {
    std::vector<std::uint64_t> bits;
    std::vector<std::int32_t> before;
    std::int32_t Before(std::size_t i) const {
      const std::uint64_t below = (std::uint64_t{1} << (i % 64)) - 1;
      return before[i / 64] + std::popcount(bits[i / 64] & below);
    }
  };
  struct Calendar {
    Days working;
    Days half;  // the working days that count one half; empty without half days
  };

  DayTables(DayRange within, const WorkWeek& week) : within_(within), week_(week) {}

  const Calendar& TablesOf(std::size_t area, RuleSet rules) const {
    return tables_[static_cast<std::size_t>(rules)][area];
  }
  bool Has(const Days& days, DayNumber day) const {
    const auto i = static_cast<std::size_t>(day - within_.first);
    return (days.bits[i / 64] >> (i % 64) & 1) != 0;
  }
  std::int32_t Between(const Days& days, DayNumber start, DayNumber end) const {
    return days.Before(static_cast<std::size_t>(end - within_.first) + 1) -
           days.Before(static_cast<std::size_t>(start - within_.first));
  }

  DayRange within_;
  WorkWeek week_;
  std::array<std::array<Calendar, kAreaCount>, kAllRuleSets.size()> tables_;
};

}  // namespace datumwerk
