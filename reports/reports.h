// Datumwerk reports: the working days of every region in a span and the
// holidays of one region, as plain results keyed by region. No text, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <vector>

#include "calendar.h"

namespace datumwerk {

// The weekdays worked on; Monday to Friday unless said otherwise.
class WorkWeek {
 public:
  constexpr WorkWeek() = default;
  constexpr WorkWeek(std::initializer_list<Weekday> days) : bits_(0) {
    for (const Weekday day : days) bits_ |= Bit(day);
  }
  static constexpr WorkWeek None() { return WorkWeek({}); }

  constexpr WorkWeek With(Weekday day) const {
    WorkWeek week = *this;
    week.bits_ |= Bit(day);
    return week;
  }
  constexpr bool Contains(Weekday day) const { return (bits_ & Bit(day)) != 0; }
  constexpr int size() const { return CountOf(bits_); }
  // How many of the weekdays in `weekdays` (bit w - 1 for Weekday w) are in the week.
  constexpr int CountIn(unsigned weekdays) const { return CountOf(bits_ & weekdays); }
  constexpr bool empty() const { return bits_ == 0; }
  // Bit w - 1 is set for Weekday w.
  constexpr unsigned bits() const { return bits_; }
  friend constexpr bool operator==(WorkWeek, WorkWeek) = default;

 private:
  static constexpr unsigned Bit(Weekday day) { return 1u << (static_cast<int>(day) - 1); }
  // Set bits of a seven-bit value, without a loop or a library call.
  static constexpr int CountOf(unsigned bits) {
    bits -= bits >> 1 & 0x55u;
    bits = (bits & 0x33u) + (bits >> 2 & 0x33u);
    return static_cast<int>((bits + (bits >> 4)) & 0x0Fu);
  }
  unsigned bits_ = 0b0111110;
};

// A run of days, both ends included.
struct DayRange {
  DayNumber first;
  DayNumber last;
  friend bool operator==(const DayRange&, const DayRange&) = default;
};

// Own days off, such as company closing days: kept sorted and merged, so
// that every day lies in at most one range.
class DaysOff {
 public:
  DaysOff() = default;
  // Any order, overlapping or touching; throws std::invalid_argument for a
  // range that ends before it starts.
  explicit DaysOff(std::vector<DayRange> ranges);

  const std::vector<DayRange>& ranges() const { return ranges_; }
  bool empty() const { return ranges_.empty(); }
  // Distinct days, whatever their weekday.
  std::int32_t DayCount() const;
  friend bool operator==(const DaysOff&, const DaysOff&) = default;

 private:
  std::vector<DayRange> ranges_;
};

// Days of the work week from start to end, both included; for end before
// start, minus those strictly between the two. Closed formula, any span.
std::int32_t WorkWeekTotal(DayNumber start, DayNumber end, const WorkWeek& week);

// Monday-to-Friday days from start to end, both included; zero or negative
// when end lies before start.
inline std::int32_t WeekdayTotal(DayNumber start, DayNumber end) { return WorkWeekTotal(start, end, {}); }

struct WorkingDays {
  std::int32_t working;   // C: work-week total less the days taken out
  std::int32_t holidays;  // H: distinct work-week days taken out by a holiday or an own day off
  friend bool operator==(const WorkingDays&, const WorkingDays&) = default;
};

// For end before start, as for the weekday total: C is minus the work-week
// days strictly between, H is 0.
WorkingDays WorkingDayCount(Area region, DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic,
                            const WorkWeek& week = {}, const DaysOff& daysOff = {});

// The working days of every region in one span.
struct CountResult {
  DayNumber start;
  DayNumber end;
  RuleSet rules;
  std::int32_t weekdayTotal;                      // T, of the work week
  std::array<WorkingDays, kRegionCount> regions;  // in region order
  WorkWeek week;
  DaysOff daysOff;

  const WorkingDays& operator[](Region region) const { return regions[region.index()]; }
};

CountResult CountWorkingDays(DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic,
                             const WorkWeek& week = {}, const DaysOff& daysOff = {});

// The holidays of one region or place in one span.
struct RegionListing {
  Area region;
  DayNumber start;
  DayNumber end;
  RuleSet rules;
  std::vector<HolidayOccurrence> occurrences;  // by date, within a day by name
};

RegionListing HolidayListing(Area region, DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic);

// --- Deadlines ----------------------------------------------------------------

// A deadline that falls outside 01.01.0001-31.12.9999 in some region. The
// message is German and names the limit.
class DeadlineError : public std::out_of_range {
 public:
  DeadlineError(Area region, DayNumber limit);
  Area region() const { return region_; }
  DayNumber limit() const { return limit_; }  // kFirstDay or kLastDay

 private:
  Area region_;
  DayNumber limit_;
};

// The working day n working days from start: for n >= 1 the n-th after start
// (start itself not counted), for n <= -1 the |n|-th before it, for n = 0
// start when it is a working day, else the next one. Throws DeadlineError.
DayNumber Deadline(Area region, DayNumber start, std::int64_t n, RuleSet rules = RuleSet::classic,
                   const WorkWeek& week = {}, const DaysOff& daysOff = {});

struct RegionDeadline {
  Area region;  // a region or place
  DayNumber day;
};

// The deadline in each of the given regions.
struct DeadlineResult {
  DayNumber start;
  std::int64_t workingDays;  // n
  RuleSet rules;
  WorkWeek week;
  DaysOff daysOff;
  std::vector<RegionDeadline> regions;  // in the order asked for
};

DeadlineResult Deadlines(std::span<const Area> regions, DayNumber start, std::int64_t n,
                         RuleSet rules = RuleSet::classic, const WorkWeek& week = {},
                         const DaysOff& daysOff = {});
DeadlineResult Deadlines(std::span<const Region> regions, DayNumber start, std::int64_t n,
                         RuleSet rules = RuleSet::classic, const WorkWeek& week = {},
                         const DaysOff& daysOff = {});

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
  int firstHoliday;  // the day's holidays are holidays[firstHoliday, firstHoliday + holidayCount)
  int holidayCount;
};

// Every day of one year in one region, its holidays and its working days.
struct YearPlan {
  Region region;
  int year;
  RuleSet rules;
  WorkWeek week;
  DaysOff daysOff;
  std::vector<PlanDay> days;                // 1 January to 31 December
  std::vector<HolidayOccurrence> holidays;  // as HolidayListing orders them
  WorkingDays count;                        // the year's, as CountWorkingDays gives it
};

// Throws DateEncodeError for a year outside 1 to 9999.
YearPlan YearPlanOf(Region region, int year, RuleSet rules = RuleSet::classic, const WorkWeek& week = {},
                    const DaysOff& daysOff = {});

}  // namespace datumwerk
