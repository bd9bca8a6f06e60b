/*
 * Checks the command line at two levels: the parsers for dates, regions, places and rule sets are
 * called directly, and the finished program is started as a process and judged by its exit code,
 * stdout and stderr. Both levels work mostly from tables of inputs and expected results. The
 * process tests go through RunCliProcess, and Lines and CsvRecords cut the captured text into
 * pieces that can be compared by index. Running out of memory is the exception: that test calls
 * RunCli in this process with a stream that throws. Exit code 0 stands for success, 1 for a
 * failure while running, 2 for bad input.
 */
#include "cli.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bad_input_cases.h"
#include "run_process.h"
#include "scratch_folder.h"

namespace datumwerk {
namespace {

// --- Parsers ----------------------------------------------------------------

struct GoodDate {
  // An owning string, because two of the rows below are joined at run time from 400 zeros; a plain
  // pointer into such a temporary would dangle once the table is built.
  std::string text;
  DayNumber day;
};

// Why the decimal text decides: doubles near 41641 lie about 7e-12 apart, so 41641.4999999999999
// would turn into 41641.5 and round to the even 41642 instead of 41641. At the calendar's ends the
// same slip would push 2958465.4999999999999999999 to 2958466, one day past kLastDay, and refuse a
// date that is valid.
TEST(ParseDate, AcceptsTheThreeForms) {
  const GoodDate cases[] = {
      {"01.01.2014", 41640},
      {"1.1.2014", 41640},
      {"2014-01-01", 41640},
      {"41640", 41640},
      {"41640.368", 41640},
      {"41640,368", 41640},  // a German decimal comma
      {"42004.3682897106", 42004},
      {"41640.5", 41640},
      {"41641.5", 41642},
      {"-1.3681958449", -1},
      {"30.12.1899", 0},
      {"29.02.2000", 36585},
      {"01.01.0001", kFirstDay},
      {"31.12.9999", kLastDay},
      {"9999-12-31", kLastDay},
      {"2958465", kLastDay},
      {"-693593", kFirstDay},
      // Rounded from the decimal text, not from a double: half to even, a
      // negative serial likewise, and what would underflow a double is 0.
      {"41641.4999999999999", 41641},
      {"41640.5000000000001", 41641},
      {"41640.50", 41640},
      {"-1.5", -2},
      {"-2.5", -2},
      {"-0.5", 0},
      {"0000000000041640", 41640},
      {"2958465.4999999999999999999", kLastDay},
      {"-693593.4999999999999999999", kFirstDay},
      {"0." + std::string(400, '0') + "1", 0},
      {"-0." + std::string(400, '0') + "1", 0},
  };
  for (const GoodDate& c : cases) {
    const Parsed<DayNumber> parsed = ParseDate(c.text);
    // The value can be empty when a text is refused, so it is compared as a whole and not
    // dereferenced. A refused row then fails with the parser's own message in the output, and the
    // loop goes on to the next row.
    EXPECT_EQ(parsed.value, c.day) << c.text << ": " << parsed.error;
    // A value and an error exclude each other: an accepted text has to leave the message empty.
    EXPECT_EQ(parsed.error, "") << c.text;
  }
}

struct GoodRegion {
  const char* text;
  int region;
};

// Region numbers, places after them as 100 + their number.
std::vector<int> CandidateNumbers(std::string_view text) {
  // Places start at 101, well clear of the region numbers 1 to 43, so one list of ints can hold
  // both kinds. The order of AreaCandidates is kept and is part of what the tests compare; an
  // empty list means that the text matched nothing.
  std::vector<int> numbers;
  for (const Area area : AreaCandidates(text))
    numbers.push_back(area.place() ? 100 + area.place()->number() : area.region().number());
  return numbers;
}

// A prefix may begin at a later word of the name: gallen finds 33, and anhalt finds 14 behind its
// hyphen. The hyphen in sachsen- is enough to leave Sachsen (13) and reach 14. Upper and lower
// case have to match beyond ASCII as well, which the umlauts and the mixed neuchÂtel cover.
TEST(ParseRegion, ByNumberNameOrUniquePrefix) {
  const GoodRegion cases[] = {
      {"2", 2},           {"43", 43},         {"02", 2},
      {"Bayern", 2},      {"bay", 2},         {"BAYERN", 2},
      {"österreich", 17}, {"ÖSTERREICH", 17}, {"zürich", 18},
      {"ZÜRICH", 18},     {"genève", 41},     {"GENÈVE", 41},
      {"neuchÂtel", 40},  {"gallen", 33},     {"Kanton Basel (Stadt, Land)", 29},
      {"sachsen", 13},    {"sachsen-", 14},   {"anhalt", 14},
  };
  for (const GoodRegion& c : cases) {
    const Parsed<Region> parsed = ParseRegion(c.text);
    EXPECT_EQ(parsed.value, Region(c.region)) << c.text << ": " << parsed.error;
  }
}

// Sachsen is a full name and also the start of a longer one. The full name must end the search,
// otherwise region 13 could not be named at all without being ambiguous. With the shorter sachs
// there is no full match and both regions remain.
TEST(ParseRegion, AnExactNameWinsOverAPrefix) {
  EXPECT_EQ(CandidateNumbers("Sachsen"), std::vector<int>{13});
  EXPECT_EQ(CandidateNumbers("sachs"), (std::vector<int>{13, 14}));
}

// ber starts Berlin (3) and the second word of Kanton Bern (19). An ambiguous text gives no value,
// not the first match, and the message lists the names in the order of the candidates. Unlike the
// message for the code BE further down, this one carries no codes.
TEST(ParseRegion, AmbiguousNamesListTheCandidates) {
  EXPECT_EQ(CandidateNumbers("ber"), (std::vector<int>{3, 19}));
  EXPECT_EQ(CandidateNumbers("appenzell"), (std::vector<int>{31, 32}));
  const Parsed<Region> parsed = ParseRegion("ber");
  EXPECT_FALSE(parsed.value);
  EXPECT_EQ(parsed.error, "Die Region „ber“ ist mehrdeutig: Berlin, Kanton Bern");
}

// Codes, names in other languages and spellings, accepted, ambiguous or unknown.
TEST(ParseArea, NamesAndCodesPeopleUse) {
  // One row drives both AreaCandidates and ParseArea. The length of areas selects the branch in
  // the loop: exactly one number means success, none or several mean a refusal whose message must
  // contain error.
  struct Case {
    const char* text;
    std::vector<int> areas;  // CandidateNumbers
    const char* error;       // what the message holds when not exactly one area
  };
  // The bytes CC 80, CC 82 and CC 88 are combining accents in UTF-8, so u followed by CC 88 is a
  // decomposed ü and has to find the same region as the single character. A hex escape in C++ runs
  // on as long as hex digits follow; these literals work because r, R, v and t are none. Short
  // prefixes keep the difference between u and ü: thü gives 16, thu gives 36, and zu gives 26
  // although Zurich gives 18.
  const Case cases[] = {
      // ISO 3166-2 and bare codes
      {"DE-BY", {2}, ""},
      {"de-by", {2}, ""},
      {"BY", {2}, ""},
      {"DE-HE", {7}, ""},
      {"AT", {17}, ""},
      {"CH-ZH", {18}, ""},
      {"ZH", {18}, ""},
      {"LI", {43}, ""},
      {"FL", {43}, ""},  // not Saarland, one letter away
      {"CH-BS", {29}, ""},
      {"CH-BL", {29}, ""},
      {"BL", {29}, ""},
      {"ST", {14}, ""},
      {"NI", {9}, ""},
      {"TH", {16}, ""},
      {"DE-BY-A", {101}, ""},
      {"BY-A", {101}, ""},
      {"DE-BY-OMH", {102}, ""},
      {"DE-TH-MFL", {103}, ""},
      {"DE-SN-MFL", {104}, ""},
      {"CH-AG-KATH", {105}, ""},
      {"AG-KATH", {105}, ""},
      {"CH-FR-REF", {106}, ""},
      {"CH-SO-BUC", {107}, ""},
      {"CH-NE-FD", {108}, ""},
      {"BE", {3, 19}, "Die Region „BE“ ist mehrdeutig: Berlin (DE-BE), Kanton Bern (CH-BE)"},
      {"SH", {15, 30}, "mehrdeutig: Schleswig-Holstein (DE-SH), Kanton Schaffhausen (CH-SH)"},
      {"NW", {10, 24}, "mehrdeutig: Nordrhein-Westfalen (DE-NW), Kanton Nidwalden (CH-NW)"},
      {"DE", {}, "„DE“ ist ein Land: bitte ein Bundesland nennen, etwa DE-BY oder Bayern"},
      {"ch", {}, "„ch“ ist ein Land: bitte einen Kanton nennen, etwa CH-ZH oder Kanton Zürich"},
      {"Schweiz", {}, "ist ein Land: bitte einen Kanton nennen"},
      // The cantons in German, French, Italian and Romansh, short forms
      {"Genf", {41}, ""},
      {"Genève", {41}, ""},
      {"Ginevra", {41}, ""},
      {"Tessin", {37}, ""},
      {"Ticino", {37}, ""},
      {"Wallis", {39}, ""},
      {"Valais", {39}, ""},
      {"Waadt", {38}, ""},
      {"Vaud", {38}, ""},
      {"Fribourg", {27}, ""},
      {"Freiburg", {27}, ""},
      {"Graubünden", {34}, ""},
      {"Grischun", {34}, ""},
      {"Grigioni", {34}, ""},
      {"Neuenburg", {40}, ""},
      {"Neuchâtel", {40}, ""},
      {"Basel-Stadt", {29}, ""},
      {"Basel-Landschaft", {29}, ""},
      {"St. Gallen", {33}, ""},
      {"Appenzell Ausserrhoden", {31}, ""},
      {"Appenzell Innerrhoden", {32}, ""},
      {"Soleure", {28}, ""},
      {"NRW", {10}, ""},
      // English names and ASCII spellings; NFC
      {"Bavaria", {2}, ""},
      {"Austria", {17}, ""},
      {"Geneva", {41}, ""},
      {"Lucerne", {20}, ""},
      {"Grisons", {34}, ""},
      {"zuerich", {18}, ""},
      {"Zurich", {18}, ""},
      {"oesterreich", {17}, ""},
      {"Thueringen", {16}, ""},
      {"geneve", {41}, ""},
      {"Zu\xCC\x88rich", {18}, ""},
      {"ZU\xCC\x88RICH", {18}, ""},
      {"Gene\xCC\x80ve", {41}, ""},
      {"Neucha\xCC\x82tel", {40}, ""},
      // Places by name and prefix; a region's prefix stays the region's
      {"Augsburg", {101}, ""},
      {"augs", {101}, ""},
      {"Bayern ohne Mariä Himmelfahrt", {102}, ""},
      {"Thüringen mit Fronleichnam", {103}, ""},
      {"thueringen mit", {103}, ""},
      {"Sachsen mit Fronleichnam", {104}, ""},
      // The places that split a canton, by their districts and communes. Cressier
      // is a commune in Freiburg too: both are named, the canton's suffix decides.
      {"Laufenburg", {105}, ""},
      {"Muri AG", {105}, ""},
      {"Wegenstetten", {105}, ""},
      {"Murten", {106}, ""},
      {"Morat", {106}, ""},
      {"Chiètres", {106}, ""},
      {"chietres", {106}, ""},
      {"Flamatt", {106}, ""},
      {"Bucheggberg", {107}, ""},
      {"buchegg", {107}, ""},
      {"Le Landeron", {108}, ""},
      {"landeron", {108}, ""},
      {"Cressier NE", {108}, ""},
      {"Cressier FR", {27}, ""},
      {"Cressier",
       {27, 108},
       "Die Region „Cressier“ ist mehrdeutig: Kanton Freiburg (CH-FR), Cressier und Le Landeron (CH-NE-FD)"},
      // Full names of states; Austria and Liechtenstein by their parts, whose
      // holidays are the country's
      {"Freistaat Bayern", {2}, ""},
      {"Free State of Bavaria", {2}, ""},
      {"Freistaat Sachsen", {13}, ""},
      {"Free State of Saxony", {13}, ""},
      {"Freistaat Thüringen", {16}, ""},
      {"freistaat thueringen", {16}, ""},
      {"Free State of Thuringia", {16}, ""},
      {"Land Berlin", {3}, ""},
      {"Wien", {17}, ""},
      {"Vienna", {17}, ""},
      {"Tirol", {17}, ""},
      {"Tyrol", {17}, ""},
      {"Kärnten", {17}, ""},
      {"kaernten", {17}, ""},
      {"Niederösterreich", {17}, ""},
      {"Upper Austria", {17}, ""},
      {"Vorarlberg", {17}, ""},
      {"Graz", {17}, ""},
      {"St. Pölten", {17}, ""},
      {"Villach", {17}, ""},
      {"AT-1", {17}, ""},
      {"AT-9", {17}, ""},
      {"Vaduz", {43}, ""},
      {"Schaan", {43}, ""},
      {"Triesenberg", {43}, ""},
      {"Ruggell", {43}, ""},
      {"Nendeln", {43}, ""},
      {"LI-01", {43}, ""},
      {"li-11", {43}, ""},
      {"lower", {9, 17}, "mehrdeutig: Niedersachsen, Österreich"},
      {"thü", {16}, ""},
      {"thu", {36}, ""},
      {"zu", {26}, ""},
      // Unknown: the closest names, not the whole catalogue
      {"Zurch",
       {},
       "Unbekannte Region „Zurch“: erwartet eine Nummer von 1 bis 43, einen Namen oder einen Code"},
      {"Zurch", {}, "am ähnlichsten: Kanton Zürich (CH-ZH)"},
      {"Bayren", {}, "am ähnlichsten: Bayern (DE-BY)"},
      {"Genv", {}, "Canton du Genève (CH-GE)"},
      {"DE-XX", {}, "Unbekannte Region „DE-XX“"},
      // Suggestions name one country; a town of Liechtenstein's or Austria's
      // never gets a canton, even one as close (Vaud is one edit from Vaudz)
      {"Vadutz", {}, "am ähnlichsten: Liechtenstein (LI)"},
      {"Vaudz", {}, "am ähnlichsten: Liechtenstein (LI)"},
      {"Grazz", {}, "am ähnlichsten: Österreich (AT)"},
      {"LI-12", {}, "am ähnlichsten: Liechtenstein (LI)"},
      {"AT-10", {}, "am ähnlichsten: Österreich (AT)"},
  };
  for (const Case& c : cases) {
    // The assertions below do not all print the input, so the trace adds the row's text to
    // whatever fails inside this iteration.
    SCOPED_TRACE(c.text);
    // The candidate list and the parser are checked on the same text, which keeps them from
    // drifting apart: ParseArea may succeed only where the list has one entry.
    EXPECT_EQ(CandidateNumbers(c.text), c.areas);
    const Parsed<Area> parsed = ParseArea(c.text);
    if (c.areas.size() == 1) {
      EXPECT_EQ(parsed.error, "");
      // Has to be the fatal form, since the next statement dereferences the value. If it fails,
      // the test returns and the remaining rows are not run.
      ASSERT_TRUE(parsed.value);
      // Uses the same numbering as CandidateNumbers, 100 plus the place's number, so that the
      // result can be held against the row's single entry.
      EXPECT_EQ(
          parsed.value->place() ? 100 + parsed.value->place()->number() : parsed.value->region().number(),
          c.areas.front());
    } else {
      EXPECT_FALSE(parsed.value);
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
      // Keeps a refusal to a few suggestions. The size counts UTF-8 bytes, not characters, so an ü
      // or a German quotation mark takes more than one of the 200.
      EXPECT_LT(parsed.error.size(), 200u) << parsed.error;
    }
  }
  // ParseRegion is the narrower entry point: a place that ParseArea takes is recognised here but
  // refused, with a message of its own instead of the one for unknown names.
  EXPECT_EQ(ParseRegion("Augsburg").error,
            "Der Ort „Augsburg“ geht hier nicht: erwartet eine der 43 Regionen");
  // The table can only say what a message contains; this loop says what it must not contain. No
  // Swiss code may be suggested for these five misspellings, although Vaudz is a single deletion
  // away from Vaud.
  for (const char* text : {"Vadutz", "Vaudz", "Grazz", "LI-12", "Tyrool"})
    EXPECT_EQ(ParseArea(text).error.find("(CH-"), std::string::npos) << text;
}

// A number alone is a region's, also where a code ends in it: AT-9 is
// Austria's state Wien, 9 Niedersachsen; LI-11 Vaduz, 11 Rheinland-Pfalz.
TEST(ParseArea, NumberedCodesKeepNumbersForTheRegions) {
  // Area(Region(17)) is the whole country, so a code for a part of Austria does not survive as a
  // separate area: after parsing, AT-9 and AT are equal.
  EXPECT_EQ(ParseArea("AT-9").value, Area(Region(17)));
  EXPECT_EQ(ParseArea("9").value, Area(Region(9)));
  EXPECT_EQ(ParseArea("LI-11").value, Area(Region(43)));
  EXPECT_EQ(ParseArea("11").value, Area(Region(11)));
  // Bare numbers give no candidates even though ParseArea accepts 9 and 11, so numbers are
  // resolved apart from the name search. 01 and 11 would show up here if the tail of LI-01 or
  // LI-11 were matched like a word.
  for (const char* number : {"1", "9", "01", "11"})
    EXPECT_EQ(CandidateNumbers(number), std::vector<int>{}) << number;
}

// The names are matched without regard to case, and the message for an unknown one quotes the text
// as it was typed.
TEST(ParseRuleSet, KnowsBothRuleSets) {
  EXPECT_EQ(ParseRuleSet("klassisch").value, RuleSet::classic);
  EXPECT_EQ(ParseRuleSet("gesetzlich").value, RuleSet::statutory);
  EXPECT_EQ(ParseRuleSet("GESETZLICH").value, RuleSet::statutory);  // any case, as --region
  EXPECT_EQ(ParseRuleSet("Klassisch").value, RuleSet::classic);
  EXPECT_NE(ParseRuleSet("neu").error.find("„neu“"), std::string::npos);
}

// --- The program, run as a process -------------------------------------------

Outcome RunCliProcess(const std::vector<std::string>& args, const std::string& stdoutPath = "") {
  // DATUMWERK_CLI has to name the built program. A path passed as stdoutPath takes the place of
  // captured output; the test for failed writes uses it to point stdout at a full device.
  return RunProcess(DATUMWERK_CLI, args, stdoutPath);
}

// The line feed is dropped and a final one adds no empty entry, so "a\nb\n" and "a\nb" both give
// two lines; a missing last line end cannot be noticed here. Blank lines in the middle stay, which
// the tests rely on when they index past the gap in the region list.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// RFC 4180 records, quoted fields with commas and doubled quotes included.
std::vector<std::vector<std::string>> CsvRecords(const std::string& text) {
  // Goes through the text byte by byte with one flag for being inside quotes. That works for
  // UTF-8, because the bytes of a multi-byte character are 0x80 or higher and cannot be mistaken
  // for a quote, comma or line feed. The separator is fixed to the comma, so output written with
  // semicolons is compared as plain text instead.
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // Has to come before the test for a closing quote. Within quotes, a"" stands for one quote
      // character: the first is kept, and the extra step of i passes over the second, which would
      // otherwise end the field.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and line feeds land here as data while the flag is set; this is what keeps Kanton
        // Basel (Stadt, Land) one field.
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(std::move(field));
      // A string that has been moved from holds an unspecified value, so it is cleared before the
      // next field is collected.
      field.clear();
    } else if (c == '\n') {
      // A line feed closes the field and the record together. The last field has no comma after it
      // and would be lost without this push; a blank line becomes a record with one empty field. A
      // carriage return is not stripped and would show up in the last field.
      record.push_back(std::move(field));
      field.clear();
      records.push_back(std::move(record));
      record.clear();
    } else {
      field += c;
    }
  }
  // These two checks do not stop the caller. They catch text that breaks off: a quote still open,
  // or leftovers in field or record because the output did not end with a line feed.
  EXPECT_FALSE(quoted) << "unterminated quoted field";
  EXPECT_TRUE(field.empty() && record.empty()) << "last record without line end";
  return records;
}

