// The command line's work weeks, own days off and deadlines, run in-process.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace datumwerk {
namespace {

// Checks the parsers for work weeks and days off directly, then puts such inputs through whole
// command lines. The parser tests compare a result's value with one built by hand, or its error
// with the full German message. The command-line tests go through RunInProcess, which returns exit
// code, output and error text, so that two spellings of one question can be compared byte for
// byte. The tests share no mutable state and need no order; the fixture file is read both by the
// parser and through --frei-datei.
const std::string kDaysOffFile = std::string(DATUMWERK_TEST_DATA) + "/frei.txt";

using enum Weekday;

DayNumber Day(int year, int month, int day) { return DayNumberOf(year, month, day); }

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Gives RunCli string streams in place of the console, so nothing is printed and each call starts
// fresh. args holds the arguments alone, without a program name; input is what "-" as a file name
// reads.
Outcome RunInProcess(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCli(args, in, out, err);
  return {code, out.str(), err.str()};
}

TEST(ParseWorkWeek, DaysRangesAndFullNamesInAnyCase) {
  // An expected {} is the default week, Monday to Friday. A range may run over the week's end:
  // Fr-Mo is four days and Di-Mo all seven, while Sa-Sa is one day. A day named twice counts once.
  const std::pair<std::string, WorkWeek> cases[] = {
      {"Mo-Fr", {}},
      {"mo-fr", {}},
      {"Montag-Freitag", {}},
      {"MONTAG-fr", {}},
      {"Mo,Di,Mi,Do,Fr", {}},
      {"Mo-Sa", {monday, tuesday, wednesday, thursday, friday, saturday}},
      {"Mo,Mi,Fr", {monday, wednesday, friday}},
      {" Mo , Mi ,Fr ", {monday, wednesday, friday}},
      {"Mo-Mi,Fr", {monday, tuesday, wednesday, friday}},
      {"So-Do", {sunday, monday, tuesday, wednesday, thursday}},
      {"Fr-Mo", {friday, saturday, sunday, monday}},
      {"Sa-Sa", {saturday}},
      {"So", {sunday}},
      {"Sonntag", {sunday}},
      {"Mo,Mo", {monday}},
      {"Di-Mo", {sunday, monday, tuesday, wednesday, thursday, friday, saturday}},
  };
  for (const auto& [text, week] : cases) {
    const Parsed<WorkWeek> parsed = ParseWorkWeek(text);
    // A refused text leaves value empty, which equals no week, so the check fails and prints the
    // parser's error without reading a missing value.
    EXPECT_EQ(parsed.value, week) << text << ": " << parsed.error;
  }
}

TEST(ParseDaysOff, DatesAndRangesInEveryDateForm) {
  const Parsed<DaysOff> parsed =
      ParseDaysOff("24.12.2026..31.12.2026,2027-05-07, 46549 ,2027-01-01..2027-01-06,41640..41641");
  // The bare number 46549 is 11.06.2027: 46388 is 01.01.2027, and 161 days later is 11 June. A
  // single day is held as a range whose two ends are equal.
  const DaysOff expected({{Day(2026, 12, 24), Day(2026, 12, 31)},
                          {Day(2027, 5, 7), Day(2027, 5, 7)},
                          {Day(2027, 6, 11), Day(2027, 6, 11)},
                          {Day(2027, 1, 1), Day(2027, 1, 6)},
                          {41640, 41641}});
  EXPECT_EQ(parsed.value, expected) << parsed.error;
}

// The name must be one that NamedDayCalled finds, because its result is dereferenced unchecked.
// Without years the entry holds in every year, like one written without @.
RecurringDay NamedDayOff(std::string_view name, YearSpan years = {}) {
  return RecurringDay::Named(*NamedDayCalled(name), years);
}

// Each entry alone, then what the outputs write for it: the same text reads
// back as the same entry.
TEST(ParseDaysOff, RecurringEntriesAndTheirText) {
  struct Case {
    const char* text;
    RecurringDay expected;
    const char* written;
  };
  // Day and month may drop their last dot, so 24.12..31.12 and 24.12...31.12. are the same range;
  // the written form has both dots and two digits each. Names come back in their listed spelling,
  // whatever the case or umlauts typed. An open end of the years is held as kFirstYear or
  // kLastYear, and @1..9999 disappears from the text because it limits nothing.
  const Case cases[] = {
      {"24.12.", RecurringDay::On({12, 24}), "24.12."},
      {"1.5.", RecurringDay::On({5, 1}), "01.05."},
      {"24.12", RecurringDay::On({12, 24}), "24.12."},  // not the day number 24.12
      {"1.5", RecurringDay::On({5, 1}), "01.05."},
      {"24.12..31.12", RecurringDay::Between({12, 24}, {12, 31}), "24.12...31.12."},
      {"24.12...31.12", RecurringDay::Between({12, 24}, {12, 31}), "24.12...31.12."},
      {"29.02.", RecurringDay::On({2, 29}), "29.02."},
      {"24.12...31.12.", RecurringDay::Between({12, 24}, {12, 31}), "24.12...31.12."},
      {"24.12. .. 31.12.", RecurringDay::Between({12, 24}, {12, 31}), "24.12...31.12."},
      {"27.12...02.01.", RecurringDay::Between({12, 27}, {1, 2}), "27.12...02.01."},
      {"Rosenmontag", NamedDayOff("Rosenmontag"), "Rosenmontag"},
      {"gruendonnerstag", NamedDayOff("Gründonnerstag"), "Gründonnerstag"},
      {"Heilige Drei Könige", NamedDayOff("Heilige 3 Könige"), "Heilige 3 Könige"},
      {"1. Mai", NamedDayOff("1. Mai"), "1. Mai"},
      {"basler fasnacht", NamedDayOff("Basler Fasnacht"), "Basler Fasnacht"},
      {"Sechselaeuten", NamedDayOff("Sechseläuten"), "Sechseläuten"},
      {"24.12.@2025..2030", RecurringDay::On({12, 24}, {2025, 2030}), "24.12.@2025..2030"},
      {"24.12. @ 2025 .. 2030", RecurringDay::On({12, 24}, {2025, 2030}), "24.12.@2025..2030"},
      {"24.12.@2027", RecurringDay::On({12, 24}, {2027, 2027}), "24.12.@2027"},
      {"24.12.@2025..", RecurringDay::On({12, 24}, {2025, kLastYear}), "24.12.@2025.."},
      {"24.12.@..2030", RecurringDay::On({12, 24}, {kFirstYear, 2030}), "24.12.@..2030"},
      {"24.12.@1..9999", RecurringDay::On({12, 24}), "24.12."},
      {"27.12...02.01.@2025..2030", RecurringDay::Between({12, 27}, {1, 2}, {2025, 2030}),
       "27.12...02.01.@2025..2030"},
      {"Rosenmontag@2026..", NamedDayOff("Rosenmontag", {2026, kLastYear}), "Rosenmontag@2026.."},
  };
  for (const Case& c : cases) {
    const Parsed<DaysOff> parsed = ParseDaysOff(c.text);
    // Has to be an ASSERT: the lines below dereference value.
    ASSERT_TRUE(parsed.value) << c.text << ": " << parsed.error;
    EXPECT_EQ(parsed.value->recurring(), std::vector<RecurringDay>{c.expected}) << c.text;
    // An entry without a year must stay a rule and not turn into dates of some particular year.
    EXPECT_TRUE(parsed.value->ranges().empty()) << c.text;
    EXPECT_EQ(DaysText(*parsed.value), c.written) << c.text;
    // The round trip: what DaysText writes must parse to an equal value, since users can paste the
    // output back into --frei.
    EXPECT_EQ(ParseDaysOff(DaysText(*parsed.value)).value, parsed.value) << c.text;
  }
  // All kinds in one list, dated first in what is written.
  const Parsed<DaysOff> mixed =
      ParseDaysOff("24.12.,2027-05-07,Rosenmontag,27.12...02.01.,01.06.2027..04.06.2027");
  ASSERT_TRUE(mixed.value) << mixed.error;
  // The dated entries move to the front although 24.12. was given first; the recurring ones keep
  // the order they were typed in.
  EXPECT_EQ(DaysText(*mixed.value), "07.05.2027,01.06.2027..04.06.2027,24.12.,Rosenmontag,27.12...02.01.");
}

TEST(ParseDaysOff, BadEntriesNameTheValue) {
  // 31.04. is refused because no year has it, while 29.02. passes above because leap years do.
  // Fractions are refused too, but the message names the day the number rounds to: 41641.75 goes
  // up to 41642, the 03.01.2014, and the half in 45658.5 goes to the even 45658, the 01.01.2025.
  const std::pair<const char*, const char*> cases[] = {
      {"31.04.", "--frei: Den Tag „31.04.“ gibt es in keinem Jahr"},
      {"24.12...31.04.", "--frei: Den Tag „31.04.“ gibt es in keinem Jahr"},
      {"24.12...2027-01-02",
       "--frei: Der Bereich „24.12...2027-01-02“ endet nicht mit einem Tag im Jahr wie 31.12."},
      {"Rosenmontg", "--frei: Unbekannter Tag „Rosenmontg“: meinten Sie Rosenmontag?"},
      {"Banane",
       "--frei: Ungültiger Eintrag „Banane“: erwartet ein Datum wie 24.12.2026, einen Tag im Jahr wie 24.12. "
       "oder einen Namen wie Rosenmontag"},
      {"24.12.@2030..2025", "--frei: Die Jahre „2030..2025“ enden vor ihrem Anfang"},
      {"24.12.@0", "--frei: Ungültige Jahre „0“: erwartet etwa @2027, @2025..2030, @2025.. oder @..2030"},
      {"24.12.@10000",
       "--frei: Ungültige Jahre „10000“: erwartet etwa @2027, @2025..2030, @2025.. oder @..2030"},
      {"24.12.@..", "--frei: Ungültige Jahre „..“: erwartet etwa @2027, @2025..2030, @2025.. oder @..2030"},
      {"24.12.@", "--frei: Ungültige Jahre „“: erwartet etwa @2027, @2025..2030, @2025.. oder @..2030"},
      {"24.12.2026@2026",
       "--frei: Jahre wie in „24.12.2026@2026“ gibt es nur für Tage, die jedes Jahr wiederkehren"},
      {"31.13", "--frei: Den Tag „31.13“ gibt es in keinem Jahr"},
      {"45658.5",
       "--frei: Die Tageszahl „45658.5“ hat einen Bruchteil: eine Liste von Tagen nimmt ganze Tage, gemeint "
       "wäre der 01.01.2025"},
      {"41640..41641.75",
       "--frei: Die Tageszahl „41641.75“ hat einen Bruchteil: eine Liste von Tagen nimmt ganze Tage, gemeint "
       "wäre der 03.01.2014"},
      {"-1.25",
       "--frei: Die Tageszahl „-1.25“ hat einen Bruchteil: eine Liste von Tagen nimmt ganze Tage, "
       "gemeint wäre der 29.12.1899"},
      {"Fasnacht",
       "--frei: Der Tag „Fasnacht“ ist mehrdeutig: meinten Sie Schmutziger Donnerstag, Güdismontag, "
       "Faschingsdienstag oder Basler Fasnacht?"},
  };
  for (const auto& [text, message] : cases) EXPECT_EQ(ParseDaysOff(text).error, message) << text;
  // The second argument replaces --frei at the start of the message, so another option can use the
  // parser and still be named in its errors.
  EXPECT_EQ(ParseDaysOff("Rosenmontg", "--halb").error,
            "--halb: Unbekannter Tag „Rosenmontg“: meinten Sie Rosenmontag?");
}

// A named day off takes the same days as its dates written out, in any year
// and region: Basler Fasnacht's three days and Zürich's movable days included.
TEST(ParseDaysOff, NamedDaysCountAsTheirDatesWrittenOut) {
  // The fixed seed repeats the same draws on each run with the same standard library, so a failure
  // can be reproduced.
  std::mt19937 random(32);
  // Both bounds are included, hence the size minus one when a list index is drawn.
  const auto uniform = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  const std::vector<NamedDay> named = AllNamedDays();
  for (int i = 0; i < 3000; ++i) {
    const NamedDay day = named[static_cast<std::size_t>(uniform(0, static_cast<int>(named.size()) - 1))];
    const int year = uniform(kFirstYear, kLastYear);
    const DayNumber first = day.Date(year);
    // The range includes its last day, so a day of length three runs from first to first + 2.
    const std::string written = DateText(first) + ".." + DateText(first + day.Days() - 1);
    const Region region(uniform(1, kRegionCount));
    // Counting exactly one year lets the recurring entry be compared with dates written out for
    // that year alone.
    const DayNumber start = FirstDayOfYear(year);
    const DayNumber end = LastDayOfYear(year);
    const auto count = [&](const std::string& list) {
      const Parsed<DaysOff> days = ParseDaysOff(list);
      // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot stand in a
      // lambda that returns a count. The fallback to an empty DaysOff keeps the count defined
      // after a failed parse.
      EXPECT_TRUE(days.value) << list << ": " << days.error;
      return WorkingDayCount({region, {.daysOff = days.value.value_or(DaysOff{})}}, start, end);
    };
    // Stops at the first mismatch instead of reporting up to 3000 of them.
    ASSERT_EQ(count(std::string(day.Name())), count(written)) << day.Name() << " " << year << " " << written;
  }
}

// The fixture has a byte-order mark, CRLF line ends, a comment line, a blank
// line, and a comment after a date.
TEST(ParseDaysOffFile, ReadsTheFixture) {
  const Parsed<DaysOff> parsed = ReadDaysOffFile(kDaysOffFile);
  const DaysOff expected({{Day(2026, 12, 24), Day(2026, 12, 31)},
                          {Day(2027, 5, 7), Day(2027, 5, 7)},
                          {Day(2027, 6, 11), Day(2027, 6, 11)}});
  EXPECT_EQ(parsed.value, expected) << parsed.error;
  // Content without entries is a valid empty list and not an error; the same goes for a file
  // holding only a comment.
  EXPECT_EQ(ParseDaysOffFile("", "leer.txt").value, DaysOff{});
  EXPECT_EQ(ParseDaysOffFile("# nur ein Kommentar", "k.txt").value, DaysOff{});
  EXPECT_EQ(
      ParseDaysOffFile("1.1.2026\n\n\nx\n", "f.txt").error,
      "Datei „f.txt“, Zeile 4: Ungültiger Eintrag „x“: erwartet ein Datum wie 24.12.2026, einen Tag im Jahr "
      "wie 24.12. oder einen Namen wie Rosenmontag");
  // CRLF, CR alone (as an old Mac's or some exports' files end lines) and LF alike.
  for (const std::string_view content :
       {"24.12. # Heiligabend\r\nRosenmontag@2026..2030\r\n",
        "24.12. # Heiligabend\rRosenmontag@2026..2030\r", "24.12. # Heiligabend\r\rRosenmontag@2026..2030",
        "24.12.\n\nRosenmontag@2026..2030"})
    EXPECT_EQ(ParseDaysOffFile(content, "firma.txt").value,
              DaysOff({}, {RecurringDay::On({12, 24}), NamedDayOff("Rosenmontag", {2026, 2030})}));
  EXPECT_EQ(ParseDaysOffFile("1.1.2026\r\rx\r", "f.txt").error.rfind("Datei „f.txt“, Zeile 3: ", 0), 0U);
}

// A company calendar stated once: the outputs name the recurring days as
// --frei took them, and that text gives the same output again.
TEST(CliCount, RecurringDaysOffNamedInEveryFormatAndReadBack) {
  // The spaces, the lower-case name and the ISO date are deliberate: the second run below spells
  // the same days differently and must give identical output.
  const Outcome text =
      RunInProcess({"--frei", "24.12., 31.12.,rosenmontag,2026-05-15", "01.01.2026", "31.12.2026"});
  EXPECT_EQ(text.code, 0) << text.err;
  // Only the dated 2026-05-15 is counted under the own days off; the recurring entries are listed
  // by their text instead of by a number.
  EXPECT_NE(text.out.find("\nEigene freie Tage\t1\nWiederkehrende freie Tage\t24.12.,31.12.,Rosenmontag\n\n"
                          "Arbeitstage (Feiertage und eigene freie Tage in der Woche)\n"),
            std::string::npos)
      << text.out;
  // 2026: 24.12. and 31.12. are Thursdays, Rosenmontag is 16.02., 15.05. a Friday.
  EXPECT_NE(text.out.find("\nBayern\t248   (13)\n"), std::string::npos) << text.out;
  // Geneva keeps 31.12. as a holiday: that day is taken out once.
  EXPECT_NE(text.out.find("\nCanton du Genève\t250   (11)\n"), std::string::npos) << text.out;
  EXPECT_EQ(RunInProcess({"--frei", "24.12.,31.12.,Rosenmontag,15.05.2026", "01.01.2026", "31.12.2026"}).out,
            text.out);
  const Outcome csv =
      RunInProcess({"--frei", "Rosenmontag@2026..2030", "--format", "csv", "01.01.2026", "31.12.2026"});
  // With no dated entry in the list, the column for own days off is absent and only the recurring
  // one is appended.
  EXPECT_TRUE(
      csv.out.starts_with("Regeln,Von,Bis,Nummer,Region,Arbeitstage,Feiertage in der Woche,"
                          "Wiederkehrende freie Tage\n"))
      << csv.out;
  // 2026 has 261 days from Monday to Friday. Bayern has 9 holidays among them, Rosenmontag makes
  // 10, and 261 - 10 = 251.
  EXPECT_NE(csv.out.find("\nklassisch,2026-01-01,2026-12-31,2,Bayern,251,10,Rosenmontag@2026..2030\n"),
            std::string::npos)
      << csv.out;
  const Outcome json = RunInProcess(
      {"--frei", "27.12...02.01.", "--format", "json", "--frist", "1", "--region", "bay", "24.12.2026"});
  EXPECT_NE(json.out.find("\"wiederkehrende_freie_tage\": \"27.12...02.01.\","), std::string::npos)
      << json.out;
  // One working day after Thursday 24.12.2026: the 25th is a holiday, the 26th a Saturday, 27.12.
  // to 02.01. are off across the turn of the year and the 3rd is a Sunday, which leaves Monday
  // 04.01.2027.
  EXPECT_NE(json.out.find("\"datum\": \"2027-01-04\""), std::string::npos) << json.out;
}

TEST(CliDeadline, TenWorkingDaysAfter15December2026InBayern) {
  const Outcome run = RunInProcess({"--frist", "10", "--region", "bay", "15.12.2026"});
  EXPECT_EQ(run.code, 0) << run.err;
  // The start day is not counted. 16 to 18 December give 3 days, 21 to 24 give 7, the 25th is a
  // holiday, and 28 to 30 complete the 10; the 24th is an ordinary working day here.
  EXPECT_EQ(run.out, "Frist\nab\t15.12.2026\nArbeitstage\t10\n\nFristende\nBayern\t30.12.2026  Mi\n");
}

// CLI11 would take a bare -10 for an option were no option named -1.
TEST(CliDeadline, NegativeCountsInBothForms) {
  const Outcome spaced = RunInProcess({"--frist", "-10", "15.12.2026"});
  EXPECT_EQ(spaced.code, 0) << spaced.err;
  EXPECT_EQ(RunInProcess({"--frist=-10", "15.12.2026"}).out, spaced.out);
  EXPECT_EQ(RunInProcess({"15.12.2026", "--frist", "-10"}).out, spaced.out);
  // After -- everything is positional, and the count in front of it must still be read as the
  // option's value.
  EXPECT_EQ(RunInProcess({"--frist", "-10", "--", "15.12.2026"}).out, spaced.out);
  EXPECT_NE(spaced.out.find("\nBayern\t01.12.2026  Di\n"), std::string::npos);
  // Austria ends a day earlier than Bayern because 8 December is a holiday there, so the tenth day
  // back is Monday 30.11. and not Tuesday 01.12.
  EXPECT_NE(spaced.out.find("\nÖsterreich\t30.11.2026  Mo\n"), std::string::npos);
  // Five lines come before the results, the blank one included, then one line for each region.
  EXPECT_EQ(std::count(spaced.out.begin(), spaced.out.end(), '\n'), 5 + kRegionCount);
  // A negative serial as the date.
  EXPECT_EQ(RunInProcess({"--frist", "-1", "--region", "1", "-1.25"}).out,
            "Frist\nab\t29.12.1899\nArbeitstage\t-1\n\nFristende\nBaden-Württemberg\t28.12.1899  Do\n");
}

TEST(CliDeadline, DaysOffFromListAndFileAgree) {
  const Outcome listed = RunInProcess({"--frei", "24.12.2026..31.12.2026,2027-05-07,46549", "--frist", "10",
                                       "--format", "csv", "15.12.2026"});
  EXPECT_EQ(listed.code, 0) << listed.err;
  EXPECT_EQ(
      RunInProcess({"--frei-datei", kDaysOffFile, "--frist", "10", "--format", "csv", "15.12.2026"}).out,
      listed.out);
  EXPECT_TRUE(
      listed.out.starts_with("Regeln,Von,Arbeitstage,Nummer,Region,Datum,Wochentag,Eigene freie Tage\n"));
  // 16 to 23 December give 6 working days, and the days off and New Year block the rest of the
  // year. 4, 5, 7 and 8 January complete the 10, as the 6th is a holiday in Bayern. The last
  // column counts calendar days off, weekends included: 8 + 1 + 1 = 10.
  EXPECT_NE(listed.out.find("\nklassisch,2026-12-15,10,2,Bayern,2027-01-08,Fr,10\n"), std::string::npos);
  // - reads standard input; option values in any case.
  std::ifstream file(kDaysOffFile, std::ios::binary);
  // Reads the raw bytes, so the byte-order mark and CRLF reach standard input unchanged. The extra
  // parentheses keep the line from being parsed as a function declaration.
  const std::string content((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(
      RunInProcess({"--frei-datei", "-", "--frist", "10", "--format", "CSV", "15.12.2026"}, content).out,
      listed.out);
  // Both together: the days of each, each day once.
  const Outcome both = RunInProcess({"--frei", "31.12.2026..2.1.2027", "--frei-datei", kDaysOffFile,
                                     "--region", "2", "--format", "json", "--frist", "0", "24.12.2026"});
  // The list adds 3 days to the file's 10, but 31.12.2026 is in both, so 12 remain.
  EXPECT_NE(both.out.find("\"eigene_freie_tage\": 12,"), std::string::npos) << both.out;
  // A count of 0 moves on to the next working day when the start itself is off: from 24.12. to
  // Monday 04.01.2027.
  EXPECT_NE(both.out.find("\"datum\": \"2027-01-04\""), std::string::npos) << both.out;
}

// Options given are named even when they hold the default; without them the
// outputs stay as they were.
TEST(CliCount, NamesTheWorkWeekOnlyWhenGiven) {
  const Outcome plain = RunInProcess({"01.01.2027", "31.12.2027"});
  const Outcome named = RunInProcess({"--woche", "Mo-Fr", "01.01.2027", "31.12.2027"});
  EXPECT_EQ(plain.out.find("Arbeitswoche"), std::string::npos);
  std::string withoutMention = named.out;
  // If the line were missing, find would return npos and erase would throw, which also fails the
  // test.
  withoutMention.erase(withoutMention.find("Arbeitswoche\tMo-Fr\n"),
                       std::string("Arbeitswoche\tMo-Fr\n").size());
  EXPECT_EQ(withoutMention, plain.out);
  const Outcome partTime =
      RunInProcess({"--woche", "Mo,Mi,Fr", "--region", "bay", "01.01.2027", "31.12.2027"});
  EXPECT_EQ(partTime.out, RunInProcess({"--region", "bay", "01.01.2027", "31.12.2027"}).out)
      << "the listing stays the region's holidays";
  // 2027 has 157 Mondays, Wednesdays and Fridays. Six of Bayern's holidays fall on them, which
  // leaves 151; holidays on other weekdays are not counted in the brackets.
  EXPECT_NE(
      RunInProcess({"--woche", "Mo,Mi,Fr", "01.01.2027", "31.12.2027"}).out.find("\nBayern\t151   (6)\n"),
      std::string::npos);
}

}  // namespace
}  // namespace datumwerk
