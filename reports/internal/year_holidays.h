// Internal to the reports library: the distinct holiday days of region-years
// on one work week, kept in a bounded cache that every area, span and row of
// a question shares, with the dates of a year's kinds worked out once for all
// areas.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "reports.h"
#include "year_table_data.h"

namespace datumwerk {

// One area's holidays of one year on the work week: the days, ascending and
// distinct, as offsets from 1 January (a year then fits two cache lines), and
// how many there were in all the years before, once asked.
class YearHolidays {
 public:
  YearHolidays() = default;
  explicit YearHolidays(int year) : first_(FirstDayOfYear(year)) {}
  void Add(DayNumber day) { offsets_[size_++] = static_cast<std::uint16_t>(day - first_); }

  // The holidays from start to end, both included, both in the year.
  std::int32_t Between(DayNumber start, DayNumber end) const {
    // A dozen days or so: counting without branches beats a binary search.
    std::int32_t days = 0;
    for (std::size_t i = 0; i < size_; ++i) {
      const DayNumber day = first_ + offsets_[i];
      days += static_cast<std::int32_t>(start <= day) & static_cast<std::int32_t>(day <= end);
    }
    return days;
  }
  // The holidays of the year before `day`, which lies in it.
  std::int32_t InYearBefore(DayNumber day) const {
    std::int32_t days = 0;
    for (std::size_t i = 0; i < size_; ++i) days += static_cast<std::int32_t>(first_ + offsets_[i] < day);
    return days;
  }

  std::int32_t before = -1;  // in all earlier years; -1 until asked

 private:
  DayNumber first_ = 0;  // 1 January
  std::uint16_t size_ = 0;
  std::array<std::uint16_t, kMostHolidaysInAYear> offsets_{};
};

// Bounded whatever the spans asked: direct-mapped tables that start small
// (a single count asks for two years) and double while half full, up to
// kMaxEntries and kMaxKindYears; then a year asked replaces the one in its place. A year's areas lie side by
// side, then the next year's, so a batch over a few centuries fits without
// an eviction.
class YearHolidayCache {
 public:
  // 348 years of all areas under one rule set in 0.85 MB. Measured on
  // 100,000 rows over 1800-2200: 2^13 entries cost 1.5 times the
  // instructions of 2^14, 2^15 saves a tenth more; rows over 1-9999 miss
  // at any size, and a batch of them, two threads with a cache each,
  // stays within 14 MB at 2^14.
  static constexpr std::size_t kMaxEntries = std::size_t{1} << 14;

  explicit YearHolidayCache(const WorkWeek& week) : week_(week) {}

  // Years 1 to 10000 (the year after the calendar holds no holiday).
  YearHolidays& Of(Area area, RuleSet rules, int year);
  // The holidays on the work week from 01.01.0001 to the day before `day`
  // (up to the day after 31.12.9999).
  std::int32_t Before(Area area, RuleSet rules, DayNumber day);
  // From start to end, both included (start <= end + 1).
  std::int32_t Between(Area area, RuleSet rules, DayNumber start, DayNumber end);

 private:
  struct Entry {
    std::int32_t key = -1;  // none
    YearHolidays holidays;
  };
  // The dates of one year's kinds, worked out together when the year is first asked.
  struct YearKindDates {
    int year = 0;
    std::array<DayNumber, kKindCount + 1> dates{};  // by kind number
  };
  static constexpr std::size_t kMaxKindYears = 128;
  static constexpr std::size_t kWholeRoomFrom = std::size_t{1} << 11;

  YearHolidays Made(Area area, RuleSet rules, int year);
  DayNumber KindDay(Kind kind, int year);
  void Grow();

  WorkWeek week_;
  std::vector<Entry> entries_;
  std::size_t usedEntries_ = 0;
  std::vector<YearKindDates> kindDates_;
  std::size_t usedKindDates_ = 0;
};

}  // namespace datumwerk