TEST(CliProcess, PrintsTheResultListOfTheWindow) {
  const Outcome run = RunCliProcess({"01.01.2014", "31.12.2014"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  // Five lines of heading and 43 regions, so region r stands at index r + 4: Bayern, number 2, at
  // 6 and Liechtenstein, number 43, at 47. In Bayern's row 249 and 12 add up to the 261 weekdays
  // of 2014.
  ASSERT_EQ(lines.size(), 48u);
  EXPECT_EQ(lines[0], "Arbeitstage");
  EXPECT_EQ(lines[1], "ab\t01.01.2014");
  EXPECT_EQ(lines[2], "bis einschließlich\t31.12.2014");
  EXPECT_EQ(lines[6], "Bayern\t249   (12)");
  EXPECT_EQ(lines[47], "Liechtenstein\t249   (12)");
  // The other date forms name the same span.
  EXPECT_EQ(RunCliProcess({"2014-01-01", "42004.3682897106"}).out, run.out);
}

// An argument that begins with a minus sign and a digit has to be read as a date. -1.25 rounds to
// -1, the day before serial 0, and serial 0 is 30.12.1899.
TEST(CliProcess, NegativeSerialsAreDatesNotOptions) {
  const Outcome run = RunCliProcess({"-1.25", "0"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Lines(run.out).at(1), "ab\t29.12.1899");
}

TEST(CliProcess, ListsTheHolidaysOfARegionInDisplayOrder) {
  const Outcome run = RunCliProcess({"--region", "2", "01.01.2008", "31.12.2008"});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // One heading and 15 holidays. May Day and Ascension fell on the same Thursday in 2008, and both
  // keep a line of their own, so the number of lines is not the number of free days.
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], "Feiertage: Bayern");
  EXPECT_EQ(lines[1], "2008/01/01  Di\tNeujahrstag");
  EXPECT_EQ(lines[6], "2008/05/01  Do\t1.Mai");
  EXPECT_EQ(lines[7], "2008/05/01  Do\tHimmelfahrt");
  EXPECT_EQ(lines[15], "2008/12/26  Fr\t2.Weihnachstag");
  EXPECT_EQ(RunCliProcess({"--region", "BAY", "01.01.2008", "31.12.2008"}).out, run.out);
}

TEST(CliProcess, WritesCsvWithQuotedFields) {
  const Outcome run = RunCliProcess({"--format", "csv", "01.01.2014", "31.12.2014"});
  EXPECT_EQ(run.code, 0) << run.err;
  const auto records = CsvRecords(run.out);
  // The header is record 0, so a region's number is its index here, without the offset of the text
  // output.
  ASSERT_EQ(records.size(), 44u);
  EXPECT_EQ(records[0], (std::vector<std::string>{"Regeln", "Von", "Bis", "Nummer", "Region", "Arbeitstage",
                                                  "Feiertage in der Woche"}));
  EXPECT_EQ(records[2],
            (std::vector<std::string>{"klassisch", "2014-01-01", "2014-12-31", "2", "Bayern", "249", "12"}));
  EXPECT_EQ(records[29], (std::vector<std::string>{"klassisch", "2014-01-01", "2014-12-31", "29",
                                                   "Kanton Basel (Stadt, Land)", "252", "9"}));
  // CsvRecords removes the quotes, so the raw text is searched as well to see that they were
  // written.
  EXPECT_NE(run.out.find("\"Kanton Basel (Stadt, Land)\""), std::string::npos);
}

// Covers the joined form --format=csv, where other tests pass option and value as two arguments.
// The three records are the header, May Day and Ascension on 29.05.2014.
TEST(CliProcess, WritesTheListingAsCsv) {
  const Outcome run = RunCliProcess({"--format=csv", "--region", "basel", "01.05.2014", "31.05.2014"});
  EXPECT_EQ(run.code, 0) << run.err;
  const auto records = CsvRecords(run.out);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0],
            (std::vector<std::string>{"Regeln", "Nummer", "Region", "Datum", "Wochentag", "Feiertag"}));
  EXPECT_EQ(records[1], (std::vector<std::string>{"klassisch", "29", "Kanton Basel (Stadt, Land)",
                                                  "2014-05-01", "Do", "1.Mai"}));
}

