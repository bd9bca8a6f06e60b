/*
 * Checks the calendar library from the bottom up: day numbers and their texts, movable feasts,
 * holiday kinds, named days, the days regions and places keep, and the occurrences found in a date
 * range. Expected values come from literal tables, from rules recomputed here, or from a second
 * route through the library that has to agree with the first. Many tests walk the whole range of
 * years, 1 to 9999, and use ASSERT there so that one defect stops the test instead of filling the
 * log. The tables shared between tests are constant, so the tests can run in any order.
 */
#include "calendar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace datumwerk {
namespace {

// The message of the DateEncodeError that call raises, or "" if it raises none.
std::string EncodeErrorOf(const std::function<void()>& call) {
  // Only DateEncodeError is turned into text. Another exception type passes through and fails the
  // calling test, so a wrong error class cannot look like a right one.
  try {
    call();
  } catch (const DateEncodeError& error) {
    return error.what();
  }
  return "";
}

// Compared as a whole string, so the wording of the exception is part of the tested behaviour, not
// just its type.
constexpr const char* kEncodeError = "Invalid argument to date encode";

// --- Day numbers ---------------------------------------------------------

TEST(DayNumbers, KnownDates) {
  // Weekdays count from Sunday = 1 to Saturday = 7: the rows give 2 for Monday 01.01.0001, 7 for
  // Saturday 30.12.1899 and 1 for the Sunday after it.
  struct Case {
    int year, month, day;
    // Day 0 is 30.12.1899, and earlier dates are negative. 28.02.1900 is 60 and 01.03.1900 is 61,
    // because 1900 has no leap day.
    DayNumber number;
    int weekday;
    const char* text;
  };
  // The rows sit on the edges where an off-by-one would show: both ends of the range, the change
  // from day 0 to day 1, the end of February 1900 and the turn of a year. For example 01.01.2014
  // is 41640, and 364 days later 31.12.2014 is 42004.
  constexpr Case kCases[] = {
      {1, 1, 1, 1 - 693594, 2, "01.01.0001"},   {999, 12, 31, -328717, 3, "31.12.0999"},
      {1899, 12, 30, 0, 7, "30.12.1899"},       {1899, 12, 31, 1, 1, "31.12.1899"},
      {1900, 1, 1, 2, 2, "01.01.1900"},         {1900, 2, 28, 60, 4, "28.02.1900"},
      {1900, 3, 1, 61, 5, "01.03.1900"},        {2014, 1, 1, 41640, 4, "01.01.2014"},
      {2014, 12, 31, 42004, 4, "31.12.2014"},   {2015, 1, 1, 42005, 5, "01.01.2015"},
      {9999, 12, 31, 2958465, 6, "31.12.9999"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DayNumberOf(c.year, c.month, c.day), c.number);
    // Decoding has to undo the encoding of the line before, so an error in just one direction is
    // caught here.
    EXPECT_EQ(DecodeDayNumber(c.number), (CalendarDate{c.year, c.month, c.day}));
    EXPECT_EQ(WeekdayOf(c.number), Weekday(c.weekday));
    EXPECT_EQ(DateText(c.number), c.text);
  }
  EXPECT_EQ(kFirstDay, DayNumberOf(1, 1, 1));
  EXPECT_EQ(kLastDay, DayNumberOf(9999, 12, 31));
}

TEST(DayNumbers, InvalidDatesRaiseTheEncodeError) {
  struct Case {
    int year, month, day;
  };
  // Covers each field below and above its range, 29 February in a common year and in the century
  // years 1900 and 2100, and a 31st in a month of 30 days. The years 0, -1 and 10000 lie outside
  // the calendar although their month and day are possible.
  constexpr Case kInvalid[] = {
      {2014, 2, 29},  {1900, 2, 29}, {2100, 2, 29}, {2014, 4, 31}, {2014, 1, 0},  {2014, 7, 32},
      {2014, 12, 32}, {2014, 0, 1},  {2014, 13, 1}, {0, 1, 1},     {10000, 1, 1}, {-1, 12, 31},
  };
  for (const Case& c : kInvalid) {
    // Put together by hand because DateText takes a day number, and these dates have none.
    SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." + std::to_string(c.year));
    // The result is discarded on purpose: only the exception counts, and a call that returns
    // normally yields the empty text and fails the comparison.
    EXPECT_EQ(EncodeErrorOf([&] { (void)DayNumberOf(c.year, c.month, c.day); }), kEncodeError);
  }
  // The counterpart to the rejected dates: 2000 is divisible by 400 and 2016 by 4 but not by 100,
  // so both have a 29 February.
  EXPECT_EQ(DateText(DayNumberOf(2000, 2, 29)), "29.02.2000");
  EXPECT_EQ(DateText(DayNumberOf(2016, 2, 29)), "29.02.2016");
}

// Walks every day of the calendar with an independent date counter.
TEST(DayNumbers, EveryDayRoundTripsAndFollowsItsPredecessor) {
  // Lengths for a common year. The leap day is added where monthLength is computed, so the table
  // stays constant.
  constexpr int kDaysPerMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  CalendarDate date{1, 1, 1};
  int weekday = 2;  // 01.01.0001 is a Monday
  // The loop has no condition because its exit lies in the middle: the last day must still be
  // checked before the walk stops. The range runs from -693593 to 2958465, which is 3652059 days.
  for (DayNumber n = kFirstDay;; ++n) {
    ASSERT_EQ(DayNumberOf(date.year, date.month, date.day), n);
    ASSERT_EQ(DecodeDayNumber(n), date);
    ASSERT_EQ(WeekdayOf(n), Weekday(weekday));
    // Leaving before the counter advances keeps date at the last day checked, which the comparison
    // after the loop relies on.
    if (n == kLastDay) break;
    // The Gregorian rule written out again instead of asking the library, so that a mistake there
    // cannot confirm itself: 1900 is not a leap year, 2000 is.
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    const int monthLength = kDaysPerMonth[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
    // Reached once a year, on 28 February, which is enough to compare IsValidDate for the 29th
    // with the rule computed here.
    if (date.month == 2 && date.day == 28) {
      ASSERT_EQ(IsValidDate(date.year, 2, 29), leap) << date.year;
    }
    // Steps through 1 to 7 and wraps without a zero: 6 becomes 7, and 7 % 7 + 1 becomes 1.
    weekday = weekday % 7 + 1;
    // Carries like an odometer. After 31.12.2014 the day becomes 32, which is over 31, so it
    // returns to 1; the month becomes 13, returns to 1, and the year rises to 2015.
    if (++date.day > monthLength) {
      date.day = 1;
      if (++date.month > 12) {
        date.month = 1;
        ++date.year;
      }
    }
  }
  // Shows that the independent counter ended on the same date as the day numbers.
  EXPECT_EQ(date, (CalendarDate{9999, 12, 31}));
}

// The minimum is the hard case: its magnitude 2147483648 does not fit in a 32-bit signed integer,
// so text made by negating the number first would overflow.
TEST(NumberText, PlainDecimalWithMinusSign) {
  struct Case {
    std::int32_t n;
    const char* text;
  };
  constexpr Case kCases[] = {
      {0, "0"},
      {249, "249"},
      {-3, "-3"},
      {1000, "1000"},
      {std::numeric_limits<std::int32_t>::max(), "2147483647"},
      {std::numeric_limits<std::int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : kCases) EXPECT_EQ(NumberText(c.n), c.text);
}

// --- Movable feasts -------------------------------------------------------

TEST(MovableFeasts, EasterAndItsFollowers) {
  // Kinds in the order of the columns below.
  constexpr int kEasterKinds[] = {2, 3, 4, 5, 6, 7, 13};
  struct Case {
    int year;
    // One column per entry of kEasterKinds, as distances from Easter Sunday: 0, -2, +1, +39, +49,
    // +50 and +60 days. For Easter on 20.04.2014 this gives 18.04., 21.04., 29.05., 08.06., 09.06.
    // and 19.06.
    std::array<const char*, 7> dates;
  };
  // Besides ordinary years the rows hold the extremes, 22 March in 1818 and 2285 and 25 April in
  // 1943 and 2038, and the years 1954, 1981 and 2049, in which Gauss's Easter formula needs its
  // late-April exceptions.
  const Case kCases[] = {
      {1818,
       {"22.03.1818", "20.03.1818", "23.03.1818", "30.04.1818", "10.05.1818", "11.05.1818", "21.05.1818"}},
      {1943,
       {"25.04.1943", "23.04.1943", "26.04.1943", "03.06.1943", "13.06.1943", "14.06.1943", "24.06.1943"}},
      {1954,
       {"18.04.1954", "16.04.1954", "19.04.1954", "27.05.1954", "06.06.1954", "07.06.1954", "17.06.1954"}},
      {1981,
       {"19.04.1981", "17.04.1981", "20.04.1981", "28.05.1981", "07.06.1981", "08.06.1981", "18.06.1981"}},
      {2008,
       {"23.03.2008", "21.03.2008", "24.03.2008", "01.05.2008", "11.05.2008", "12.05.2008", "22.05.2008"}},
      {2011,
       {"24.04.2011", "22.04.2011", "25.04.2011", "02.06.2011", "12.06.2011", "13.06.2011", "23.06.2011"}},
      {2013,
       {"31.03.2013", "29.03.2013", "01.04.2013", "09.05.2013", "19.05.2013", "20.05.2013", "30.05.2013"}},
      {2014,
       {"20.04.2014", "18.04.2014", "21.04.2014", "29.05.2014", "08.06.2014", "09.06.2014", "19.06.2014"}},
      {2015,
       {"05.04.2015", "03.04.2015", "06.04.2015", "14.05.2015", "24.05.2015", "25.05.2015", "04.06.2015"}},
      {2016,
       {"27.03.2016", "25.03.2016", "28.03.2016", "05.05.2016", "15.05.2016", "16.05.2016", "26.05.2016"}},
      {2017,
       {"16.04.2017", "14.04.2017", "17.04.2017", "25.05.2017", "04.06.2017", "05.06.2017", "15.06.2017"}},
      {2019,
       {"21.04.2019", "19.04.2019", "22.04.2019", "30.05.2019", "09.06.2019", "10.06.2019", "20.06.2019"}},
      {2038,
       {"25.04.2038", "23.04.2038", "26.04.2038", "03.06.2038", "13.06.2038", "14.06.2038", "24.06.2038"}},
      {2049,
       {"18.04.2049", "16.04.2049", "19.04.2049", "27.05.2049", "06.06.2049", "07.06.2049", "17.06.2049"}},
      {2285,
       {"22.03.2285", "20.03.2285", "23.03.2285", "30.04.2285", "10.05.2285", "11.05.2285", "21.05.2285"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(DateText(EasterSunday(c.year)), c.dates[0]);
    // Starts at column 0 although EasterSunday was just compared with it, because KindDate has to
    // reach the same date through the kind number 2.
    for (std::size_t i = 0; i < c.dates.size(); ++i)
      EXPECT_EQ(DateText(KindDate(Kind(kEasterKinds[i]), c.year)), c.dates[i]) << "kind " << kEasterKinds[i];
  }
}

TEST(MovableFeasts, EasterAtTheEdges) {
  // The late-April correction and both ends of the year range.
  EXPECT_EQ(DateText(EasterSunday(2076)), "19.04.2076");
  // The Gregorian rules are carried back to year 1, as the day numbers are, so this is not the
  // date the Julian calendar would give.
  EXPECT_EQ(DateText(EasterSunday(1)), "01.04.0001");
  EXPECT_EQ(DateText(EasterSunday(9999)), "28.03.9999");

  // Easter cannot fall before 22 March or after 25 April, so these two sets collect the years at
  // either limit.
  std::set<int> earliest, latest;
  // Starts in 1583, the first full year of the Gregorian calendar. The end year 2400 is included.
  for (int year = 1583; year <= 2400; ++year) {
    const CalendarDate easter = DecodeDayNumber(EasterSunday(year));
    if (easter.month == 3 && easter.day == 22) earliest.insert(year);
    if (easter.month == 4 && easter.day == 25) latest.insert(year);
  }
  // Comparing whole sets catches errors both ways: a year that wrongly reaches the limit and a
  // year that fails to reach it.
  EXPECT_EQ(earliest, (std::set<int>{1598, 1693, 1761, 1818, 2285, 2353}));
  EXPECT_EQ(latest, (std::set<int>{1666, 1734, 1886, 1943, 2038, 2190, 2258, 2326}));
}

TEST(MovableFeasts, WeekdayRules) {
  // The rules behind the columns, as the dates show them: the Wednesday from 16 to 22 November,
  // the first Thursday in April, the Thursday after the first Sunday in September, and the third
  // Sunday in September.
  struct Case {
    int year;
    const char* repentance;
    const char* naefels;
    const char* genevaFast;
    const char* federalFast;
  };
  // The years cover the ends of the windows, such as 16.11.2016 and 22.11.2017. In 2010 the Geneva
  // fast is 09.09. and not the first Thursday, 02.09., because the month's first Sunday is the
  // 5th.
  constexpr Case kCases[] = {
      {2008, "19.11.2008", "03.04.2008", "11.09.2008", "21.09.2008"},
      {2010, "17.11.2010", "01.04.2010", "09.09.2010", "19.09.2010"},
      {2011, "16.11.2011", "07.04.2011", "08.09.2011", "18.09.2011"},
      {2012, "21.11.2012", "05.04.2012", "06.09.2012", "16.09.2012"},
      {2013, "20.11.2013", "04.04.2013", "05.09.2013", "15.09.2013"},
      {2014, "19.11.2014", "03.04.2014", "11.09.2014", "21.09.2014"},
      {2015, "18.11.2015", "02.04.2015", "10.09.2015", "20.09.2015"},
      {2016, "16.11.2016", "07.04.2016", "08.09.2016", "18.09.2016"},
      {2017, "22.11.2017", "06.04.2017", "07.09.2017", "17.09.2017"},
      {2018, "21.11.2018", "05.04.2018", "06.09.2018", "16.09.2018"},
      {2019, "20.11.2019", "04.04.2019", "05.09.2019", "15.09.2019"},
      {2020, "18.11.2020", "02.04.2020", "10.09.2020", "20.09.2020"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.year);
    EXPECT_EQ(DateText(RepentanceDay(c.year)), c.repentance);
    // NaefelsDay is the plain first Thursday, even in Holy Week: 02.04.2015 lies three days before
    // Easter, 05.04.2015.
    EXPECT_EQ(DateText(NaefelsDay(c.year)), c.naefels);
    EXPECT_EQ(DateText(GenevaFast(c.year)), c.genevaFast);
    EXPECT_EQ(DateText(FederalFastSunday(c.year)), c.federalFast);
    // KindDate must agree with the separate functions. The Näfels day is left out of these
    // comparisons because its kind moves out of Holy Week while NaefelsDay does not.
    EXPECT_EQ(KindDate(Kind::repentanceDay, c.year), RepentanceDay(c.year));
    EXPECT_EQ(KindDate(Kind::federalFastSunday, c.year), FederalFastSunday(c.year));
    EXPECT_EQ(KindDate(Kind::genevaFast, c.year), GenevaFast(c.year));
  }
}

TEST(MovableFeasts, EveryYearKeepsWeekdayAndBounds) {
  // The first and last dates are both allowed. The weekday uses the numbering with Sunday = 1.
  struct Bounds {
    int kind;
    int weekday;
    int firstMonth, firstDay;
    int lastMonth, lastDay;
  };
  // The bounds of the Easter kinds are the limits 22 March and 25 April shifted by the same
  // distance: 39 days later gives 30 April and 3 June for kind 5. Where a window is seven days
  // long, as 5 to 11 September for kind 31, weekday and bounds together leave exactly one possible
  // date. Kinds 29 and 38 need fourteen days because of the shift by a week.
  constexpr Bounds kMovable[] = {
      {3, 6, 3, 20, 4, 23},  {2, 1, 3, 22, 4, 25},  {4, 2, 3, 23, 4, 26},
      {5, 5, 4, 30, 6, 3},   {6, 1, 5, 10, 6, 13},  {7, 2, 5, 11, 6, 14},
      {13, 5, 5, 21, 6, 24}, {29, 5, 4, 1, 4, 14},  // a week later when in Holy Week
      {31, 5, 9, 5, 9, 11},  {30, 1, 9, 15, 9, 21}, {17, 4, 11, 16, 11, 22},
      {33, 2, 9, 16, 9, 22},  // the Monday after the federal fast
      {38, 5, 4, 1, 4, 14},
  };
  // Runs over the whole calendar, because an error in a movable date may show only in rare years.
  for (int year = 1; year <= 9999; ++year) {
    for (const Bounds& b : kMovable) {
      const DayNumber day = KindDate(Kind(b.kind), year);
      ASSERT_EQ(WeekdayOf(day), Weekday(b.weekday)) << "kind " << b.kind << " in " << year;
      ASSERT_GE(day, DayNumberOf(year, b.firstMonth, b.firstDay)) << "kind " << b.kind << " in " << year;
      ASSERT_LE(day, DayNumberOf(year, b.lastMonth, b.lastDay)) << "kind " << b.kind << " in " << year;
    }
  }
}

// --- Holiday kinds ------------------------------------------------------

constexpr std::array<const char*, kClassicKindCount> kTemplates = {
    "01.01.Neujahrstag",
    "xx.xx.Ostersonntag",
    "xx.xx.Karfreitag",
    "xx.xx.Ostermontag",
    "xx.xx.Himmelfahrt",
    "xx.xx.Pfingstsonntag",
    "xx.xx.Pfingstmontag",
    "01.05.1.Mai",
    "25.12.Weihnachtstag",
    "26.12.2.Weihnachstag",
    "03.10.Tag der deutschen Einheit",
    "06.01.Heilige 3 Könige",
    "xx.xx.Fronleichnam",
    "15.08.Maria Himmelfahrt",
    "31.10.Reformationstag",
    "01.11.Aller Heiligen",
    "xx.xx.Buß- und Bettag",
    "26.10.Nationalfeiertag Österreich",
    "08.12.Maria Empfängnis",
    "08.09.Maria Geburt",
    "01.08.Nationalfeiertag Schweiz",
    "02.01.Berchtholdstag",
    "19.03.Josephstag",
    "25.09.Bruderklausenfest",
    "22.09.Mauritiustag",
    "01.03.Instauration de la République",
    "31.12.Restauration de la République",
    "23.06.Plébiscite jurassien",
    "xx.xx.Näfelserfahrt",
    "xx.xx.Schweizer Buß- und Bettag",
    "xx.xx.Genfer Buß- und Bettag",
    "29.06.San Pietro",
};

// A template is a six-character date part, "dd.mm." or "xx.xx.", followed by the name. The test
// checks the whole text, the name cut from it, and whether the kind counts as movable.
TEST(HolidayKinds, TemplatesNamesAndMovability) {
  // Exactly the kinds whose template starts with "xx.xx.". A change to one of the two lists needs
  // the same change in the other.
  const std::set<int> movable = {2, 3, 4, 5, 6, 7, 13, 17, 29, 30, 31};
  for (int kind = 1; kind <= kClassicKindCount; ++kind) {
    SCOPED_TRACE(kind);
    // Kinds count from 1, the array from 0.
    const std::string_view text = kTemplates[kind - 1];
    EXPECT_EQ(HolidayTemplate(Kind(kind)), text);
    // The name is cut by length, not at a period, since a name may hold one itself: "01.05.1.Mai"
    // has to give "1.Mai".
    EXPECT_EQ(HolidayName(Kind(kind)), text.substr(6));
    EXPECT_EQ(IsMovable(Kind(kind)), movable.count(kind) == 1);
  }
  EXPECT_EQ(HolidayName(Kind::mayDay), "1.Mai");
  EXPECT_EQ(HolidayName(Kind::boxingDay), "2.Weihnachstag");
}

// The first six characters of a date text have the same form as those of a template, so
// "25.12.2014" and "25.12.Weihnachtstag" can be compared directly.
TEST(HolidayKinds, FixedDatesMatchTheirTemplates) {
  // Both ends of the calendar, the common century year 1900, the leap year 2000 and an ordinary
  // year: a fixed date must not shift with the leap day.
  for (const int year : {1, 1900, 2000, 2014, 9999}) {
    // Goes up to kKindCount, so kinds added after the classic ones must have a matching template
    // too.
    for (int kind = 1; kind <= kKindCount; ++kind) {
      // Movable kinds carry "xx.xx." and have no fixed date to compare.
      if (IsMovable(Kind(kind))) continue;
      EXPECT_EQ(DateText(KindDate(Kind(kind), year)).substr(0, 6), HolidayTemplate(Kind(kind)).substr(0, 6))
          << "kind " << kind << " in " << year;
    }
  }
}

// A kind's date for a year must not slip into the year before or after. This is what allows a
// day's holidays to be looked up with the day's own year alone.
TEST(HolidayKinds, EveryDateLiesInItsYear) {
  for (int year = 1; year <= 9999; ++year)
    for (int kind = 1; kind <= kKindCount; ++kind)
      ASSERT_EQ(DecodeDayNumber(KindDate(Kind(kind), year)).year, year) << "kind " << kind;
}

// --- Days of the year and named days ---------------------------------------

TEST(MonthDays, OnOrAfterAndBeforeAroundTheLeapDay) {
  // In a leap year the day itself is returned. In a common year 29 February is missing, and the
  // two functions leave the gap in opposite directions: to 1 March or to 28 February.
  EXPECT_EQ(DateText(DayOnOrAfter(2024, {2, 29})), "29.02.2024");
  EXPECT_EQ(DateText(DayOnOrAfter(2025, {2, 29})), "01.03.2025");
  EXPECT_EQ(DateText(DayOnOrBefore(2025, {2, 29})), "28.02.2025");
  EXPECT_EQ(DateText(DayOnOrBefore(1900, {2, 29})), "28.02.1900");
  // The last day of the calendar exists itself, so the search must return it without stepping past
  // the end of the range.
  EXPECT_EQ(DayOnOrAfter(9999, {12, 31}), kLastDay);
  // A month and day without a year are valid if some year has them, so 29 February counts while 31
  // April does not.
  EXPECT_TRUE(IsValidMonthDay({2, 29}));
  EXPECT_FALSE(IsValidMonthDay({4, 31}));
  EXPECT_FALSE(IsValidMonthDay({13, 1}));
  EXPECT_EQ(MonthDayOf(DayNumberOf(2024, 12, 24)), (MonthDay{12, 24}));
}

// The spans let callers skip kinds that cannot meet a day: a kind outside its
// span in any year would be a day missed.
TEST(HolidayKinds, EveryDateLiesInItsSpan) {
  for (int kind = 1; kind <= kKindCount; ++kind) {
    // The span has no year and has to hold for all years at once, so it is fetched once outside
    // the year loop.
    const MonthDaySpan span = KindDateSpan(Kind(kind));
    for (int year = 1; year <= 9999; ++year) {
      const MonthDay day = MonthDayOf(KindDate(Kind(kind), year));
      // Two plain comparisons suffice only while a span does not run over the turn of the year. A
      // span from December into January would need a different test here.
      ASSERT_TRUE(span.first <= day && day <= span.last) << "kind " << kind << " in " << year;
    }
  }
  // The loop alone would accept spans that are too wide, even 1 January to 31 December. These
  // lines pin exact ends, so a loosened span is noticed.
  EXPECT_EQ(KindDateSpan(Kind::easterSunday).first, (MonthDay{3, 22}));
  EXPECT_EQ(KindDateSpan(Kind::easterSunday).last, (MonthDay{4, 25}));
  EXPECT_EQ(KindDateSpan(Kind::christmasDay).first, (MonthDay{12, 25}));
}

// Throws for an unknown name instead of reading an empty optional. The exception fails the test
// and carries the name, so a misspelt row is easy to find.
NamedDay Named(std::string_view name) {
  const std::optional<NamedDay> day = NamedDayCalled(name);
  if (!day) throw std::invalid_argument(std::string(name));
  return *day;
}

TEST(NamedDays, DatesInLeapAndCommonYears) {
  struct Case {
    const char* name;
    int year;
    const char* date;
  };
  // The Carnival rows are counted back from Easter, Rosenmontag by 48 days: from 31.03.2024 over
  // the leap day to 12.02., from 20.04.2025 to 03.03. Sechseläuten leaves the third Monday in
  // April in both directions: a week earlier in 2019, when that Monday is in Holy Week, and a week
  // later in 2025 and 2028, when it is Easter Monday. Knabenschiessen follows the second Sunday in
  // September, which makes it the third Monday in 2025 but the second in 2026.
  const Case cases[] = {
      {"Weiberfastnacht", 2024, "08.02.2024"},  // Easter 31.03.2024, over 29 February
      {"Rosenmontag", 2024, "12.02.2024"},
      {"Faschingsdienstag", 2024, "13.02.2024"},
      {"Aschermittwoch", 2024, "14.02.2024"},
      {"Gründonnerstag", 2024, "28.03.2024"},
      {"Karsamstag", 2024, "30.03.2024"},
      {"Weiberfastnacht", 2025, "27.02.2025"},  // Easter 20.04.2025
      {"Rosenmontag", 2025, "03.03.2025"},
      {"Aschermittwoch", 2025, "05.03.2025"},
      {"Rosenmontag", 2000, "06.03.2000"},  // Easter 23.04.2000, a century's leap year
      {"Rosenmontag", 2026, "16.02.2026"},
      {"Heiligabend", 2026, "24.12.2026"},
      {"Silvester", 2026, "31.12.2026"},
      {"Heilige 3 Könige", 2026, "06.01.2026"},
      {"Ostermontag", 2026, "06.04.2026"},
      {"Fronleichnam", 2026, "04.06.2026"},
      {"Berchtoldstag", 2026, "02.01.2026"},
      {"Stephanstag", 2026, "26.12.2026"},
      {"Buß- und Bettag", 2026, "18.11.2026"},
      {"Näfelser Fahrt", 2021, "08.04.2021"},
      {"Heiligabend", 1, "24.12.0001"},
      {"Neujahr", 1, "01.01.0001"},
      {"Silvester", 9999, "31.12.9999"},
      {"Schmutziger Donnerstag", 2026, "12.02.2026"},
      {"Güdismontag", 2026, "16.02.2026"},
      {"Basler Fasnacht", 2026, "23.02.2026"},  // to 25.02.
      {"Freitag nach Himmelfahrt", 2026, "15.05.2026"},
      {"Pfingstdienstag", 2026, "26.05.2026"},
      {"Freitag nach Fronleichnam", 2026, "05.06.2026"},
      {"Sechseläuten", 2019, "08.04.2019"},  // the third Monday in Holy Week
      {"Sechseläuten", 2024, "15.04.2024"},
      {"Sechseläuten", 2025, "28.04.2025"},  // the third Monday is Easter Monday
      {"Sechseläuten", 2026, "20.04.2026"},
      {"Sechseläuten", 2028, "24.04.2028"},
      {"Knabenschiessen", 2025, "15.09.2025"},
      {"Knabenschiessen", 2026, "14.09.2026"},
  };
  for (const Case& c : cases) EXPECT_EQ(DateText(Named(c.name).Date(c.year)), c.date) << c.name;
}

TEST(NamedDays, EveryYearInItsSpanOnItsWeekday) {
  // Despite its name the list also holds Sechseläuten and Knabenschiessen, which are not counted
  // from Easter but must keep their Monday as well.
  const std::pair<const char*, Weekday> easterDays[] = {
      {"Weiberfastnacht", Weekday::thursday},
      {"Rosenmontag", Weekday::monday},
      {"Faschingsdienstag", Weekday::tuesday},
      {"Aschermittwoch", Weekday::wednesday},
      {"Gründonnerstag", Weekday::thursday},
      {"Karsamstag", Weekday::saturday},
      {"Güdismontag", Weekday::monday},
      {"Schmutziger Donnerstag", Weekday::thursday},
      {"Basler Fasnacht", Weekday::monday},
      {"Pfingstdienstag", Weekday::tuesday},
      {"Freitag nach Himmelfahrt", Weekday::friday},
      {"Freitag nach Fronleichnam", Weekday::friday},
      {"Sechseläuten", Weekday::monday},
      {"Knabenschiessen", Weekday::monday},
  };
  // Walks the catalogue itself, so a new named day is checked against its span without a change
  // here.
  for (const NamedDay& day : AllNamedDays()) {
    const MonthDaySpan span = day.DateSpan();
    for (int year = 1; year <= 9999; ++year) {
      const DayNumber date = day.Date(year);
      // Some days last longer than one, and both ends count: three days from 23.02. end on 23 + 3
      // - 1, the 25th.
      const DayNumber last = date + day.Days() - 1;
      // The whole run has to stay in the year it was asked for, not just its first day.
      ASSERT_EQ(DecodeDayNumber(last).year, year) << day.Name();
      // The span must cover the last day too. One that held only the start would make a caller
      // miss the later days of a longer feast.
      ASSERT_TRUE(span.first <= MonthDayOf(date) && MonthDayOf(last) <= span.last)
          << day.Name() << " " << year;
    }
  }
  // The weekday is tested in a few years only, among them both ends of the calendar, where
  // counting back or forward from Easter comes closest to the limits.
  for (const auto& [name, weekday] : easterDays)
    for (const int year : {1, 2, 1583, 2024, 9998, 9999})
      EXPECT_EQ(WeekdayOf(Named(name).Date(year)), weekday);
}

TEST(NamedDays, SpellingsAndAliases) {
  // The groups are upper and lower case including umlauts, "ue" and "oe" for umlauts, "ss" for
  // "ß", missing accents, "drei" for 3, other names for the same day, and the space after a
  // period. In every row the catalogue's own spelling must come back.
  const std::pair<const char*, const char*> cases[] = {
      {"rosenmontag", "Rosenmontag"},
      {"ROSENMONTAG", "Rosenmontag"},
      {"Gruendonnerstag", "Gründonnerstag"},
      {"GRÜNDONNERSTAG", "Gründonnerstag"},
      {"heilige drei koenige", "Heilige 3 Könige"},
      {"Heilige 3 Könige", "Heilige 3 Könige"},
      {"Berchtholdstag", "Berchtoldstag"},
      {"2. Weihnachtstag", "Stephanstag"},
      {"Fastnacht", "Faschingsdienstag"},
      {"Fasnachtsdienstag", "Faschingsdienstag"},
      {"Buss- und Bettag", "Buß- und Bettag"},
      {"plebiscite jurassien", "Plébiscite jurassien"},
      {"1. Mai", "1. Mai"},
      {"1.Mai", "1. Mai"},
  };
  for (const auto& [text, name] : cases) {
    const std::optional<NamedDay> day = NamedDayCalled(text);
    // Must stop the test, because the next line reads the optional.
    ASSERT_TRUE(day) << text;
    EXPECT_EQ(day->Name(), name) << text;
  }
  // Lookup forgives spelling variants but not typing errors, so "Rosenmontg" finds nothing. A bare
  // weekday or a date such as "24.12." is not a name either, although Heiligabend falls on that
  // date.
  for (const char* unknown : {"", " ", "Rosenmontg", "Montag", "24.12."})
    EXPECT_FALSE(NamedDayCalled(unknown)) << unknown;
  // Every catalogue name reads back as itself, and no two rows share a name.
  std::set<std::string_view> names;
  for (const NamedDay& day : AllNamedDays()) {
    // Guards against an alias or a folded spelling that leads one row's name to another row.
    EXPECT_EQ(NamedDayCalled(day.Name()), day) << day.Name();
    // insert reports false in second when the name is already in the set, which is how a duplicate
    // shows.
    EXPECT_TRUE(names.insert(day.Name()).second) << day.Name();
  }
}

TEST(NamedDays, CloseNamesForMessages) {
  // Suggestions are a separate step from lookup: the typing error that NamedDayCalled rejects must
  // lead here to the one name meant.
  EXPECT_EQ(NamedDaysLike("Rosenmontg"), std::vector<std::string_view>{"Rosenmontag"});
  EXPECT_EQ(NamedDaysLike("Aschermitwoch"), std::vector<std::string_view>{"Aschermittwoch"});
  // A shared stem may suggest several names. Only their number is fixed here, so another catalogue
  // name close to this stem would change the result.
  EXPECT_EQ(NamedDaysLike("Pfingst").size(), 3u);
  // "Fasnacht" has several meanings, so lookup refuses to choose and NamedDayMeanings lists them
  // in calendar order. "Fastnacht", with a t, is an alias of Faschingsdienstag and does resolve.
  EXPECT_FALSE(NamedDayCalled("Fasnacht"));
  EXPECT_EQ(NamedDayMeanings("fasnacht"),
            (std::vector<std::string_view>{"Schmutziger Donnerstag", "Güdismontag", "Faschingsdienstag",
                                           "Basler Fasnacht"}));
  // The list of meanings is for ambiguous words only. A name that resolves to one day gives an
  // empty list.
  EXPECT_TRUE(NamedDayMeanings("Rosenmontag").empty());
  EXPECT_TRUE(NamedDaysLike("Banane").empty());
}

// --- Regions and observance ----------------------------------------------

constexpr std::array<const char*, kRegionCount> kRegionNames = {
    "Baden-Württemberg",
    "Bayern",
    "Berlin",
    "Brandenburg",
    "Bremen",
    "Hamburg",
    "Hessen",
    "Mecklenburg-Vorpommern",
    "Niedersachsen",
    "Nordrhein-Westfalen",
    "Rheinland-Pfalz",
    "Saarland",
    "Sachsen",
    "Sachsen-Anhalt",
    "Schleswig-Holstein",
    "Thüringen",
    "Österreich",
    "Kanton Zürich",
    "Kanton Bern",
    "Kanton Luzern",
    "Kanton Uri",
    "Kanton Schwyz",
    "Kanton Obwalden",
    "Kanton Nidwalden",
    "Kanton Glarus",
    "Kanton Zug",
    "Kanton Freiburg",
    "Kanton Solothurn",
    "Kanton Basel (Stadt, Land)",
    "Kanton Schaffhausen",
    "Kanton Appenzell A.Rh.",
    "Kanton Appenzell I.Rh.",
    "Kanton St.Gallen",
    "Kanton Graubünden",
    "Kanton Aargau",
    "Kanton Thurgau",
    "Cantone del Ticino",
    "Canton de Vaud",
    "Canton du Valais",
    "Canton du Neuchâtel",
    "Canton du Genève",
    "Canton du Jura",
    "Liechtenstein",
};

TEST(Regions, OnlyNumbersOneTo43MakeARegion) {
  // The numbers next to the valid range on both sides, a negative one and one far outside.
  for (const int number : {0, -1, 44, 1000}) {
    SCOPED_TRACE(number);
    try {
      // The braces matter: Region(number); would declare a new variable called number instead of
      // constructing a region from the value.
      Region{number};
      // Reached only when the constructor accepts the number, which has to count as a failure.
      ADD_FAILURE() << "no error";
    } catch (const RegionError& error) {
      EXPECT_EQ(std::string(error.what()),
                "Die Region " + std::to_string(number) + " gibt es nicht: die Nummern gehen von 1 bis 43");
    }
  }
  // Both ends of the range are valid, and kAllRegions must begin and end with them.
  EXPECT_EQ(Region(1).number(), 1);
  EXPECT_EQ(Region(43).number(), 43);
  EXPECT_EQ(kAllRegions.front(), Region(1));
  EXPECT_EQ(kAllRegions.back(), Region(43));
}

// The order of the names fixes the numbering that later tests use in their loops: 1 to 16 are the
// German states, 17 is Austria, 18 to 42 are the Swiss cantons with both Basels as one entry, and
// 43 is Liechtenstein.
TEST(Regions, Names) {
  for (int region = 1; region <= kRegionCount; ++region)
    EXPECT_EQ(RegionName(Region(region)), kRegionNames[region - 1]) << region;
}

// Both ends belong to the range, so a single kind is written with the same number twice, as {16,
// 16}.
struct KindRange {
  int first;
  int last;
};

// Unites the ranges into one set. {{1, 2}, {4, 10}} gives 1, 2 and 4 to 10, leaving out kind 3,
// Good Friday. Overlapping ranges would do no harm, since a set holds a number once.
std::set<int> Kinds(std::initializer_list<KindRange> ranges) {
  std::set<int> kinds;
  for (const KindRange& range : ranges)
    for (int kind = range.first; kind <= range.last; ++kind) kinds.insert(kind);
  return kinds;
}

// The observance table read by region, kept apart from the library's table by kind;
// Appenzell's kind 10 is listed as observed (true in 2014, when 25 December is a Thursday).
const std::vector<std::set<int>> kKindsByRegion = {
    Kinds({{1, 13}, {16, 16}}),                                                                      // 1
    Kinds({{1, 14}, {16, 16}}),                                                                      // 2
    Kinds({{1, 11}}),                                                                                // 3
    Kinds({{1, 11}, {15, 15}}),                                                                      // 4
    Kinds({{1, 11}}),                                                                                // 5
    Kinds({{1, 11}}),                                                                                // 6
    Kinds({{1, 11}, {13, 13}}),                                                                      // 7
    Kinds({{1, 11}, {15, 15}}),                                                                      // 8
    Kinds({{1, 11}}),                                                                                // 9
    Kinds({{1, 11}, {13, 13}, {16, 16}}),                                                            // 10
    Kinds({{1, 11}, {13, 13}, {16, 16}}),                                                            // 11
    Kinds({{1, 11}, {13, 14}, {16, 16}}),                                                            // 12
    Kinds({{1, 11}, {15, 15}, {17, 17}}),                                                            // 13
    Kinds({{1, 12}, {15, 15}}),                                                                      // 14
    Kinds({{1, 11}}),                                                                                // 15
    Kinds({{1, 11}, {15, 15}}),                                                                      // 16
    Kinds({{1, 2}, {4, 10}, {12, 14}, {16, 16}, {18, 19}}),                                          // 17
    Kinds({{1, 10}, {21, 21}, {30, 30}}),                                                            // 18
    Kinds({{1, 7}, {9, 10}, {21, 22}, {30, 30}}),                                                    // 19
    Kinds({{1, 3}, {5, 6}, {9, 10}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {30, 30}}),              // 20
    Kinds({{1, 7}, {9, 10}, {12, 14}, {16, 16}, {19, 19}, {21, 21}, {23, 23}, {30, 30}}),            // 21
    Kinds({{1, 7}, {9, 10}, {12, 14}, {16, 16}, {19, 19}, {21, 21}, {23, 23}, {30, 30}}),            // 22
    Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {24, 24}, {30, 30}}),     // 23
    Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {23, 23}, {30, 30}}),     // 24
    Kinds({{1, 7}, {9, 10}, {16, 16}, {21, 21}, {29, 30}}),                                          // 25
    Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {30, 30}}),               // 26
    Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {30, 30}}),               // 27
    Kinds({{1, 3}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {21, 21}, {30, 30}}),                         // 28
    Kinds({{1, 10}, {21, 21}, {30, 30}}),                                                            // 29
    Kinds({{1, 10}, {21, 21}, {30, 30}}),                                                            // 30
    Kinds({{1, 7}, {9, 10}, {21, 21}, {30, 30}}),                                                    // 31
    Kinds({{1, 7}, {9, 10}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {25, 25}, {30, 30}}),            // 32
    Kinds({{1, 7}, {9, 10}, {16, 16}, {21, 21}, {30, 30}}),                                          // 33
    Kinds({{1, 7}, {9, 10}, {21, 21}, {30, 30}}),                                                    // 34
    Kinds({{1, 7}, {9, 10}, {21, 22}, {30, 30}}),                                                    // 35
    Kinds({{1, 10}, {21, 22}, {30, 30}}),                                                            // 36
    Kinds({{1, 2}, {4, 10}, {12, 14}, {16, 16}, {19, 19}, {21, 21}, {23, 23}, {30, 30}, {32, 32}}),  // 37
    Kinds({{1, 7}, {9, 9}, {21, 22}, {30, 30}, {33, 33}}),                                           // 38
    Kinds({{1, 2}, {5, 6}, {9, 9}, {13, 14}, {16, 16}, {19, 19}, {21, 21}, {23, 23}, {30, 30}}),     // 39
    Kinds({{1, 3}, {5, 6}, {8, 9}, {21, 21}, {26, 26}, {30, 30}}),                                   // 40
    Kinds({{1, 7}, {9, 9}, {21, 21}, {27, 27}, {31, 31}}),                                           // 41
    Kinds({{1, 9}, {13, 14}, {16, 16}, {21, 22}, {28, 28}, {30, 30}}),                               // 42
    Kinds({{1, 2}, {4, 10}, {12, 14}, {16, 16}, {19, 20}}),                                          // 43
};

