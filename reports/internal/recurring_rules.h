// Internal to the reports library: recurring days dated year by year at a
// cost that does not grow with the list. A list may repeat a day (24.12.
// written a hundred thousand times), state it once per year (24.12.@2025,
// 24.12.@2026, ...) or hold every run of days there is: each year costs one
// pass over the 366 month-days and the named days that hold in it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

#include "reports.h"

namespace datumwerk {

// The same days as the list: equal days with years that overlap or touch
// become one rule over the years of both. The order is not kept.
[[nodiscard]] std::vector<RecurringDay> MergedRecurringDays(std::span<const RecurringDay> days);

class RecurringRules {
 public:
  explicit RecurringRules(std::span<const RecurringDay> days);

  // The merged rules, for what their dates alone decide.
  [[nodiscard]] const std::vector<RecurringDay>& rules() const noexcept { return rules_; }
  // Appends the days in year that the rules' AppendDaysIn would, as few
  // runs; the years asked must ascend.
  void AppendDaysIn(int year, std::vector<DayRange>& runs);

 private:
  // Month-days as positions in a leap year, 0 for 01.01. to 365 for 31.12.
  static constexpr int kPositions = 366;
  // From the year on, the month-days first to last count one rule more or less.
  struct Change {
    int year;
    int first;
    int last;
    int by;
  };

  std::vector<RecurringDay> rules_;
  std::vector<Change> changes_;  // by year
  std::size_t nextChange_ = 0;
  // Rules per month-day, as differences from the month-day before.
  std::array<int, kPositions + 1> step_{};
  // Runs of positions some rule holds, [first, last], in the year last asked.
  std::vector<std::array<int, 2>> held_;
  std::vector<RecurringDay> named_;  // by first year
  std::size_t nextNamed_ = 0;
  std::vector<std::size_t> namedHeld_;  // those of named_ that hold in the year last asked
};

}  // namespace datumwerk
