#include "working_calendar.h"

#include <algorithm>

#include "year_tables.h"

namespace datumwerk {

namespace {

int YearOf(DayNumber day) { return DecodeDayNumber(day).year; }
DayNumber FirstOfYear(int year) { return DayNumberOf(year, 1, 1); }
DayNumber LastOfYear(int year) { return DayNumberOf(year, 12, 31); }

// Searches over whole years are cheapest where a year-table sum starts a new
// block: these are tried in preference to the exact middle.
constexpr int kBlock = 32;

// The smallest year in [low, high] for which holds(year), given holds(high)
// and that holds stays true once it is; `aligned` years are tried first.
template <typename Holds, typename Aligned>
int FirstYearThat(int low, int high, Holds holds, Aligned aligned) {
  while (low < high) {
    int middle = low + (high - low) / 2;
    if (const int near = aligned(middle); near >= low && near < high) middle = near;
    if (holds(middle))
      high = middle;
    else
      low = middle + 1;
  }
  return low;
}

// The n-th day on or after `from` (n >= 1) whose weekday is in the week:
// every seven days hold each weekday once.
DayNumber NthWorkWeekDay(DayNumber from, std::int32_t n, const WorkWeek& week) {
  const std::int32_t weeks = (n - 1) / week.size();
  DayNumber day = from + 7 * weeks;
  for (std::int32_t left = n - weeks * week.size();; ++day)
    if (week.Contains(WeekdayOf(day)) && --left == 0) return day;
}

DayNumber NthWorkWeekDayBack(DayNumber from, std::int32_t n, const WorkWeek& week) {
  const std::int32_t weeks = (n - 1) / week.size();
  DayNumber day = from - 7 * weeks;
  for (std::int32_t left = n - weeks * week.size();; --day)
    if (week.Contains(WeekdayOf(day)) && --left == 0) return day;
}

}  // namespace

WorkingCalendar::WorkingCalendar(Region region, RuleSet rules, const WorkWeek& week, const DaysOff& daysOff,
                                 DayRange within)
    : region_(region), rules_(rules), week_(week) {
  for (const DayRange& range : daysOff.ranges())
    if (range.last >= within.first && range.first <= within.last)
      off_.push_back({std::max(range.first, within.first), std::min(range.last, within.last)});
  offOnlyBefore_.reserve(off_.size() + 1);
  offOnlyBefore_.push_back(0);
  for (const DayRange& range : off_)
    offOnlyBefore_.push_back(offOnlyBefore_.back() + WorkWeekTotal(range.first, range.last, week_) -
                             HolidayDays(range.first, range.last));
}

std::int32_t WorkingCalendar::TakenOut(DayNumber start, DayNumber end) const {
  return HolidayDays(start, end) + OffOnly(start, end);
}

std::int32_t WorkingCalendar::Working(DayNumber start, DayNumber end) const {
  if (end < start) return 0;
  return WorkWeekTotal(start, end, week_) - TakenOut(start, end);
}

// Every kind's date lies in the year it is computed for, so the span splits at
// year ends: partial edge years are walked, whole years come from the tables.
std::int32_t WorkingCalendar::HolidayDays(DayNumber start, DayNumber end) const {
  const int firstYear = YearOf(start);
  const int lastYear = YearOf(end);
  const bool startsYear = start == FirstOfYear(firstYear);
  const bool endsYear = end == LastOfYear(lastYear);
  if (firstYear == lastYear && !(startsYear && endsYear)) return WalkedHolidayDays(start, end);
  std::int32_t days = WholeYearHolidayDays(region_, startsYear ? firstYear : firstYear + 1,
                                           endsYear ? lastYear : lastYear - 1, rules_, week_.bits());
  if (!startsYear) days += WalkedHolidayDays(start, LastOfYear(firstYear));
  if (!endsYear) days += WalkedHolidayDays(FirstOfYear(lastYear), end);
  return days;
}

std::int32_t WorkingCalendar::WalkedHolidayDays(DayNumber start, DayNumber end) const {
  std::vector<DayNumber> days;
  for (const HolidayOccurrence& occurrence : HolidayOccurrences(region_, start, end, rules_))
    if (week_.Contains(WeekdayOf(occurrence.day))) days.push_back(occurrence.day);
  std::sort(days.begin(), days.end());
  return static_cast<std::int32_t>(std::unique(days.begin(), days.end()) - days.begin());
}

std::int32_t WorkingCalendar::HolidaysBefore(int year) const {
  return HolidayDaysBefore(region_, year, rules_, week_.bits());
}

std::int32_t WorkingCalendar::OffOnlyBefore(DayNumber day) const {
  const auto after =
      std::partition_point(off_.begin(), off_.end(), [day](DayRange r) { return r.last < day; });
  const auto index = static_cast<std::size_t>(after - off_.begin());
  std::int32_t days = offOnlyBefore_[index];
  if (after != off_.end() && after->first < day)
    days += WorkWeekTotal(after->first, day - 1, week_) - HolidayDays(after->first, day - 1);
  return days;
}

std::int32_t WorkingCalendar::OffOnly(DayNumber start, DayNumber end) const {
  if (off_.empty()) return 0;
  return OffOnlyBefore(end + 1) - OffOnlyBefore(start);
}

// The runs of days within one year that a holiday or an own day off takes
// out, sorted and merged.
std::vector<DayRange> WorkingCalendar::TakenOutRuns(DayNumber start, DayNumber end) const {
  std::vector<DayRange> runs;
  for (const HolidayOccurrence& occurrence : HolidayOccurrences(region_, start, end, rules_))
    runs.push_back({occurrence.day, occurrence.day});
  auto range = std::partition_point(off_.begin(), off_.end(), [start](DayRange r) { return r.last < start; });
  for (; range != off_.end() && range->first <= end; ++range)
    runs.push_back({std::max(range->first, start), std::min(range->last, end)});
  return DaysOff(std::move(runs)).ranges();
}

// Between the runs taken out, working days are the work-week days.
DayNumber WorkingCalendar::WalkForward(DayNumber start, DayNumber end, std::int32_t n) const {
  DayNumber cursor = start;
  for (const DayRange& run : TakenOutRuns(start, end)) {
    const std::int32_t gap = WorkWeekTotal(cursor, run.first - 1, week_);
    if (gap >= n) break;
    n -= gap;
    cursor = run.last + 1;
  }
  return NthWorkWeekDay(cursor, n, week_);
}

DayNumber WorkingCalendar::WalkBackward(DayNumber start, DayNumber end, std::int32_t n) const {
  const std::vector<DayRange> runs = TakenOutRuns(start, end);
  DayNumber cursor = end;
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    const std::int32_t gap = WorkWeekTotal(run->last + 1, cursor, week_);
    if (gap >= n) break;
    n -= gap;
    cursor = run->first - 1;
  }
  return NthWorkWeekDayBack(cursor, n, week_);
}