TEST(Observance, AgreesWithTheTableByRegion) {
  // A second count of the table above, against slips in its ranges: region 1 has 1 to 13 and 16,
  // which makes 14 kinds.
  constexpr int kKindsPerRegion[kRegionCount] = {14, 15, 11, 12, 11, 11, 12, 12, 11, 13, 13, 14, 13, 13, 11,
                                                 12, 15, 12, 12, 13, 17, 17, 13, 13, 13, 12, 12, 11, 12, 12,
                                                 11, 16, 12, 11, 12, 13, 18, 12, 12, 10, 11, 16, 15};
  // Has to come before the loop, which indexes the table by region number without a bounds check.
  ASSERT_EQ(kKindsByRegion.size(), static_cast<std::size_t>(kRegionCount));
  for (int region = 1; region <= kRegionCount; ++region) {
    const std::set<int>& kinds = kKindsByRegion[region - 1];
    EXPECT_EQ(static_cast<int>(kinds.size()), kKindsPerRegion[region - 1]) << "region " << region;
    // Asks for all kinds, not only the listed ones, so a kind that a region wrongly observes fails
    // as well as one it lacks.
    for (int kind = 1; kind <= kKindCount; ++kind)
      EXPECT_EQ(Observes(Region(region), Kind(kind), 2014), kinds.count(kind) == 1)
          << "region " << region << ", kind " << kind;
  }
}

