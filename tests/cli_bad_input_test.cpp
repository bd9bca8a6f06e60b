// Every bad command line ends the same way: one German line on stderr that
// names the offending value, exit code 2, and nothing at all on stdout.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"

namespace datumwerk {
namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome Run(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCli(args, out, err);
  return {code, out.str(), err.str()};
}

void ExpectRejected(const std::vector<std::string>& args, const std::string& named) {
  const std::string call = testing::PrintToString(args);
  const Outcome run = Run(args);
  EXPECT_EQ(run.code, 2) << call;
  EXPECT_EQ(run.out, "") << call;
  EXPECT_EQ(run.err.rfind("datumwerk-cli: ", 0), 0u) << call << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << call << run.err;
  EXPECT_TRUE(run.err.ends_with("\n")) << call << run.err;
  EXPECT_NE(run.err.find(named), std::string::npos) << call << run.err;
}

struct BadDate {
  const char* text;
  const char* named;
};

// Each date is rejected as start and as end, with a valid partner, as a
// count and as a listing.
TEST(BadInput, DatesAreRejectedInEitherPlace) {
  const BadDate cases[] = {
      {"", "Ungültiges Datum „“"},
      {"31.02.2014", "Das Datum „31.02.2014“ gibt es nicht"},
      {"00.01.2014", "Das Datum „00.01.2014“ gibt es nicht"},
      {"01.01.0000", "Das Datum „01.01.0000“ liegt nicht in den Jahren 1 bis 9999"},
      {"01.01.10000", "Das Datum „01.01.10000“ liegt nicht in den Jahren 1 bis 9999"},
      {"2014-13-01", "Das Datum „2014-13-01“ gibt es nicht"},
      {"abc", "Ungültiges Datum „abc“"},
      {"41640x", "Ungültiges Datum „41640x“"},
      // Spreadsheet serials far outside the calendar, and what from_chars
      // alone would read as numbers.
      {"1000000000000", "Die Tageszahl „1000000000000“ liegt nicht"},
      {"-1000000000000", "Die Tageszahl „-1000000000000“ liegt nicht"},
      {"2958466", "Die Tageszahl „2958466“ liegt nicht"},
      {"-693594", "Die Tageszahl „-693594“ liegt nicht"},
      {"1e12", "„1e12“"},
      {"-1e12", "„-1e12“"},
      {"nan", "„nan“"},
      {"inf", "„inf“"},
  };
  for (const BadDate& c : cases) {
    ExpectRejected({c.text, "31.12.2014"}, c.named);
    ExpectRejected({"01.01.2014", c.text}, c.named);
    ExpectRejected({"--region", "2", c.text, "31.12.2014"}, c.named);
  }
}

struct BadCommandLine {
  std::vector<std::string> args;
  const char* named;
};

TEST(BadInput, CommandLinesAreRejected) {
  const BadCommandLine cases[] = {
      {{"--region", "Atlantis", "01.01.2014", "31.12.2014"}, "Unbekannte Region „Atlantis“"},
      {{"--region", "", "01.01.2014", "31.12.2014"}, "Unbekannte Region „“"},
      {{"--region", "0", "01.01.2014", "31.12.2014"}, "Die Region „0“ gibt es nicht"},
      {{"--region", "kanton a", "01.01.2014", "31.12.2014"}, "Die Region „kanton a“ ist mehrdeutig"},
      {{"--format", "xml", "01.01.2014", "31.12.2014"}, "Unbekanntes Format „xml“"},
      {{"--format", "", "01.01.2014", "31.12.2014"}, "Unbekanntes Format „“"},
      {{"--regeln", "neu", "01.01.2014", "31.12.2014"}, "Unbekannte Feiertagsregeln „neu“"},
      {{}, "Es fehlen die Daten VON und BIS"},
      {{"01.01.2014"}, "Es fehlt das Datum BIS"},
      {{"--region", "2", "01.01.2014"}, "Es fehlt das Datum BIS"},
      {{"01.01.2014", "31.12.2014", "extra"}, "Überzähliges Argument „extra“"},
      {{"--regions", "01.01.2014"}, "Überzähliges Argument „01.01.2014“"},
      {{"--bogus", "01.01.2014", "31.12.2014"}, "Unbekannte Option „--bogus“"},
      // A line break or an escape in the value must not break the one line.
      {{"01.01.2014\n", "31.12.2014"}, "Ungültiges Datum „01.01.2014\\x0A“"},
      {{"--region", "\x1b[2J", "01.01.2014", "31.12.2014"}, "Unbekannte Region „\\x1B[2J“"},
      {{std::string("1.1.2014\0", 9), "31.12.2014"}, "Ungültiges Datum „1.1.2014\\x00“"},
  };
  for (const BadCommandLine& c : cases) ExpectRejected(c.args, c.named);
}

// A good start must not leave a partial report of any format on stdout.
TEST(BadInput, EveryFormatPrintsNothingOnABadEnd) {
  for (const char* format : {"text", "csv", "json"}) {
    ExpectRejected({"--format", format, "01.01.2014", "31.02.2014"}, "„31.02.2014“");
    ExpectRejected({"--format", format, "--region", "bay", "01.01.2014", "x"}, "„x“");
  }
}

}  // namespace
}  // namespace datumwerk
