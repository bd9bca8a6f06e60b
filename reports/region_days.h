// Internal to the reports library: the working days of one region under a
// rule set, a work week and own days off, counted from the year tables and
// the weekday formula, so that neither a long span nor a large count is walked.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "day_set_index.h"
#include "reports.h"

namespace datumwerk {

// The dates of kinds, kept for the regions of one question: a year's
// movable feasts are worked out once, not once per region.
class KindDateCache {
 public:
  struct Year {
    int year;
    KindSet known;
    std::array<DayNumber, kKindCount + 1> dates;  // by kind number
    DayNumber Date(Kind kind);
  };
  Year& Of(int year);

 private:
  std::vector<Year> years_;
};

// The distinct holiday days of one year on work-week days, ascending; no
// kind falls outside the year it is computed for.
struct YearHolidays {
  std::array<DayNumber, kKindCount> days;
  std::size_t size = 0;
  const DayNumber* begin() const { return days.data(); }
  const DayNumber* end() const { return days.data() + size; }
};

// The recurring days off of a question that no dated own day off covers.
DaySetIndex RecurringDaysOff(const CalendarSettings& settings, DayRange within);
// The half days of a question that no own day off covers.
DaySetIndex HalfDaysOf(const CalendarSettings& settings, DayRange within);

// The deadline of one region, as Deadline finds it, with the recurring days
// off from `recurring`, made for a span that holds every day the count
// passes (the whole calendar will do). Throws as Deadline does.
DayNumber DeadlineIn(Area region, const CalendarSettings& settings, DayNumber start, std::int64_t n,
                     const DaySetIndex& recurring, KindDateCache* kindDates = nullptr);

class RegionDays {
 public:
  // Own days off outside `within` are left out: only they cost set-up time.
  // Without a cache, only the kinds the region keeps are dated.
  // The recurring days off of daysOff come from `recurring`, made for the
  // same question and shared by its regions.
  RegionDays(Area region, const CalendarSettings& settings, DayRange within, const DaySetIndex& recurring,
             KindDateCache* kindDates = nullptr);

  // Work-week days from start to end (start <= end, both within) that a
  // holiday or an own day off takes out, each day once.
  std::int32_t TakenOut(DayNumber start, DayNumber end) const;

  // The n-th working day (n >= 1) on or after `from`, or on or before it;
  // nothing when the calendar ends first.
  std::optional<DayNumber> NthOnOrAfter(DayNumber from, std::int32_t n) const;
  std::optional<DayNumber> NthOnOrBefore(DayNumber from, std::int32_t n) const;

 private:
  // Kept once worked out: own days off and the walks ask for the same years.
  YearHolidays HolidaysOf(int year) const;

  std::int32_t HolidayDays(DayNumber start, DayNumber end) const;
  static std::int32_t HolidayDaysIn(const YearHolidays& holidays, DayNumber start, DayNumber end);
  std::int32_t HolidaysBefore(int year) const;
  std::int32_t YearWorking(int year) const;
  std::int32_t OffOnlyBefore(DayNumber day) const;
  std::int32_t OffOnly(DayNumber start, DayNumber end) const;
  // The same within the year of the holidays, without the prefix sums.
  std::int32_t OffOnlyIn(const YearHolidays& holidays, DayNumber start, DayNumber end) const;
  // Working days from start to end within the year of the holidays.
  std::int32_t WorkingIn(const YearHolidays& holidays, DayNumber start, DayNumber end) const;
  // The n-th working day on or after `from`, or on or before it, known to lie
  // in the year of the holidays.
  DayNumber WalkForward(const YearHolidays& holidays, DayNumber from, std::int32_t n) const;
  DayNumber WalkBackward(const YearHolidays& holidays, DayNumber from, std::int32_t n) const;

  Area region_;
  RuleSet rules_;
  WorkWeek week_;
  KindDateCache* kindDates_;
  const DaySetIndex& recurring_;
  // The last few years worked out, by year (0: none yet).
  mutable std::array<std::pair<int, YearHolidays>, 4> yearHolidays_{};
  mutable std::size_t nextYearHolidays_ = 0;
  std::vector<DayRange> off_;  // clipped to within, the dated ones
  // offOnlyBefore_[i]: work-week days without a holiday in off_[0] to off_[i - 1].
  std::vector<std::int32_t> offOnlyBefore_;
};

}  // namespace datumwerk