// Checks the same observance by column instead of by row: for each kind, how many regions keep it.
// An error that leaves a region's total unchanged, such as one kind swapped for another, still
// shows here.
TEST(Observance, RegionsPerKind) {
  // Kind 10 counts Uri and both Appenzell in 2014, not in 2015.
  constexpr int kRegionsPerKind[kClassicKindCount] = {43, 43, 39, 35, 43, 43, 35, 25, 43, 33, 16,
                                                      8,  20, 16, 5,  21, 1,  1,  12, 1,  25, 5,
                                                      5,  1,  1,  1,  1,  1,  1,  24, 1,  1};
  for (int kind = 1; kind <= kClassicKindCount; ++kind) {
    int regions2014 = 0;
    int regions2015 = 0;
    for (int region = 1; region <= kRegionCount; ++region) {
      // Observes yields true or false, which adds 1 or 0 to the count.
      regions2014 += Observes(Region(region), Kind(kind), 2014);
      regions2015 += Observes(Region(region), Kind(kind), 2015);
    }
    EXPECT_EQ(regions2014, kRegionsPerKind[kind - 1]) << "kind " << kind;
    // 25 December 2015 is a Friday, so Uri and both Appenzell lose kind 10 and its count falls
    // from 33 to 30. The other classic kinds must have the same count in both years.
    EXPECT_EQ(regions2015, kRegionsPerKind[kind - 1] - (kind == 10 ? 3 : 0)) << "kind " << kind;
  }
}

