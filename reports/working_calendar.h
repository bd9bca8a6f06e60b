// Internal to the reports library: the working days of one region under a
// rule set, a work week and own days off, counted from the year tables and
// the weekday formula, so that neither a long span nor a large count is walked.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "reports.h"

namespace datumwerk {

class WorkingCalendar {
 public:
  // Own days off outside `within` are left out: only they cost set-up time.
  WorkingCalendar(Region region, RuleSet rules, const WorkWeek& week, const DaysOff& daysOff,
                  DayRange within);

  // Work-week days from start to end (start <= end, both within) that a
  // holiday or an own day off takes out, each day once.
  std::int32_t TakenOut(DayNumber start, DayNumber end) const;

  // The n-th working day (n >= 1) on or after `from`, or on or before it;
  // nothing when the calendar ends first.
  std::optional<DayNumber> NthOnOrAfter(DayNumber from, std::int32_t n) const;
  std::optional<DayNumber> NthOnOrBefore(DayNumber from, std::int32_t n) const;

 private:
  std::int32_t Working(DayNumber start, DayNumber end) const;
  std::int32_t HolidayDays(DayNumber start, DayNumber end) const;
  std::int32_t WalkedHolidayDays(DayNumber start, DayNumber end) const;
  std::int32_t HolidaysBefore(int year) const;
  std::int32_t OffOnlyBefore(DayNumber day) const;
  std::int32_t OffOnly(DayNumber start, DayNumber end) const;
  std::vector<DayRange> TakenOutRuns(DayNumber start, DayNumber end) const;
  DayNumber WalkForward(DayNumber start, DayNumber end, std::int32_t n) const;
  DayNumber WalkBackward(DayNumber start, DayNumber end, std::int32_t n) const;

  Region region_;
  RuleSet rules_;
  WorkWeek week_;
  std::vector<DayRange> off_;  // clipped to within
  // offOnlyBefore_[i]: work-week days without a holiday in off_[0] to off_[i - 1].
  std::vector<std::int32_t> offOnlyBefore_;
};

}  // namespace datumwerk
