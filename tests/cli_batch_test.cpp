// --batch: small CSV files that each show one rule, and a seeded random file
// checked row by row against the plain count.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli.h"
#include "csv_reader.h"

namespace datumwerk {
namespace {

// Feeds CSV text held in strings to RunBatch and checks the exit code, the output bytes and the
// stderr text that come back. Batch turns one input into one Outcome over string streams, and no
// state passes from one test to the next. Small inputs state their output literally. The large
// generated files take theirs from one-row runs joined in input order, so they check order and
// completeness rather than the figures. Random rows are compared with WorkingDayCount instead, and
// one test enters through RunCli to cover the arguments.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// With the defaults the output keeps the input's delimiter, adds no byte-order mark and leaves
// cells that look like formulas as they are. The rows then count under the default rule set, which
// gives Bayern 250 working days in 1994 where gesetzlich gives 249. Tests that pass neither
// argument rely on both defaults.
Outcome Batch(const std::string& input, const CalendarSettings& settings = {},
              const BatchOutput& output = {}) {
  std::istringstream in(input);
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunBatch(in, settings, out, err, output);
  return {code, out.str(), err.str()};
}

// One row of the table below. An empty err also demands exit code 0, so a case with any bad row
// must state at least the start of its message.
struct Fixture {
  // Printed with each failed check, as the loop over the table gives no other hint which case went
  // wrong.
  const char* rule;
  // A std::string and not a char pointer, so that an input can hold null bytes; the two UTF-16
  // cases pass their length for that reason, since a plain literal would end at its first null
  // byte.
  std::string input;
  std::string output;
  std::string err = {};  // the start of the one stderr line, and exit code 2; empty: no line, exit code 0
};

// The summary on stderr counts records, with the header as 1: in the case of the bad rows in the
// middle, the row with id 2 is Zeile 3. A line break inside quotes does not add to that number.
// The message about an open quote counts physical lines instead, so the same case names Zeile 4
// for the record and Zeile 5 for the quote, because the quoted field before it spans two lines.
TEST(Batch, FixturesEachShowingOneRule) {
  // Each output row keeps the columns of its header, however broken the row is. A row with too few
  // fields is filled up: three fields of five get two empty cells, then two empty results, then
  // the message. A blank line under five columns becomes seven delimiters and the message. Surplus
  // fields go after fehler, so that the results stay in their columns.
  const Fixture fixtures[] = {
      {"comma", "von,bis,region\n01.01.2014,31.12.2014,2\n",
       "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n01.01.2014,31.12.2014,2,249,12,\n"},
      {"semicolon from the header, names in any case, any date form and region name",
       "Von;BIS;Region\n2014-01-01;41943;bay\n",
       "Von;BIS;Region;arbeitstage;feiertage_in_der_woche;fehler\n2014-01-01;41943;bay;208;10;\n"},
      {"the delimiter that occurs more often in the header",
       "\"Name, Vorname\";von;bis;region\nx;1.1.2014;31.12.2014;2\n",
       "Name, Vorname;von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n"
       "x;1.1.2014;31.12.2014;2;249;12;\n"},
      {"byte-order mark kept, CRLF read, LF written",
       "\xEF\xBB\xBFvon;bis;region\r\n01.01.2014;31.12.2014;Bayern\r\n02.01.2014;03.01.2014;2\r\n",
       "\xEF\xBB\xBFvon;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n"
       "01.01.2014;31.12.2014;Bayern;249;12;\n02.01.2014;03.01.2014;2;2;0;\n"},
      {"quoted fields with the delimiter, quotes and a line break inside",
       "name,von,bis,region\n\"Müller, \"\"Hans\"\"\",01.01.2014,31.12.2014,\"Kanton Basel (Stadt, Land)\"\n"
       "\"zwei\r\nZeilen\",\"01.01.2014\",31.12.2014,29\n",
       "name,von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"
       "\"Müller, \"\"Hans\"\"\",01.01.2014,31.12.2014,\"Kanton Basel (Stadt, Land)\",252,9,\n"
       "\"zwei\r\nZeilen\",01.01.2014,31.12.2014,29,252,9,\n"},
      {"pass-through columns in place, the last line without line end",
       "nr,von,abteilung,bis,region,notiz\n7,1.1.2014,HR,31.12.2014,2,\n8,1.1.2014,,1.1.2014,1,ok",
       "nr,von,abteilung,bis,region,notiz,arbeitstage,feiertage_in_der_woche,fehler\n"
       "7,1.1.2014,HR,31.12.2014,2,,249,12,\n8,1.1.2014,,1.1.2014,1,ok,0,1,\n"},
      {"places by name or code, counted and with their deadlines",
       "von,bis,region\n01.01.2025,31.12.2025,augsburg\n01.01.2025,31.12.2025,DE-TH-MFL\n",
       "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"
       "01.01.2025,31.12.2025,augsburg,248,13,\n01.01.2025,31.12.2025,DE-TH-MFL,250,11,\n"},
      {"regeln per row, empty for the rule set of the command line",
       "von,bis,region,regeln\n01.01.1994,31.12.1994,2,gesetzlich\n01.01.1994,31.12.1994,2,\n",
       "von,bis,region,regeln,arbeitstage,feiertage_in_der_woche,fehler\n"
       "01.01.1994,31.12.1994,2,gesetzlich,249,11,\n01.01.1994,31.12.1994,2,,250,10,\n"},
      {"an end before the start counts as on the command line", "von,bis,region\n02.01.2014,01.01.2014,2\n",
       "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n02.01.2014,01.01.2014,2,0,0,\n"},
      {"bad rows in the middle keep their columns; processing goes on",
       "id,von,bis,region,regeln\n"
       "1,01.01.2014,31.12.2014,2,\n"
       "2,31.02.2014,31.12.2014,2,\n"
       "3,01.01.2014,x,2,\n"
       "4,01.01.2014,31.12.2014,Atlantis,\n"
       "5,01.01.2014,31.12.2014,2,neu\n"
       "6,01.01.2014,31.12.2014\n"
       "\n"
       "8,01.01.2014,31.12.2014,2,,zuviel\n"
       "9,01.01.2014,31.12.2014,ber,\n"
       "10,01.01.2014,31.12.2014,2,\n",
       "id,von,bis,region,regeln,arbeitstage,feiertage_in_der_woche,fehler\n"
       "1,01.01.2014,31.12.2014,2,,249,12,\n"
       "2,31.02.2014,31.12.2014,2,,,,von: Das Datum „31.02.2014“ gibt es nicht\n"
       "3,01.01.2014,x,2,,,,\"bis: Ungültiges Datum „x“: erwartet TT.MM.JJJJ, JJJJ-MM-TT oder eine Tageszahl "
       "wie 41640\"\n"
       "4,01.01.2014,31.12.2014,Atlantis,,,,\"region: Unbekannte Region „Atlantis“: erwartet eine Nummer von "
       "1 bis 43, einen Namen oder einen Code wie DE-BY; am ähnlichsten: Kanton Glarus (CH-GL), Canton du "
       "Valais (CH-VS)\"\n"
       "5,01.01.2014,31.12.2014,2,neu,,,regeln: Unbekannte Feiertagsregeln „neu“: erwartet klassisch oder "
       "gesetzlich\n"
       "6,01.01.2014,31.12.2014,,,,,Die Zeile hat 3 Felder statt 5 wie die Kopfzeile\n"
       ",,,,,,,Die Zeile ist leer\n"
       "8,01.01.2014,31.12.2014,2,,,,Die Zeile hat 6 Felder statt 5 wie die Kopfzeile,zuviel\n"
       "9,01.01.2014,31.12.2014,ber,,,,\"region: Die Region „ber“ ist mehrdeutig: Berlin, Kanton Bern\"\n"
       "10,01.01.2014,31.12.2014,2,,249,12,\n",
       "datumwerk-cli: 8 von 10 Zeilen sind fehlerhaft, die erste ist Zeile 3: von: Das Datum „31.02.2014“"},
      {"one bad row", "von,bis,region\n01.01.2014,31.12.2014,0\n",
       "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"
       "01.01.2014,31.12.2014,0,,,region: Die Region „0“ gibt es nicht: die Nummern gehen von 1 bis 43\n",
       "datumwerk-cli: 1 von 1 Zeilen ist fehlerhaft, die erste ist Zeile 2: region: Die Region „0“"},
      {"deadlines: frist instead of bis, forward and back",
       "von;frist;region;nr\n15.12.2026;10;bay;1\n2014-01-07;-3;1;2\n15.12.2026;0;2;3\n",
       "von;frist;region;nr;datum;wochentag;fehler\n15.12.2026;10;bay;1;2026-12-30;Mi;\n"
       "2014-01-07;-3;1;2;2013-12-31;Di;\n15.12.2026;0;2;3;2026-12-15;Di;\n"},
      {"bad deadline rows", "von,frist,region\n01.01.2014,zehn,2\n31.12.9999,5,2\n",
       "von,frist,region,datum,wochentag,fehler\n"
       "01.01.2014,zehn,2,,,frist: Ungültige Zahl von Arbeitstagen „zehn“: erwartet eine ganze Zahl wie 10 "
       "oder -10\n"
       "31.12.9999,5,2,,,frist: Die Frist von „5“ Arbeitstagen ab 31.12.9999 liegt in Bayern nach dem "
       "31.12.9999\n",
       "datumwerk-cli: 2 von 2 Zeilen sind fehlerhaft, die erste ist Zeile 2: frist: Ungültige Zahl"},
      {"both bis and frist", "von,bis,frist,region\n", "",
       "datumwerk-cli: Die Kopfzeile der Eingabe hat die Spalten bis und frist"},
      {"a header without rows", "von,bis,region\n",
       "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"},
      {"no header: nothing written", "01.01.2014,31.12.2014,2\n", "",
       "datumwerk-cli: Die Kopfzeile der Eingabe hat keine Spalte von"},
      {"a header without region", "von;bis\n01.01.2014;31.12.2014\n", "",
       "datumwerk-cli: Die Kopfzeile der Eingabe hat keine Spalte region"},
      {"empty input", "", "", "datumwerk-cli: Die Eingabe ist leer"},
      // One quoting rule for a record's end and its fields: a quote opens a
      // quoted field only as its first character.
      {"a stray quote is data, written back quoted",
       "name,von,bis,region\n12\" Pizza,01.01.2014,31.12.2014,2\nx\"\",01.01.2014,31.12.2014,2\n",
       "name,von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"
       "\"12\"\" Pizza\",01.01.2014,31.12.2014,2,249,12,\n\"x\"\"\"\"\",01.01.2014,31.12.2014,2,249,12,\n"},
      {"text after a closing quote is kept, its quotes as data",
       "name;von;bis;region\n\"a;b\"c\"d;01.01.2014;31.12.2014;2\n",
       "name;von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n"
       "\"a;bc\"\"d\";01.01.2014;31.12.2014;2;249;12;\n"},
      {"CR alone, CRLF and LF all end a record; a CR inside quotes is kept",
       "von,bis,region,notiz\r01.01.2014,31.12.2014,2,\r\n02.01.2014,03.01.2014,2,\"a\rb\"\n"
       "01.01.2014,31.12.2014,2,\r\r01.01.2014,31.12.2014,2,\r",
       "von,bis,region,notiz,arbeitstage,feiertage_in_der_woche,fehler\n01.01.2014,31.12.2014,2,,249,12,\n"
       "02.01.2014,03.01.2014,2,\"a\rb\",2,0,\n01.01.2014,31.12.2014,2,,249,12,\n,,,,,,Die Zeile ist leer\n"
       "01.01.2014,31.12.2014,2,,249,12,\n",
       "datumwerk-cli: 1 von 5 Zeilen ist fehlerhaft, die erste ist Zeile 5: Die Zeile ist leer"},
      {"a quote still open at the end is a bad row naming the line it opened on",
       "name,von,bis,region\nx,01.01.2014,31.12.2014,2\r\n\"zwei\nZeilen\",01.01.2014,31.12.2014,2\n"
       "\"offen,01.01.2014,31.12.2014,2\ny,01.01.2014,31.12.2014,2\n",
       "name,von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\nx,01.01.2014,31.12.2014,2,249,12,\n"
       "\"zwei\nZeilen\",01.01.2014,31.12.2014,2,249,12,\n"
       "\"offen,01.01.2014,31.12.2014,2\ny,01.01.2014,31.12.2014,2\n\",,,,,,Das Anführungszeichen in Zeile 5 "
       "der Eingabe wird bis zu ihrem Ende nicht geschlossen\n",
       "datumwerk-cli: 1 von 3 Zeilen ist fehlerhaft, die erste ist Zeile 4: Das Anführungszeichen in Zeile "
       "5"},
      {"a row with too many fields keeps them all, after fehler",
       "von,bis,region\n01.01.2014,31.12.2014,2,a,\"b,c\",\n",
       "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"
       "01.01.2014,31.12.2014,2,,,Die Zeile hat 6 Felder statt 3 wie die Kopfzeile,a,\"b,c\",\n",
       "datumwerk-cli: 1 von 1 Zeilen ist fehlerhaft, die erste ist Zeile 2: Die Zeile hat 6 Felder"},
      {"a quote in the header opens a field after either delimiter", "\"a;b\",von;bis;region\n", "",
       "datumwerk-cli: Die Kopfzeile der Eingabe hat keine Spalte von"},
      {"a header with an open quote", "von,bis,\"region\n", "",
       "datumwerk-cli: Die Kopfzeile der Eingabe öffnet ein Anführungszeichen"},
      {"UTF-16 with byte-order mark", std::string("\xFF\xFEv\0o\0n\0\n\0", 10), "",
       "datumwerk-cli: Die Eingabe ist UTF-16-kodiert"},
      {"UTF-16 without byte-order mark", std::string("v\0o\0n\0,\0b\0i\0s\0\n\0", 16), "",
       "datumwerk-cli: Die Kopfzeile der Eingabe enthält Null-Bytes, wohl UTF-16"},
  };
  // All cases run even when one fails, since the checks are EXPECT and not ASSERT.
  for (const Fixture& fixture : fixtures) {
    const Outcome run = Batch(fixture.input);
    EXPECT_EQ(run.code, fixture.err.empty() ? 0 : 2) << fixture.rule;
    EXPECT_EQ(run.out, fixture.output) << fixture.rule;
    if (fixture.err.empty()) {
      EXPECT_EQ(run.err, "") << fixture.rule;
    } else {
      // Position 0 makes this a prefix check, so a case may give only the beginning of a long
      // message.
      EXPECT_EQ(run.err.find(fixture.err), 0u) << fixture.rule << "\n" << run.err;
      // The first line feed must be the last character, which means exactly one line. With an
      // empty stderr both sides would be npos and agree; the prefix check before it is what
      // catches a missing message.
      EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << fixture.rule << "\n" << run.err;
    }
  }
}

// A record longer than 1 MiB, quoted or not, crossing the reader's blocks,
// is one bad row; the rows around it are read as ever. One of exactly 1 MiB
// is read.
TEST(Batch, ARecordPastTheLimitIsOneBadRow) {
  // The row ends in a delimiter because the header has a fourth column, notiz, which stays empty
  // here.
  const std::string good = "01.01.2014,31.12.2014,2,\n";
  const std::string counted = "01.01.2014,31.12.2014,2,,249,12,\n";
  // The text before the filler is 24 bytes long: two dates of 10, the region digit and three
  // commas. The record thus has exactly kMaxRecordBytes, not counting its line end, and one more
  // byte would make it a bad row.
  const std::string longest = "01.01.2014,31.12.2014,2," + std::string(kMaxRecordBytes - 24, 'x');
  // Six rows follow the header, and the second and the fourth are too long. The second passes the
  // limit by a single byte. The fourth is three times the limit of line feeds inside quotes, which
  // must not be taken for record ends: otherwise each of them would give a blank bad row of its
  // own.
  const std::string input = "von,bis,region,notiz\n" + good + std::string(kMaxRecordBytes + 1, 'y') + "\n" +
                            good + "01.01.2014,31.12.2014,2,\"" + std::string(3 * kMaxRecordBytes, '\n') +
                            "\"\r\n" + longest + "\n" + good;
  const Outcome run = Batch(input);
  EXPECT_EQ(run.code, 2);
  // Six delimiters stand for the four input columns and the two results, all empty. Unlike other
  // bad rows, this one does not get its cells back, as the record was not kept.
  const std::string tooLong = ",,,,,,Die Zeile ist länger als 1 MiB und wurde nicht gelesen\n";
  EXPECT_EQ(run.out, "von,bis,region,notiz,arbeitstage,feiertage_in_der_woche,fehler\n" + counted + tooLong +
                         counted + tooLong + longest + ",249,12,\n" + counted);
  // Compared in full: the first long record is the third record of the file, and the fourth row
  // counts as one bad row despite its millions of line feeds.
  EXPECT_EQ(
      run.err,
      "datumwerk-cli: 2 von 6 Zeilen sind fehlerhaft, die erste ist Zeile 3: Die Zeile ist länger als 1 MiB "
      "und wurde nicht gelesen\n");
}

// A German Excel saves "CSV (Trennzeichen-getrennt)" in Windows-1252 with
// ";": read as such, written back in it, messages included.
TEST(Batch, ReadsAndWritesExcelsWindows1252) {
  // The header is plain ASCII and so says nothing about the encoding; the bytes in the rows decide
  // it. Its CRLF comes back as LF.
  const std::string header = "Name;von;bis;region\r\n";
  const Outcome excel =
      Batch(header + "M\xFCller;01.01.2025;31.12.2025;Z\xFCrich\r\n\x80;1.1.2025;2.1.2025;Atl\xE4ntis\r\n");
  EXPECT_EQ(excel.code, 2);
  // The German quotation marks of the message are single bytes here, \x84 and \x93. The literal is
  // split after \x84 because the A that follows is a hexadecimal digit and would be read as part
  // of the escape.
  EXPECT_TRUE(
      excel.out.starts_with("Name;von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n"
                            "M\xFCller;01.01.2025;31.12.2025;Z\xFCrich;252;9;\n"
                            "\x80;1.1.2025;2.1.2025;Atl\xE4ntis;;;region: Unbekannte Region \x84"
                            "Atl\xE4ntis\x93: erwartet"))
      << excel.out;
  EXPECT_EQ(excel.out.find('\xC3'), std::string::npos) << excel.out;  // no UTF-8 in it
  // The terminal gets UTF-8.
  EXPECT_NE(excel.err.find("Unbekannte Region „Atläntis“"), std::string::npos) << excel.err;
  // In a file whose first MiB is UTF-8, a later row that is no UTF-8 is read
  // as Windows-1252; the output stays UTF-8.
  std::string utf8 = header;
  while (utf8.size() <= kMaxRecordBytes) utf8 += "Müller;01.01.2025;31.12.2025;zürich\n";
  // The rows before these fill more than the first MiB with valid UTF-8, so the output is already
  // settled as UTF-8 when the lone bytes arrive. The cell \xC4 is passed through as that byte,
  // while the message about it shows the same letter as UTF-8.
  const Outcome mixed = Batch(utf8 + "\xC4;01.01.2025;31.12.2025;Z\xFCrich\nx;1.1.2025;2.1.2025;\xC4\n");
  const std::string tail =
      "Müller;01.01.2025;31.12.2025;zürich;252;9;\n\xC4;01.01.2025;31.12.2025;Z\xFCrich;252;9;\n"
      "x;1.1.2025;2.1.2025;\xC4;;;region: Unbekannte Region „Ä“: erwartet";
  EXPECT_NE(mixed.out.find(tail), std::string::npos);
}

// Each field is read as UTF-8 where it is valid UTF-8 and as Windows-1252
// where not: a UTF-8 file with a few bytes from elsewhere stays UTF-8, its
// UTF-8 Zürich found, its output in one encoding. Cells are read without
// the spaces and tabs around them and passed through as they came.
TEST(Batch, ReadsEachFieldInItsEncodingAndTrimmed) {
  // ASCII only, so that the rows put after it alone determine which encoding is found.
  const std::string header = "Name;von;bis;region\n";
  const std::string utf8Rows = "Müller;01.01.2025;31.12.2025;Zürich\nx;1.1.2025;2.1.2025;Atläntis\n";
  const std::string mixedRows =
      "M\xFCller;01.01.2025;31.12.2025;Z\xFCrich\n\xC4;1.1.2025;2.1.2025;Graub\xFCnden\n";
  // Both spellings of Zürich must be found and give 252 and 9. The rows with single-byte letters
  // come last and are still written back byte for byte, while the message for Atläntis is in UTF-8
  // because the file as a whole counts as UTF-8.
  const Outcome mixed = Batch(header + utf8Rows + mixedRows);
  EXPECT_EQ(mixed.out,
            "Name;von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n"
            "Müller;01.01.2025;31.12.2025;Zürich;252;9;\n"
            "x;1.1.2025;2.1.2025;Atläntis;;;region: Unbekannte Region „Atläntis“: erwartet eine Nummer "
            "von 1 bis 43, einen Namen oder einen Code wie DE-BY\n"
            "M\xFCller;01.01.2025;31.12.2025;Z\xFCrich;252;9;\n\xC4;1.1.2025;2.1.2025;Graub\xFCnden;1;1;\n")
      << mixed.out;
  // Not one UTF-8 character past ASCII: the whole file is Windows-1252, read and written so, as before.
  const Outcome excel = Batch(header + mixedRows + "x;1.1.2025;2.1.2025;Atl\xE4ntis\n");
  // The same single-byte rows, now without any UTF-8 row beside them, turn the messages to
  // Windows-1252 too. The escape is split before Atl for the same reason as in the test before.
  EXPECT_NE(
      excel.out.find("Graub\xFCnden;1;1;\nx;1.1.2025;2.1.2025;Atl\xE4ntis;;;region: Unbekannte Region \x84"
                     "Atl\xE4ntis\x93"),
      std::string::npos)
      << excel.out;
  // Spaces and tabs around a cell, as "a, b" and spreadsheet exports write them.
  const Outcome spaced = Batch(
      "von, bis, region, regeln\n01.01.2025, 31.12.2025, Bayern ,\t gesetzlich\n"
      " 2025-01-01\t,31.12.2025,\tzürich\t, \n");
  // The header names are matched without their spaces but written back with them. The last regeln
  // cell is a single space, which trims to empty and so takes the default rule set instead of
  // being refused as an unknown one.
  EXPECT_EQ(spaced.out,
            "von, bis, region, regeln,arbeitstage,feiertage_in_der_woche,fehler\n"
            "01.01.2025, 31.12.2025, Bayern ,\t gesetzlich,249,12,\n"
            " 2025-01-01\t,31.12.2025,\tzürich\t, ,252,9,\n")
      << spaced.out;
  EXPECT_EQ(spaced.code, 0);
}

// A file of many chunks, which two threads share: every row once, in input
// order, whatever path it takes, and the first bad row named by its line.
TEST(Batch, ALargeFileKeepsEveryRowInOrder) {
  // The id comes first, so that a row's text after the id, and its output after the id, are the
  // same for all rows of one kind.
  const std::string header = "id,von,bis,region\n";
  // After the id: a plain row, a quoted one, a bad one, one ending in CRLF.
  const std::string kinds[] = {",01.01.2014,31.12.2014,2\n",
                               ",2014-01-01,2014-12-31,\"Kanton Basel (Stadt, Land)\"\n",
                               ",01.01.2014,31.12.2014,99\n", ",1.1.2014,2.1.2014,bay\r\n"};
  std::vector<std::string> written;  // each kind's output row after its id
  // Each kind runs once as the only row of a file, with x as its id. Its output row starts after
  // the first line feed, which ends the header, and the 2 skips that line feed and the x. What is
  // left can be put after any other id.
  for (const std::string& kind : kinds) {
    const std::string out = Batch(std::string(header).append("x").append(kind)).out;
    written.push_back(out.substr(out.find('\n') + 2));
  }
  // The seed is fixed so that a failure can be repeated. The checks do not depend on the numbers
  // drawn, since input and expected output grow together from the same choice.
  std::mt19937 random(7);
  std::string input = header;
  std::string expected = Batch(header).out;
  constexpr int kRows = 80000;  // about 2.8 MB
  constexpr int kFirstBad = 40000;
  int bad = 0;
  for (int i = 0; i < kRows; ++i) {
    const int pick = std::uniform_int_distribution<int>(0, 3)(random);
    // Before kFirstBad a drawn bad row becomes a plain one, and at kFirstBad the row is bad
    // whatever was drawn. This pins the first bad row to a known place in the middle of the file,
    // with more bad rows after it that other threads may meet earlier.
    const std::size_t kind = i == kFirstBad ? 2 : (i < kFirstBad && pick == 2 ? 0 : pick);
    bad += kind == 2;
    const std::string id = std::string("P").append(std::to_string(i));
    input += id + kinds[kind];
    expected += id + written[kind];
  }
  const Outcome run = Batch(input);
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.out == expected);  // not printed: megabytes
  // Row i is record i + 2, as the header is 1 and the first row has i = 0; the first bad row is
  // therefore Zeile 40002. The rfind with position 0 tests only the start of the message.
  EXPECT_EQ(run.err.rfind("datumwerk-cli: " + std::to_string(bad) + " von " + std::to_string(kRows) +
                              " Zeilen sind fehlerhaft, die erste ist Zeile " +
                              std::to_string(kFirstBad + 2) + ": region: Die Region „99“ gibt es nicht",
                          0),
            0u)
      << run.err;
}

// Long runs of plain rows in both fixed date forms, which the threads find
// and split in one pass, broken now and then by rows that need the reader's
// care (a quote, a line feed inside quotes, a CR, a data quote) and by bad
// rows: every row once and in order across the chunks and the reader's
// blocks, the first bad row counted over all rows before it.
TEST(Batch, RunsOfPlainRowsAndTheRowsBetweenKeepTheirOrder) {
  // A fifth column, notiz, gives the rare rows a place for a quoted line break and for a quote
  // inside unquoted data.
  const std::string header = "id,von,bis,region,notiz\n";
  const std::vector<std::string> plain = {",01.01.2014,31.12.2014,2,\n", ",2014-03-01,2015-02-28,Berlin,a\n",
                                          ",31.12.1999,2000-01-10,bw,\n"};
  const std::vector<std::string> rare = {",2014-01-01,2014-12-31,\"Kanton Basel (Stadt, Land)\",\n",
                                         ",01.01.2014,31.12.2014,2,\"zwei\nZeilen\"\n",
                                         ",1.1.2014,2.1.2014,bay,\r\n", ",01.01.2014,31.12.2014,2,Ba\"y\n"};
  const std::vector<std::string> bad = {",01.01.2014,31.12.2014,99,\n", ",2014-02-30,2014-12-31,2,x\n"};
  // Keyed by the input text of the kind, so that the lambda below needs only that text to find the
  // matching output.
  std::map<std::string, std::string> written;  // each kind's output row after its id
  for (const auto* kinds : {&plain, &rare, &bad})
    for (const std::string& kind : *kinds) {
      // Cutting at the first line feed is right also for the kind with a line break inside quotes,
      // because the header's line feed comes before it. The rest of the output, inner line break
      // included, is the row.
      const std::string out = Batch(std::string(header).append("x").append(kind)).out;
      written[kind] = out.substr(out.find('\n') + 2);
    }
  std::mt19937 random(11);
  std::string input = header;
  std::string expected = Batch(header).out;
  constexpr int kRows = 100000;  // about 3.5 MB: a dozen chunks, four blocks
  constexpr int kFirstBad = 60000;
  int bads = 0;
  int i = 0;
  // The only place where i advances, so that ids run on without gaps across runs and single rows.
  // Input and expected output always grow together here; at() would throw for a kind that was not
  // run beforehand.
  const auto add = [&](const std::string& kind) {
    const std::string id = std::string("P").append(std::to_string(i++));
    input += id + kind;
    expected += id + written.at(kind);
  };
  while (i < kRows) {
    // A run of up to three chunks' rows, then one row of another kind.
    const int run = std::uniform_int_distribution<int>(0, 20000)(random);
    // The run stops at kFirstBad, so that a long run cannot step over it. When i reaches 60000,
    // this loop ends at once and the code below adds the bad row.
    for (int r = 0; r < run && i < kRows && i != kFirstBad; ++r) add(plain[static_cast<std::size_t>(i % 3)]);
    // A run can use up the last rows. Without this exit one more row would follow, and the total
    // in the message would no longer be kRows.
    if (i == kRows) break;
    // At i = 60000 the remainder by 3 is 0, so the row is bad, and the even index picks the one
    // with region 99 that the message below expects. Later on, every i with remainder 1 still
    // gives a rare row, so both kinds also occur after the first bad one.
    if (i >= kFirstBad && i % 3 != 1) {
      ++bads;
      add(bad[static_cast<std::size_t>(i % 2)]);
    } else {
      add(rare[static_cast<std::size_t>(i % 4)]);
    }
  }
  // Guards the point of the test: if the rows were shortened, the input might no longer span
  // several blocks, and the check of the order across them would pass without testing it.
  ASSERT_GT(input.size(), std::size_t{3} << 20);
  const Outcome run = Batch(input);
  EXPECT_EQ(run.code, 2);
  EXPECT_TRUE(run.out == expected);  // not printed: megabytes
  // Zeile is again i + 2, although many rare rows before it hold a line feed inside quotes. A
  // count of line feeds instead of records would give a larger number.
  EXPECT_EQ(run.err, "datumwerk-cli: " + std::to_string(bads) + " von " + std::to_string(kRows) +
                         " Zeilen sind fehlerhaft, die erste ist Zeile " + std::to_string(kFirstBad + 2) +
                         ": region: Die Region „99“ gibt es nicht: die Nummern gehen von 1 bis 43\n");
}

// Input that arrives a little at a time, as from a slow pipe, reads as a
// whole file does; output that fails in the middle ends the batch with its
// line, whichever thread wrote last, and without waiting for the rest.
TEST(Batch, ASlowReaderAndAFailingWriterNeitherStallNorReorder) {
  // A stream buffer that hands out its text in small pieces. The base class calls underflow
  // whenever the current piece is used up, so a large read is put together from many calls.
  class Trickle : public std::streambuf {
   public:
    explicit Trickle(std::string text) : text_(std::move(text)) {}

   private:
    int_type underflow() override {
      if (at_ == text_.size()) return traits_type::eof();
      std::this_thread::yield();
      // The last piece is shorter. As 4099 is not a power of two, the ends of the pieces drift
      // against blocks of such a size and fall at changing places within the rows.
      const std::size_t size = std::min<std::size_t>(4099, text_.size() - at_);
      char* const begin = text_.data() + at_;
      // The piece is not copied: the get area points into text_ itself, which must therefore stay
      // unchanged while the stream is read.
      setg(begin, begin, begin + size);
      at_ += size;
      // Returns the piece's first character without consuming it, as underflow must. The
      // conversion goes through unsigned char, so that no byte can be mistaken for the end of the
      // input.
      return traits_type::to_int_type(*begin);
    }
    std::string text_;
    std::size_t at_ = 0;
  };
  // Takes limit bytes, then refuses.
  class Full : public std::streambuf {
   public:
    explicit Full(std::size_t limit) : limit_(limit) {}
    // Public so that the test can read how much was accepted before the refusal.
    std::size_t taken = 0;

   private:
    // Takes a write as a whole or not at all. With a limit of 10 and 8 bytes taken, a write of 3
    // returns 0, which makes the ostream set its badbit; nothing is stored, only counted.
    std::streamsize xsputn(const char*, std::streamsize count) override {
      const auto size = static_cast<std::size_t>(count);
      if (taken + size > limit_) return 0;
      taken += size;
      return count;
    }
    // No put area is set, so single characters arrive here one by one. They count as writes of one
    // byte; the content passed on does not matter, because xsputn looks only at the size.
    int_type overflow(int_type c) override { return xsputn("", 1) == 1 ? c : traits_type::eof(); }
    std::size_t limit_;
  };
  std::string input = "von,bis,region\n";
  // Row 0 and every 997th after it are quoted, 61 in all, so the long runs of plain rows are
  // broken now and then. Both kinds name the same region and year, and none is bad.
  for (int i = 0; i < 60000; ++i)
    input += i % 997 == 0 ? "01.01.2014,31.12.2014,\"Bayern\"\n" : "2014-01-01,31.12.2014,2\n";
  // The same text read from a string stream is the reference for the slow reader, and its size
  // sets the limit for the failing writer.
  const Outcome whole = Batch(input);
  ASSERT_EQ(whole.code, 0);
  Trickle trickle(input);
  std::istream slowly(&trickle);
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunBatch(slowly, {}, out, err, {}), 0);
  EXPECT_TRUE(out.str() == whole.out);
  // The failing run below writes to the same stream, so its exact comparison holds only if this
  // run has left it empty.
  EXPECT_EQ(err.str(), "");

