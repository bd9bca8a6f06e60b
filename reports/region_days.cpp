/*
 * Counts the days that holidays and own days off take out of one region's work week, and finds the
 * n-th working day from a date in either direction. Whole years come from tables, partial ones
 * from a short list of that year's holiday dates. A search uses up the first year, jumps to an
 * estimated year, corrects it and walks inside that one year. Dated own days off are clipped and
 * summed at construction; recurring ones come from an index held by reference, which must outlive
 * the object.
 */
#include "region_days.h"

#include <algorithm>
#include <bit>
#include <iterator>

#include "year_tables.h"

namespace datumwerk {

namespace {

int YearOf(DayNumber day) { return DecodeDayNumber(day).year; }

// 1 January of a year from 1 to 10000, counted rather than checked: the
// searches below ask for it often.
DayNumber FirstOfYear(int year) {
  // The last three terms below count the leap days so far: for 2025 they are 506 - 20 + 5 = 491.
  const int before = year - 1;
  return kFirstDay + 365 * before + before / 4 - before / 100 + before / 400;
}
DayNumber LastOfYear(int year) { return FirstOfYear(year + 1) - 1; }

// The n-th day on or after `from` (n >= 1) whose weekday is in the week:
// every seven days hold each weekday once.
DayNumber NthWorkWeekDay(DayNumber from, std::int32_t n, const WorkWeek& week) {
  // Taking 1 off before dividing leaves the loop 1 to size() days to find, never 0, on which it
  // would not stop. In a five-day week n = 10 skips one week and leaves 5.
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

// The reference holds only until a call adds another year, as the vector may then move its
// elements.
KindDateCache::Year& KindDateCache::Of(int year) {
  const auto known =
      std::find_if(years_.rbegin(), years_.rend(), [year](const Year& y) { return y.year == year; });
  return known != years_.rend() ? *known : years_.emplace_back(Year{year, 0, {}});
}

// A date is valid only once its bit is set in known; until then the entry is a plain zero.
DayNumber KindDateCache::Year::Date(Kind kind) {
  const auto index = static_cast<std::size_t>(kind);
  if (!(known & KindBit(kind))) {
    dates[index] = KindDate(kind, year);
    known |= KindBit(kind);
  }
  return dates[index];
}

// Dated ranges go in as the days to leave out, so OffOnly can add the recurring count to the dated
// one without counting a day twice.
DaySetIndex RecurringDaysOff(const CalendarSettings& settings, DayRange within) {
  const DaysOff& daysOff = settings.daysOff;
  return DaySetIndex({{}, daysOff.recurring()}, {daysOff.ranges(), {}}, settings.week, settings.rules,
                     within);
}

DaySetIndex HalfDaysOf(const CalendarSettings& settings, DayRange within) {
  const DaysOff& halfDays = settings.halfDays;
  const DaysOff& daysOff = settings.daysOff;
  return DaySetIndex({halfDays.ranges(), halfDays.recurring()}, {daysOff.ranges(), daysOff.recurring()},
                     settings.week, settings.rules, within);
}

RegionDays::RegionDays(Area region, const CalendarSettings& settings, DayRange within,
                       const DaySetIndex& recurring, KindDateCache* kindDates)
    : region_(region),
      rules_(settings.rules),
      week_(settings.week),
      kindDates_(kindDates),
      recurring_(recurring) {
  // The ranges arrive sorted and disjoint, and clipping keeps them so; the binary searches over
  // off_ depend on it.
  for (const DayRange& range : settings.daysOff.ranges())
    if (range.last >= within.first && range.first <= within.last)
      off_.push_back({std::max(range.first, within.first), std::min(range.last, within.last)});
  if (off_.empty()) return;
  offOnlyBefore_.reserve(off_.size() + 1);
  offOnlyBefore_.push_back(0);
  // Ranges with 5 and 3 such days give the sums 0, 5, 8, one entry more than there are ranges.
  for (const DayRange& range : off_)
    offOnlyBefore_.push_back(offOnlyBefore_.back() + WorkWeekTotal(range.first, range.last, week_) -
                             HolidayDays(range.first, range.last));
}

std::int32_t RegionDays::TakenOut(DayNumber start, DayNumber end) const {
  return HolidayDays(start, end) + OffOnly(start, end);
}

// Returns a copy, so a search can keep its list while later calls overwrite the slot. Although
// const, this writes the cache, so threads must not share one object without locking.
YearHolidays RegionDays::HolidaysOf(int year) const {
  for (const auto& [known, holidays] : yearHolidays_)
    if (known == year) return holidays;
  YearHolidays holidays;
  KindDateCache::Year* dates = kindDates_ ? &kindDates_->Of(year) : nullptr;
  // Each round handles the lowest set bit and then clears it: 0b10100 gives kind 2, then kind 4.
  for (KindSet kinds = ObservedKinds(region_, year, rules_); kinds != 0; kinds &= kinds - 1) {
    const auto kind = static_cast<Kind>(std::countr_zero(kinds));
    const DayNumber day = dates ? dates->Date(kind) : KindDate(kind, year);
    if (week_.Contains(WeekdayOf(day))) holidays.days[holidays.size++] = day;
  }
  const auto first = holidays.days.begin();
  std::sort(first, first + static_cast<std::ptrdiff_t>(holidays.size));
  // Two kinds can fall on one date, which must be subtracted once. Sorting comes first because
  // unique drops only neighbours.
  holidays.size = static_cast<std::size_t>(
      std::unique(first, first + static_cast<std::ptrdiff_t>(holidays.size)) - first);
  yearHolidays_[nextYearHolidays_++ % yearHolidays_.size()] = {year, holidays};
  return holidays;
}

std::int32_t RegionDays::HolidayDaysIn(const YearHolidays& holidays, DayNumber start, DayNumber end) {
  return static_cast<std::int32_t>(std::upper_bound(holidays.begin(), holidays.end(), end) -
                                   std::lower_bound(holidays.begin(), holidays.end(), start));
}

// The span splits at year ends: partial edge years are walked, whole years
// come from the tables.
std::int32_t RegionDays::HolidayDays(DayNumber start, DayNumber end) const {
  const int firstYear = YearOf(start);
  const int lastYear = YearOf(end);
  const bool startsYear = start == FirstOfYear(firstYear);
  const bool endsYear = end == LastOfYear(lastYear);
  if (firstYear == lastYear && !(startsYear && endsYear))
    return HolidayDaysIn(HolidaysOf(firstYear), start, end);
  // From 10.03.2024 to 05.02.2026 the tables supply 2025 alone. The edge years below can take the
  // whole span, since each list holds only its own year's dates.
  std::int32_t days = WholeYearHolidayDays(region_, startsYear ? firstYear : firstYear + 1,
                                           endsYear ? lastYear : lastYear - 1, rules_, week_.bits());
  if (!startsYear) days += HolidayDaysIn(HolidaysOf(firstYear), start, end);
  if (!endsYear) days += HolidayDaysIn(HolidaysOf(lastYear), start, end);
  return days;
}

std::int32_t RegionDays::HolidaysBefore(int year) const {
  return HolidayDaysBefore(region_, year, rules_, week_.bits());
}

// Counts strictly before `day`: the sums cover ranges that end earlier, and a range that `day`
// cuts is counted up to day - 1. Hence OffOnly passes end + 1 to include its last day.
std::int32_t RegionDays::OffOnlyBefore(DayNumber day) const {
  const auto after =
      std::partition_point(off_.begin(), off_.end(), [day](DayRange r) { return r.last < day; });
  const auto index = static_cast<std::size_t>(after - off_.begin());
  std::int32_t days = offOnlyBefore_[index];
  if (after != off_.end() && after->first < day)
    days += WorkWeekTotal(after->first, day - 1, week_) - HolidayDays(after->first, day - 1);
  return days;
}

std::int32_t RegionDays::OffOnly(DayNumber start, DayNumber end) const {
  const std::int32_t recurring = recurring_.Count(region_, start, end);
  if (off_.empty()) return recurring;
  return OffOnlyBefore(end + 1) - OffOnlyBefore(start) + recurring;
}

std::int32_t RegionDays::OffOnlyIn(const YearHolidays& holidays, DayNumber start, DayNumber end) const {
  std::int32_t days = recurring_.Count(region_, start, end);
  auto range = std::partition_point(off_.begin(), off_.end(), [start](DayRange r) { return r.last < start; });
  for (; range != off_.end() && range->first <= end; ++range) {
    const DayNumber first = std::max(range->first, start);
    const DayNumber last = std::min(range->last, end);
    days += WorkWeekTotal(first, last, week_) - HolidayDaysIn(holidays, first, last);
  }
  return days;
}

std::int32_t RegionDays::WorkingIn(const YearHolidays& holidays, DayNumber start, DayNumber end) const {
  return WorkWeekTotal(start, end, week_) - HolidayDaysIn(holidays, start, end) -
         OffOnlyIn(holidays, start, end);
}

// The n-th work-week day is the answer unless days before it were taken out;
// then as many more are needed after it. Few rounds: holidays are few.
DayNumber RegionDays::WalkForward(const YearHolidays& holidays, DayNumber from, std::int32_t n) const {
  // For n = 3 from a Monday with Tuesday a holiday, the first round lands on Wednesday and finds
  // one day taken out; the second asks for one more from Thursday and ends there.
  while (true) {
    const DayNumber day = NthWorkWeekDay(from, n, week_);
    n = HolidayDaysIn(holidays, from, day) + OffOnlyIn(holidays, from, day);
    if (n == 0) return day;
    from = day + 1;
  }
}

DayNumber RegionDays::WalkBackward(const YearHolidays& holidays, DayNumber from, std::int32_t n) const {
  while (true) {
    const DayNumber day = NthWorkWeekDayBack(from, n, week_);
    n = HolidayDaysIn(holidays, day, from) + OffOnlyIn(holidays, day, from);
    if (n == 0) return day;
    from = day - 1;
  }
}

// Must equal the difference between two neighbouring whole-year totals in the searches below,
// which add and subtract it to move by a year.
std::int32_t RegionDays::YearWorking(int year) const {
  const DayNumber start = FirstOfYear(year);
  const DayNumber end = LastOfYear(year);
  return WorkWeekTotal(start, end, week_) - YearHolidayDays(region_, year, rules_, week_.bits()) -
         OffOnly(start, end);
}

// The rest of the first year; then the year the count ends in, guessed from
// the average of the years after it (the tables give any number of whole
// years at once) and put right year by year; then that one year walked.
std::optional<DayNumber> RegionDays::NthOnOrAfter(DayNumber from, std::int32_t n) const {
  // The walk divides by the size of the week, so an empty one has to stop here.
  if (week_.empty()) return std::nullopt;
  const int year = YearOf(from);
  const YearHolidays firstYearHolidays = HolidaysOf(year);
  const std::int32_t inFirstYear = WorkingIn(firstYearHolidays, from, LastOfYear(year));
  if (inFirstYear >= n) return WalkForward(firstYearHolidays, from, n);
  if (year == kLastYear) return std::nullopt;
  const std::int32_t need = n - inFirstYear;
  const DayNumber wholeStart = FirstOfYear(year + 1);
  const std::int32_t holidaysBefore = HolidaysBefore(year + 1);
  // Working days of the whole years after `year` up to `last`.
  const auto through = [&](int last) {
    const DayNumber end = LastOfYear(last);
    return WorkWeekTotal(wholeStart, end, week_) - (HolidaysBefore(last + 1) - holidaysBefore) -
           OffOnly(wholeStart, end);
  };
  const std::int32_t all = through(kLastYear);
  if (all < need) return std::nullopt;
  // With year 2025, need 2500 and 250 working days in an average year, the guess is 2035. The
  // product can pass 32 bits. The division is by at least 1, because all >= need and need >= 1.
  int last =
      std::clamp(year + static_cast<int>(std::int64_t{need} * (kLastYear - year) / all), year + 1, kLastYear);
  std::int32_t upToLast = through(last);
  std::int32_t inLast = YearWorking(last);
  while (upToLast < need) upToLast += inLast = YearWorking(++last);
  // Leaves last as the earliest year by whose end need is reached. It cannot drop below year + 1,
  // where the total before it is 0; the loop above cannot pass kLastYear, as all covers need.
  while (upToLast - inLast >= need) {
    upToLast -= inLast;
    inLast = YearWorking(--last);
  }
  return WalkForward(HolidaysOf(last), FirstOfYear(last), need - (upToLast - inLast));
}

// Mirrors NthOnOrAfter: the years before `year` are totalled backwards from its eve, and the guess
// moves down from `year`.
std::optional<DayNumber> RegionDays::NthOnOrBefore(DayNumber from, std::int32_t n) const {
  if (week_.empty()) return std::nullopt;
  const int year = YearOf(from);
  const YearHolidays lastYearHolidays = HolidaysOf(year);
  const std::int32_t inLastYear = WorkingIn(lastYearHolidays, FirstOfYear(year), from);
  if (inLastYear >= n) return WalkBackward(lastYearHolidays, from, n);
  if (year == kFirstYear) return std::nullopt;
  const std::int32_t need = n - inLastYear;
  const DayNumber wholeEnd = LastOfYear(year - 1);
  const std::int32_t holidaysBefore = HolidaysBefore(year);
  // Working days of the whole years from `first` up to the year before `year`.
  const auto since = [&](int first) {
    const DayNumber start = FirstOfYear(first);
    return WorkWeekTotal(start, wholeEnd, week_) - (holidaysBefore - HolidaysBefore(first)) -
           OffOnly(start, wholeEnd);
  };
  const std::int32_t all = since(kFirstYear);
  if (all < need) return std::nullopt;
  int first = std::clamp(year - static_cast<int>(std::int64_t{need} * (year - kFirstYear) / all), kFirstYear,
                         year - 1);
  std::int32_t fromFirst = since(first);
  std::int32_t inFirst = YearWorking(first);
  while (fromFirst < need) fromFirst += inFirst = YearWorking(--first);
  // Leaves first as the latest year from which need is reached. If the years after it supply 490
  // of 500 days, the walk takes the 10th working day back from its 31 December.
  while (fromFirst - inFirst >= need) {
    fromFirst -= inFirst;
    inFirst = YearWorking(++first);
  }
  return WalkBackward(HolidaysOf(first), LastOfYear(first), need - (fromFirst - inFirst));
}

}  // namespace datumwerk