// --trennzeichen ';' --bom for a German spreadsheet: every CSV output starts
// with the mark, and quotes follow the delimiter (Basel's comma is data).
TEST(CliProcess, WritesCsvForAGermanSpreadsheet) {
  // Put in front of the arguments of each row, so the rows list just what differs.
  const std::vector<std::string> german = {"--format", "csv", "--trennzeichen", ";", "--bom"};
  // The same arguments appear twice where both the header and a later row matter, since a row
  // holds one expected piece. In the 2027 rows 251,5 and 9,5 add up to 261 weekdays: a half day
  // gives one half to either side. In the row with 24.12.@2027 that day is both half and off, and
  // being off wins, which leaves Rosenmontag as the half day. In the deadline row, ten days from
  // 15.12.2026 end on 04.01.2027 because 24.12., 25.12., 31.12. and 01.01. drop out.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--woche", "Mo,Mi,Fr", "1.1.2014", "31.12.2014"},
       "\xEF\xBB\xBFRegeln;Von;Bis;Nummer;Region;Arbeitstage;Feiertage in der Woche;Arbeitswoche\n"},
      {{"--woche", "Mo,Mi,Fr", "1.1.2014", "31.12.2014"},
       "\nklassisch;2014-01-01;2014-12-31;29;Kanton Basel (Stadt, Land);151;6;Mo,Mi,Fr\n"},
      {{"--region", "basel", "01.05.2014", "31.05.2014"},
       "\xEF\xBB\xBFRegeln;Nummer;Region;Datum;Wochentag;Feiertag\n"
       "klassisch;29;Kanton Basel (Stadt, Land);2014-05-01;Do;1.Mai\n"
       "klassisch;29;Kanton Basel (Stadt, Land);2014-05-29;Do;Himmelfahrt\n"},
      {{"--frist", "10", "--region", "basel", "--frei", "24.12.,31.12.", "15.12.2026"},
       "\xEF\xBB\xBFRegeln;Von;Arbeitstage;Nummer;Region;Datum;Wochentag;Wiederkehrende freie Tage\n"
       "klassisch;2026-12-15;10;29;Kanton Basel (Stadt, Land);2027-01-04;Mo;24.12.,31.12.\n"},
      // Halves with a decimal comma; a lone day of a list as its run, which
      // stays text in the spreadsheet and reads back as the same day.
      {{"--halb", "24.12.", "--frei", "31.12.2027", "1.1.2027", "31.12.2027"},
       "\nklassisch;2027-01-01;2027-12-31;2;Bayern;251,5;9,5;1;24.12...24.12.\n"},
      {{"--halb", "24.12.2027", "--region", "bay", "--frist", "1", "23.12.2027"},
       "\nklassisch;2027-12-23;1;2;Bayern;2027-12-24;Fr;24.12.2027..24.12.2027\n"},
      {{"--halb", "24.12.,Rosenmontag", "--frei", "24.12.@2027", "1.1.2027", "31.12.2027"},
       ";Bayern;251,5;9,5;24.12.@2027;24.12.,Rosenmontag\n"},
      {{"--regions"}, "\xEF\xBB\xBFNummer;Region\n1;Baden-Württemberg\n"},
      {{"--regions"}, "\n29;Kanton Basel (Stadt, Land)\n"},
  };
  for (const auto& [args, expected] : cases) {
    std::vector<std::string> all = german;
    all.insert(all.end(), args.begin(), args.end());
    const Outcome run = RunCliProcess(all);
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Looked for in every row, because a row whose expected piece comes from the middle of the
    // output would not notice a missing mark.
    EXPECT_TRUE(run.out.starts_with("\xEF\xBB\xBF")) << expected;
    EXPECT_NE(run.out.find(expected), std::string::npos) << run.out;
  }
  // Each option alone: the comma without a mark, the mark with commas.
  const Outcome semicolons = RunCliProcess({"--format", "csv", "--trennzeichen", ";", "--regions"});
  EXPECT_TRUE(semicolons.out.starts_with("Nummer;Region\n1;")) << semicolons.out;
  const Outcome marked = RunCliProcess({"--format", "csv", "--bom", "--regions"});
  EXPECT_TRUE(marked.out.starts_with("\xEF\xBB\xBFNummer,Region\n1,")) << marked.out;
  EXPECT_NE(marked.out.find("\n29,\"Kanton Basel (Stadt, Land)\"\n"), std::string::npos);
  // Naming the comma explicitly must change nothing compared with leaving the option out.
  EXPECT_EQ(RunCliProcess({"--format", "csv", "--trennzeichen", ",", "--regions"}).out,
            RunCliProcess({"--format", "csv", "--regions"}).out);
  // With commas between the fields, the point and the list as given.
  EXPECT_NE(
      RunCliProcess({"--format", "csv", "--halb", "24.12.", "--frei", "31.12.2027", "1.1.2027", "31.12.2027"})
          .out.find("\nklassisch,2027-01-01,2027-12-31,2,Bayern,251.5,9.5,1,24.12.\n"),
      std::string::npos);
  // The run reads back as the day it stands for.
  EXPECT_EQ(RunCliProcess({"--halb", "24.12...24.12.", "1.1.2027", "31.12.2027"}).out,
            RunCliProcess({"--halb", "24.12.", "1.1.2027", "31.12.2027"}).out);
}