  // Half of the full output, so that the writing starts well and fails in the middle.
  Full full(whole.out.size() / 2);
  std::ostream failing(&full);
  std::istringstream in(input);
  // A failed write gives exit code 1, which sets it apart from the 2 for bad rows or a refused
  // input.
  EXPECT_EQ(RunBatch(in, {}, failing, err, {}), 1);
  EXPECT_EQ(err.str(), "datumwerk-cli: Die Ausgabe konnte nicht geschrieben werden\n");
  EXPECT_LT(full.taken, whole.out.size());
}

// --trennzeichen, --bom and --formelschutz for what a spreadsheet opens.
TEST(Batch, WritesForTheSpreadsheet) {
  // The cells begin with each character the guard reacts to: =, +, @, a tab, a CR and, in the
  // surplus field, a minus. In a=b the sign is not the first character, so that cell must stay as
  // it is.
  const std::string input =
      "name,von,bis,region\n=HYPERLINK(\"x\"),1.1.2025,2.1.2025,2\n"
      "+1;-1;@a,1.1.2025,2.1.2025,2\n\"\tTab\",1.1.2025,2.1.2025,2\n\"\rCR\",1.1.2025,2.1.2025,2\n"
      "a=b,1.1.2025,2.1.2025,2,-extra\n@SUMME(A1),1.1.2025,2.1.2025,2\n";
  // The guard puts an apostrophe first, and quoting is decided on the result for the new
  // delimiter. So +1;-1;@a, unquoted in the comma file, needs quotes once ';' separates the
  // fields, while the cell with the tab loses the quotes it came with. The surplus field after
  // fehler is guarded as well.
  const Outcome guarded = Batch(input, {}, {';', true, true});
  EXPECT_EQ(guarded.out,
            "\xEF\xBB\xBFname;von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n"
            "\"'=HYPERLINK(\"\"x\"\")\";1.1.2025;2.1.2025;2;1;1;\n\"'+1;-1;@a\";1.1.2025;2.1.2025;2;1;1;\n"
            "'\tTab;1.1.2025;2.1.2025;2;1;1;\n\"'\rCR\";1.1.2025;2.1.2025;2;1;1;\n"
            "a=b;1.1.2025;2.1.2025;2;;;Die Zeile hat 5 Felder statt 4 wie die Kopfzeile;'-extra\n"
            "'@SUMME(A1);1.1.2025;2.1.2025;2;1;1;\n");
  // Without the options, the cells as they were and the input's delimiter.
  EXPECT_TRUE(
      Batch(input).out.starts_with("name,von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n"
                                   "\"=HYPERLINK(\"\"x\"\")\",1.1.2025,2.1.2025,2,1,1,\n+1;-1;@a,"));
  // Halves with a decimal comma where ';' separates the fields, kept or chosen.
  const std::string halves = "von;bis;region\n1.1.2027;31.12.2027;bay\n";
  // A half day is split between the two figures. The 24th of December 2027 is a Friday, so it adds
  // 0.5 to each: 252.5 and 8.5, together the 261 weekdays of that year.
  const CalendarSettings christmasEve{.halfDays = DaysOff({}, {RecurringDay::On({12, 24})})};
  EXPECT_EQ(Batch(halves, christmasEve).out,
            "von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n1.1.2027;31.12.2027;bay;252,5;8,5;\n");
  // With a comma as delimiter the halves take a decimal point, as a decimal comma would split the
  // figure into two fields. The choice follows the delimiter written, not the one read.
  EXPECT_EQ(Batch(halves, christmasEve, {',', false, false}).out,
            "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n1.1.2027,31.12.2027,bay,252.5,8.5,\n");
  EXPECT_NE(Batch("von,bis,region\n1.1.2027,31.12.2027,bay\n", christmasEve, {';', false, false})
                .out.find(";252,5;8,5;"),
            std::string::npos);
  // A Windows-1252 output gets no UTF-8 byte-order mark.
  EXPECT_EQ(Batch("von;bis;region\n1.1.2025;2.1.2025;Z\xFCrich\n", {}, {std::nullopt, true, false}).out,
            "von;bis;region;arbeitstage;feiertage_in_der_woche;fehler\n1.1.2025;2.1.2025;Z\xFCrich;1;1;\n");
}

