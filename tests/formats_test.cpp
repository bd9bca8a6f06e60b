/*
 * Checks the exact German wording and layout of working-day counts, deadlines, holiday listings
 * and spoken lines, and how typed dates are read. Dates become day numbers through Day, pass
 * through CountWorkingDays, Deadlines or HolidayListing, and the result goes to a formatter whose
 * output is compared with literal text. So a failure may come from the calculation as well as from
 * the formatting. The tests share only small helpers and constants, no mutable state, so they can
 * run in any order. Tabs, spaces, line ends and umlauts are all part of what is compared.
 */
#include "formats.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "input.h"

namespace datumwerk {
namespace {

DayNumber Day(int year, int month, int day) { return DayNumberOf(year, month, day); }

// --- Result list ------------------------------------------------------------

TEST(ResultListLines, Year2014) {
  // One pair per region in region order: working days, then holidays that fall on a weekday. Each
  // pair adds up to 261, the number of Mondays to Fridays in 2014, which is a quick check when a
  // row is edited.
  constexpr WorkingDays kCounts[kRegionCount] = {
      {250, 11}, {249, 12}, {252, 9},  {251, 10}, {252, 9},  {252, 9},  {251, 10}, {251, 10}, {252, 9},
      {251, 10}, {251, 10}, {250, 11}, {250, 11}, {250, 11}, {252, 9},  {251, 10}, {250, 11}, {252, 9},
      {252, 9},  {252, 9},  {248, 13}, {248, 13}, {252, 9},  {252, 9},  {252, 9},  {253, 8},  {253, 8},
      {254, 7},  {252, 9},  {252, 9},  {253, 8},  {249, 12}, {253, 8},  {253, 8},  {252, 9},  {251, 10},
      {248, 13}, {252, 9},  {253, 8},  {255, 6},  {252, 9},  {249, 12}, {249, 12},
  };
  std::vector<std::string> expected = {
      "Arbeitstage",
      "ab\t01.01.2014",
      "bis einschließlich\t31.12.2014",
      "",
      "Arbeitstage (Feiertage in der Woche)",
  };
  // Regions are numbered from 1 but the table is indexed from 0, hence the minus one below.
  for (int region = 1; region <= kRegionCount; ++region) {
    const WorkingDays& c = kCounts[region - 1];
    expected.push_back(std::string(RegionName(Region(region))) + "\t" + std::to_string(c.working) + "   (" +
                       std::to_string(c.holidays) + ")");
  }
  const std::vector<std::string> lines =
      ResultListLines(CountWorkingDays(Day(2014, 1, 1), Day(2014, 12, 31)));
  EXPECT_EQ(lines, expected);
  // Five heading lines come first, so region r stands at index 4 + r; Bayern is region 2 and lands
  // at 6. The literal also pins the name and spacing without going through RegionName, which the
  // expected list above relies on.
  EXPECT_EQ(lines[6], "Bayern\t249   (12)");
}

// With the end before the start the count turns negative and the holiday count stays 0, although
// New Year's Day lies between the two dates. The result is not the forward count with its sign
// changed: forwards there are six weekdays, one of them New Year's Day, which leaves 5, while -4
// is expected here.
TEST(ResultListLines, ReversedSpanShowsNegativeCounts) {
  const std::vector<std::string> lines =
      ResultListLines(CountWorkingDays(Day(2015, 1, 5), Day(2014, 12, 29)));
  // Stops the test before the fixed indexes below could read past the end: 5 heading lines and 43
  // regions make 48.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[1], "ab\t05.01.2015");
  EXPECT_EQ(lines[2], "bis einschließlich\t29.12.2014");
  EXPECT_EQ(lines[5], "Baden-Württemberg\t-4   (0)");
  EXPECT_EQ(lines[47], "Liechtenstein\t-4   (0)");
}

// On 1 May 2008 May Day and Ascension Day coincide. The day may be taken off the working days only
// once, so the expected count is 0 with 1 holiday, not -1 with 2. The listing, by contrast, shows
// both names for that day.
TEST(ResultListLines, MayDay2008) {
  const std::vector<std::string> lines = ResultListLines(CountWorkingDays(Day(2008, 5, 1), Day(2008, 5, 1)));
  EXPECT_EQ(lines[6], "Bayern\t0   (1)");
  EXPECT_EQ(lines[46], "Canton du Jura\t0   (1)");
}

// --- Holiday listing --------------------------------------------------------

std::vector<std::string> Entries(int region, DayNumber start, DayNumber end) {
  // The entries are kept in the order the listing delivers them. Sorting here would hide a wrong
  // order, which several tests below are meant to notice.
  std::vector<std::string> entries;
  for (const HolidayOccurrence& occurrence : HolidayListing(Region(region), start, end).occurrences)
    entries.push_back(ListingEntryText(occurrence));
  return entries;
}

// The skip counts are handed in ready made, so this tests wording only. They stand for holidays,
// days outside the work week and own days off, in that order.
TEST(DeadlineWayText, SaysWhatWasSteppedOverInOneLine) {
  const DayNumber start = Day(2026, 12, 15);
  const WorkWeek fourDays = {Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday};
  // The cases cover the choices in the sentence: a count of 1 takes the singular, a part with
  // count 0 is left out, and three zeros give "kein Tag". A negative number of days is shown
  // without its sign and "ab" becomes "vor", so -5 reads "5 Arbeitstage vor". With a work week
  // other than Monday to Friday, "Wochenendtage" gives way to "Tage außerhalb der Arbeitswoche".
  const std::tuple<std::int64_t, WorkWeek, DeadlineSkips, const char*> cases[] = {
      {14,
       {},
       {2, 4, 1},
       "14 Arbeitstage ab 15.12.2026: 2 Feiertage, 4 Wochenendtage, 1 eigener freier Tag übersprungen"},
      {1,
       {},
       {1, 1, 2},
       "1 Arbeitstag ab 15.12.2026: 1 Feiertag, 1 Wochenendtag, 2 eigene freie Tage übersprungen"},
      {-5, {}, {0, 2, 0}, "5 Arbeitstage vor 15.12.2026: 2 Wochenendtage übersprungen"},
      {0, {}, {0, 0, 0}, "0 Arbeitstage ab 15.12.2026: kein Tag übersprungen"},
      {3, fourDays, {0, 3, 0}, "3 Arbeitstage ab 15.12.2026: 3 Tage außerhalb der Arbeitswoche übersprungen"},
  };
  for (const auto& [n, week, skips, text] : cases) EXPECT_EQ(DeadlineWayText(start, n, week, skips), text);
}

TEST(WeekdayAbbreviation, AllSeven) {
  // Weekday values run from 1 for Sunday to 7 for Saturday, so the list has to start with "So".
  const std::vector<std::string> expected = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
  for (int weekday = 1; weekday <= 7; ++weekday)
    EXPECT_EQ(WeekdayAbbreviation(Weekday(weekday)), expected[static_cast<std::size_t>(weekday - 1)]);
}

TEST(HolidayListing, Bayern2014) {
  const DayNumber start = Day(2014, 1, 1);
  const DayNumber end = Day(2014, 12, 31);
  EXPECT_EQ(ListingHeading(Region(2)), "Feiertage: Bayern");
  // The listing also contains holidays at weekends. Of these 15 entries three fall on a Saturday
  // or Sunday (20 April, 8 June, 1 November), which leaves the 12 that the count for Bayern shows
  // in brackets.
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
  EXPECT_EQ(Entries(2, start, end), expected);
}

TEST(HolidayListing, Geneve2014) {
  // Eleven entries, two of them on Sundays, which agrees with the 9 weekday holidays of region 41
  // in the 2014 table.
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
  EXPECT_EQ(Entries(41, Day(2014, 1, 1), Day(2014, 12, 31)), expected);
}

TEST(HolidayListing, ShortSpans) {
  struct Case {
    int region;
    DayNumber start, end;
    std::vector<std::string> entries;
  };
  // Both ends of a span belong to it: 25 December to 25 December still yields one entry. A
  // reversed span yields an empty list rather than an error. The early years are written without
  // leading zeros, so sorting the finished texts would put "10/01/01" before "9/12/25"; the order
  // has to come from the dates themselves.
  const Case kCases[] = {
      {41,
       Day(2014, 12, 15),
       Day(2015, 1, 10),
       {"2014/12/25  Do\tWeihnachtstag", "2014/12/31  Mi\tRestauration de la République",
        "2015/01/01  Do\tNeujahrstag"}},
      {2,
       Day(2014, 12, 1),
       Day(2015, 1, 31),
       {"2014/12/25  Do\tWeihnachtstag", "2014/12/26  Fr\t2.Weihnachstag", "2015/01/01  Do\tNeujahrstag",
        "2015/01/06  Di\tHeilige 3 Könige"}},
      {2, Day(2014, 12, 25), Day(2014, 12, 25), {"2014/12/25  Do\tWeihnachtstag"}},
      {2, Day(2014, 6, 1), Day(2014, 3, 1), {}},
      {2, Day(2015, 1, 5), Day(2014, 12, 29), {}},
      // Two kinds on one day: by name, a digit before a letter.
      {2, Day(2008, 5, 1), Day(2008, 5, 1), {"2008/05/01  Do\t1.Mai", "2008/05/01  Do\tHimmelfahrt"}},
      {42,
       Day(2011, 6, 1),
       Day(2011, 6, 30),
       {"2011/06/02  Do\tHimmelfahrt", "2011/06/12  So\tPfingstsonntag", "2011/06/13  Mo\tPfingstmontag",
        "2011/06/23  Do\tFronleichnam", "2011/06/23  Do\tPlébiscite jurassien"}},
      // Years of different length stay in date order.
      {2,
       Day(9, 12, 20),
       Day(10, 1, 10),
       {"9/12/25  Fr\tWeihnachtstag", "9/12/26  Sa\t2.Weihnachstag", "10/01/01  Fr\tNeujahrstag",
        "10/01/06  Mi\tHeilige 3 Könige"}},
      {2,
       Day(99, 12, 20),
       Day(100, 1, 10),
       {"99/12/25  Fr\tWeihnachtstag", "99/12/26  Sa\t2.Weihnachstag", "100/01/01  Fr\tNeujahrstag",
        "100/01/06  Mi\tHeilige 3 Könige"}},
      {2,
       Day(999, 12, 20),
       Day(1000, 1, 10),
       {"999/12/25  Mi\tWeihnachtstag", "999/12/26  Do\t2.Weihnachstag", "1000/01/01  Mi\tNeujahrstag",
        "1000/01/06  Mo\tHeilige 3 Könige"}},
  };
  for (const Case& c : kCases)
    EXPECT_EQ(Entries(c.region, c.start, c.end), c.entries)
        << "region " << c.region << ", " << DateText(c.start) << " to " << DateText(c.end);
}

TEST(HolidayListing, WholeYearSizes) {
  struct Case {
    int region;
    int firstYear, lastYear;
    std::size_t size;
    std::string last;
  };
  // In regions 31 and 32 the second day of Christmas depends on the year: 2016 lists it, while
  // 2015, when 25 December is a Friday, ends one entry earlier. The two-year span for Bayern
  // simply adds up, 15 and 15 to 30.
  const Case kCases[] = {
      {31, 2015, 2015, 10, "2015/12/25  Fr\tWeihnachtstag"},
      {31, 2016, 2016, 11, "2016/12/26  Mo\t2.Weihnachstag"},
      {32, 2015, 2015, 15, "2015/12/25  Fr\tWeihnachtstag"},
      {32, 2016, 2016, 16, "2016/12/26  Mo\t2.Weihnachstag"},
      {2, 2014, 2015, 30, "2015/12/26  Sa\t2.Weihnachstag"},
      {2, 2008, 2008, 15, "2008/12/26  Fr\t2.Weihnachstag"},
  };
  for (const Case& c : kCases) {
    const std::vector<std::string> entries =
        Entries(c.region, Day(c.firstYear, 1, 1), Day(c.lastYear, 12, 31));
    // Has to abort rather than carry on, because calling back() on an empty vector is undefined.
    // The failure ends the whole test, so later cases are not tried.
    ASSERT_EQ(entries.size(), c.size) << "region " << c.region << " in " << c.firstYear;
    EXPECT_EQ(entries.back(), c.last) << "region " << c.region << " in " << c.firstYear;
  }
  const std::vector<std::string> appenzell2016 = Entries(31, Day(2016, 1, 1), Day(2016, 12, 31));
  EXPECT_EQ(appenzell2016[9], "2016/12/25  So\tWeihnachtstag");
  const std::vector<std::string> bayern2008 = Entries(2, Day(2008, 1, 1), Day(2008, 12, 31));
  // Five entries precede May Day: New Year, Epiphany, Good Friday, Easter Sunday and Easter
  // Monday. The two holidays of 1 May 2008 then keep separate entries, ordered by name.
  EXPECT_EQ(bayern2008[5], "2008/05/01  Do\t1.Mai");
  EXPECT_EQ(bayern2008[6], "2008/05/01  Do\tHimmelfahrt");
}

// Exercises both ends of the region numbers. The sizes are each three above the weekday holidays
// in the 2014 table, 14 against 11 and 15 against 12, as weekend holidays are listed too.
TEST(HolidayListing, FirstAndLastRegion) {
  const DayNumber start = Day(2014, 1, 1);
  const DayNumber end = Day(2014, 12, 31);
  EXPECT_EQ(ListingHeading(Region(1)), "Feiertage: Baden-Württemberg");
  EXPECT_EQ(Entries(1, start, end).size(), 14u);
  EXPECT_EQ(ListingHeading(Region(43)), "Feiertage: Liechtenstein");
  EXPECT_EQ(Entries(43, start, end).size(), 15u);
}

// --- Work weeks and deadlines ------------------------------------------------

TEST(WorkWeekText, RunsOfThreeOrMoreAsRanges) {
  using enum Weekday;
  // The week is treated as a circle, so a run may cross its end: Friday to Monday becomes "Fr-Mo",
  // and in "Mi,Sa-Mo" Monday joins the weekend instead of leading the list. Two neighbouring days
  // stay separate, as in "Sa,So". All seven days have no natural start and are written "Mo-So"; a
  // default week reads "Mo-Fr".
  const std::pair<WorkWeek, std::string> cases[] = {
      {{}, "Mo-Fr"},
      {{monday, wednesday, friday}, "Mo,Mi,Fr"},
      {{monday, tuesday, wednesday, friday}, "Mo-Mi,Fr"},
      {{sunday, monday, tuesday, wednesday, thursday}, "So-Do"},
      {{friday, saturday, sunday, monday}, "Fr-Mo"},
      {{saturday, sunday}, "Sa,So"},
      {{monday, wednesday, saturday, sunday}, "Mi,Sa-Mo"},
      {{thursday}, "Do"},
      {{sunday, monday, tuesday, wednesday, thursday, friday, saturday}, "Mo-So"},
  };
  for (const auto& [week, text] : cases) EXPECT_EQ(WorkWeekText(week), text);
}

std::string Written(const auto& result, OutputFormat format, Mentions mentions = {}) {
  std::ostringstream out;
  // The deduced type is a const reference, so it must be decayed before the comparison or the
  // first branch would never be chosen. Since the branch not taken is discarded at compile time,
  // neither writer has to accept the other's result type.
  if constexpr (std::is_same_v<std::decay_t<decltype(result)>, CountResult>)
    WriteCount(out, result, format, mentions);
  else
    WriteDeadlines(out, result, format, mentions);
  return out.str();
}

const Region kTwoRegions[] = {Region(2), Region(17)};

TEST(WriteDeadlines, EachFormat) {
  // The start day itself is not counted. Ten weekdays back from Tuesday 15 December lead to 1
  // December in Bayern; in Österreich 8 December is a holiday, so the deadline moves one weekday
  // further, to Monday 30 November.
  const DeadlineResult deadlines =
      Deadlines(kTwoRegions, Day(2026, 12, 15), -10, {.rules = RuleSet::statutory});
  EXPECT_EQ(Written(deadlines, OutputFormat::text),
            "Frist\nab\t15.12.2026\nArbeitstage\t-10\nFeiertagsregeln: gesetzlich\nFristende\n"
            "Bayern\t01.12.2026  Di\nÖsterreich\t30.11.2026  Mo\n");
  EXPECT_EQ(Written(deadlines, OutputFormat::csv),
            "Regeln,Von,Arbeitstage,Nummer,Region,Datum,Wochentag\n"
            "gesetzlich,2026-12-15,-10,2,Bayern,2026-12-01,Di\n"
            "gesetzlich,2026-12-15,-10,17,Österreich,2026-11-30,Mo\n");
  EXPECT_EQ(Written(deadlines, OutputFormat::json),
            R"({
  "regeln": "gesetzlich",
  "von": "2026-12-15",
  "arbeitstage": -10,
  "regionen": [
    {
      "nummer": 2,
      "name": "Bayern",
      "code": "DE-BY",
      "datum": "2026-12-01",
      "wochentag": "Di"
    },
    {
      "nummer": 17,
      "name": "Österreich",
      "code": "AT",
      "datum": "2026-11-30",
      "wochentag": "Mo"
    }
  ]
}
)");
}

// The settings are named only when given, so the defaults keep their bytes.
TEST(WriteDeadlines, NamesTheGivenSettings) {
  using enum Weekday;
  // Both dates are included, which makes 8 calendar days; the output reports that number, weekend
  // and holidays included. From 15 December six working days pass by the 23rd, then 4, 5, 7 and 8
  // January complete the ten, because 1 and 6 January are holidays.
  const DaysOff daysOff({{Day(2026, 12, 24), Day(2026, 12, 31)}});
  const DeadlineResult deadlines =
      Deadlines(std::span(kTwoRegions, 1), Day(2026, 12, 15), 10, {.daysOff = daysOff});
  EXPECT_EQ(
      Written(deadlines, OutputFormat::text, {.daysOff = true}),
      "Frist\nab\t15.12.2026\nArbeitstage\t10\nEigene freie Tage\t8\n\nFristende\nBayern\t08.01.2027  Fr\n");
  EXPECT_EQ(Written(deadlines, OutputFormat::csv, {true, true}),
            "Regeln,Von,Arbeitstage,Nummer,Region,Datum,Wochentag,Arbeitswoche,Eigene freie Tage\n"
            "klassisch,2026-12-15,10,2,Bayern,2027-01-08,Fr,Mo-Fr,8\n");
  EXPECT_NE(Written(deadlines, OutputFormat::json, {true, true})
                .find("\"arbeitstage\": 10,\n  \"arbeitswoche\": \"Mo-Fr\",\n  \"eigene_freie_tage\": 8,\n"),
            std::string::npos);
}

TEST(WriteCount, NamesTheGivenSettings) {
  using enum Weekday;
  const CountResult plain = CountWorkingDays(Day(2027, 1, 1), Day(2027, 12, 31));
  // The block of own days off is five days long and is reported as 5, but it costs only two
  // working days: the 5th and 7th are a Tuesday and a Thursday, outside this work week, and the
  // 6th is already a holiday.
  const CountResult partTime = CountWorkingDays(
      Day(2027, 1, 1), Day(2027, 12, 31),
      {.week = {monday, wednesday, friday}, .daysOff = DaysOff({{Day(2027, 1, 4), Day(2027, 1, 8)}})});
  for (const OutputFormat format : {OutputFormat::text, OutputFormat::csv, OutputFormat::json})
    EXPECT_EQ(Written(plain, format, {}),
              Written(CountWorkingDays(Day(2027, 1, 1), Day(2027, 12, 31)), format));
  const std::string text = Written(partTime, OutputFormat::text, {true, true});
  // Compares only what precedes the first region, Baden-Württemberg. Mentioning the days off also
  // changes the column heading, as they are now counted in the brackets.
  EXPECT_EQ(text.substr(0, text.find("Baden")),
            "Arbeitstage\nab\t01.01.2027\nbis einschließlich\t31.12.2027\nArbeitswoche\tMo,Mi,Fr\n"
            "Eigene freie Tage\t5\n\nArbeitstage (Feiertage und eigene freie Tage in der Woche)\n");
  // Bayern: 157 such days; New Year, Epiphany, Good Friday, Easter Monday, Whit Monday,
  // All Saints, and the own days off 4 and 8 January (6 January is Epiphany).
  EXPECT_NE(text.find("\nBayern\t149   (8)\n"), std::string::npos);
  // Only the mentioned setting gets a column, even though the result was counted with days off as
  // well. The week contains commas, so its CSV field has to be quoted.
  const std::string csv = Written(partTime, OutputFormat::csv, {.workWeek = true});
  EXPECT_EQ(csv.substr(0, csv.find('\n')),
            "Regeln,Von,Bis,Nummer,Region,Arbeitstage,Feiertage in der Woche,Arbeitswoche");
  EXPECT_NE(csv.find("\nklassisch,2027-01-01,2027-12-31,2,Bayern,149,8,\"Mo,Mi,Fr\"\n"), std::string::npos);
  EXPECT_NE(
      Written(partTime, OutputFormat::json, {true, true})
          .find("\"wochentage\": 157,\n  \"arbeitswoche\": \"Mo,Mi,Fr\",\n  \"eigene_freie_tage\": 5,\n"),
      std::string::npos);
}

// A place the user lives in counts in a line of its own below its region, in
// every output of the count; 8 August 2014, a Friday, is Augsburg's alone.
TEST(WriteCount, APlaceCountsBelowItsRegion) {
  const DaysOff halfDays({{Day(2014, 12, 24), Day(2014, 12, 24)}});
  const CountResult count =
      CountWorkingDays(Day(2014, 1, 1), Day(2014, 12, 31), {.halfDays = halfDays}, kAllPlaces[0]);
  const std::vector<std::string> lines = ResultListLines(count);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kResultLineCount + 1));
  // 24 December 2014 is a Wednesday, so the half day moves 0.5 from one number to the other: 249
  // and 12 become 248,5 and 12,5. Augsburg loses one more day through 8 August. Its extra line
  // pushes Berlin from index 7 to 8.
  EXPECT_EQ(lines[6], "Bayern\t248,5   (12,5)");
  EXPECT_EQ(lines[7], "Augsburg\t247,5   (13,5)");
  EXPECT_EQ(lines[8], "Berlin\t251,5   (9,5)");
  EXPECT_EQ(lines.back(), "Liechtenstein\t248,5   (12,5)");
  const std::string csv = Written(count, OutputFormat::csv, {});
  // CSV uses a decimal point, since a comma would split the field. The place has no region number,
  // so that column stays empty; the JSON entry has no "nummer" either.
  EXPECT_NE(csv.find("\nklassisch,2014-01-01,2014-12-31,2,Bayern,248.5,12.5\n"
                     "klassisch,2014-01-01,2014-12-31,,Augsburg,247.5,13.5\n"
                     "klassisch,2014-01-01,2014-12-31,3,Berlin,"),
            std::string::npos);
  EXPECT_NE(
      Written(count, OutputFormat::json, {})
          .find("{\n      \"name\": \"Augsburg\",\n      \"code\": \"DE-BY-A\",\n      \"arbeitstage\": "
                "247.5,\n      \"feiertage_in_der_woche\": 13.5\n    }"),
      std::string::npos);
  // For a spreadsheet the numbers as the list shows them, half days with a decimal comma.
  std::ostringstream table;
  WriteCountTable(table, count);
  EXPECT_NE(table.str().find("\nBayern\t248,5\t12,5\nAugsburg\t247,5\t13,5\nBerlin\t"), std::string::npos);
  // Without a place, nothing changes.
  EXPECT_EQ(
      ResultListLines(CountWorkingDays(Day(2014, 1, 1), Day(2014, 12, 31), {.halfDays = halfDays})).size(),
      static_cast<std::size_t>(kResultLineCount));
}

