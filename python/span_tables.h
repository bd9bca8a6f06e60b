// Internal to the Python module: the working days of whole columns whose
// rows lie close enough together, as one bit a day per area and rule set
// with running totals every 64 days, so that a row costs two lookups in
// tables small enough for the processor's cache. Rows farther apart are
// counted by the library row by row.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

#include "reports.h"

namespace datumwerk::python {

// Per rule set, the areas (regions, then places) some row asks for.
using CalendarsInUse = std::array<std::array<bool, kAreaCount>, kAllRuleSets.size()>;

class SpanTables {
 public:
  // Building costs about a nanosecond a day and calendar (twice that with
  // half days): worth it when the rows are many, and bounded (at 1.5 bits a
  // day) whatever they are.
  static constexpr std::int64_t kDaysPerRow = 64;
  static constexpr std::int64_t kMostDays = 200'000'000;

  // The tables for the calendars in use over `within`, with the work week,
  // own days off and half days of `settings` (its rule set is not used);
  // none when they would cost more than counting the rows one by one.
  static std::optional<SpanTables> For(DayRange within, const CalendarsInUse& used, std::size_t rows,
                                       const CalendarSettings& settings);

  // As WorkingDayCount's working days, for start and end within; the area by Area::index().
  std::int32_t Working(std::size_t area, RuleSet rules, DayNumber start, DayNumber end) const {
    if (end < start) return WorkWeekTotal(start, end, week_);
    return Between(TablesOf(area, rules).working, start, end);
  }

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

  SpanTables(DayRange within, const WorkWeek& week) : within_(within), week_(week) {}

  const Calendar& TablesOf(std::size_t area, RuleSet rules) const {
    return tables_[static_cast<std::size_t>(rules)][area];
  }
  std::int32_t Between(const Days& days, DayNumber start, DayNumber end) const {
    return days.Before(static_cast<std::size_t>(end - within_.first) + 1) -
           days.Before(static_cast<std::size_t>(start - within_.first));
  }

  DayRange within_;
  WorkWeek week_;
  std::array<std::array<Calendar, kAreaCount>, kAllRuleSets.size()> tables_;
};

}  // namespace datumwerk::python
