// Datumwerk reports: the working days of every region in a span and the
// holidays of one region, as plain results keyed by region. No text, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "calendar.h"

namespace datumwerk {

// The weekdays worked on; Monday to Friday unless said otherwise.
class WorkWeek {
 public:
  constexpr WorkWeek() = default;
  constexpr WorkWeek(std::initializer_list<Weekday> days) noexcept : bits_(0) {
    for (const Weekday day : days) bits_ |= Bit(day);
  }
  [[nodiscard]] static constexpr WorkWeek None() noexcept { return WorkWeek({}); }

  [[nodiscard]] constexpr WorkWeek With(Weekday day) const noexcept {
    WorkWeek week = *this;
    week.bits_ |= Bit(day);
    return week;
  }
  [[nodiscard]] constexpr bool Contains(Weekday day) const noexcept { return (bits_ & Bit(day)) != 0; }
  [[nodiscard]] constexpr int size() const noexcept { return CountOf(bits_); }
  // How many of the weekdays in `weekdays` (bit w - 1 for Weekday w) are in the week.
  [[nodiscard]] constexpr int CountIn(unsigned weekdays) const noexcept { return CountOf(bits_ & weekdays); }
  [[nodiscard]] constexpr bool empty() const noexcept { return bits_ == 0; }
  // Bit w - 1 is set for Weekday w.
  [[nodiscard]] constexpr unsigned bits() const noexcept { return bits_; }
  friend constexpr bool operator==(WorkWeek, WorkWeek) = default;

 private:
  static constexpr unsigned Bit(Weekday day) noexcept { return 1u << (static_cast<int>(day) - 1); }
  // Set bits of a seven-bit value, without a loop or a library call.
  static constexpr int CountOf(unsigned bits) noexcept {
    bits -= bits >> 1 & 0x55u;
    bits = (bits & 0x33u) + (bits >> 2 & 0x33u);
    return static_cast<int>((bits + (bits >> 4)) & 0x0Fu);
  }
  unsigned bits_ = 0b0111110;
};

// The work week when none is chosen.
inline constexpr WorkWeek kMondayToFriday;

// A run of days, both ends included.
struct DayRange {
  DayNumber first;
  DayNumber last;
  friend bool operator==(const DayRange&, const DayRange&) = default;
};

// The years a recurring day holds in, both included.
struct YearSpan {
  int first = kFirstYear;
  int last = kLastYear;
  friend bool operator==(const YearSpan&, const YearSpan&) = default;
};

// A day that comes back every year, or in the years given: a day and month
// (24.12.), a run of them (24.12. to 31.12., or over the year's end: 27.12.
// to 02.01.), or a named day (Rosenmontag). A run over the year's end belongs
// to the year it starts in. The make functions throw std::invalid_argument
// for a month-day no year has or years outside 1 to 9999 or reversed.
class RecurringDay {
 public:
  [[nodiscard]] static RecurringDay On(MonthDay day, YearSpan years = {});
  [[nodiscard]] static RecurringDay Between(MonthDay first, MonthDay last, YearSpan years = {});
  [[nodiscard]] static RecurringDay Named(NamedDay day, YearSpan years = {});

  [[nodiscard]] const std::optional<NamedDay>& named() const noexcept { return named_; }
  [[nodiscard]] MonthDay first() const noexcept { return first_; }  // of a date or a run
  [[nodiscard]] MonthDay last() const noexcept { return last_; }
  [[nodiscard]] bool IsRun() const noexcept { return !named_ && first_ != last_; }
  [[nodiscard]] YearSpan years() const noexcept { return years_; }
  // The month-days it can fall on; first > last for a run over the year's end.
  [[nodiscard]] MonthDaySpan DateSpan() const noexcept;
  // Appends its days in one year, ascending: at most two runs, each within
  // the year. 29.02. is kept in leap years only.
  void AppendDaysIn(int year, std::vector<DayRange>& runs) const;
  friend bool operator==(const RecurringDay&, const RecurringDay&) = default;

 private:
  RecurringDay(std::optional<NamedDay> named, MonthDay first, MonthDay last, YearSpan years);
  std::optional<NamedDay> named_;
  MonthDay first_;
  MonthDay last_;
  YearSpan years_;
};

// Own days off, such as company closing days: dated ranges, kept sorted and
// merged so that every day lies in at most one, and recurring days, kept in
// the order given.
class DaysOff {
 public:
  DaysOff() = default;
  // Any order, overlapping or touching; throws std::invalid_argument for a
  // range that ends before it starts.
  explicit DaysOff(std::vector<DayRange> ranges, std::vector<RecurringDay> recurring = {});

  // These days and those of more.
  [[nodiscard]] DaysOff With(const DaysOff& more) const;
  // The days of one year as dated ranges, the recurring ones dated in it.
  [[nodiscard]] DaysOff DatedIn(int year) const;