// Three regions keep 26 December only in some years, depending on the weekday of the 25th. The
// test recomputes that condition for the whole calendar.
TEST(Observance, BoxingDayRule) {
  for (int year = 1; year <= 9999; ++year) {
    const Weekday christmas = WeekdayOf(DayNumberOf(year, 12, 25));
    // With Christmas on a Monday or a Friday, 26 December is a Tuesday or a Saturday, and these
    // regions do not keep it. 2015 and 2020 are Friday years, 2017 and 2023 Monday years.
    const bool appenzell = christmas != Weekday::monday && christmas != Weekday::friday;
    for (const int region : {21, 31, 32})
      ASSERT_EQ(Observes(Region(region), Kind::boxingDay, year), appenzell) << region << " in " << year;
    // Regions outside the rule must not be caught by it: these two keep the day in all years, and
    // the three in the loop below in none.
    ASSERT_TRUE(Observes(Region(1), Kind::boxingDay, year)) << year;
    ASSERT_TRUE(Observes(Region(33), Kind::boxingDay, year)) << year;
    for (const int region : {38, 41, 42})
      ASSERT_FALSE(Observes(Region(region), Kind::boxingDay, year)) << region << " in " << year;
  }
}

// The classic table as it always was: the same kinds in every year up to
// 2016 in Germany, and in Austria in every year.
TEST(Observance, ClassicTableUnchangedInGermanyBefore2017AndInAustria) {
  for (int region = 1; region <= 17; ++region) {
    // The set for 2014 serves as the pattern for the other years, since the table by region above
    // has already been checked against that year.
    const KindSet table = ObservedKinds(Region(region), 2014);
    // Germany's rows stay fixed up to 2016 only, while Austria, region 17, is compared to the end
    // of the calendar.
    const int lastYear = region <= 16 ? 2016 : kLastYear;
    for (int year = kFirstYear; year <= lastYear; ++year)
      ASSERT_EQ(ObservedKinds(Region(region), year), table) << "region " << region << " in " << year;
    // A kind's number is its bit position, so this shift drops everything up to the last classic
    // kind. Whatever remains would be a later kind that does not belong in the classic table.
    EXPECT_EQ(table >> (kClassicKindCount + 1), 0u) << "region " << region;
  }
}