// Only Bayern appears, in 1994 and 2014, so a setting that applies to one year must leave the
// other row alone. In each case the two figures add up to the days of the working week within the
// year, for example 249 + 12 = 261 weekdays in 2014.
TEST(Batch, TheSettingsOfTheCommandLineApplyToEveryRow) {
  // Bayern's rule sets differ in 1994 by Buß- und Bettag.
  const std::string input = "von,bis,region\n01.01.1994,31.12.1994,2\n01.01.2014,31.12.2014,2\n";
  const std::string header = "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n";
  EXPECT_EQ(Batch(input, {RuleSet::statutory, {}, {}}).out,
            header + "01.01.1994,31.12.1994,2,249,11,\n01.01.2014,31.12.2014,2,249,12,\n");
  // Adding Saturday brings 52 more days in 2014. One of them, the 1st of November, is a holiday,
  // so 249 and 12 become 300 and 13.
  const WorkWeek mondayToSaturday = WorkWeek().With(Weekday::saturday);
  EXPECT_EQ(Batch(input, {RuleSet::classic, mondayToSaturday, {}}).out,
            header + "01.01.1994,31.12.1994,2,302,11,\n01.01.2014,31.12.2014,2,300,13,\n");
  // One span, both ends included. Of its days in 2014, the 25th and 26th are holidays already and
  // the 28th is a Sunday, which leaves the 24th, 27th, 29th, 30th and 31st: 300 - 5 = 295 and 13 +
  // 5 = 18. The 1994 row does not change.
  const DaysOff christmas({{DayNumberOf(2014, 12, 24), DayNumberOf(2014, 12, 31)}});
  EXPECT_EQ(Batch(input, {RuleSet::classic, mondayToSaturday, christmas}).out,
            header + "01.01.1994,31.12.1994,2,302,11,\n01.01.2014,31.12.2014,2,295,18,\n");
  // A week without a day counts none, and finds no deadline: that is the row's fault.
  EXPECT_EQ(Batch(input, {.week = WorkWeek::None()}).out,
            header + "01.01.1994,31.12.1994,2,0,0,\n01.01.2014,31.12.2014,2,0,0,\n");
  // An empty week can count zero days but can never reach a tenth one, so the search must end with
  // a message instead of running on. The message carries no column name, as no cell is at fault.
  const Outcome deadline = Batch("von,frist,region\n15.12.2026,10,bay\n", {.week = WorkWeek::None()});
  EXPECT_EQ(deadline.out,
            "von,frist,region,datum,wochentag,fehler\n15.12.2026,10,bay,,,Die Arbeitswoche hat keinen "
            "Arbeitstag\n");
  EXPECT_EQ(deadline.code, 2);
}