  [[nodiscard]] const std::vector<DayRange>& ranges() const noexcept { return OrNone(ranges_); }
  [[nodiscard]] const std::vector<RecurringDay>& recurring() const noexcept { return OrNone(recurring_); }
  [[nodiscard]] bool empty() const noexcept { return ranges().empty() && recurring().empty(); }
  // Distinct days of the dated ranges, whatever their weekday.
  [[nodiscard]] std::int32_t DayCount() const noexcept;
  friend bool operator==(const DaysOff& a, const DaysOff& b) {
    return a.ranges() == b.ranges() && a.recurring() == b.recurring();
  }

 private:
  template <typename T>
  static const std::vector<T>& OrNone(const std::shared_ptr<const std::vector<T>>& days) noexcept {
    static const std::vector<T> none;
    return days ? *days : none;
  }
  // Shared by copies, as the days never change: a file of millions of
  // entries is not copied with each calendar, answer and engine that holds it.
  std::shared_ptr<const std::vector<DayRange>> ranges_;
  std::shared_ptr<const std::vector<RecurringDay>> recurring_;
};

// Days of the work week from start to end, both included; for end before
// start, minus those strictly between the two. Closed formula, any span.
[[nodiscard]] std::int32_t WorkWeekTotal(DayNumber start, DayNumber end, const WorkWeek& week) noexcept;

// Monday-to-Friday days from start to end, both included; zero or negative
// when end lies before start.
[[nodiscard]] inline std::int32_t WeekdayTotal(DayNumber start, DayNumber end) noexcept {
  return WorkWeekTotal(start, end, {});
}

struct WorkingDays {
  std::int32_t working;   // C: work-week total less the days taken out
  std::int32_t holidays;  // H: distinct work-week days taken out by a holiday or an own day off
  // Of the C working days, those that count one half: the days worked are
  // C - halfDays / 2, the days taken out H + halfDays / 2.
  std::int32_t halfDays = 0;
  friend bool operator==(const WorkingDays&, const WorkingDays&) = default;
};

// --- The calendar value -------------------------------------------------------

// Everything besides the region that decides which days are worked. The
// defaults count Monday to Friday under the classic rules. Every member has
// a default initializer, so that designated initializers may leave any out.
struct CalendarSettings {
  RuleSet rules = RuleSet::classic;
  WorkWeek week = {};
  DaysOff daysOff = {};
  // Working days that count one half where they fall on a working day: on a
  // holiday or an own day off they are off. Deadlines count them whole.
  DaysOff halfDays = {};
  friend bool operator==(const CalendarSettings&, const CalendarSettings&) = default;
};

// What decides which days are worked in one region or place.
struct WorkingCalendar {
  Area area;
  CalendarSettings settings = {};
  friend bool operator==(const WorkingCalendar&, const WorkingCalendar&) = default;
};

// --- Counts -------------------------------------------------------------------

// For end before start, as for the weekday total: C is minus the work-week
// days strictly between, H is 0.
//
//   const WorkingCalendar bayern{Region(2), {.rules = RuleSet::statutory}};
//   const WorkingDays days = WorkingDayCount(bayern, DayNumberOf(2025, 1, 1), DayNumberOf(2025, 12, 31));
//   // days.working == 249, days.holidays == 12
[[nodiscard]] WorkingDays WorkingDayCount(const WorkingCalendar& calendar, DayNumber start, DayNumber end);

// A place counted beside the regions, as WorkingDayCount counts it.
struct PlaceCount {
  Place place;
  WorkingDays days;
};

// The working days of every region in one span, and of the places asked for.
struct CountResult {
  DayNumber start;
  DayNumber end;
  CalendarSettings settings;
  std::int32_t weekdayTotal;                      // T, of the work week
  std::array<WorkingDays, kRegionCount> regions;  // in region order
  std::vector<PlaceCount> places = {};            // in the order asked for
  // The regions and places the outputs name, in this order; empty for every
  // region with each counted place right below its own.
  std::vector<Area> only = {};

  [[nodiscard]] const WorkingDays& operator[](Region region) const noexcept {
    return regions[region.index()];
  }
};

[[nodiscard]] CountResult CountWorkingDays(DayNumber start, DayNumber end,
                                           const CalendarSettings& settings = {},
                                           std::optional<Place> place = std::nullopt);

// The same restricted to the given regions and places, each with its own
// holidays, named in the order given.
[[nodiscard]] CountResult CountWorkingDaysIn(std::span<const Area> areas, DayNumber start, DayNumber end,
                                             const CalendarSettings& settings = {});

// The holidays of one region or place in one span.
struct RegionListing {
  Area region;
  DayNumber start;
  DayNumber end;
  RuleSet rules;
  std::vector<HolidayOccurrence> occurrences;  // by date, within a day by name
};

[[nodiscard]] RegionListing HolidayListing(Area region, DayNumber start, DayNumber end,
                                           RuleSet rules = RuleSet::classic);

// --- Deadlines ----------------------------------------------------------------

// A deadline that falls outside 01.01.0001-31.12.9999 in some region. The
// message is German and names the limit: "Die Frist " and where().
class DeadlineError : public std::out_of_range {
 public:
  DeadlineError(Area region, DayNumber limit);
  [[nodiscard]] Area region() const noexcept { return region_; }
  [[nodiscard]] DayNumber limit() const noexcept { return limit_; }  // kFirstDay or kLastDay
  // "liegt in Bayern nach dem 31.12.9999": the end of every sentence on it.
  [[nodiscard]] std::string where() const;

