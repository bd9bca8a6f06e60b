// Everyday questions in one line: a year or month as the span, heute and its
// neighbours as dates, and counts and deadlines restricted to some regions
// and places. Run in-process with a fixed today, never the clock.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "formats.h"

namespace datumwerk {
namespace {

// Friday, 18.12.2026.
const DayNumber kToday = DayNumberOf(2026, 12, 18);

// What one run leaves behind. In these tests code 0 is an answer, and a refused command line gives
// code 2 with its message in err and nothing in out.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Hands RunCli kToday as its last argument, so heute is 18.12.2026 on whatever day the tests run
// and the expected dates can be written out.
Outcome Ask(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCli(args, in, out, err, kToday);
  return {code, out.str(), err.str()};
}

// Splits at line feeds and drops them. A blank line in the middle stays as an empty string, but
// the final line feed adds no extra entry, so sizes can be compared directly.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Each command line asks what its spelled-out twin asks: the same bytes.
TEST(EverydayCommandLines, AnswerAsTheirSpelledOutTwins) {
  // The left side is the short form, the right its twin. 2028-02 and 2027-02 check the month's end
  // in a leap year and a common one. #2027 is day number 2027, the 19.07.1905, and #-1.5 rounds to
  // -2. For --nur neither the order nor naming one region twice changes the output.
  const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
      {{"--jahr", "2027"}, {"01.01.2027", "31.12.2027"}},
      {{"--jahr", "1"}, {"01.01.0001", "31.12.0001"}},
      {{"--monat", "2027-03", "--format", "csv"}, {"--format", "csv", "1.3.2027", "31.3.2027"}},
      {{"--monat", "2028-02"}, {"2028-02-01", "2028-02-29"}},
      {{"--monat", "2027-02"}, {"2027-02-01", "2027-02-28"}},
      {{"--region", "augsburg", "--jahr", "2027", "--format", "ics"},
       {"--region", "augsburg", "--format", "ics", "1.1.2027", "31.12.2027"}},
      {{"heute", "morgen"}, {"18.12.2026", "19.12.2026"}},
      {{"GESTERN", "Heute"}, {"17.12.2026", "18.12.2026"}},
      {{"--frist", "10", "--region", "bay", "heute"}, {"--frist", "10", "--region", "bay", "18.12.2026"}},
      {{"--region", "bay", "gestern", "31.12.2027"}, {"--region", "bay", "17.12.2026", "31.12.2027"}},
      // A day number asked for explicitly, four digits or not.
      {{"#2027", "#45658"}, {"19.07.1905", "2025-01-01"}},
      {{"2027.0", "45658,0"}, {"19.07.1905", "2025-01-01"}},
      {{"#-1.5", "999"}, {"-2", "999"}},
      {{"--nur", "bay", "--jahr", "2027"}, {"--nur", "Bayern , DE-BY", "--jahr", "2027"}},
      {{"--frist", "5", "--nur", "zürich,augsburg,bay", "--format", "csv", "heute"},
       {"--frist", "5", "--nur", "bay,augsburg,CH-ZH", "--format", "csv", "18.12.2026"}},
  };
  for (const auto& [everyday, spelledOut] : cases) {
    // Adds the argument list to each failure message below, since the checks themselves do not say
    // which case they are in.
    SCOPED_TRACE(testing::PrintToString(everyday));
    const Outcome asked = Ask(everyday);
    const Outcome twin = Ask(spelledOut);
    EXPECT_EQ(asked.code, 0) << asked.err;
    EXPECT_EQ(twin.code, 0) << twin.err;
    // Two empty outputs would also be equal, so the comparison needs this check to mean anything.
    EXPECT_FALSE(asked.out.empty());
    EXPECT_EQ(asked.out, twin.out);
  }
}

TEST(EverydayCommandLines, RefuseWhatIsAmbiguousOrContradictory) {
  // Each text is only a part of the expected message. An empty one marks a command line that must
  // succeed: --jahr 27 is the year 27, whereas a bare 1000, 2027 or 9999 is refused because it
  // could be a year or a day number.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"2027", "2027"},
       "Das Datum „2027“ sieht aus wie ein Jahr (als Tageszahl #2027 oder 2027.0): meinten "
       "Sie --jahr 2027?"},
      {{"1.1.2027", "9999"}, "meinten Sie --jahr 9999?"},
      {{"--frist", "3", "1000"}, "meinten Sie --jahr 1000?"},
      {{"--frei", "heute", "1.1.2027", "2.1.2027"}, "„heute“"},  // own days stay as in their files
      {{"#abc", "1.1.2027"}, "Ungültiges Datum „#abc“"},
      {{"--jahr", "2027", "--monat", "2027-03"}, "Die Optionen --jahr und --monat schließen einander aus"},
      {{"--jahr", "2027", "1.1.2027", "31.1.2027"},
       "Überzähliges Argument „1.1.2027“: --jahr gibt die Spanne schon an"},
      {{"--monat", "2027-03", "heute"}, "Überzähliges Argument „heute“: --monat gibt die Spanne schon an"},
      {{"--jahr", "27"}, ""},  // the year 27 is a year
      {{"--jahr", "10000"}, "Ungültiges Jahr „10000“: erwartet eine Zahl von 1 bis 9999"},
      {{"--monat", "2027-3"}, "Ungültiger Monat „2027-3“: erwartet JJJJ-MM wie 2027-03"},
      {{"--monat", "2027-13"}, "Ungültiger Monat „2027-13“"},
      {{"--monat", "0000-01"}, "Ungültiger Monat „0000-01“"},
      {{"--frist", "3", "--jahr", "2027", "heute"}, "Die Optionen --frist und --jahr schließen einander aus"},
      {{"--regions", "--monat", "2027-01"}, "Die Optionen --regions und --monat schließen einander aus"},
      {{"--kalender", "2027", "--region", "bay", "--jahr", "2027"},
       "Die Option --kalender schließt --jahr aus"},
      {{"--batch", "-", "--nur", "bay"}, "Die Option --batch schließt --nur aus"},
      {{"--region", "bay", "--nur", "bay", "--jahr", "2027"},
       "Die Optionen --region und --nur schließen einander aus"},
      {{"--nur", "bay,,zürich", "--jahr", "2027"},
       "Die Liste „bay,,zürich“ von --nur hat einen leeren Eintrag"},
      {{"--nur", "bay,atlantis", "--jahr", "2027"}, "Unbekannte Region „atlantis“"},
      {{"--nur", "ka", "--jahr", "2027"}, "Die Region „ka“ ist mehrdeutig"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(testing::PrintToString(args));
    const Outcome run = Ask(args);
    if (message.empty()) {
      EXPECT_EQ(run.code, 0) << run.err;
      continue;
    }
    EXPECT_EQ(run.code, 2);
    // A refusal must leave no partial result on standard output, where a script could take it for
    // an answer.
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
  }
}