TEST(Batch, ReadsStandardInputAndRefusesWhatDoesNotFit) {
  // Standard input holds a valid file for every call, so a refusal in the table below can only
  // come from the arguments.
  const auto run = [](const std::vector<std::string>& args) {
    std::istringstream in("von,bis,region\n01.01.2014,31.12.2014,2\n");
    std::ostringstream out;
    std::ostringstream err;
    const int code = RunCli(args, in, out, err);
    return Outcome{code, out.str(), err.str()};
  };
  // Both ways in must give the same bytes, so the expected text comes from RunBatch with the
  // settings the options stand for.
  EXPECT_EQ(run({"--batch", "-"}).out, Batch("von,bis,region\n01.01.2014,31.12.2014,2\n").out);
  EXPECT_EQ(run({"--regeln", "gesetzlich", "--batch=-"}).out,
            Batch("von,bis,region\n01.01.2014,31.12.2014,2\n", {RuleSet::statutory, {}, {}}).out);
  EXPECT_EQ(run({"--batch", "-", "--woche", "Mo-Sa", "--frei", "24.12.2014..31.12.2014"}).out,
            "von,bis,region,arbeitstage,feiertage_in_der_woche,fehler\n01.01.2014,31.12.2014,2,295,18,\n");
  // Each entry pairs the arguments with a piece of the message that must occur somewhere in
  // stderr. The last one needs a path that does not exist on the machine running the test.
  const std::pair<std::vector<std::string>, std::string> refused[] = {
      {{"--batch", "-", "1.1.2014"}, "Überzähliges Argument „1.1.2014“"},
      {{"--batch", "-", "--region", "2"}, "Die Option --batch schließt --region aus"},
      {{"--batch", "-", "--format", "csv"}, "Die Option --batch schließt --format aus"},
      {{"--batch", "-", "--regions"}, "Die Option --batch schließt --regions aus"},
      {{"--batch", "-", "--frist", "10"}, "Die Option --batch schließt --frist aus"},
      {{"--batch", "-", "--regeln", "neu"}, "„neu“"},
      {{"--batch", "-", "--woche", "Mo-Xy"}, "Mo-Xy"},
      {{"--batch="}, "Der Option --batch fehlt ein Wert"},
      {{"--batch", "/nicht/da.csv"}, "Die Datei „/nicht/da.csv“ kann nicht gelesen werden"},
  };
  // The empty output matters as much as the code: a refusal has to come before the header is
  // written.
  for (const auto& [args, named] : refused) {
    const Outcome outcome = run(args);
    EXPECT_EQ(outcome.code, 2) << named;
    EXPECT_EQ(outcome.out, "") << named;
    EXPECT_NE(outcome.err.find(named), std::string::npos) << outcome.err;
  }
}