TEST(CliProcess, WritesJson) {
  const Outcome run = RunCliProcess({"--format", "json", "01.01.2014", "31.12.2014"});
  EXPECT_EQ(run.code, 0) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["regeln"], "klassisch");
  EXPECT_EQ(document["von"], "2014-01-01");
  EXPECT_EQ(document["bis"], "2014-12-31");
  EXPECT_EQ(document["wochentage"], 261);
  // The array is in the order of the region numbers, starting at index 0: number 2 is at 1 and
  // number 17 at 16. Whole objects are compared where possible, so an extra or renamed member
  // fails as well.
  ASSERT_EQ(document["regionen"].size(), 43u);
  EXPECT_EQ(
      document["regionen"][1],
      nlohmann::json::parse(
          R"({"nummer": 2, "name": "Bayern", "code": "DE-BY", "arbeitstage": 249, "feiertage_in_der_woche": 12})"));
  EXPECT_EQ(document["regionen"][16]["name"], "Österreich");
}

// The span crosses the year's end, so the holidays of two years have to come out as one list in
// date order. The array is compared whole; a holiday too many fails just like a missing one.
TEST(CliProcess, WritesTheListingAsJson) {
  const Outcome run = RunCliProcess({"--format", "json", "--region", "genève", "15.12.2014", "10.01.2015"});
  EXPECT_EQ(run.code, 0) << run.err;
  const auto document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["region"],
            nlohmann::json::parse(R"({"nummer": 41, "name": "Canton du Genève", "code": "CH-GE"})"));
  EXPECT_EQ(document["feiertage"], nlohmann::json::parse(R"([
    {"datum": "2014-12-25", "wochentag": "Do", "name": "Weihnachtstag"},
    {"datum": "2014-12-31", "wochentag": "Mi", "name": "Restauration de la République"},
    {"datum": "2015-01-01", "wochentag": "Do", "name": "Neujahrstag"}])"));
}

