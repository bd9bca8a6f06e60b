// The one way working days are worked out, for counts, deadlines, the
// batch and the bindings alike. An engine serves one question (the 43 regions of a count, the deadlines of a
// start, every row of a batch): it keeps the holiday days of the area-years asked in a bounded cache, reads
// whole years from the tables made at build time and indexes the own days off once, so that neither a long
// span, a large count nor many rows walk anything twice.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "reports.h"

namespace datumwerk {

class WorkingDayEngine {
 public:
  // Own days off outside `within` are left out: only they cost set-up time.
  // settings.rules is not used: each question names its rule set.
  WorkingDayEngine(const CalendarSettings& settings, DayRange within);
  WorkingDayEngine(WorkingDayEngine&&) noexcept;
  WorkingDayEngine& operator=(WorkingDayEngine&&) noexcept;
  ~WorkingDayEngine();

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
  // The caches and indexes of one engine, private to the reports library.
  struct State;
  explicit WorkingDayEngine(std::unique_ptr<State> state);

  std::unique_ptr<State> state_;
};

// The days a deadline of n working days from start can lie in and pass.
DayRange DeadlineReach(DayNumber start, std::int64_t n);

}  // namespace datumwerk