// From 2017 the German rows of both rule sets keep the same kinds, hence the
// same days under the same names.
TEST(Observance, ClassicGermanRowsFollowTheLawFrom2017) {
  for (int region = 1; region <= 16; ++region)
    for (int year = 2017; year <= kLastYear; ++year)
      ASSERT_EQ(ObservedKinds(Region(region), year, RuleSet::classic),
                ObservedKinds(Region(region), year, RuleSet::statutory))
          << RegionName(Region(region)) << " in " << year;
  // The changes in the law the fixed table missed.
  const auto observes = [](int region, Kind kind, int year) { return Observes(Region(region), kind, year); };
  // Reformation Day was a holiday throughout Germany in 2017 alone, so region 1 has it in that
  // year and not in the next. Region 6 keeps it permanently.
  EXPECT_TRUE(observes(1, Kind::reformationDay, 2017));
  EXPECT_FALSE(observes(1, Kind::reformationDay, 2018));
  EXPECT_TRUE(observes(6, Kind::reformationDay, 2028));
  EXPECT_TRUE(observes(3, Kind::womensDay, 2019));
  // Two neighbouring years enclose the change: region 8 gets the day from 2023 on, and 2022 must
  // still be without it.
  EXPECT_FALSE(observes(8, Kind::womensDay, 2022));
  EXPECT_TRUE(observes(8, Kind::womensDay, 2023));
  EXPECT_TRUE(observes(16, Kind::childrensDay, 2019));
  // A day kept for one year only, so the year after it must be without it again.
  EXPECT_TRUE(observes(3, Kind::liberationDay, 2025));
  EXPECT_FALSE(observes(3, Kind::liberationDay, 2026));
}