// Spans over the whole calendar and within single years, both rule sets,
// regions by number and by name, ends before starts: each row's figures must
// be the plain count's.
TEST(Batch, RandomRowsCountAsThePlainCount) {
  // A fixed seed, so that a failing row turns up again on the next run with the same library.
  std::mt19937 random(20141231);
  const auto day = [&](DayNumber first, DayNumber last) {
    return std::uniform_int_distribution<DayNumber>(first, last)(random);
  };
  struct Row {
    DayNumber start;
    DayNumber end;
    int region;
    RuleSet rules;
  };
  std::vector<Row> rows;
  std::string input = "region;von;bis;regeln\n";
  for (int i = 0; i < 20000; ++i) {
    Row row{};
    // Every fourth start is drawn from the whole calendar, the others from day numbers 30000 to
    // 50000, which run from 1982 to 2036.
    row.start = i % 4 == 0 ? day(kFirstDay, kLastDay) : day(30000, 50000);
    // Every third span is short, from 40 days back to 400 days ahead, so many lie within one year
    // or end before they start. The other ends are drawn independently of the start.
    row.end = i % 3 == 0 ? row.start + day(-40, 400) : day(30000, 50000);
    // A start near either edge of the calendar can push the end beyond it. Such a row would be
    // bad, and the test needs exit code 0 for the whole file.
    row.end = std::clamp(row.end, kFirstDay, kLastDay);
    row.region = day(1, kRegionCount);
    row.rules = i % 2 == 0 ? RuleSet::classic : RuleSet::statutory;
    rows.push_back(row);
    // The start is written as a date and the end as a day number, so both forms are read in every
    // row. Names with a comma need no quotes here, as ';' is the delimiter.
    input += (i % 5 == 0 ? std::string(RegionName(Region(row.region))) : std::to_string(row.region)) + ";" +
             DateText(row.start) + ";" + std::to_string(row.end) + ";" +
             (row.rules == RuleSet::classic ? "klassisch" : "gesetzlich") + "\n";
  }
  const Outcome run = Batch(input);
  // Fatal, because a bad row would have empty results and the comparison below would only repeat
  // the failure many times.
  ASSERT_EQ(run.code, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  // Skips the header, so that the lines and the rows run in step from here on.
  std::getline(lines, line);
  for (const Row& row : rows) {
    ASSERT_TRUE(std::getline(lines, line));
    // A good row ends in ';' because fehler is empty. The inner search starts before that
    // character and finds the ';' between the two figures; the outer one finds the ';' before the
    // first. For a line ending in klassisch;249;12; the text after that place is 249;12; with both
    // figures.
    const std::size_t results = line.rfind(';', line.rfind(';', line.size() - 2) - 1);
    const WorkingDays expected =
        WorkingDayCount({Region(row.region), {.rules = row.rules}}, row.start, row.end);
    EXPECT_EQ(line.substr(results + 1),
              std::to_string(expected.working) + ";" + std::to_string(expected.holidays) + ";")
        << line;
  }
  // No line may be left over, which would mean that a row was written twice.
  EXPECT_FALSE(std::getline(lines, line));
}

}  // namespace
}  // namespace datumwerk