// What a screen reader says for a line: words instead of tab stops and brackets.
TEST(SpokenLines, SayTheCountsAndDatesInWords) {
  const CountResult count = CountWorkingDays(Day(2014, 1, 1), Day(2014, 12, 31),
                                             {.halfDays = DaysOff({{Day(2014, 12, 24), Day(2014, 12, 24)}})});
  const std::vector<std::string> plain = CountSpokenLines(count, {});
  // Spoken and displayed lines must correspond one to one, so that the text for a line can be
  // found by its index.
  ASSERT_EQ(plain.size(), CountTextLines(count, {}).size());
  EXPECT_EQ(plain[1], "ab 01.01.2014");
  EXPECT_EQ(plain[6], "Bayern: 248,5 Arbeitstage, 12,5 Feiertage in der Woche");
  const std::vector<std::string> named = CountSpokenLines(count, {.halfDays = true});
  // Naming the half days adds a heading line, which moves Bayern from index 6 to 7, and extends
  // the wording after the second number.
  EXPECT_EQ(named[7], "Bayern: 248,5 Arbeitstage, 12,5 Feiertage und halbe Tage in der Woche");
  const std::vector<std::string> day =
      CountSpokenLines(CountWorkingDays(Day(2014, 1, 2), Day(2014, 1, 2)), {});
  EXPECT_EQ(day[6], "Bayern: 1 Arbeitstag, 0 Feiertage in der Woche");
  const std::vector<std::string> newYear =
      CountSpokenLines(CountWorkingDays(Day(2014, 1, 1), Day(2014, 1, 1)), {});
  EXPECT_EQ(newYear[6], "Bayern: 0 Arbeitstage, 1 Feiertag in der Woche");
  const std::vector<HolidayOccurrence> holidays =
      HolidayListing(Region(2), Day(2014, 1, 1), Day(2014, 12, 31)).occurrences;
  EXPECT_EQ(ListingEntrySpoken(holidays.front()), "Mittwoch, 1. Januar 2014: Neujahrstag");
  EXPECT_EQ(ListingEntrySpoken(holidays.back()), "Freitag, 26. Dezember 2014: 2.Weihnachstag");
}