// The cantons and Liechtenstein keep the same days in both rule sets in every
// year, Glarus's pilgrimage under the classic name in the classic set.
TEST(Observance, ClassicSwissAndLiechtensteinRowsFollowTheLawInEveryYear) {
  // Two kinds for the same pilgrimage: the rule sets name it differently, so the bits differ
  // although the dates agree.
  const KindSet naefels = KindBit(Kind::naefelsPilgrimage);
  const KindSet naefelsByLaw = KindBit(Kind::naefelsPilgrimageOutsideHolyWeek);
  for (int year = kFirstYear; year <= kLastYear; ++year) {
    // The exchange of bits below is harmless only while both kinds fall on the same day, so that
    // is asserted first for each year.
    ASSERT_EQ(KindDate(Kind::naefelsPilgrimage, year), KindDate(Kind::naefelsPilgrimageOutsideHolyWeek, year))
        << year;
    for (int region = 18; region <= kRegionCount; ++region) {
      KindSet statutory = ObservedKinds(Region(region), year, RuleSet::statutory);
      // Clears the statutory bit and sets the classic one, leaving the other bits alone. Sets
      // without the pilgrimage pass unchanged, and without the exchange Glarus would differ in
      // name though not in days.
      if ((statutory & naefelsByLaw) != 0) statutory = (statutory & ~naefelsByLaw) | naefels;
      ASSERT_EQ(ObservedKinds(Region(region), year, RuleSet::classic), statutory)
          << RegionName(Region(region)) << " in " << year;
    }
  }
  // The days the classic table had wrong.
  struct Case {
    int region;
    CalendarDate date;
    bool holiday;
  };
  // Näfels moves to 09.04.2026 because 02.04. lies in Holy Week, but stays on 01.04.2027, after
  // Easter on 28.03. Neuchâtel keeps 2 January and 26 December in the rows where the day before is
  // a Sunday, as in 2023 and 2022. Aargau's 26.12.2006 and 26.12.2017 are both Tuesdays, so their
  // different answers come from the year and not the weekday.
  const Case kCases[] = {
      {37, {2026, 4, 3}, false},   {39, {2026, 4, 3}, false},   {43, {2026, 4, 3}, false},    // Karfreitag
      {38, {2026, 9, 21}, true},   {38, {2026, 9, 10}, false},  {41, {2026, 9, 10}, true},    // Jeûne
      {25, {2026, 4, 9}, true},    {25, {2026, 4, 2}, false},   {25, {2027, 4, 1}, true},     // Näfels
      {40, {2026, 6, 4}, false},   {40, {2023, 1, 2}, true},    {40, {2024, 1, 2}, false},    // Neuchâtel
      {40, {2022, 12, 26}, true},  {40, {2025, 12, 26}, false}, {35, {2026, 5, 1}, false},    // Aargau
      {35, {2006, 12, 26}, false}, {35, {2017, 12, 26}, true},  {28, {2026, 3, 19}, false},   // Solothurn
      {39, {2026, 4, 6}, false},   {39, {2026, 5, 25}, false},  {39, {2025, 12, 26}, false},  // Valais
      {19, {1991, 8, 1}, false},   {18, {1991, 8, 1}, true},    {19, {1995, 8, 1}, true},     // 1 August
  };
  for (const Case& c : kCases) {
    const DayNumber day = DayNumberOf(c.date.year, c.date.month, c.date.day);
    // Start and end are the same day, so the result is empty exactly when the region keeps no
    // holiday then. The kind is not looked at, only whether the day is free.
    EXPECT_EQ(HolidayOccurrences(Region(c.region), day, day).empty(), !c.holiday)
        << RegionName(Region(c.region)) << " on " << DateText(day);
  }
}

