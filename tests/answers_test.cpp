// The answers to a route and its query against datumwerk-cli run as a
// process with the same options: the same bytes, and the same German line
// for bad input.
#include "answers.h"

#include <gtest/gtest.h>
#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): setenv is POSIX

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "run_process.h"
#include "scratch_folder.h"

namespace datumwerk {
namespace {

// iCalendar's DTSTAMP, the same for the program and the answers.
class FixedStamp : public ::testing::Environment {
 public:
  // The final 1 makes setenv replace a value that is already set, so the environment the tests are
  // started from cannot change the stamp.
  void SetUp() override { setenv("SOURCE_DATE_EPOCH", "1767225600", 1); }
};
// GoogleTest takes ownership of the object, so nothing here deletes it. Registering from a
// namespace-scope initialiser happens before main, and SetUp then runs ahead of the first test and
// thus ahead of the first Cli call.
const auto* const kFixedStamp = ::testing::AddGlobalTestEnvironment(new FixedStamp);

// DATUMWERK_CLI is a macro the build must define as the program to run. Each call starts a new
// process, so no state carries over from one table row to the next.
Outcome Cli(const std::vector<std::string>& args) { return RunProcess(DATUMWERK_CLI, args); }

// The message of datumwerk-cli's one error line.
std::string CliMessage(const std::vector<std::string>& args) {
  // The checks below are EXPECT, not ASSERT, because ASSERT returns without a value and so
  // compiles only in void functions. After a failed check the function therefore goes on and must
  // still return some string.
  const Outcome run = Cli(args);
  EXPECT_EQ(run.code, 2) << run.err;
  const std::string prefix = "datumwerk-cli: ";
  // rfind with position 0 can match only at the very start, so this tests for the prefix without
  // searching the rest of the text.
  EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
  // The prefix and the closing newline must both be there before they are cut off. On shorter text
  // the unsigned length below would wrap around, and substr throws once its start lies past the
  // end, so the raw text is returned and shows up in the caller's comparison.
  if (run.err.size() < prefix.size() + 1) return run.err;
  // Drops the prefix in front and one character, the newline, at the end. A second line of output
  // would stay in the result and make the comparison with the answer fail.
  return run.err.substr(prefix.size(), run.err.size() - prefix.size() - 1);
}

// The newline after the brace is part of the expected body. The German quotation marks in the
// messages are multi-byte UTF-8 characters, not the ASCII quote, so they stand in a JSON string
// unescaped.
std::string JsonError(const std::string& message) {
  // The messages here hold no quotes or backslashes.
  return "{\"fehler\": \"" + message + "\"}\n";
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of the test's own folder, with text.
std::string Written(const ScratchFolder& folder, const std::string& name, const std::string& text) {
  std::string path = folder.Path(name);
  // The stream is a temporary that is flushed and closed at the end of this statement. The file is
  // therefore complete before the path reaches a process that reads it.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

const std::string kJson = "application/json; charset=utf-8";

// One question in two forms: path and query for AnswerQuestion, cli for the program. Rows that
// expect JSON leave out contentType and get the default.
struct Question {
  std::string path;
  std::string query;
  std::vector<std::string> cli;
  std::string contentType = kJson;
};

TEST(Answers, GiveTheBytesOfTheCommandLine) {
  const std::string frei = std::string(DATUMWERK_TEST_DATA) + "/frei.txt";
  // frei.txt percent-encoded, as a form would send its text.
  std::string freiText;
  // The byte must be unsigned: isalnum is undefined for negative values other than EOF, and a
  // negative c >> 4 would index in front of the hex digits.
  for (const unsigned char c : ReadFile(frei)) {
    const char* hex = "0123456789ABCDEF";
    // Each byte that is not alphanumeric becomes three characters, high half first: a full stop,
    // 0x2E, gives %2E and a newline gives %0A.
    freiText += std::isalnum(c) != 0 ? std::string(1, static_cast<char>(c))
                                     : std::string{'%', hex[c >> 4], hex[c & 15]};
  }
  // The routes answer in JSON unless asked otherwise, while the program prints text, so JSON rows
  // pass --format json and the format=text row passes no format. The names differ in places too: n
  // stands for --frist, the jahr of /v1/jahresplan for --kalender, and frei-datei carries the
  // file's text where the program takes its path.
  const std::vector<Question> questions = {
      {"/v1/arbeitstage", "von=2027-01-01&bis=2027-12-31", {"--format", "json", "2027-01-01", "2027-12-31"}},
      {"/v1/arbeitstage",
       "von=01.01.2027&bis=31.12.2027&regeln=gesetzlich",
       {"--format", "json", "--regeln", "gesetzlich", "01.01.2027", "31.12.2027"}},
      {"/v1/arbeitstage",
       "von=2027-01-01&bis=2027-12-31&woche=Mo-Sa&frei=24.12.%2C31.12.%2CRosenmontag&halb=Gr%C3%"
       "BCndonnerstag",
       {"--format", "json", "--woche", "Mo-Sa", "--frei", "24.12.,31.12.,Rosenmontag", "--halb",
        "Gründonnerstag", "2027-01-01", "2027-12-31"}},
      {"/v1/arbeitstage",
       "von=2026-01-01&bis=2027-12-31&frei-datei=" + freiText,
       {"--format", "json", "--frei-datei", frei, "2026-01-01", "2027-12-31"}},
      {"/v1/arbeitstage",
       "von=2027-01-01&bis=2027-12-31&format=csv&trennzeichen=%3B&bom",
       {"--format", "csv", "--trennzeichen", ";", "--bom", "2027-01-01", "2027-12-31"},
       "text/csv; charset=utf-8"},
      {"/v1/arbeitstage",
       "von=2027-01-01&bis=2027-12-31&format=text",
       {"2027-01-01", "2027-12-31"},
       "text/plain; charset=utf-8"},
      {"/v1/arbeitstage", "von=0001-01-01&bis=0001-12-31", {"--format", "json", "0001-01-01", "0001-12-31"}},
      {"/v1/arbeitstage",
       "jahr=2027&nur=bay,augsburg,z%C3%BCrich&format=csv",
       {"--format", "csv", "--jahr", "2027", "--nur", "bay,augsburg,zürich"},
       "text/csv; charset=utf-8"},
      {"/v1/arbeitstage",
       "monat=2028-02&nur=DE-BY-A",
       {"--format", "json", "--monat", "2028-02", "--nur", "DE-BY-A"}},
      {"/v1/frist",
       "von=15.12.2026&n=10&nur=augsburg,bay",
       {"--format", "json", "--frist", "10", "--nur", "augsburg,bay", "15.12.2026"}},
      {"/v1/feiertage",
       "region=augsburg&jahr=2027",
       {"--format", "json", "--region", "augsburg", "--jahr", "2027"}},
      {"/v1/frist",
       "von=15.12.2026&n=10&region=bay",
       {"--format", "json", "--frist", "10", "--region", "bay", "15.12.2026"}},
      {"/v1/frist",
       "von=15.12.2026&n=-10&halb=24.12.&regeln=gesetzlich",
       {"--format", "json", "--frist=-10", "--halb", "24.12.", "--regeln", "gesetzlich", "15.12.2026"}},
      {"/v1/frist",
       "von=2027-03-01&n=5&region=Augsburg",
       {"--format", "json", "--frist", "5", "--region", "Augsburg", "2027-03-01"}},
      {"/v1/feiertage",
       "region=DE-BY&von=2027-01-01&bis=2027-12-31",
       {"--format", "json", "--region", "DE-BY", "2027-01-01", "2027-12-31"}},
      {"/v1/feiertage",
       "region=Augsburg&von=2027-01-01&bis=2028-12-31&format=csv&regeln=gesetzlich",
       {"--format", "csv", "--region", "Augsburg", "--regeln", "gesetzlich", "2027-01-01", "2028-12-31"},
       "text/csv; charset=utf-8"},
      {"/v1/feiertage",
       "region=z%C3%BCrich&von=2027-01-01&bis=2027-12-31&format=ics",
       {"--format", "ics", "--region", "zürich", "2027-01-01", "2027-12-31"},
       "text/calendar; charset=utf-8"},
      {"/v1/feiertage",
       "region=1&von=9999-01-01&bis=9999-12-31",
       {"--format", "json", "--region", "1", "9999-01-01", "9999-12-31"}},
      {"/v1/regionen", "", {"--format", "json", "--regions"}},
      {"/v1/regionen", "format=csv", {"--format", "csv", "--regions"}, "text/csv; charset=utf-8"},
      {"/v1/jahresplan",
       "jahr=2027&region=bay&frei=24.12.&halb=31.12.&woche=Mo-Do",
       {"--kalender", "2027", "--region", "bay", "--format", "json", "--frei", "24.12.", "--halb", "31.12.",
        "--woche", "Mo-Do"}},
      {"/v1/jahresplan", "jahr=1&region=Genf", {"--kalender", "1", "--region", "Genf", "--format", "json"}},
      {"/v1/jahresplan",
       "jahr=9999&region=DE-BY-A",
       {"--kalender", "9999", "--region", "DE-BY-A", "--format", "json"}},
  };
  for (const Question& q : questions) {
    // Adds the route and query to any failure message, since all rows fail on the same source
    // lines.
    SCOPED_TRACE(q.path + "?" + q.query);
    const Outcome cli = Cli(q.cli);
    // ASSERT ends the whole test here: without a successful run there is no output to compare the
    // answer with.
    ASSERT_EQ(cli.code, 0) << cli.err;
    const Answer answer = AnswerQuestion(q.path, q.query);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.contentType, q.contentType);
    EXPECT_EQ(answer.body, cli.out);
  }
}

TEST(Answers, CountABatchAsTheCommandLineDoes) {
  const ScratchFolder folder;
  // The rows differ on purpose: a name that starts with an equals sign, a quoted name that
  // contains the separator, and 30.02.2027, a date that does not exist. The input is separated by
  // semicolons although the options name a comma.
  const std::string csv =
      "von;bis;region;name\n01.01.2027;31.12.2027;Augsburg;=A1\n2027-01-01;2027-12-31;bay;\"B;C\"\n"
      "2027-01-01;30.02.2027;bay;D\n";
  const std::string file = Written(folder, "batch.csv", csv);
  const Outcome cli = Cli({"--batch", file, "--frei", "24.12.", "--formelschutz", "--trennzeichen", ","});
  EXPECT_EQ(cli.code, 2);  // the bad row; its answer is in the column fehler
  // The third argument is the request body, the same bytes the program reads from batch.csv. The
  // status stays 200 despite the bad row, where the program exits with 2.
  const Answer answer = AnswerQuestion("/v1/batch", "frei=24.12.&formelschutz&trennzeichen=%2C", csv);
  EXPECT_EQ(answer.status, 200) << answer.body;
  // Unlike the other CSV answers, this content type names no charset.
  EXPECT_EQ(answer.contentType, "text/csv");
  EXPECT_EQ(answer.body, cli.out);

  // Streamed, the same bytes.
  std::istringstream in(csv);
  std::ostringstream out;
  // Here the table goes to out and the returned Answer carries only the status, so its body must
  // be empty.
  const Answer streamed = AnswerBatch("frei=24.12.&formelschutz&trennzeichen=%2C", in, out);
  EXPECT_EQ(streamed.status, 200);
  EXPECT_EQ(streamed.body, "");
  EXPECT_EQ(out.str(), cli.out);

  // A bad header writes nothing.
  const std::string bad = "a,b\n1,2\n";
  std::istringstream badIn(bad);
  std::ostringstream badOut;
  const Answer refused = AnswerBatch("", badIn, badOut);
  EXPECT_EQ(refused.status, 400);
  // The program reads the header from a file and AnswerBatch from a stream, so the two messages
  // match only if the text does not name the source.
  EXPECT_EQ(refused.body, JsonError(CliMessage({"--batch", Written(folder, "bad.csv", bad)})));
  EXPECT_EQ(badOut.str(), "");
}

TEST(Answers, GiveOneNumberAsTheBatchCellHoldsIt) {
  const ScratchFolder folder;
  const std::string file = Written(folder, "rows.csv", "von,bis,region\n2027-01-01,2027-12-31,Augsburg\n");
  const std::string deadlines = Written(folder, "deadlines.csv", "von,frist,region\n15.12.2026,10,bay\n");
  // Takes the fourth field of the first data row, the one after the three input columns: from
  // 2027-01-01,2027-12-31,Augsburg,252.5,… it returns 252.5. It splits at every comma, so the
  // input must need no quoting, and a further column must follow, or the line end would stay in
  // the field.
  const auto cell = [](const Outcome& run) {
    const std::string row = run.out.substr(run.out.find('\n') + 1);
    std::istringstream fields(row);
    std::string field;
    for (int i = 0; i < 4; ++i) std::getline(fields, field, ',');
    return field;
  };
  const Answer count =
      AnswerQuestion("/v1/zahl", "von=2027-01-01&bis=2027-12-31&region=Augsburg&halb=24.12.");
  EXPECT_EQ(count.status, 200);
  EXPECT_EQ(count.contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(count.body, cell(Cli({"--batch", file, "--halb", "24.12."})));
  // The literal catches an error that both sides share. 24.12.2027 is a Friday, so as a half day
  // it takes 0.5 off the count of 253.
  EXPECT_EQ(count.body, "252.5");
  const Answer deadline = AnswerQuestion("/v1/zahl", "von=15.12.2026&n=10&region=bay");
  EXPECT_EQ(deadline.body, cell(Cli({"--batch", deadlines})));
  // Counting starts on the day after Tuesday, 15.12.: 16. to 18. make 3, 21. to 24. make 7, the
  // holiday on Friday 25. and the weekend drop out, and 28. to 30. make 10. The result is in ISO
  // form although the question used the German one.
  EXPECT_EQ(deadline.body, "2026-12-30");
}

// The line the window's deadline dialog shows under the date: 26.12.2026 is
// a Saturday, counted once, as a weekend day.
TEST(Answers, SayWhatTheDeadlineSteppedOver) {
  // The own day off, Monday 28.12., moves the end to 31.12. Skipped on the way are the holiday on
  // 25.12., the weekend days 19., 20., 26. and 27.12., and the 28. itself, which also covers
  // singular and plural in the sentence.
  const Answer way = AnswerQuestion("/v1/fristweg", "von=15.12.2026&n=10&region=bay&frei=28.12.");
  EXPECT_EQ(way.status, 200);
  EXPECT_EQ(way.contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(way.body,
            "10 Arbeitstage ab 15.12.2026: 1 Feiertag, 4 Wochenendtage, 1 eigener freier Tag übersprungen");
}

TEST(Answers, NameBadInputAsTheCommandLineDoes) {
  struct Case {
    std::string path;
    std::string query;
    std::vector<std::string> cli;  // the same question to datumwerk-cli
  };
  // The expected text is not written down here but taken from the program at run time, so a
  // reworded message needs no change in this table. The 9999-12-20 row has valid input throughout:
  // only its result would fall after the last year.
  const std::vector<Case> cases = {
      {"/v1/arbeitstage", "von=31.02.2027&bis=2027-12-31", {"31.02.2027", "2027-12-31"}},
      {"/v1/arbeitstage",
       "von=2027-01-01&bis=2027-12-31&frei=32.12.",
       {"--frei", "32.12.", "2027-01-01", "2027-12-31"}},
      {"/v1/arbeitstage",
       "von=2027-01-01&bis=2027-12-31&format=xml",
       {"--format", "xml", "2027-01-01", "2027-12-31"}},
      {"/v1/arbeitstage",
       "von=2027-01-01&bis=2027-12-31&format=ics",
       {"--format", "ics", "2027-01-01", "2027-12-31"}},
      {"/v1/frist", "von=2027-01-01&n=zehn", {"--frist", "zehn", "2027-01-01"}},
      {"/v1/frist", "von=9999-12-20&n=100&region=bay", {"--frist", "100", "--region", "bay", "9999-12-20"}},
      {"/v1/feiertage",
       "region=xyz&von=2027-01-01&bis=2027-12-31",
       {"--region", "xyz", "2027-01-01", "2027-12-31"}},
      {"/v1/jahresplan",
       "jahr=10000&region=bay",
       {"--kalender", "10000", "--region", "bay", "--format", "json"}},
      {"/v1/regionen", "bom", {"--regions", "--bom"}},
      {"/v1/arbeitstage", "von=2027&bis=2027-12-31", {"2027", "2027-12-31"}},
      {"/v1/arbeitstage", "jahr=2027&von=2027-01-01", {"--jahr", "2027", "2027-01-01"}},
      {"/v1/arbeitstage", "jahr=2027&monat=2027-01", {"--jahr", "2027", "--monat", "2027-01"}},
      {"/v1/arbeitstage", "monat=2027-13", {"--monat", "2027-13"}},
      {"/v1/frist", "von=2027-01-01&n=3&nur=bay,,x", {"--frist", "3", "--nur", "bay,,x", "2027-01-01"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + "?" + c.query);
    const Answer answer = AnswerQuestion(c.path, c.query);
    EXPECT_EQ(answer.status, 400);
    // Errors come as JSON whatever format the query asks for, even in the rows with xml and ics.
    EXPECT_EQ(answer.contentType, kJson);
    // CliMessage also checks the program's exit code and prefix, so a row fails too if the program
    // accepts what the route refuses.
    EXPECT_EQ(answer.body, JsonError(CliMessage(c.cli)));
  }
}

// These errors concern the path or the query string itself, so the messages are spelled out
// instead of fetched from the program.
TEST(Answers, NameBadRoutesAndParameters) {
  struct Case {
    std::string path;
    std::string query;
    int status;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"/v1/nichts", "", 404,
       "Unbekannter Pfad „/v1/nichts“: erwartet /v1/arbeitstage, /v1/frist, /v1/feiertage, /v1/regionen, "
       "/v1/jahresplan, /v1/batch, /v1/zahl oder /v1/fristweg"},
      {"/v1/arbeitstage", "von=2027-01-01", 400, "Es fehlt der Parameter bis"},
      {"/v1/arbeitstage", "von=2027-01-01&bis=", 400, "Es fehlt der Parameter bis"},
      {"/v1/arbeitstage", "von=1&bis=2&region=bay", 400,
       "Unbekannter Parameter „region“ für /v1/arbeitstage"},
      {"/v1/arbeitstage", "von=1&von=2&bis=3", 400, "Der Parameter von ist mehrfach angegeben"},
      {"/v1/arbeitstage", "von=1%2&bis=3", 400,
       "Ungültige Prozentkodierung „%2“ in der Anfrage: erwartet %XX"},
      {"/v1/regionen", "format=csv&bom=vielleicht", 400,
       "Der Parameter bom nimmt ja oder nein, nicht „vielleicht“"},
      {"/v1/zahl", "von=2027-01-01&region=bay", 400, "Es fehlt der Parameter bis oder n"},
      {"/v1/fristweg", "von=2027-01-01&n=3", 400, "Es fehlt der Parameter region"},
      {"/v1/fristweg", "von=2027-01-01&n=3&region=bay&format=csv", 400,
       "Unbekannter Parameter „format“ für /v1/fristweg"},
      {"/v1/zahl", "von=2027-01-01&bis=2027-02-01&n=3&region=bay", 400,
       "Die Parameter bis und n schließen einander aus"},
      {"/v1/arbeitstage", "von=2027-01-01&bis=2027-12-31&frei-datei=%23+Kommentar%0A30.02.2027", 400,
       "Datei „frei-datei“, Zeile 2: Das Datum „30.02.2027“ gibt es nicht"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + "?" + c.query);
    const Answer answer = AnswerQuestion(c.path, c.query);
    // The status comes from the row because an unknown path gives 404, while a known path with bad
    // parameters gives 400.
    EXPECT_EQ(answer.status, c.status);
    EXPECT_EQ(answer.contentType, kJson);
    EXPECT_EQ(answer.body, JsonError(c.message));
  }
}

}  // namespace
}  // namespace datumwerk