TEST(CliProcess, NamesTheStatutoryRuleSet) {
  // The rule set has to be visible in each format: as a member in JSON, as an extra heading line
  // in text, and as the first column in CSV. The CSV span is the single day 01.01.2014, New Year,
  // so that there is one data row to look at.
  const Outcome json =
      RunCliProcess({"--regeln", "gesetzlich", "--format", "json", "01.01.2014", "31.12.2014"});
  EXPECT_EQ(json.code, 0) << json.err;
  EXPECT_EQ(nlohmann::json::parse(json.out)["regeln"], "gesetzlich");
  const Outcome text = RunCliProcess({"--regeln", "gesetzlich", "01.01.2014", "31.12.2014"});
  EXPECT_EQ(Lines(text.out).at(3), "Feiertagsregeln: gesetzlich");
  const Outcome csv =
      RunCliProcess({"--regeln", "gesetzlich", "--format", "csv", "--region", "1", "1.1.2014", "1.1.2014"});
  EXPECT_EQ(CsvRecords(csv.out).at(1).at(0), "gesetzlich");
  // Option values in any case, as region names.
  EXPECT_EQ(
      RunCliProcess({"--regeln", "GESETZLICH", "--format", "CSV", "--region", "1", "1.1.2014", "1.1.2014"})
          .out,
      csv.out);
}