// --- Holiday occurrences --------------------------------------------------

TEST(HolidayOccurrences, WholeYearHoldsEveryObservedKind) {
  const DayNumber start = DayNumberOf(2014, 1, 1);
  const DayNumber end = DayNumberOf(2014, 12, 31);
  for (int region = 1; region <= kRegionCount; ++region) {
    const std::vector<HolidayOccurrence> occurrences = HolidayOccurrences(Region(region), start, end);
    // A vector rather than a set, so that a repeated kind or a wrong order is not hidden.
    std::vector<int> kinds;
    for (const HolidayOccurrence& o : occurrences) {
      kinds.push_back(static_cast<int>(o.kind));
      EXPECT_EQ(o.year, 2014);
      // The day stored in an occurrence must be the one KindDate computes for its kind and year.
      EXPECT_EQ(o.day, KindDate(o.kind, 2014));
    }
    // The table by region applies because the year is 2014. Its sets run in ascending order, so
    // the occurrences must be sorted by kind and not by date: Easter Sunday, kind 2, comes before
    // Good Friday, kind 3.
    const std::set<int>& expected = kKindsByRegion[region - 1];
    EXPECT_EQ(kinds, std::vector<int>(expected.begin(), expected.end())) << "region " << region;
  }
}

TEST(HolidayOccurrences, EmptyWhenTheEndLiesBeforeTheStart) {
  struct Case {
    DayNumber start, end;
  };
  // A reversed range is not an error and is not turned round. The rows cover reversal within a
  // year, across one turn of the year and across two, where a loop over the years could otherwise
  // still pick up holidays.
  const Case kCases[] = {
      {DayNumberOf(2014, 5, 15), DayNumberOf(2014, 5, 12)},
      {DayNumberOf(2014, 12, 31), DayNumberOf(2014, 1, 1)},
      {DayNumberOf(2014, 1, 2), DayNumberOf(2014, 1, 1)},
      {DayNumberOf(2015, 1, 5), DayNumberOf(2014, 12, 29)},  // 01.01.2015 lies between
      {DayNumberOf(2016, 6, 1), DayNumberOf(2014, 3, 1)},
  };
  for (const Case& c : kCases)
    for (int region = 1; region <= kRegionCount; ++region)
      EXPECT_TRUE(HolidayOccurrences(Region(region), c.start, c.end).empty())
          << DateText(c.start) << " to " << DateText(c.end) << ", region " << region;
}

// With start and end equal, the range still holds one day, so both ends are included. A holiday
// gives one occurrence and a working day none.
TEST(HolidayOccurrences, SingleDays) {
  const DayNumber christmas = DayNumberOf(2014, 12, 25);
  EXPECT_EQ(HolidayOccurrences(Region(2), christmas, christmas),
            (std::vector<HolidayOccurrence>{{Kind(9), 2014, christmas}}));
  const DayNumber workday = DayNumberOf(2014, 12, 23);
  EXPECT_TRUE(HolidayOccurrences(Region(2), workday, workday).empty());
  const DayNumber easter = DayNumberOf(2014, 4, 20);
  EXPECT_EQ(HolidayOccurrences(Region(2), easter, easter),
            (std::vector<HolidayOccurrence>{{Kind(2), 2014, easter}}));
}

TEST(HolidayOccurrences, AcrossTheYearBoundaryInYearThenKindOrder) {
  // The year decides before the kind: kinds 9 and 10 of 2014 come before 1 and 12 of 2015, which
  // an order by kind alone would reverse. Holidays of both years outside the range, such as
  // Easter, must be missing.
  const std::vector<HolidayOccurrence> expected = {
      {Kind(9), 2014, DayNumberOf(2014, 12, 25)},
      {Kind(10), 2014, DayNumberOf(2014, 12, 26)},
      {Kind(1), 2015, DayNumberOf(2015, 1, 1)},
      {Kind(12), 2015, DayNumberOf(2015, 1, 6)},
  };
  EXPECT_EQ(HolidayOccurrences(Region(2), DayNumberOf(2014, 12, 15), DayNumberOf(2015, 1, 15)), expected);
}

TEST(HolidayOccurrences, CoincidingKindsStaySeparate) {
  // Easter on 23.03.2008 puts Ascension Day, 39 days later, on 1 May, together with kind 8.
  const DayNumber mayDay2008 = DayNumberOf(2008, 5, 1);
  int regionsWithBoth = 0;
  for (int region = 1; region <= kRegionCount; ++region) {
    const auto occurrences = HolidayOccurrences(Region(region), mayDay2008, mayDay2008);
    // Two occurrences on one day are not merged. Regions without kind 8 fall to the other branch,
    // which expects Ascension Day alone, since all regions keep it.
    if (occurrences.size() == 2) {
      ++regionsWithBoth;
      EXPECT_EQ(occurrences,
                (std::vector<HolidayOccurrence>{{Kind(5), 2008, mayDay2008}, {Kind(8), 2008, mayDay2008}}));
    } else {
      EXPECT_EQ(occurrences, (std::vector<HolidayOccurrence>{{Kind(5), 2008, mayDay2008}}))
          << "region " << region;
    }
  }
  // The same number as for kind 8 in the count of regions per kind. Without it the test would also
  // pass if no region returned both.
  EXPECT_EQ(regionsWithBoth, 25);

  // A second coincidence, of a movable and a fixed kind in Jura: Easter on 24.04.2011 plus 60 days
  // is 23.06., the date of kind 28.
  const DayNumber plebiscite2011 = DayNumberOf(2011, 6, 23);
  EXPECT_EQ(
      HolidayOccurrences(Region(42), plebiscite2011, plebiscite2011),
      (std::vector<HolidayOccurrence>{{Kind(13), 2011, plebiscite2011}, {Kind(28), 2011, plebiscite2011}}));
}

