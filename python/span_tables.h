// Internal to the Python module: the working days of whole columns whose
// rows lie close enough together, as one bit a day per region and rule set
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

using CalendarsInUse = std::array<std::array<bool, kRegionCount>, kAllRuleSets.size()>;

class SpanTables {
 public:
  // Building costs about a nanosecond a day and calendar: worth it when the
  // rows are many, and bounded (at 1.5 bits a day) whatever they are.
  static constexpr std::int64_t kDaysPerRow = 64;
  static constexpr std::int64_t kMostDays = 200'000'000;

  // The tables for the calendars in use over `within`; none when they would
  // cost more than counting the rows one by one.
  static std::optional<SpanTables> For(DayRange within, const CalendarsInUse& used, std::size_t rows,
                                       const WorkWeek& week, const DaysOff& daysOff);

  // As WorkingDayCount's working days, for start and end within.
  std::int32_t Working(Region region, RuleSet rules, DayNumber start, DayNumber end) const {
    if (end < start) return WorkWeekTotal(start, end, week_);
    const Days& days = tables_[static_cast<std::size_t>(rules)][region.index()];
    return days.Before(static_cast<std::size_t>(end - within_.first) + 1) -
           days.Before(static_cast<std::size_t>(start - within_.first));
  }

 private:
  // Bit i set for a working day within.first + i; before[w]: working days in words 0 to w - 1.
  struct Days {
    std::vector<std::uint64_t> bits;
    std::vector<std::int32_t> before;
    std::int32_t Before(std::size_t i) const {
      const std::uint64_t below = (std::uint64_t{1} << (i % 64)) - 1;
      return before[i / 64] + std::popcount(bits[i / 64] & below);
    }
  };

  SpanTables(DayRange within, const WorkWeek& week) : within_(within), week_(week) {}

  DayRange within_;
  WorkWeek week_;
  std::array<std::array<Days, kRegionCount>, kAllRuleSets.size()> tables_;
};

}  // namespace datumwerk::python