// A place wherever a region is named outside the result list.
TEST(CliProcess, PlacesInListingsDeadlinesAndTheBatch) {
  EXPECT_NE(RunCliProcess({"--region", "augsburg", "01.08.2025", "31.08.2025"})
                .out.find("Feiertage: Augsburg\n2025/08/08  Fr\tAugsburger Hohes Friedensfest\n"),
            std::string::npos);
  // 08.08.2025, a Friday, is a holiday in Augsburg and the weekend follows, so one working day
  // after Thursday is Monday 11.08. The number column stays empty for a place but is still
  // written, which keeps the columns aligned.
  EXPECT_EQ(RunCliProcess({"--frist", "1", "--region", "DE-BY-A", "--format", "csv", "07.08.2025"}).out,
            "Regeln,Von,Arbeitstage,Nummer,Region,Datum,Wochentag\n"
            "klassisch,2025-08-07,1,,Augsburg,2025-08-11,Mo\n");
  // A place has no number, so its JSON object leaves the member out, while the object for Geneva
  // in the listing test has one.
  const nlohmann::json listing = nlohmann::json::parse(
      RunCliProcess({"--region", "DE-TH-MFL", "--format", "json", "01.06.2025", "30.06.2025"}).out);
  EXPECT_EQ(listing["region"],
            nlohmann::json::parse(R"({"name": "Thüringen mit Fronleichnam", "code": "DE-TH-MFL"})"));
}

