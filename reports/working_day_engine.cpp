#include "working_day_engine.h"

#include <algorithm>

#include "internal/day_set_index.h"
#include "internal/year_holidays.h"
#include "internal/year_table_data.h"
#include "internal/year_tables.h"

namespace datumwerk {

namespace {

// More working days than the calendar has days: out of it from any start.
constexpr std::int64_t kPastAnyCount = std::int64_t{kLastDay} - kFirstDay + 2;

// The n-th day on or after `from` (n >= 1) whose weekday is in the week:
// every seven days hold each weekday once.
DayNumber NthWorkWeekDay(DayNumber from, std::int32_t n, const WorkWeek& week) {
  const std::int32_t weeks = (n - 1) / week.size();
  DayNumber day = from + 7 * weeks;
  unsigned weekday = static_cast<unsigned>(WeekdayOf(day)) - 1;  // bit of the week
  for (std::int32_t left = n - weeks * week.size();; ++day, weekday = (weekday + 1) % 7)
    if ((week.bits() >> weekday & 1) != 0 && --left == 0) return day;
}

DayNumber NthWorkWeekDayBack(DayNumber from, std::int32_t n, const WorkWeek& week) {
  const std::int32_t weeks = (n - 1) / week.size();
  DayNumber day = from - 7 * weeks;
  unsigned weekday = static_cast<unsigned>(WeekdayOf(day)) - 1;
  for (std::int32_t left = n - weeks * week.size();; --day, weekday = (weekday + 6) % 7)
    if ((week.bits() >> weekday & 1) != 0 && --left == 0) return day;
}

}  // namespace

DayRange DeadlineReach(DayNumber start, std::int64_t n) {
  if (n >= 0) return {n == 0 ? start : start + 1, kLastDay};
  return {kFirstDay, start - 1};
}

struct WorkingDayEngine::State {
  State(const CalendarSettings& settings, DayRange within)
      : settings(settings), within(within), holidays(settings.week) {}

  WorkingDays Count(Area area, RuleSet rules, DayNumber start, DayNumber end);
  std::optional<DayNumber> DeadlineWithin(Area area, RuleSet rules, DayNumber start, std::int64_t n);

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