// The rest of the first year, then a search over the working days of whole
// years, then one year walked run by run.
std::optional<DayNumber> WorkingCalendar::NthOnOrAfter(DayNumber from, std::int32_t n) const {
  if (week_.empty()) return std::nullopt;
  const int year = YearOf(from);
  const std::int32_t inFirstYear = Working(from, LastOfYear(year));
  if (inFirstYear >= n) return WalkForward(from, LastOfYear(year), n);
  if (year == kLastYear) return std::nullopt;
  const std::int32_t need = n - inFirstYear;
  const DayNumber wholeStart = FirstOfYear(year + 1);
  const std::int32_t holidaysBefore = HolidaysBefore(year + 1);
  // Working days of the whole years after `year` up to `last`.
  const auto through = [&](int last) {
    if (last <= year) return std::int32_t{0};
    const DayNumber end = LastOfYear(last);
    return WorkWeekTotal(wholeStart, end, week_) - (HolidaysBefore(last + 1) - holidaysBefore) -
           OffOnly(wholeStart, end);
  };
  if (through(kLastYear) < need) return std::nullopt;
  const int last = FirstYearThat(
      year + 1, kLastYear, [&](int y) { return through(y) >= need; },
      [](int y) { return (y + 1) / kBlock * kBlock - 1; });
  return WalkForward(FirstOfYear(last), LastOfYear(last), need - through(last - 1));
}

std::optional<DayNumber> WorkingCalendar::NthOnOrBefore(DayNumber from, std::int32_t n) const {
  if (week_.empty()) return std::nullopt;
  const int year = YearOf(from);
  const std::int32_t inLastYear = Working(FirstOfYear(year), from);
  if (inLastYear >= n) return WalkBackward(FirstOfYear(year), from, n);
  if (year == kFirstYear) return std::nullopt;
  const std::int32_t need = n - inLastYear;
  const DayNumber wholeEnd = LastOfYear(year - 1);
  const std::int32_t holidaysBefore = HolidaysBefore(year);
  // Working days of the whole years from `first` up to the year before `year`.
  const auto since = [&](int first) {
    if (first >= year) return std::int32_t{0};
    const DayNumber start = FirstOfYear(first);
    return WorkWeekTotal(start, wholeEnd, week_) - (holidaysBefore - HolidaysBefore(first)) -
           OffOnly(start, wholeEnd);
  };
  if (since(kFirstYear) < need) return std::nullopt;
  // The latest first year that still holds enough: the first, counted from
  // the far end, for which the next one does not.
  const int first = FirstYearThat(
                        kFirstYear + 1, year, [&](int y) { return since(y) < need; },
                        [](int y) { return y / kBlock * kBlock; }) -
                    1;
  return WalkBackward(FirstOfYear(first), LastOfYear(first), need - since(first + 1));
}

}  // namespace datumwerk