// A state of Austria or a commune of Liechtenstein keeps the country's days:
// its listing is the country's, heading included.
TEST(CliProcess, PartsOfACountryListTheCountrysDays) {
  // The outputs are compared in full, so a heading that named Wien instead of the country would
  // fail.
  for (const auto& [part, country] : {std::pair("Wien", "AT"), std::pair("AT-9", "AT"),
                                      std::pair("Vaduz", "LI"), std::pair("LI-11", "LI")}) {
    const Outcome listed = RunCliProcess({"--region", part, "--jahr", "2026"});
    EXPECT_EQ(listed.code, 0) << listed.err;
    EXPECT_EQ(listed.out, RunCliProcess({"--region", country, "--jahr", "2026"}).out) << part;
  }
}

TEST(CliProcess, ListsTheRegions) {
  const Outcome run = RunCliProcess({"--regions"});
  EXPECT_EQ(run.code, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Indexes 0 to 42 hold the regions, 43 is blank, 44 stands above the places, and the places
  // start at 45. Adding a place moves kPlaceCount and the length together, but the check on the
  // last line depends on which place comes last.
  ASSERT_EQ(lines.size(), 43u + 2 + kPlaceCount);
  EXPECT_EQ(lines[0], "1\tBaden-Württemberg");
  EXPECT_EQ(lines[28], "29\tKanton Basel (Stadt, Land)");
  EXPECT_EQ(lines[43], "");
  EXPECT_EQ(lines[45], "DE-BY-A\tAugsburg (in Bayern)");
  EXPECT_EQ(lines.back(), "CH-NE-FD\tCressier und Le Landeron (in Canton du Neuchâtel)");
  const nlohmann::json listed = nlohmann::json::parse(RunCliProcess({"--regions", "--format", "json"}).out);
  EXPECT_EQ(listed["regionen"].size(), 43u);
  EXPECT_EQ(listed["regionen"][1]["code"], "DE-BY");
  // Index 3 is the fourth place, the one numbered 104 in the parser tests; region names the
  // numbered region it belongs to.
  EXPECT_EQ(listed["orte"][3],
            nlohmann::json::parse(R"({"code": "DE-SN-MFL", "name": "Sachsen mit Fronleichnam",
                                                          "region": 13})"));
  // CSV keeps the table of numbered regions.
  EXPECT_EQ(Lines(RunCliProcess({"--regions", "--format", "csv"}).out).size(), 44u);
}

TEST(CliProcess, HelpAndVersion) {
  const Outcome help = RunCliProcess({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_EQ(help.err, "");
  // rfind with start position 0 can match only at the very beginning, so a result of 0 means that
  // the text starts with this.
  EXPECT_EQ(help.out.rfind("Aufruf: datumwerk-cli", 0), 0u) << help.out;
  // Help wins over an unknown option on the same command line, which would otherwise end with code
  // 2.
  EXPECT_EQ(RunCliProcess({"-h", "--bogus"}).out, help.out);
  const Outcome version = RunCliProcess({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out.rfind("datumwerk-cli ", 0), 0u) << version.out;
}

TEST(CliProcess, BadInputGivesOneGermanLineAndExitCode2) {
  for (const BadInput& input : kBadInputs) {
    // One bad input may give several command lines, and the same demands hold for each: code 2,
    // nothing on stdout, and a single line on stderr that starts with the program's name and
    // contains the input's named text.
    for (const std::vector<std::string>& args : CommandLines(input)) {
      // A command line with an argument that Passable turns down is left out here, since these
      // cases go through a real process start.
      if (!std::all_of(args.begin(), args.end(), Passable)) continue;
      const Outcome run = RunCliProcess(args);
      const std::string call = testing::PrintToString(args);
      EXPECT_EQ(run.code, 2) << call;
      EXPECT_EQ(run.out, "") << call;
      EXPECT_EQ(run.err.rfind("datumwerk-cli: ", 0), 0u) << call << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << call << run.err;
      EXPECT_NE(run.err.find(input.named), std::string::npos) << call << run.err;
    }
  }
}

// Every write runs out of memory, as a growing buffer would.
class OutOfMemory : public std::streambuf {
 protected:
  // The buffer has no put area of its own, so single characters end up here, while blocks of text
  // go through xsputn. Both have to throw; otherwise a write of the other kind would get through.
  int_type overflow(int_type) override { throw std::bad_alloc(); }
  std::streamsize xsputn(const char*, std::streamsize) override { throw std::bad_alloc(); }
};

TEST(RunCli, RunningOutOfMemoryIsOneLineAndExitCode1) {
  // Two ways to the same failure: a JSON listing over the whole calendar, and a batch that reads
  // its rows from the stream given as standard input. Only the second makes use of in.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--region", "bay", "--format", "json", "01.01.0001", "31.12.9999"},
        std::vector<std::string>{"--batch", "-"}}) {
    OutOfMemory buffer;
    // The stream keeps a pointer to buffer, so buffer is declared first and destroyed last. Each
    // round gets fresh objects, because a stream that has failed stays failed.
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit);  // lets the failure through instead of setting a flag
    std::istringstream in("von,bis,region\n01.01.2014,31.12.2014,2\n");
    std::ostringstream err;
    EXPECT_EQ(RunCli(args, in, out, err), 1);
    // The message goes to a separate stream that still works, so it can be compared in full.
    EXPECT_EQ(err.str(), "datumwerk-cli: Nicht genug Arbeitsspeicher\n");
  }
}

TEST(CliProcess, AFailedWriteExitsWith1) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that is always full";
#endif
  // Writing to /dev/full fails with a "no space" error, although opening it succeeds. The program
  // therefore has to check its output after writing, and it answers with 1, not with the 2 of bad
  // input.
  const Outcome run = RunCliProcess({"01.01.2014", "31.12.2014"}, "/dev/full");
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("Ausgabe"), std::string::npos) << run.err;
  const ScratchFolder scratch;
  const std::string input = scratch.Path("batch.csv");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the program opens it. With a named stream the rows could still sit in its buffer.
  std::ofstream(input) << "von,bis,region\n01.01.2014,31.12.2014,2\n";
  const Outcome batch = RunCliProcess({"--batch", input}, "/dev/full");
  EXPECT_EQ(batch.code, 1);
  EXPECT_EQ(batch.err, "datumwerk-cli: Die Ausgabe konnte nicht geschrieben werden\n");
}

}  // namespace
}  // namespace datumwerk