// Stored batch files hold day numbers of four digits, and the command line's
// today never reaches them: their cells read as they always have.
TEST(EverydayCommandLines, BatchCellsKeepTheirDayNumbers) {
  // Day 2027 is 19.07.1905 and day 2100 lies 73 days later, on 30.09.1905, so both files ask for
  // the same span.
  const Outcome serials = Ask({"--batch", "-"}, "von,bis,region\n2027,2100,bay\n");
  const Outcome dates = Ask({"--batch", "-"}, "von,bis,region\n19.07.1905,30.09.1905,bay\n");
  EXPECT_EQ(serials.code, 0) << serials.out;
  const std::vector<std::string> serialRows = Lines(serials.out);
  const std::vector<std::string> dateRows = Lines(dates.out);
  // Header and one row; has to hold before the rows are indexed.
  ASSERT_EQ(serialRows.size(), 2u);
  ASSERT_EQ(dateRows.size(), 2u);
  // The comparison starts at the region, leaving out the cells before it, where the two inputs
  // differ in how they write the dates.
  EXPECT_EQ(serialRows[1].substr(serialRows[1].find(",bay,")), dateRows[1].substr(dateRows[1].find(",bay,")));
  // The word heute is refused in a cell even though Ask passes a fixed today.
  EXPECT_NE(Ask({"--batch", "-"}, "von,bis,region\nheute,heute,bay\n").code, 0);
}

