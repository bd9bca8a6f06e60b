#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "reports.h"

namespace datumwerk {
namespace {

std::int32_t WeekdayHolidays(int region, int year, RuleSet rules) {
  const DayNumber start = DayNumberOf(year, 1, 1);
  const DayNumber end = DayNumberOf(year, 12, 31);
  return WorkingDayCount({Region(region), {.rules = rules}}, start, end).holidays;
}

bool IsHoliday(int region, int year, int month, int day) {
  const DayNumber date = DayNumberOf(year, month, day);
  return !HolidayOccurrences(Region(region), date, date, RuleSet::statutory).empty();
}

// Monday-to-Friday holidays per region; the classic figures are the
// statutory ones in Germany from 2017 and in Switzerland and Liechtenstein,
// Austria's must not move.
struct YearCounts {
  int region;
  std::array<int, 3> statutory;  // 2019, 2025, 2026
  std::array<int, 3> classic;
};

constexpr std::array<int, 3> kCountedYears = {2019, 2025, 2026};

constexpr YearCounts kYearCounts[] = {
    {1, {11, 11, 9}, {11, 11, 9}},    {2, {12, 12, 9}, {12, 12, 9}},    {3, {10, 10, 7}, {10, 10, 7}},
    {4, {10, 10, 7}, {10, 10, 7}},    {5, {10, 10, 7}, {10, 10, 7}},    {6, {10, 10, 7}, {10, 10, 7}},
    {7, {10, 10, 8}, {10, 10, 8}},    {8, {10, 10, 7}, {10, 10, 7}},    {9, {10, 10, 7}, {10, 10, 7}},
    {10, {11, 10, 8}, {11, 10, 8}},   {11, {11, 10, 8}, {11, 10, 8}},   {12, {12, 11, 8}, {12, 11, 8}},
    {13, {11, 11, 8}, {11, 11, 8}},   {14, {10, 11, 8}, {10, 11, 8}},   {15, {10, 10, 7}, {10, 10, 7}},
    {16, {11, 10, 7}, {11, 10, 7}},   {17, {10, 11, 10}, {10, 11, 10}}, {18, {9, 9, 7}, {9, 9, 7}},
    {19, {9, 9, 7}, {9, 9, 7}},       {20, {9, 9, 6}, {9, 9, 6}},       {21, {12, 13, 10}, {12, 13, 10}},
    {22, {12, 13, 10}, {12, 13, 10}}, {23, {9, 9, 7}, {9, 9, 7}},       {24, {9, 9, 7}, {9, 9, 7}},
    {25, {10, 9, 7}, {10, 9, 7}},     {26, {8, 8, 6}, {8, 8, 6}},       {27, {8, 8, 6}, {8, 8, 6}},
    {28, {8, 7, 5}, {8, 7, 5}},       {29, {9, 9, 7}, {9, 9, 7}},       {30, {9, 9, 7}, {9, 9, 7}},
    {31, {8, 8, 6}, {8, 8, 6}},       {32, {11, 12, 9}, {11, 12, 9}},   {33, {9, 8, 6}, {9, 8, 6}},
    {34, {8, 8, 6}, {8, 8, 6}},       {35, {9, 9, 7}, {9, 9, 7}},       {36, {10, 10, 8}, {10, 10, 8}},
    {37, {12, 13, 11}, {12, 13, 11}}, {38, {9, 9, 8}, {9, 9, 8}},       {39, {8, 8, 6}, {8, 8, 6}},
    {40, {7, 6, 5}, {7, 6, 5}},       {41, {9, 9, 8}, {9, 9, 8}},       {42, {12, 12, 10}, {12, 12, 10}},
    {43, {10, 12, 10}, {10, 12, 10}},
};

TEST(StatutoryCounts, WeekdayHolidaysPerRegionAndYear) {
  for (const YearCounts& row : kYearCounts) {
    for (std::size_t i = 0; i < kCountedYears.size(); ++i) {
      const int year = kCountedYears[i];
      SCOPED_TRACE(std::string(RegionName(Region(row.region))) + " " + NumberText(year));
      EXPECT_EQ(WeekdayHolidays(row.region, year, RuleSet::statutory), row.statutory[i]);
      EXPECT_EQ(WeekdayHolidays(row.region, year, RuleSet::classic), row.classic[i]);
    }
  }
}

// Guards every rule's validity span and condition over the verified years at once.
TEST(StatutoryCounts, WeekdayHolidays1991To2035) {
  const std::vector<int> expected = {454, 486, 359, 375, 357, 357, 389, 385, 357, 422, 422,
                                     454, 416, 406, 357, 388, 468, 339, 339, 359, 506, 513,
                                     359, 359, 385, 327, 327, 295, 338, 339, 300, 474, 340,
                                     307, 336, 371, 532, 352, 314, 261, 353, 479, 468};
  std::vector<int> actual;
  for (int region = 1; region <= kRegionCount; ++region) {
    int sum = 0;
    for (int year = 1991; year <= 2035; ++year) sum += WeekdayHolidays(region, year, RuleSet::statutory);
    actual.push_back(sum);
  }
  EXPECT_EQ(actual, expected);
}

// 8 March and 20 September 2027 are Mondays, kept by both rule sets.
TEST(StatutoryCounts, NewStateHolidaysOnMondays2027) {
  const DayNumber start = DayNumberOf(2027, 1, 1);
  const DayNumber end = DayNumberOf(2027, 12, 31);
  ASSERT_EQ(WeekdayTotal(start, end), 261);
  for (const int region : {3, 16}) {
    SCOPED_TRACE(RegionName(Region(region)));
    EXPECT_EQ(WorkingDayCount({Region(region), {.rules = RuleSet::statutory}}, start, end),
              (WorkingDays{255, 6}));
    EXPECT_EQ(WorkingDayCount(
                  {
                      Region(region),
                  },
                  start, end),
              (WorkingDays{255, 6}));
  }
}

TEST(StatutoryCounts, ClassicStaysTheDefault) {
  // Buß- und Bettag 1994 in Bayern: by law, not in the classic table.
  const DayNumber start = DayNumberOf(1994, 1, 1);
  const DayNumber end = DayNumberOf(1994, 12, 31);
  EXPECT_EQ(WorkingDayCount({Region(2)}, start, end), (WorkingDays{250, 10}));
  EXPECT_EQ(WorkingDayCount({Region(2), {.rules = RuleSet::statutory}}, start, end), (WorkingDays{249, 11}));
}

struct DayCheck {
  int region;
  int year;
  int month;
  int day;
  bool holiday;
};

constexpr DayCheck kDayChecks[] = {
    // Days that follow a Sunday holiday (Neuchâtel) or avoid three rest days in a row.
    {40, 2023, 1, 2, true},
    {40, 2022, 12, 26, true},
    {40, 2024, 1, 2, false},
    {31, 2023, 12, 26, false},
    {21, 2023, 12, 26, false},
    {21, 2024, 12, 26, true},
    {35, 2006, 12, 26, false},
    {35, 2017, 12, 26, true},
    // Swiss 1 August before it became a federal holiday.
    {19, 1991, 8, 1, false},
    {18, 1991, 8, 1, true},
    {19, 1994, 8, 1, true},
    // Start and end of German state rules.
    {14, 1992, 1, 6, false},
    {14, 1993, 1, 6, true},
    {2, 1994, 11, 16, true},
    {2, 1995, 11, 22, false},
    {13, 1995, 11, 22, true},
    {1, 2017, 10, 31, true},
    {1, 2018, 10, 31, false},
    {5, 2018, 10, 31, true},
    {5, 2050, 10, 31, true},
    {8, 2022, 3, 8, false},
    {8, 2023, 3, 8, true},
    {16, 2018, 9, 20, false},
    {16, 2019, 9, 20, true},
    // Berlin's one-off days.
    {3, 2020, 5, 8, true},
    {3, 2021, 5, 8, false},
    {3, 2025, 5, 8, true},
    {3, 2030, 5, 8, false},
    {3, 2028, 6, 17, true},
    {3, 2029, 6, 17, false},
    // Näfelser Fahrt moves a week when it would be Maundy Thursday.
    {25, 2021, 4, 1, false},
    {25, 2021, 4, 8, true},
    {25, 2026, 4, 2, false},
    {25, 2026, 4, 9, true},
    {25, 2027, 4, 1, true},
    // Vaud keeps the Monday after the federal fast, Geneva its own Thursday.
    {38, 2026, 9, 21, true},
    {38, 2026, 9, 10, false},
    {41, 2026, 9, 10, true},
    // Good Friday and 1 May.
    {37, 2026, 4, 3, false},
    {43, 2026, 4, 3, false},
    {34, 2026, 4, 3, true},
    {28, 2026, 5, 1, false},
    {35, 2026, 5, 1, false},
    // Before 1991 the 1991 rules apply, conditions on the year itself.
    {2, 1985, 11, 20, true},
    {14, 1985, 1, 6, false},
    {3, 1985, 3, 8, false},
    {19, 1985, 8, 1, false},
    {18, 1985, 8, 1, true},
    {40, 1989, 1, 2, true},
    {35, 1989, 12, 26, false},
    {35, 1984, 12, 26, true},
};

TEST(StatutoryDays, ObservedOrNot) {
  for (const DayCheck& check : kDayChecks) {
    EXPECT_EQ(IsHoliday(check.region, check.year, check.month, check.day), check.holiday)
        << RegionName(Region(check.region)) << " "
        << DateText(DayNumberOf(check.year, check.month, check.day));
  }
}

TEST(StatutoryDays, NaefelserFahrtLeavesHolyWeekInTheseYears) {
  std::vector<int> moved;
  for (int year = 1991; year <= 2035; ++year)
    if (KindDate(Kind::naefelsPilgrimageOutsideHolyWeek, year) != NaefelsDay(year)) moved.push_back(year);
  EXPECT_EQ(moved, (std::vector<int>{1996, 1999, 2007, 2010, 2012, 2015, 2021, 2023, 2026, 2034}));
}

// The places that split a canton, in both rule sets (the cantons' law is the
// same in both): their Monday-to-Friday holidays as the law lists them, and
// the count that follows. 2025 has 15.08. on a Friday and 08.12. on a Monday.
TEST(Places, SwissPlacesKeepTheirLawsDays) {
  struct Case {
    int place;
    int year;
    std::vector<std::string_view> weekdayHolidays;
  };
  const Case cases[] = {
      {5, 2025, {"01.01.", "18.04.", "29.05.", "19.06.", "01.08.", "15.08.", "08.12.", "25.12."}},
      {5, 2026, {"01.01.", "03.04.", "14.05.", "04.06.", "08.12.", "25.12."}},
      {6, 2025, {"01.01.", "02.01.", "18.04.", "21.04.", "29.05.", "09.06.", "01.08.", "25.12.", "26.12."}},
      {6, 2026, {"01.01.", "02.01.", "03.04.", "06.04.", "14.05.", "25.05.", "25.12."}},
      {7, 2025, {"01.01.", "18.04.", "29.05.", "01.08.", "25.12."}},
      {7, 2026, {"01.01.", "03.04.", "14.05.", "25.12."}},
      {8, 2025, {"01.01.", "18.04.", "01.05.", "29.05.", "19.06.", "01.08.", "25.12."}},
      {8, 2026, {"01.01.", "03.04.", "01.05.", "14.05.", "04.06.", "25.12."}},
  };
  for (const Case& c : cases) {
    const Place place(c.place);
    for (const RuleSet rules : kAllRuleSets) {
      SCOPED_TRACE(std::string(PlaceName(place)) + " " + NumberText(c.year));
      const DayNumber start = DayNumberOf(c.year, 1, 1);
      const DayNumber end = DayNumberOf(c.year, 12, 31);
      std::set<DayNumber> days;
      for (const HolidayOccurrence& o : HolidayOccurrences(place, start, end, rules))
        if (IsMondayToFriday(WeekdayOf(o.day))) days.insert(o.day);
      std::vector<std::string> listed;
      listed.reserve(days.size());
      for (const DayNumber day : days) listed.push_back(DateText(day).substr(0, 6));
      EXPECT_EQ(listed, std::vector<std::string>(c.weekdayHolidays.begin(), c.weekdayHolidays.end()));
      const auto holidays = static_cast<std::int32_t>(c.weekdayHolidays.size());
      EXPECT_EQ(WorkingDayCount({place, {.rules = rules}}, start, end),
                (WorkingDays{WeekdayTotal(start, end) - holidays, holidays}));
    }
  }
}

// Places count and reach deadlines as their days say, in both rule sets: each
// year 2017-2035 against the Monday-to-Friday days of their listing.
TEST(Places, CountsAndDeadlinesFollowTheirDays) {
  for (const Place place : kAllPlaces) {
    for (const RuleSet rules : kAllRuleSets) {
      for (int year = 2017; year <= 2035; ++year) {
        SCOPED_TRACE(std::string(PlaceName(place)) + " " + NumberText(year));
        const DayNumber start = DayNumberOf(year, 1, 1);
        const DayNumber end = DayNumberOf(year, 12, 31);
        std::set<DayNumber> weekdays;
        for (const HolidayOccurrence& o : HolidayOccurrences(place, start, end, rules))
          if (IsMondayToFriday(WeekdayOf(o.day))) weekdays.insert(o.day);
        const auto holidays = static_cast<std::int32_t>(weekdays.size());
        EXPECT_EQ(WorkingDayCount({place, {.rules = rules}}, start, end),
                  (WorkingDays{WeekdayTotal(start, end) - holidays, holidays}));
      }
    }
  }
  // Friday 08.08.2025 is a holiday in Augsburg only.
  const DayNumber thursday = DayNumberOf(2025, 8, 7);
  EXPECT_EQ(Deadline({Place(1)}, thursday, 1), DayNumberOf(2025, 8, 11));
  EXPECT_EQ(Deadline({Region(2)}, thursday, 1), DayNumberOf(2025, 8, 8));
}

}  // namespace
}  // namespace datumwerk
