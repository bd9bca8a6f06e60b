// The command line's work weeks, own days off and deadlines, run in-process.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace datumwerk {
namespace {

const std::string kDaysOffFile = std::string(DATUMWERK_TEST_DATA) + "/frei.txt";

using enum Weekday;

DayNumber Day(int year, int month, int day) { return DayNumberOf(year, month, day); }

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome RunInProcess(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCli(args, in, out, err);
  return {code, out.str(), err.str()};
}

TEST(ParseWorkWeek, DaysRangesAndFullNamesInAnyCase) {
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
    EXPECT_EQ(parsed.value, week) << text << ": " << parsed.error;
  }
}

TEST(ParseDaysOff, DatesAndRangesInEveryDateForm) {
  const Parsed<std::vector<DayRange>> parsed =
      ParseDaysOff("24.12.2026..31.12.2026,2027-05-07, 46549 ,2027-01-01..2027-01-06,41640.5..41641");
  const std::vector<DayRange> expected = {{Day(2026, 12, 24), Day(2026, 12, 31)},
                                          {Day(2027, 5, 7), Day(2027, 5, 7)},
                                          {Day(2027, 6, 11), Day(2027, 6, 11)},
                                          {Day(2027, 1, 1), Day(2027, 1, 6)},
                                          {41640, 41641}};
  EXPECT_EQ(parsed.value, expected) << parsed.error;
}

// The fixture has a byte-order mark, CRLF line ends, a comment line, a blank
// line, and a comment after a date.
TEST(ParseDaysOffFile, ReadsTheFixture) {
  const Parsed<std::vector<DayRange>> parsed = ReadDaysOffFile(kDaysOffFile);
  const std::vector<DayRange> expected = {{Day(2026, 12, 24), Day(2026, 12, 31)},
                                          {Day(2027, 5, 7), Day(2027, 5, 7)},
                                          {Day(2027, 6, 11), Day(2027, 6, 11)}};
  EXPECT_EQ(parsed.value, expected) << parsed.error;
  EXPECT_EQ(ParseDaysOffFile("", "leer.txt").value, std::vector<DayRange>{});
  EXPECT_EQ(ParseDaysOffFile("# nur ein Kommentar", "k.txt").value, std::vector<DayRange>{});
  EXPECT_EQ(
      ParseDaysOffFile("1.1.2026\n\n\nx\n", "f.txt").error,
      "Datei „f.txt“, Zeile 4: Ungültiges Datum „x“: erwartet TT.MM.JJJJ, JJJJ-MM-TT oder eine Tageszahl "
      "wie 41640");
}

TEST(CliDeadline, TenWorkingDaysAfter15December2026InBayern) {
  const Outcome run = RunInProcess({"--frist", "10", "--region", "bay", "15.12.2026"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "Frist\nab\t15.12.2026\nArbeitstage\t10\n\nFristende\nBayern\t30.12.2026  Mi\n");
}

// CLI11 would take a bare -10 for an option were no option named -1.
TEST(CliDeadline, NegativeCountsInBothForms) {
  const Outcome spaced = RunInProcess({"--frist", "-10", "15.12.2026"});
  EXPECT_EQ(spaced.code, 0) << spaced.err;
  EXPECT_EQ(RunInProcess({"--frist=-10", "15.12.2026"}).out, spaced.out);
  EXPECT_EQ(RunInProcess({"15.12.2026", "--frist", "-10"}).out, spaced.out);
  EXPECT_EQ(RunInProcess({"--frist", "-10", "--", "15.12.2026"}).out, spaced.out);
  EXPECT_NE(spaced.out.find("\nBayern\t01.12.2026  Di\n"), std::string::npos);
  EXPECT_NE(spaced.out.find("\nÖsterreich\t30.11.2026  Mo\n"), std::string::npos);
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
  EXPECT_NE(listed.out.find("\nklassisch,2026-12-15,10,2,Bayern,2027-01-08,Fr,10\n"), std::string::npos);
  // - reads standard input; option values in any case.
  std::ifstream file(kDaysOffFile, std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(file)), {});
  EXPECT_EQ(
      RunInProcess({"--frei-datei", "-", "--frist", "10", "--format", "CSV", "15.12.2026"}, content).out,
      listed.out);
  // Both together: the days of each, each day once.
  const Outcome both = RunInProcess({"--frei", "31.12.2026..2.1.2027", "--frei-datei", kDaysOffFile,
                                     "--region", "2", "--format", "json", "--frist", "0", "24.12.2026"});
  EXPECT_NE(both.out.find("\"eigene_freie_tage\": 12,"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("\"datum\": \"2027-01-04\""), std::string::npos) << both.out;
}

// Options given are named even when they hold the default; without them the
// outputs stay as they were.
TEST(CliCount, NamesTheWorkWeekOnlyWhenGiven) {
  const Outcome plain = RunInProcess({"01.01.2027", "31.12.2027"});
  const Outcome named = RunInProcess({"--woche", "Mo-Fr", "01.01.2027", "31.12.2027"});
  EXPECT_EQ(plain.out.find("Arbeitswoche"), std::string::npos);
  std::string withoutMention = named.out;
  withoutMention.erase(withoutMention.find("Arbeitswoche\tMo-Fr\n"),
                       std::string("Arbeitswoche\tMo-Fr\n").size());
  EXPECT_EQ(withoutMention, plain.out);
  const Outcome partTime =
      RunInProcess({"--woche", "Mo,Mi,Fr", "--region", "bay", "01.01.2027", "31.12.2027"});
  EXPECT_EQ(partTime.out, RunInProcess({"--region", "bay", "01.01.2027", "31.12.2027"}).out)
      << "the listing stays the region's holidays";
  EXPECT_NE(
      RunInProcess({"--woche", "Mo,Mi,Fr", "01.01.2027", "31.12.2027"}).out.find("\nBayern\t151   (6)\n"),
      std::string::npos);
}

}  // namespace
}  // namespace datumwerk