// --nur writes the lines the whole table and the window write for the same
// areas, a place with its own holidays right below its region.
TEST(EverydayCommandLines, OnlyTheNamedRegionsAndPlacesInEveryFormat) {
  // The names are deliberately not in table order: the lines must come out as Bayern, Augsburg,
  // Kanton Zürich in every format.
  const std::vector<std::string> only = {"--nur", "zürich,augsburg,bay", "--jahr", "2025"};
  // Augsburg keeps the Friedensfest (Friday, 8 August 2025), Bayern does not.
  const CountResult window =
      CountWorkingDays(DayNumberOf(2025, 1, 1), DayNumberOf(2025, 12, 31), {}, Place(1));
  std::vector<std::string> expected = ResultListLines(window);
  // Keeps only the heading lines of the full list; the loop then adds the wanted rows in the order
  // the list has them. The tab in each prefix makes the whole name match and not just its
  // beginning.
  expected.resize(kResultHeaderLines);
  for (const std::string& line : ResultListLines(window))
    if (line.starts_with("Bayern\t") || line.starts_with("Augsburg\t") || line.starts_with("Kanton Zürich\t"))
      expected.push_back(line);
  // Guards the expectation itself: a renamed area would otherwise drop out of it unnoticed.
  ASSERT_EQ(expected.size(), kResultHeaderLines + 3u);
  std::vector<std::string> args = only;
  EXPECT_EQ(Lines(Ask(args).out), expected);

  args.insert(args.end(), {"--format", "csv"});
  const std::vector<std::string> csv = Lines(Ask(args).out);
  ASSERT_EQ(csv.size(), 4u);
  EXPECT_EQ(csv[1], "klassisch,2025-01-01,2025-12-31,2,Bayern,249,12");
  // Augsburg has one holiday more than Bayern on a weekday, so 249 and 12 become 248 and 13. A
  // place has no region number, which leaves that column empty.
  EXPECT_EQ(csv[2], "klassisch,2025-01-01,2025-12-31,,Augsburg,248,13");
  EXPECT_TRUE(csv[3].starts_with("klassisch,2025-01-01,2025-12-31,18,Kanton Zürich,"));

  // Overwrites the csv appended above, so the format value must still be the last argument.
  args.back() = "json";
  const nlohmann::json json = nlohmann::json::parse(Ask(args).out);
  ASSERT_EQ(json["regionen"].size(), 3u);
  EXPECT_EQ(json["regionen"][1]["code"], "DE-BY-A");
  EXPECT_EQ(json["regionen"][1]["arbeitstage"], 248);
  // In JSON the missing number means no key at all, where CSV keeps an empty column.
  EXPECT_FALSE(json["regionen"][1].contains("nummer"));

  const std::vector<std::string> deadlines =
      Lines(Ask({"--frist", "1", "--nur", "augsburg,bay", "--format", "csv", "07.08.2025"}).out);
  ASSERT_EQ(deadlines.size(), 3u);
  EXPECT_TRUE(deadlines[1].ends_with(",2,Bayern,2025-08-08,Fr")) << deadlines[1];
  // From Thursday 7 August 2025 the next working day in Bayern is Friday the 8th. In Augsburg that
  // Friday is a holiday and the weekend follows, so the deadline moves to Monday the 11th.
  EXPECT_TRUE(deadlines[2].ends_with(",,Augsburg,2025-08-11,Mo")) << deadlines[2];
}

}  // namespace
}  // namespace datumwerk
