/*
 * Checks two calculations over spans of days: the plain Monday-to-Friday total, and its split into
 * working days and holidays for a region. Fixed cases pin exact results, and a count day by day
 * checks the total independently. A forward span includes both of its end days, while a backward
 * span counts only the days strictly between them and comes out zero or negative.
 */
#include "reports.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace datumwerk {
namespace {

DayNumber Day(int year, int month, int day) { return DayNumberOf(year, month, day); }

// --- Weekday total --------------------------------------------------------

TEST(WeekdayTotal, Traces) {
  struct Case {
    DayNumber start, end;
    std::int32_t total;
  };
  // The backward rows leave out both ends: 15 May to 12 May 2014 counts just the 13th and 14th,
  // hence -2, and 2 January to 1 January has nothing between, hence 0.
  const Case kCases[] = {
      {Day(2014, 1, 1), Day(2014, 12, 31), 261},
      {Day(2014, 6, 16), Day(2014, 6, 22), 5},
      {Day(2014, 5, 28), Day(2014, 5, 31), 3},  // a Saturday end adds 5, not 6
      {Day(2014, 5, 31), Day(2014, 5, 31), 0},
      {Day(2014, 6, 1), Day(2014, 6, 1), 0},
      {Day(2014, 6, 2), Day(2014, 6, 2), 1},
      {Day(2014, 5, 15), Day(2014, 5, 12), -2},
      {Day(2015, 1, 5), Day(2014, 12, 29), -4},
      {Day(2014, 1, 2), Day(2014, 1, 1), 0},
      {Day(2014, 12, 15), Day(2015, 1, 15), 24},
      {Day(2008, 1, 1), Day(2008, 12, 31), 262},
      {kFirstDay, kLastDay, 2608615},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(WeekdayTotal(c.start, c.end), c.total) << DateText(c.start) << " to " << DateText(c.end);
}

// Checks the closed formula against counting day by day, on both sides of day 0.
TEST(WeekdayTotal, AgreesWithCountingDays) {
  const auto isWeekday = [](DayNumber day) { return IsMondayToFriday(WeekdayOf(day)); };
  // The offsets keep each span inside the supported days: from kFirstDay + 30 the earliest end is
  // kFirstDay itself, and from kLastDay - 60 the latest is kLastDay - 10. Twenty-one starts meet
  // each weekday three times.
  for (const DayNumber base : {DayNumber{-30}, Day(2014, 1, 1), kFirstDay + 30, kLastDay - 60}) {
    for (DayNumber start = base; start < base + 21; ++start) {
      for (DayNumber end = start - 30; end <= start + 30; ++end) {
        std::int32_t expected = 0;
        if (end >= start) {
          for (DayNumber day = start; day <= end; ++day) expected += isWeekday(day);
        } else {
          // Going backward, both start and end are skipped, so neighbouring days give 0 and not
          // -1.
          for (DayNumber day = end + 1; day < start; ++day) expected -= isWeekday(day);
        }
        ASSERT_EQ(WeekdayTotal(start, end), expected) << start << " to " << end;
      }
    }
  }
}

// --- Working-day count ----------------------------------------------------

TEST(WorkingDayCount, SpansThatTreatEveryRegionAlike) {
  struct Case {
    DayNumber start, end;
    WorkingDays expected;
  };
  const Case kCases[] = {
      {Day(2014, 5, 28), Day(2014, 5, 31), {2, 1}},  // Himmelfahrt, Saturday end
      {Day(2014, 12, 25), Day(2014, 12, 25), {0, 1}},
      {Day(2014, 12, 23), Day(2014, 12, 23), {1, 0}},
      {Day(2014, 12, 27), Day(2014, 12, 27), {0, 0}},
      {Day(2008, 5, 1), Day(2008, 5, 1), {0, 1}},  // Himmelfahrt and, in 27 regions, 1.Mai
      {Day(2014, 5, 15), Day(2014, 5, 12), {-2, 0}},
      {Day(2015, 1, 5), Day(2014, 12, 29), {-4, 0}},  // 01.01.2015 lies between, uncounted
      {Day(2014, 1, 2), Day(2014, 1, 1), {0, 0}},
  };
  for (const Case& c : kCases) {
    const std::int32_t total = WeekdayTotal(c.start, c.end);
    // The split must not lose or invent a weekday: 28 to 31 May 2014 has 3 in total, 2 working and
    // 1 holiday.
    EXPECT_EQ(total, c.expected.working + c.expected.holidays);
    for (int region = 1; region <= kRegionCount; ++region)
      EXPECT_EQ(WorkingDayCount({Region(region)}, c.start, c.end), c.expected)
          << DateText(c.start) << " to " << DateText(c.end) << ", region " << region;
  }
}

TEST(WorkingDayCount, FronleichnamWeek) {
  const std::set<int> fronleichnam = {1,  2,  7,  10, 11, 12, 17, 20, 21, 22,
                                      23, 24, 26, 27, 28, 32, 37, 39, 42, 43};
  const DayNumber start = Day(2014, 6, 16);
  const DayNumber end = Day(2014, 6, 22);
  ASSERT_EQ(WeekdayTotal(start, end), 5);
  for (int region = 1; region <= kRegionCount; ++region) {
    // Fronleichnam fell on Thursday, 19 June 2014, so a region that keeps it moves one of the
    // week's five weekdays to the holidays.
    const WorkingDays expected = fronleichnam.count(region) ? WorkingDays{4, 1} : WorkingDays{5, 0};
    EXPECT_EQ(WorkingDayCount({Region(region)}, start, end), expected) << "region " << region;
  }
}

TEST(WorkingDayCount, SelectedRegions) {
  struct Case {
    DayNumber start, end;
    int region;
    WorkingDays expected;
  };
  // Each pair adds up to the weekday total of its span, such as 24 = 20 + 4 = 21 + 3 across the
  // turn of the year. Two holidays on one date must take away one day, not two.
  const Case kCases[] = {
      {Day(2014, 12, 15), Day(2015, 1, 15), 2, {20, 4}},
      {Day(2014, 12, 15), Day(2015, 1, 15), 19, {20, 4}},  // 2 January, not 6 January
      {Day(2014, 12, 15), Day(2015, 1, 15), 18, {21, 3}},  // Zürich's law has no 2 January
      {Day(2014, 12, 15), Day(2015, 1, 15), 31, {21, 3}},  // keeps 26 December 2014
      {Day(2008, 1, 1), Day(2008, 12, 31), 2, {252, 10}},  // 1 May counts once
      {Day(2008, 1, 1), Day(2008, 12, 31), 42, {251, 11}},
      {Day(2011, 1, 1), Day(2011, 12, 31), 42, {252, 8}},  // 23 June counts once
      {Day(2008, 5, 1), Day(2008, 5, 1), 2, {0, 1}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(WorkingDayCount({Region(c.region)}, c.start, c.end), c.expected)
        << DateText(c.start) << " to " << DateText(c.end) << ", region " << c.region;
}

}  // namespace
}  // namespace datumwerk