TEST(HolidayOccurrences, AppenzellBoxingDayByYear) {
  struct Case {
    int year;
    bool boxingDay;
  };
  // Christmas falls on a Thursday in 2014 and a Sunday in 2016, so the day is kept. In the other
  // years it falls on a Friday or a Monday.
  constexpr Case kCases[] = {{2014, true},  {2015, false}, {2016, true},
                             {2017, false}, {2020, false}, {2023, false}};
  for (const Case& c : kCases) {
    for (const int region : {31, 32}) {
      const auto occurrences =
          HolidayOccurrences(Region(region), DayNumberOf(c.year, 1, 1), DayNumberOf(c.year, 12, 31));
      // Looks for the kind and not the date, because the question is whether the weekday rule
      // reaches the result of a search over the whole year.
      const bool found = std::any_of(occurrences.begin(), occurrences.end(),
                                     [](const HolidayOccurrence& o) { return o.kind == Kind::boxingDay; });
      EXPECT_EQ(found, c.boxingDay) << "region " << region << " in " << c.year;
    }
  }
}

// --- Places ---------------------------------------------------------------------

struct PlaceLaw {
  // Place and region numbers as plain integers, turned into Place and Region in the test, so the
  // table does not depend on named constants.
  int place;
  int parent;
  std::string_view code;
  // Plain function pointers, which lambdas without captures convert to. The days are computed for
  // each year because some of them move with Easter.
  std::vector<DayNumber> (*added)(int year);    // the days the place keeps beyond its region
  std::vector<DayNumber> (*dropped)(int year);  // the region's days the place does not keep
};

// Stands for no change, so the test can call both functions without a check for null.
std::vector<DayNumber> None(int /*year*/) { return {}; }
// 2 January, Easter Monday, Whit Monday at Easter + 50, and 26 December.
std::vector<DayNumber> ReformedDays(int year) {
  return {DayNumberOf(year, 1, 2), EasterSunday(year) + 1, EasterSunday(year) + 50,
          DayNumberOf(year, 12, 26)};
}
// Fronleichnam at Easter + 60, 15 August, 1 November and 8 December. Two places use this list and
// ReformedDays with the roles of added and dropped exchanged.
std::vector<DayNumber> CatholicDays(int year) {
  return {EasterSunday(year) + 60, DayNumberOf(year, 8, 15), DayNumberOf(year, 11, 1),
          DayNumberOf(year, 12, 8)};
}

// Augsburg: BayFTG Art. 1 Abs. 2; Bavaria's non-Catholic municipalities: Art. 1
// Abs. 1 Nr. 2 (15 August only where Catholics are the majority); Fronleichnam
// in Thüringen's and Sachsen's Catholic municipalities; the Catholic days in
// place of 2 January, Easter and Whit Monday and 26 December in Aargau's
// Catholic districts (EG ArR § 6), the other way round in Freiburg's Reformed
// communes; Bucheggberg without Solothurn's Catholic days; Fête-Dieu in
// Cressier and Le Landeron (RSN 941.02 art. 3 al. 2).
const PlaceLaw kPlaceLaws[] = {
    {1, 2, "DE-BY-A", [](int year) { return std::vector{DayNumberOf(year, 8, 8)}; }, None},
    {2, 2, "DE-BY-OMH", None, [](int year) { return std::vector{DayNumberOf(year, 8, 15)}; }},
    {3, 16, "DE-TH-MFL", [](int year) { return std::vector{EasterSunday(year) + 60}; }, None},
    {4, 13, "DE-SN-MFL", [](int year) { return std::vector{EasterSunday(year) + 60}; }, None},
    {5, 35, "CH-AG-KATH", CatholicDays, ReformedDays},
    {6, 27, "CH-FR-REF", ReformedDays, CatholicDays},
    {7, 28, "CH-SO-BUC", None,
     [](int year) {
       // Not CatholicDays, because Solothurn as a whole does not keep 8 December. Listing it here
       // would fail the check that the region has each dropped day.
       return std::vector{EasterSunday(year) + 60, DayNumberOf(year, 8, 15), DayNumberOf(year, 11, 1)};
     }},
    {8, 40, "CH-NE-FD", [](int year) { return std::vector{EasterSunday(year) + 60}; }, None},
};

// Reduces the occurrences of a year to their days: kinds that fall together become one entry, and
// names no longer matter. Takes an Area, so a region and a place go through the same search.
std::set<DayNumber> HolidayDays(Area area, int year, RuleSet rules) {
  std::set<DayNumber> days;
  for (const HolidayOccurrence& o :
       HolidayOccurrences(area, DayNumberOf(year, 1, 1), DayNumberOf(year, 12, 31), rules))
    days.insert(o.day);
  return days;
}

TEST(Places, KeepTheirRegionsDaysPlusOrMinusTheirOwn2017To2035) {
  // A place added to the library without a row here fails at once instead of going untested.
  ASSERT_EQ(std::size(kPlaceLaws), static_cast<std::size_t>(kPlaceCount));
  for (const PlaceLaw& law : kPlaceLaws) {
    const Place place(law.place);
    ASSERT_EQ(place.parent(), Region(law.parent));
    EXPECT_EQ(AreaCode(place), law.code);
    for (const RuleSet rules : kAllRuleSets) {
      for (int year = 2017; year <= 2035; ++year) {
        SCOPED_TRACE(std::string(PlaceName(place)) + " " + NumberText(year));
        // Starts from the library's answer for the region, which other tests check, so this test
        // looks only at the difference the place makes.
        std::set<DayNumber> expected = HolidayDays(Region(law.parent), year, rules);
        for (const DayNumber day : law.added(year)) {
          // An added day that the region already had would make the comparison below pass without
          // showing anything, so it is reported on its own.
          EXPECT_FALSE(expected.count(day)) << "the region keeps the place's own day " << DateText(day);
          expected.insert(day);
        }
        for (const DayNumber day : law.dropped(year)) {
          // Erasing a missing day does nothing, so without this check a wrong row in the table
          // would go unnoticed.
          EXPECT_TRUE(expected.count(day)) << "the region lacks the day the place drops " << DateText(day);
          expected.erase(day);
        }
        // Compares complete sets, so a day the place has beyond the expected changes fails as well
        // as a missing one.
        EXPECT_EQ(HolidayDays(place, year, rules), expected);
      }
    }
  }
  // The sets above hold days only, so here the whole occurrence is compared, kind and year
  // included.
  EXPECT_EQ(HolidayOccurrences(Place(1), DayNumberOf(2025, 8, 8), DayNumberOf(2025, 8, 8)),
            (std::vector<HolidayOccurrence>{{Kind::augsburgPeaceFestival, 2025, DayNumberOf(2025, 8, 8)}}));
  EXPECT_EQ(HolidayName(Kind::augsburgPeaceFestival), "Augsburger Hohes Friedensfest");
}

// The peace festival was first held in 1650; no region keeps it.
TEST(Places, YearsOfValidity) {
  // 1649 and 1650 lie on either side of the first year, which fixes the start exactly.
  EXPECT_FALSE(Observes(Place(1), Kind::augsburgPeaceFestival, 1649));
  EXPECT_TRUE(Observes(Place(1), Kind::augsburgPeaceFestival, 1650));
  for (const Region region : kAllRegions)
    for (const RuleSet rules : kAllRuleSets)
      EXPECT_FALSE(Observes(region, Kind::augsburgPeaceFestival, 2025, rules)) << RegionName(region);
}

TEST(Places, AreasAreNumberedRegionsFirst) {
  // A region keeps its own index as an area, so arrays ordered by region can also be read by area.
  for (const Region region : kAllRegions) EXPECT_EQ(Area(region).index(), region.index());
  for (const Place place : kAllPlaces) {
    // Places follow directly after the last region, so the two groups cannot share an index.
    EXPECT_EQ(Area(place).index(), static_cast<std::size_t>(kRegionCount) + place.index());
    // An area made from a place leads back to the region whose days the place starts from.
    EXPECT_EQ(Area(place).region(), place.parent());
    EXPECT_EQ(AreaName(place), PlaceName(place));
  }
  // The numbers just below and just above the valid ones. The upper one is derived from
  // kPlaceCount, so it moves along when places are added.
  EXPECT_THROW(Place(0), std::out_of_range);
  EXPECT_THROW(Place(kPlaceCount + 1), std::out_of_range);
  // The one entry for both Basels carries the code CH-BS, and Austria, being a whole country, has
  // no second part.
  EXPECT_EQ(AreaCode(Region(29)), "CH-BS");
  EXPECT_EQ(AreaCode(Region(17)), "AT");
}

}  // namespace
}  // namespace datumwerk