 private:
  Area region_;
  DayNumber limit_;
};

// The end of the calendar a deadline of n working days runs past when it has
// none: 31.12.9999 counting on, 01.01.0001 counting back.
[[nodiscard]] constexpr DayNumber DeadlineLimit(std::int64_t n) noexcept {
  return n >= 0 ? kLastDay : kFirstDay;
}

// A deadline asked for in a work week without a day: no count reaches it.
class WorkWeekError : public std::invalid_argument {
 public:
  WorkWeekError();
};

// The working day n working days from start: for n >= 1 the n-th after start
// (start itself not counted), for n <= -1 the |n|-th before it, for n = 0
// start when it is a working day, else the next one. Throws DeadlineError,
// or WorkWeekError for an empty work week.
//
//   const WorkingCalendar bayern{Region(2)};  // classic rules, Monday to Friday
//   DateText(Deadline(bayern, DayNumberOf(2026, 12, 15), 10));   // "30.12.2026"
//   DateText(Deadline(bayern, DayNumberOf(2026, 12, 15), -10));  // "01.12.2026"
[[nodiscard]] DayNumber Deadline(const WorkingCalendar& calendar, DayNumber start, std::int64_t n);

// As Deadline, with the DeadlineError as a value instead of thrown: for
// callers that cannot catch, as a module built without exceptions.
[[nodiscard]] std::variant<DayNumber, DeadlineError> DeadlineOrError(const WorkingCalendar& calendar,
                                                                     DayNumber start, std::int64_t n);

// The days a deadline stepped over on its way from start: every day between
// start and the deadline that is not a working day, by why.
struct DeadlineSkips {
  std::int32_t holidays;     // work-week days taken out by a holiday
  std::int32_t offWorkWeek;  // days outside the work week, holidays among them
  std::int32_t ownDaysOff;   // work-week days taken out by an own day off and no holiday
  friend bool operator==(const DeadlineSkips&, const DeadlineSkips&) = default;
};

// For the deadline that Deadline gives for the same arguments.
[[nodiscard]] DeadlineSkips SkippedDays(const WorkingCalendar& calendar, DayNumber start, std::int64_t n,
                                        DayNumber deadline);

struct RegionDeadline {
  Area region;  // a region or place
  DayNumber day;
};

// The deadline in each of the given regions; throws as Deadline does.
struct DeadlineResult {
  DayNumber start;
  std::int64_t workingDays;  // n
  CalendarSettings settings;
  std::vector<RegionDeadline> regions;  // in the order asked for
};

[[nodiscard]] DeadlineResult Deadlines(std::span<const Area> regions, DayNumber start, std::int64_t n,
                                       const CalendarSettings& settings = {});
[[nodiscard]] DeadlineResult Deadlines(std::span<const Region> regions, DayNumber start, std::int64_t n,
                                       const CalendarSettings& settings = {});
// As Deadlines, with the first region's DeadlineError as a value instead of thrown.
[[nodiscard]] std::variant<DeadlineResult, DeadlineError> DeadlinesOrError(
    std::span<const Area> regions, DayNumber start, std::int64_t n, const CalendarSettings& settings = {});

// --- A year at a glance -------------------------------------------------------

// One day of a year plan, with what a calendar page shows of it.
struct PlanDay {
  DayNumber day;
  CalendarDate date;
  Weekday weekday;
  int isoWeek;       // ISO 8601 week number, 1 to 53
  bool workWeekDay;  // the work week has this weekday
  bool ownDayOff;    // one of the own days off
  bool working;      // a working day: of the work week, no holiday, no own day off
  bool halfDay;      // a working day that counts one half
  int firstHoliday;  // the day's holidays are holidays[firstHoliday, firstHoliday + holidayCount)
  int holidayCount;
};

// Every day of one year in one region, its holidays and its working days.
struct YearPlan {
  Area area;  // a region or place
  int year;
  CalendarSettings settings;
  std::vector<PlanDay> days;                // 1 January to 31 December
  std::vector<HolidayOccurrence> holidays;  // as HolidayListing orders them
  WorkingDays count;                        // the year's, as CountWorkingDays gives it
};

// Throws DateEncodeError for a year outside 1 to 9999.
[[nodiscard]] YearPlan YearPlanOf(const WorkingCalendar& calendar, int year);

}  // namespace datumwerk