// --- Dates as people write them ----------------------------------------------

TEST(ReadDate, TakesGermanIsoAndDayNumbersAndSaysWhyNot) {
  struct Case {
    const char* text;
    std::optional<DayNumber> day;
    DateFault fault;
  };
  // Plain numbers count days, with 41640 as 1 January 2014, and fractions are rounded, not cut
  // off: 41640.5 goes to the even 41640, 41641.5 to 41642. German dates may drop leading zeros in
  // day and month, ISO dates may not. A well-formed text gets a specific fault, such as noSuchDate
  // for 31 February or dayOutOfRange for a number past the year 9999; text that fits no pattern,
  // down to one trailing space, gets form.
  const Case cases[] = {
      {"25.12.2014", Day(2014, 12, 25), DateFault::none},
      {"5.3.2014", Day(2014, 3, 5), DateFault::none},
      {"01.01.0001", kFirstDay, DateFault::none},
      {"2014-12-25", Day(2014, 12, 25), DateFault::none},
      {"9999-12-31", kLastDay, DateFault::none},
      {"41640", Day(2014, 1, 1), DateFault::none},
      {"41640.3681958449", Day(2014, 1, 1), DateFault::none},
      {"41640.5", Day(2014, 1, 1), DateFault::none},  // half to even
      {"41641.5", Day(2014, 1, 3), DateFault::none},
      {"-1.25", Day(1899, 12, 29), DateFault::none},
      {"41640,368", Day(2014, 1, 1), DateFault::none},  // a German decimal comma
      {"41640,5", Day(2014, 1, 1), DateFault::none},
      {"-1,25", Day(1899, 12, 29), DateFault::none},
      {"41640,", std::nullopt, DateFault::form},
      {"41640,3.5", std::nullopt, DateFault::form},
      {"1,1.2014", std::nullopt, DateFault::form},
      {"31.02.2014", std::nullopt, DateFault::noSuchDate},
      {"2014-02-30", std::nullopt, DateFault::noSuchDate},
      {"01.01.10000", std::nullopt, DateFault::yearOutOfRange},
      {"01.01.0000", std::nullopt, DateFault::yearOutOfRange},
      {"3000000", std::nullopt, DateFault::dayOutOfRange},
      {"25.12.14", std::nullopt, DateFault::form},
      {"01.01.02014", std::nullopt, DateFault::form},
      {"2014-1-5", std::nullopt, DateFault::form},
      {"25.12.2014 ", std::nullopt, DateFault::form},
      {"1e5", std::nullopt, DateFault::form},
      {"", std::nullopt, DateFault::form},
  };
  for (const Case& c : cases) {
    const DateRead read = ReadDate(c.text);
    EXPECT_EQ(read.day, c.day) << c.text;
    EXPECT_EQ(read.fault, c.fault) << c.text;
  }
}

}  // namespace
}  // namespace datumwerk
