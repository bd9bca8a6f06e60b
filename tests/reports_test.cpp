#include "reports.h"

#include <gtest/gtest.h>

#include <optional>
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
  const auto isWeekday = [](DayNumber day) { return WeekdayOf(day) >= 2 && WeekdayOf(day) <= 6; };
  for (const DayNumber base : {DayNumber{-30}, Day(2014, 1, 1), kFirstDay + 30, kLastDay - 60}) {
    for (DayNumber start = base; start < base + 21; ++start) {
      for (DayNumber end = start - 30; end <= start + 30; ++end) {
        std::int32_t expected = 0;
        if (end >= start) {
          for (DayNumber day = start; day <= end; ++day) expected += isWeekday(day);
        } else {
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
    EXPECT_EQ(total, c.expected.working + c.expected.holidays);
    for (int region = 1; region <= kRegionCount; ++region)
      EXPECT_EQ(WorkingDayCount(region, c.start, c.end, total), c.expected)
          << DateText(c.start) << " to " << DateText(c.end) << ", region " << region;
  }
}

TEST(WorkingDayCount, FronleichnamWeek) {
  const std::set<int> fronleichnam = {1,  2,  7,  10, 11, 12, 17, 20, 21, 22, 23,
                                      24, 26, 27, 28, 32, 35, 37, 39, 40, 42, 43};
  const DayNumber start = Day(2014, 6, 16);
  const DayNumber end = Day(2014, 6, 22);
  ASSERT_EQ(WeekdayTotal(start, end), 5);
  for (int region = 1; region <= kRegionCount; ++region) {
    const WorkingDays expected = fronleichnam.count(region) ? WorkingDays{4, 1} : WorkingDays{5, 0};
    EXPECT_EQ(WorkingDayCount(region, start, end, 5), expected) << "region " << region;
  }
}

TEST(WorkingDayCount, SelectedRegions) {
  struct Case {
    DayNumber start, end;
    int region;
    WorkingDays expected;
  };
  const Case kCases[] = {
      {Day(2014, 12, 15), Day(2015, 1, 15), 2, {20, 4}},
      {Day(2014, 12, 15), Day(2015, 1, 15), 18, {20, 4}},  // 2 January, not 6 January
      {Day(2014, 12, 15), Day(2015, 1, 15), 31, {21, 3}},  // keeps 26 December 2014
      {Day(2008, 1, 1), Day(2008, 12, 31), 2, {252, 10}},  // 1 May counts once
      {Day(2008, 1, 1), Day(2008, 12, 31), 42, {251, 11}},
      {Day(2011, 1, 1), Day(2011, 12, 31), 42, {252, 8}},  // 23 June counts once
      {Day(2008, 5, 1), Day(2008, 5, 1), 2, {0, 1}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(WorkingDayCount(c.region, c.start, c.end, WeekdayTotal(c.start, c.end)), c.expected)
        << DateText(c.start) << " to " << DateText(c.end) << ", region " << c.region;
}

// --- Result list ------------------------------------------------------------

TEST(ResultListLines, Year2014) {
  constexpr WorkingDays kCounts[kRegionCount] = {
      {250, 11}, {249, 12}, {252, 9},  {251, 10}, {252, 9},  {252, 9},  {251, 10}, {251, 10}, {252, 9},
      {251, 10}, {251, 10}, {250, 11}, {250, 11}, {250, 11}, {252, 9},  {251, 10}, {250, 11}, {251, 10},
      {252, 9},  {249, 12}, {248, 13}, {248, 13}, {248, 13}, {248, 13}, {251, 10}, {249, 12}, {249, 12},
      {248, 13}, {252, 9},  {251, 10}, {253, 8},  {249, 12}, {252, 9},  {253, 8},  {248, 13}, {251, 10},
      {247, 14}, {252, 9},  {248, 13}, {252, 9},  {252, 9},  {249, 12}, {248, 13},
  };
  std::vector<std::string> expected = {
      "Arbeitstage",
      "ab\t01.01.2014",
      "bis einschließlich\t31.12.2014",
      "",
      "Arbeitstage (Feiertage in der Woche)",
  };
  for (int region = 1; region <= kRegionCount; ++region) {
    const WorkingDays& c = kCounts[region - 1];
    expected.push_back(std::string(RegionName(region)) + "\t" + std::to_string(c.working) + "   (" +
                       std::to_string(c.holidays) + ")");
  }
  EXPECT_EQ(ResultListLines(Day(2014, 1, 1), Day(2014, 12, 31)), expected);
  EXPECT_EQ(expected[6], "Bayern\t249   (12)");
}

TEST(ResultListLines, ReversedSpanShowsNegativeCounts) {
  const std::vector<std::string> lines = ResultListLines(Day(2015, 1, 5), Day(2014, 12, 29));
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[1], "ab\t05.01.2015");
  EXPECT_EQ(lines[2], "bis einschließlich\t29.12.2014");
  EXPECT_EQ(lines[5], "Baden-Württemberg\t-4   (0)");
  EXPECT_EQ(lines[47], "Liechtenstein\t-4   (0)");
}

TEST(ResultListLines, MayDay2008) {
  const std::vector<std::string> lines = ResultListLines(Day(2008, 5, 1), Day(2008, 5, 1));
  EXPECT_EQ(lines[6], "Bayern\t0   (1)");
  EXPECT_EQ(lines[46], "Canton du Jura\t0   (1)");
}

// --- Holiday listing --------------------------------------------------------

std::vector<std::string> Entries(int line, DayNumber start, DayNumber end) {
  const std::optional<Listing> listing = HolidayListing(line, ResultListLines(start, end)[line], start, end);
  return listing ? listing->entries : std::vector<std::string>{"no listing"};
}

TEST(WeekdayAbbreviation, AllSeven) {
  const std::vector<std::string> expected = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  for (int weekday = 1; weekday <= 7; ++weekday)
    EXPECT_EQ(WeekdayAbbreviation(weekday), expected[weekday - 1]);
}

TEST(HolidayListing, Bayern2014) {
  const DayNumber start = Day(2014, 1, 1);
  const DayNumber end = Day(2014, 12, 31);
  const std::optional<Listing> listing = HolidayListing(6, "Bayern\t249   (12)", start, end);
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->heading, "Feiertage: Bayern");
  const std::vector<std::string> expected = {
      "2014/01/01  Mi\tNeujahrstag",       "2014/01/06  Mo\tHeilige 3 Könige",
      "2014/04/18  Fr\tKarfreitag",        "2014/04/20  So\tOstersonntag",
      "2014/04/21  Mo\tOstermontag",       "2014/05/01  Do\t1.Mai",
      "2014/05/29  Do\tHimmelfahrt",       "2014/06/08  So\tPfingstsonntag",
      "2014/06/09  Mo\tPfingstmontag",     "2014/06/19  Do\tFronleichnam",
      "2014/08/15  Fr\tMaria Himmelfahrt", "2014/10/03  Fr\tTag der deutschen Einheit",
      "2014/11/01  Sa\tAller Heiligen",    "2014/12/25  Do\tWeihnachtstag",
      "2014/12/26  Fr\t2.Weihnachstag",
  };
  EXPECT_EQ(listing->entries, expected);
}

TEST(HolidayListing, Geneve2014) {
  const std::vector<std::string> expected = {
      "2014/01/01  Mi\tNeujahrstag",
      "2014/04/18  Fr\tKarfreitag",
      "2014/04/20  So\tOstersonntag",
      "2014/04/21  Mo\tOstermontag",
      "2014/05/29  Do\tHimmelfahrt",
      "2014/06/08  So\tPfingstsonntag",
      "2014/06/09  Mo\tPfingstmontag",
      "2014/08/01  Fr\tNationalfeiertag Schweiz",
      "2014/09/11  Do\tGenfer Buß- und Bettag",
      "2014/12/25  Do\tWeihnachtstag",
      "2014/12/31  Mi\tRestauration de la République",
  };
  EXPECT_EQ(Entries(45, Day(2014, 1, 1), Day(2014, 12, 31)), expected);
}

TEST(HolidayListing, ShortSpans) {
  struct Case {
    int line;
    DayNumber start, end;
    std::vector<std::string> entries;
  };
  const Case kCases[] = {
      {45,
       Day(2014, 12, 15),
       Day(2015, 1, 10),
       {"2014/12/25  Do\tWeihnachtstag", "2014/12/31  Mi\tRestauration de la République",
        "2015/01/01  Do\tNeujahrstag"}},
      {6,
       Day(2014, 12, 1),
       Day(2015, 1, 31),
       {"2014/12/25  Do\tWeihnachtstag", "2014/12/26  Fr\t2.Weihnachstag", "2015/01/01  Do\tNeujahrstag",
        "2015/01/06  Di\tHeilige 3 Könige"}},
      {6, Day(2014, 12, 25), Day(2014, 12, 25), {"2014/12/25  Do\tWeihnachtstag"}},
      {6, Day(2014, 6, 1), Day(2014, 3, 1), {}},
      {6, Day(2015, 1, 5), Day(2014, 12, 29), {}},
      // Two kinds on one day: by name, a digit before a letter.
      {6, Day(2008, 5, 1), Day(2008, 5, 1), {"2008/05/01  Do\t1.Mai", "2008/05/01  Do\tHimmelfahrt"}},
      {46,
       Day(2011, 6, 1),
       Day(2011, 6, 30),
       {"2011/06/02  Do\tHimmelfahrt", "2011/06/12  So\tPfingstsonntag", "2011/06/13  Mo\tPfingstmontag",
        "2011/06/23  Do\tFronleichnam", "2011/06/23  Do\tPlébiscite jurassien"}},
      // Years of different length stay in date order.
      {6,
       Day(9, 12, 20),
       Day(10, 1, 10),
       {"9/12/25  Fr\tWeihnachtstag", "9/12/26  Sa\t2.Weihnachstag", "10/01/01  Fr\tNeujahrstag",
        "10/01/06  Mi\tHeilige 3 Könige"}},
      {6,
       Day(99, 12, 20),
       Day(100, 1, 10),
       {"99/12/25  Fr\tWeihnachtstag", "99/12/26  Sa\t2.Weihnachstag", "100/01/01  Fr\tNeujahrstag",
        "100/01/06  Mi\tHeilige 3 Könige"}},
      {6,
       Day(999, 12, 20),
       Day(1000, 1, 10),
       {"999/12/25  Mi\tWeihnachtstag", "999/12/26  Do\t2.Weihnachstag", "1000/01/01  Mi\tNeujahrstag",
        "1000/01/06  Mo\tHeilige 3 Könige"}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Entries(c.line, c.start, c.end), c.entries)
        << "line " << c.line << ", " << DateText(c.start) << " to " << DateText(c.end);
}

TEST(HolidayListing, WholeYearSizes) {
  struct Case {
    int line;
    int firstYear, lastYear;
    std::size_t size;
    std::string last;
  };
  const Case kCases[] = {
      {35, 2015, 2015, 10, "2015/12/25  Fr\tWeihnachtstag"},
      {35, 2016, 2016, 11, "2016/12/26  Mo\t2.Weihnachstag"},
      {36, 2015, 2015, 15, "2015/12/25  Fr\tWeihnachtstag"},
      {36, 2016, 2016, 16, "2016/12/26  Mo\t2.Weihnachstag"},
      {6, 2014, 2015, 30, "2015/12/26  Sa\t2.Weihnachstag"},
      {6, 2008, 2008, 15, "2008/12/26  Fr\t2.Weihnachstag"},
  };
  for (const Case& c : kCases) {
    const std::vector<std::string> entries = Entries(c.line, Day(c.firstYear, 1, 1), Day(c.lastYear, 12, 31));
    ASSERT_EQ(entries.size(), c.size) << "line " << c.line << " in " << c.firstYear;
    EXPECT_EQ(entries.back(), c.last) << "line " << c.line << " in " << c.firstYear;
  }
  const std::vector<std::string> appenzell2016 = Entries(35, Day(2016, 1, 1), Day(2016, 12, 31));
  EXPECT_EQ(appenzell2016[9], "2016/12/25  So\tWeihnachtstag");
  const std::vector<std::string> bayern2008 = Entries(6, Day(2008, 1, 1), Day(2008, 12, 31));
  EXPECT_EQ(bayern2008[5], "2008/05/01  Do\t1.Mai");
  EXPECT_EQ(bayern2008[6], "2008/05/01  Do\tHimmelfahrt");
}

TEST(HolidayListing, OnlyRegionLinesList) {
  const DayNumber start = Day(2014, 1, 1);
  const DayNumber end = Day(2014, 12, 31);
  for (const int line : {-1, 0, 1, 2, 3, 4, 48, 100})
    EXPECT_FALSE(HolidayListing(line, "Arbeitstage", start, end)) << "line " << line;

  const std::vector<std::string> lines = ResultListLines(start, end);
  const std::optional<Listing> first = HolidayListing(5, lines[5], start, end);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->heading, "Feiertage: Baden-Württemberg");
  EXPECT_EQ(first->entries.size(), 14u);
  const std::optional<Listing> last = HolidayListing(47, lines[47], start, end);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->heading, "Feiertage: Liechtenstein");
  EXPECT_EQ(last->entries.size(), 16u);
}

TEST(HolidayListing, HeadingComesFromTheLineText) {
  const DayNumber start = Day(2014, 1, 1);
  const DayNumber end = Day(2014, 12, 31);
  const std::optional<Listing> noTab = HolidayListing(6, "Bayern", start, end);
  ASSERT_TRUE(noTab);
  EXPECT_EQ(noTab->heading, "Feiertage: ");
  EXPECT_EQ(noTab->entries.size(), 15u);
  const std::optional<Listing> twoTabs = HolidayListing(6, "Irgendwo\t1\t2", start, end);
  ASSERT_TRUE(twoTabs);
  EXPECT_EQ(twoTabs->heading, "Feiertage: Irgendwo");
}

}  // namespace
}  // namespace datumwerk