  CalendarSettings settings;
  DayRange within;
  YearHolidayCache holidays;
  std::optional<DaySetIndex> offIndex;
  std::optional<DaySetIndex> halfIndex;
};

WorkingDayEngine::WorkingDayEngine(const CalendarSettings& settings, DayRange within)
    : state_(std::make_unique<State>(settings, within)) {}
WorkingDayEngine::WorkingDayEngine(std::unique_ptr<State> state) : state_(std::move(state)) {}
WorkingDayEngine::WorkingDayEngine(WorkingDayEngine&&) noexcept = default;
WorkingDayEngine& WorkingDayEngine::operator=(WorkingDayEngine&&) noexcept = default;
WorkingDayEngine::~WorkingDayEngine() = default;

WorkingDayEngine WorkingDayEngine::Sibling() {
  State& state = *state_;
  if (!state.settings.daysOff.empty()) state.DaysOffIndex();
  if (!state.settings.halfDays.empty()) state.Half();
  auto sibling = std::make_unique<State>(state.settings, state.within);
  sibling->offIndex = state.offIndex;
  sibling->halfIndex = state.halfIndex;
  return WorkingDayEngine(std::move(sibling));
}

WorkingDays WorkingDayEngine::Count(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  return state_->Count(area, rules, start, end);
}

std::optional<DayNumber> WorkingDayEngine::DeadlineWithin(Area area, RuleSet rules, DayNumber start,
                                                          std::int64_t n) {
  return state_->DeadlineWithin(area, rules, start, n);
}

const DaySetIndex& WorkingDayEngine::State::DaysOffIndex() {
  if (!offIndex) {
    const DaysOff& daysOff = settings.daysOff;
    offIndex.emplace(DaySet{daysOff.ranges(), daysOff.recurring()}, DaySet{}, settings.week, within);
  }
  return *offIndex;
}

const DaySetIndex& WorkingDayEngine::State::Half() {
  if (!halfIndex) {
    const DaysOff& halfDays = settings.halfDays;
    const DaysOff& daysOff = settings.daysOff;
    halfIndex.emplace(DaySet{halfDays.ranges(), halfDays.recurring()},
                      DaySet{daysOff.ranges(), daysOff.recurring()}, settings.week, within);
  }
  return *halfIndex;
}

WorkingDays WorkingDayEngine::State::Count(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  const std::int32_t total = WorkWeekTotal(start, end, settings.week);
  if (end < start) return {total, 0};
  const std::int32_t takenOut = TakenOut(area, rules, start, end);
  const std::int32_t halfDays = settings.halfDays.empty() ? 0 : Half().Count(area, rules, start, end);
  return {total - takenOut, takenOut, halfDays};
}

std::int32_t WorkingDayEngine::State::TakenOut(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  return holidays.Between(area, rules, start, end) + OffOnly(area, rules, start, end);
}

std::int32_t WorkingDayEngine::State::OffOnly(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  return settings.daysOff.empty() ? 0 : DaysOffIndex().Count(area, rules, start, end);
}

std::int32_t WorkingDayEngine::State::YearWorking(Area area, RuleSet rules, int year) {
  const DayNumber start = FirstDayOfYear(year);
  const DayNumber end = LastDayOfYear(year);
  return WorkWeekTotal(start, end, settings.week) - YearHolidayDays(area, year, rules, settings.week.bits()) -
         OffOnly(area, rules, start, end);
}

// The n-th work-week day is the answer unless days before it were taken out;
// then as many more are needed after it. Few rounds: holidays are few.
DayNumber WorkingDayEngine::State::WalkForward(Area area, RuleSet rules, DayNumber from, std::int32_t n) {
  while (true) {
    const DayNumber day = NthWorkWeekDay(from, n, settings.week);
    n = TakenOut(area, rules, from, day);
    if (n == 0) return day;
    from = day + 1;
  }
}

DayNumber WorkingDayEngine::State::WalkBackward(Area area, RuleSet rules, DayNumber from, std::int32_t n) {
  while (true) {
    const DayNumber day = NthWorkWeekDayBack(from, n, settings.week);
    n = TakenOut(area, rules, day, from);
    if (n == 0) return day;
    from = day - 1;
  }
}

// The rest of the first year; then the year the count ends in, guessed from
// the average of the years after it (the tables give any number of whole
// years at once) and put right year by year; then that one year walked.
std::optional<DayNumber> WorkingDayEngine::State::NthOnOrAfter(Area area, RuleSet rules, DayNumber from,
                                                               std::int32_t n) {
  const WorkWeek& week = settings.week;
  const int year = YearOf(from);
  const DayNumber yearEnd = LastDayOfYear(year);
  const std::int32_t inFirstYear = WorkWeekTotal(from, yearEnd, week) - TakenOut(area, rules, from, yearEnd);
  if (inFirstYear >= n) return WalkForward(area, rules, from, n);
  if (year == kLastYear) return std::nullopt;
  const std::int32_t need = n - inFirstYear;
  const DayNumber wholeStart = FirstDayOfYear(year + 1);
  const std::int32_t holidaysBefore = holidays.YearsBefore(area, rules, year + 1);
  // Working days of the whole years after `year` up to `last`.
  const auto through = [&](int last) {
    const DayNumber end = LastDayOfYear(last);
    return WorkWeekTotal(wholeStart, end, week) -
           (holidays.YearsBefore(area, rules, last + 1) - holidaysBefore) -
           OffOnly(area, rules, wholeStart, end);
  };
  // A count that ends in the next year needs no guess.
  int last = year + 1;
  std::int32_t inLast = YearWorking(area, rules, last);
  std::int32_t upToLast = inLast;
  if (upToLast < need) {
    const std::int32_t all = through(kLastYear);
    if (all < need) return std::nullopt;
    last = std::clamp(year + static_cast<int>(std::int64_t{need} * (kLastYear - year) / all), year + 1,
                      kLastYear);
    upToLast = through(last);
    inLast = YearWorking(area, rules, last);
  }
  while (upToLast < need) upToLast += inLast = YearWorking(area, rules, ++last);
  while (upToLast - inLast >= need) {
    upToLast -= inLast;
    inLast = YearWorking(area, rules, --last);
  }
  return WalkForward(area, rules, FirstDayOfYear(last), need - (upToLast - inLast));
}

std::optional<DayNumber> WorkingDayEngine::State::NthOnOrBefore(Area area, RuleSet rules, DayNumber from,
                                                                std::int32_t n) {
  const WorkWeek& week = settings.week;
  const int year = YearOf(from);
  const DayNumber yearStart = FirstDayOfYear(year);
  const std::int32_t inLastYear =
      WorkWeekTotal(yearStart, from, week) - TakenOut(area, rules, yearStart, from);
  if (inLastYear >= n) return WalkBackward(area, rules, from, n);
  if (year == kFirstYear) return std::nullopt;
  const std::int32_t need = n - inLastYear;
  const DayNumber wholeEnd = LastDayOfYear(year - 1);
  const std::int32_t holidaysBefore = holidays.YearsBefore(area, rules, year);
  // Working days of the whole years from `first` up to the year before `year`.
  const auto since = [&](int first) {
    const DayNumber start = FirstDayOfYear(first);
    return WorkWeekTotal(start, wholeEnd, week) -
           (holidaysBefore - holidays.YearsBefore(area, rules, first)) -
           OffOnly(area, rules, start, wholeEnd);
  };
  int first = year - 1;
  std::int32_t inFirst = YearWorking(area, rules, first);
  std::int32_t fromFirst = inFirst;
  if (fromFirst < need) {
    const std::int32_t all = since(kFirstYear);
    if (all < need) return std::nullopt;
    first = std::clamp(year - static_cast<int>(std::int64_t{need} * (year - kFirstYear) / all), kFirstYear,
                       year - 1);
    fromFirst = since(first);
    inFirst = YearWorking(area, rules, first);
  }
  while (fromFirst < need) fromFirst += inFirst = YearWorking(area, rules, --first);
  while (fromFirst - inFirst >= need) {
    fromFirst -= inFirst;
    inFirst = YearWorking(area, rules, ++first);
  }
  return WalkBackward(area, rules, LastDayOfYear(first), need - (fromFirst - inFirst));
}

std::optional<DayNumber> WorkingDayEngine::State::DeadlineWithin(Area area, RuleSet rules, DayNumber start,
                                                                 std::int64_t n) {
  if (settings.week.empty()) throw WorkWeekError();
  const auto count = static_cast<std::int32_t>(std::clamp(n, -kPastAnyCount, kPastAnyCount));
  if (count >= 0) {
    // n = 0 asks for the first working day from start on, start included.
    const DayNumber from = count == 0 ? start : start + 1;
    return from <= kLastDay ? NthOnOrAfter(area, rules, from, std::max(count, 1)) : std::nullopt;
  }
  return start > kFirstDay ? NthOnOrBefore(area, rules, start - 1, -count) : std::nullopt;
}

DayNumber WorkingDayEngine::Deadline(Area area, RuleSet rules, DayNumber start, std::int64_t n) {
  const std::optional<DayNumber> day = DeadlineWithin(area, rules, start, n);
  if (!day) throw DeadlineError(area, DeadlineLimit(n));
  return *day;
}

}  // namespace datumwerk
