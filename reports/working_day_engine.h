// Internal to the reports library: the one way working days are worked out,
// for counts, deadlines, the batch and the bindings alike. An engine serves
// one question (the 43 regions of a count, the deadlines of a start, every
// row of a batch): it keeps the holiday days of the area-years asked in a
// bounded cache, reads whole years from the tables made at build time and
// indexes the own days off once, so that neither a long span, a large count
// nor many rows walk anything twice.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "day_set_index.h"
#include "reports.h"
#include "year_holidays.h"

namespace datumwerk {

class WorkingDayEngine {
 public:
  // Own days off outside `within` are left out: only they cost set-up time.
  // settings.rules is not used: each question names its rule set.
  WorkingDayEngine(const CalendarSettings& settings, DayRange within);

  // An engine for the same question on another thread: a cache of its own,
  // the days of the recurring days off and half days shared.
  WorkingDayEngine Sibling();

  // As WorkingDayCount counts; start and end within, unless end < start.
  WorkingDays Count(Area area, RuleSet rules, DayNumber start, DayNumber end);

  // As Deadline finds it, for `within` holding DeadlineReach(start, n), or
  // nothing where it falls outside the calendar. Throws WorkWeekError.
  std::optional<DayNumber> DeadlineWithin(Area area, RuleSet rules, DayNumber start, std::int64_t n);
  // The same, throwing DeadlineError where it falls outside.
  DayNumber Deadline(Area area, RuleSet rules, DayNumber start, std::int64_t n);

 private:
  // Work-week days from start to end (start <= end) that a holiday or an own
  // day off takes out, each day once.
  std::int32_t TakenOut(Area area, RuleSet rules, DayNumber start, DayNumber end);
  // Work-week days from start to end taken out by an own day off and no holiday.
  std::int32_t OffOnly(Area area, RuleSet rules, DayNumber start, DayNumber end);
  std::int32_t YearWorking(Area area, RuleSet rules, int year);

  // The n-th working day (n >= 1) on or after `from`, or on or before it;
  // nothing when the calendar ends first.
  std::optional<DayNumber> NthOnOrAfter(Area area, RuleSet rules, DayNumber from, std::int32_t n);
  std::optional<DayNumber> NthOnOrBefore(Area area, RuleSet rules, DayNumber from, std::int32_t n);
  // The same, known to lie in the year of `from`.
  DayNumber WalkForward(Area area, RuleSet rules, DayNumber from, std::int32_t n);
  DayNumber WalkBackward(Area area, RuleSet rules, DayNumber from, std::int32_t n);

  // The own days off, dated and recurring, and the half days that no day off
  // covers: made when first asked.
  const DaySetIndex& DaysOffIndex();
  const DaySetIndex& Half();

  CalendarSettings settings_;
  DayRange within_;
  YearHolidayCache holidays_;
  std::optional<DaySetIndex> daysOff_;
  std::optional<DaySetIndex> half_;
};

// The days a deadline of n working days from start can lie in and pass.
DayRange DeadlineReach(DayNumber start, std::int64_t n);

}  // namespace datumwerk
