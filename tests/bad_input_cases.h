// The one table of bad input. Every bad command line ends the same way: one
// German line on stderr that names the offending value, exit code 2, and
// nothing at all on stdout. cli_bad_input_tests runs the table in-process,
// cli_tests as the real program.
#pragma once

#include <string>
#include <vector>

namespace datumwerk {

enum class Tried {
  asGiven,
  inEveryDatePlace,  // args is one date: tried as start and as end, of a count and of a listing
};

struct BadInput {
  std::vector<std::string> args;
  std::string named;  // part of the message
  Tried tried = Tried::asGiven;
};

inline std::vector<std::vector<std::string>> CommandLines(const BadInput& input) {
  if (input.tried == Tried::asGiven) return {input.args};
  const std::string& date = input.args.front();
  return {{date, "31.12.2014"}, {"01.01.2014", date}, {"--region", "2", date, "31.12.2014"}};
}

constexpr Tried kDate = Tried::inEveryDatePlace;

inline const BadInput kBadInputs[] = {
    // Dates that do not exist or lie outside the years 1 to 9999.
    {{"31.02.2014"}, "Das Datum „31.02.2014“ gibt es nicht", kDate},
    {{"00.01.2014"}, "Das Datum „00.01.2014“ gibt es nicht", kDate},
    {{"29.02.1900"}, "Das Datum „29.02.1900“ gibt es nicht", kDate},
    {{"2014-13-01"}, "Das Datum „2014-13-01“ gibt es nicht", kDate},
    {{"01.01.0000"}, "Das Datum „01.01.0000“ liegt nicht in den Jahren 1 bis 9999", kDate},
    {{"01.01.10000"}, "Das Datum „01.01.10000“ liegt nicht in den Jahren 1 bis 9999", kDate},
    {{"10000-01-01"}, "Das Datum „10000-01-01“ liegt nicht in den Jahren 1 bis 9999", kDate},
    // Spreadsheet serials outside the calendar, however long, and the half
    // day past the last day that rounds up to even.
    {{"2958466"}, "Die Tageszahl „2958466“ liegt nicht", kDate},
    {{"-693594"}, "Die Tageszahl „-693594“ liegt nicht", kDate},
    {{"2958465.5"}, "Die Tageszahl „2958465.5“ liegt nicht", kDate},
    {{"-693593.5"}, "Die Tageszahl „-693593.5“ liegt nicht", kDate},
    {{"99999999999"}, "Die Tageszahl „99999999999“ liegt nicht", kDate},
    {{"-1000000000000"}, "Die Tageszahl „-1000000000000“ liegt nicht", kDate},
    {{"1" + std::string(400, '0')}, "Die Tageszahl „1" + std::string(400, '0') + "“ liegt nicht", kDate},
    // Forms that are no date, among them what from_chars alone would read as
    // numbers, and years of other than four digits.
    {{""}, "Ungültiges Datum „“", kDate},
    {{"abc"}, "Ungültiges Datum „abc“", kDate},
    {{"41640x"}, "Ungültiges Datum „41640x“", kDate},
    {{"1e12"}, "Ungültiges Datum „1e12“", kDate},
    {{"-1e12"}, "Ungültiges Datum „-1e12“", kDate},
    {{"nan"}, "Ungültiges Datum „nan“", kDate},
    {{"inf"}, "Ungültiges Datum „inf“", kDate},
    {{"+41640"}, "Ungültiges Datum „+41640“", kDate},
    {{"41640."}, "Ungültiges Datum „41640.“", kDate},
    {{"1.1.14"}, "Ungültiges Datum „1.1.14“", kDate},
    {{"01.01.02014"}, "Ungültiges Datum „01.01.02014“", kDate},
    {{"02014-01-01"}, "Ungültiges Datum „02014-01-01“", kDate},
    {{"001.01.2014"}, "Ungültiges Datum „001.01.2014“", kDate},
    {{"2014-1-1"}, "Ungültiges Datum „2014-1-1“", kDate},
    {{" 1.1.2014"}, "Ungültiges Datum „ 1.1.2014“", kDate},
    {{"1.1.2014 "}, "Ungültiges Datum „1.1.2014 “", kDate},
    {{"1.1.2014.5"}, "Ungültiges Datum „1.1.2014.5“", kDate},
    // A bare year is no day number unless written as one (#2027, 2027.0).
    {{"2027"}, "Das Datum „2027“ sieht aus wie ein Jahr", kDate},
    {{"1000"}, "meinten Sie --jahr 1000?", kDate},
    // The message stays one valid UTF-8 line that cannot steer the terminal:
    // control characters, line separators and bytes that are no UTF-8 appear
    // as \xNN per byte; letters stay.
    {{"01.01.2014\n"}, "Ungültiges Datum „01.01.2014\\x0A“", kDate},
    {{std::string("1.1.2014\0", 9)}, "Ungültiges Datum „1.1.2014\\x00“", kDate},
    {{"1.1.2014\x7f"}, "„1.1.2014\\x7F“", kDate},
    {{"\xff"}, "Ungültiges Datum „\\xFF“", kDate},
    {{"\xc2\x9b"
      "2J"},
     "„\\xC2\\x9B2J“",
     kDate},
    {{"1.1\xc2\x85x"}, "„1.1\\xC2\\x85x“", kDate},
    {{"1.1\u2028x\u2029"}, "„1.1\\xE2\\x80\\xA8x\\xE2\\x80\\xA9“", kDate},
    {{"\xc0\xae\xed\xa0\x80\xf4\x90\x80\x80"}, "„\\xC0\\xAE\\xED\\xA0\\x80\\xF4\\x90\\x80\\x80“", kDate},
    {{"Zürich €😀\u00a0"}, "Ungültiges Datum „Zürich €😀\u00a0“", kDate},
    // Invisible and direction-changing characters are shown too, so that
    // „Bay\u200Bern“ does not read as Bayern and U+202E cannot reorder the line.
    {{"--region", "Bay\u200Bern", "1", "2"}, "Unbekannte Region „Bay\\xE2\\x80\\x8Bern“"},
    {{"--region", "\u202Enreyab", "1", "2"}, "Unbekannte Region „\\xE2\\x80\\xAEnreyab“"},
    {{"--region", "\u2066x\u2069\u200F\uFEFF\u00AD", "1", "2"},
     "„\\xE2\\x81\\xA6x\\xE2\\x81\\xA9\\xE2\\x80\\x8F\\xEF\\xBB\\xBF\\xC2\\xAD“"},

    // Regions.
    {{"--region", "Atlantis", "01.01.2014", "31.12.2014"},
     "Unbekannte Region „Atlantis“: erwartet eine Nummer von 1 bis 43, einen Namen oder einen Code wie "
     "DE-BY"},
    {{"--region", "", "01.01.2014", "31.12.2014"}, "Unbekannte Region „“"},
    {{"--region", "Zurch", "1", "2"}, "am ähnlichsten: Kanton Zürich (CH-ZH)"},
    {{"--region", "BE", "1", "2"}, "Die Region „BE“ ist mehrdeutig: Berlin (DE-BE), Kanton Bern (CH-BE)"},
    {{"--region", "DE", "1", "2"}, "„DE“ ist ein Land: bitte ein Bundesland nennen"},
    {{"--region", "0", "01.01.2014", "31.12.2014"}, "Die Region „0“ gibt es nicht"},
    {{"--region", "44", "1", "2"}, "Die Region „44“ gibt es nicht"},
    {{"--region", "99999999999999999999", "1", "2"}, "Die Region „99999999999999999999“ gibt es nicht"},
    {{"--region", "-1", "1", "2"}, "Unbekannte Region „-1“"},
    {{"--region", "Bayern ", "1", "2"}, "Unbekannte Region „Bayern “"},
    {{"--region", "\xC3", "1", "2"}, "Unbekannte Region „\\xC3“"},
    {{"--region", "\x1b[2J", "01.01.2014", "31.12.2014"}, "Unbekannte Region „\\x1B[2J“"},
    // A prefix starts on a letter or digit, not inside "(Stadt, Land)".
    {{"--region", " ", "1", "2"}, "Unbekannte Region „ “"},
    {{"--region", "(", "1", "2"}, "Unbekannte Region „(“"},
    {{"--region", "(stadt", "1", "2"}, "Unbekannte Region „(stadt“"},
    {{"--region", "kanton a", "01.01.2014", "31.12.2014"}, "Die Region „kanton a“ ist mehrdeutig"},
    {{"--region", "ka", "1", "2"}, "„ka“ ist mehrdeutig: Kanton Zürich, Kanton Bern"},

    // Formats and rule sets.
    {{"--format", "xml", "01.01.2014", "31.12.2014"}, "Unbekanntes Format „xml“"},
    {{"--format", "", "01.01.2014", "31.12.2014"}, "Unbekanntes Format „“"},
    {{"--regeln", "neu", "01.01.2014", "31.12.2014"}, "Unbekannte Feiertagsregeln „neu“"},
    // A calendar holds the holidays of one region, not a count or the region table.
    {{"--format", "ics", "01.01.2014", "31.12.2014"},
     "Das Format ics gibt es nur für die Feiertage einer Region"},
    {{"--format", "ics", "01.01.2014", "31.02.2014"}, "eine Zählung ist kein Kalender"},
    {{"--regions", "--format", "ics"}, "Das Format ics gibt es nur für die Feiertage einer Region"},

    // Options: missing and empty values, flags given a value, unknown and
    // repeated options.
    {{"--format"}, "Der Option --format fehlt ein Wert"},
    {{"--regeln"}, "Der Option --regeln fehlt ein Wert"},
    {{"--region=", "bay", "1.1.2014", "5.1.2014"}, "Der Option --region fehlt ein Wert"},
    {{"--format=", "1.1.2014", "5.1.2014"}, "Der Option --format fehlt ein Wert"},
    {{"--regeln=", "1.1.2014", "5.1.2014"}, "Der Option --regeln fehlt ein Wert"},
    {{"--regions=ja"}, "Die Option --regions nimmt keinen Wert"},
    {{"--regions=0"}, "Die Option --regions nimmt keinen Wert"},
    {{"--help=0"}, "Die Option --help nimmt keinen Wert"},
    {{"--version=1"}, "Die Option --version nimmt keinen Wert"},
    {{"-h=1"}, "Die Option -h nimmt keinen Wert"},
    {{"--bogus", "01.01.2014", "31.12.2014"}, "Unbekannte Option „--bogus“"},
    {{"---region", "bay", "1.1.2014", "5.1.2014"}, "Unbekannte Option „---region“"},
    {{"1.1.2014", "-inf"}, "Unbekannte Option „-inf“"},
    {{"--region", "1", "--region", "2", "1", "2"}, "Die Option --region ist mehrfach angegeben"},
    {{"--regions", "--region", "2"}, "Die Optionen --regions und --region schließen einander aus"},

    // A good start leaves no partial report of any format on stdout.
    {{"--format", "text", "01.01.2014", "31.02.2014"}, "„31.02.2014“"},
    {{"--format", "csv", "01.01.2014", "31.02.2014"}, "„31.02.2014“"},
    {{"--format", "json", "01.01.2014", "31.02.2014"}, "„31.02.2014“"},
    {{"--format", "text", "--region", "bay", "01.01.2014", "x"}, "„x“"},
    {{"--format", "csv", "--region", "bay", "01.01.2014", "x"}, "„x“"},
    {{"--format", "json", "--region", "bay", "01.01.2014", "x"}, "„x“"},
    {{"--format", "ics", "--region", "bay", "01.01.2014", "x"}, "„x“"},

    // Work weeks.
    {{"--woche", "Mo,Xy", "1.1.2026", "2.1.2026"},
     "Unbekannter Wochentag „Xy“ in der Arbeitswoche „Mo,Xy“: erwartet Mo, Di, Mi, Do, Fr, Sa, So"},
    {{"--woche", "Montage", "1.1.2026", "2.1.2026"}, "Unbekannter Wochentag „Montage“"},
    {{"--woche", "Mo-Fx", "--frist", "1", "1.1.2026"}, "Unbekannter Wochentag „Fx“"},
    {{"--woche", "", "1.1.2026", "2.1.2026"}, "Die Arbeitswoche „“ ist leer"},
    {{"--woche", "  ", "1.1.2026", "2.1.2026"}, "Die Arbeitswoche „  “ ist leer"},
    {{"--woche", "Mo,", "1.1.2026", "2.1.2026"}, "Leerer Eintrag in der Arbeitswoche „Mo,“"},
    {{"--woche", ",", "1.1.2026", "2.1.2026"}, "Leerer Eintrag in der Arbeitswoche „,“"},
    {{"--woche", "Mo-", "1.1.2026", "2.1.2026"}, "Unvollständiger Bereich „Mo-“ in der Arbeitswoche „Mo-“"},
    {{"--woche", "-Fr", "1.1.2026", "2.1.2026"}, "Unvollständiger Bereich „-Fr“"},
    {{"--woche", "Mo-Mi-Fr", "1.1.2026", "2.1.2026"}, "Unvollständiger Bereich „Mo-Mi-Fr“"},
    {{"--woche", "Mo,Di-,Fr", "1.1.2026", "2.1.2026"}, "Unvollständiger Bereich „Di-“"},

    // Own days off, listed and from a file.
    {{"--frei", "31.02.2026", "1.1.2026", "2.1.2026"}, "--frei: Das Datum „31.02.2026“ gibt es nicht"},
    {{"--frei", "1.1.2026..x", "1.1.2026", "2.1.2026"}, "--frei: Ungültiges Datum „x“"},
    {{"--frei", "1.1.2026...5.1.2026", "1.1.2026", "2.1.2026"}, "--frei: Ungültiges Datum „.5.1.2026“"},
    {{"--frei", "5.1.2026..1.1.2026", "1.1.2026", "2.1.2026"},
     "--frei: Der Bereich „5.1.2026..1.1.2026“ endet vor seinem Anfang"},
    {{"--frei", "1.1.2026,,2.1.2026", "1.1.2026", "2.1.2026"},
     "--frei: Leerer Eintrag in „1.1.2026,,2.1.2026“"},
    {{"--frei", "", "1.1.2026", "2.1.2026"}, "--frei: Leerer Eintrag in „“"},
    {{"--frei", "Rosenmontg", "1.1.2026", "2.1.2026"},
     "--frei: Unbekannter Tag „Rosenmontg“: meinten Sie Rosenmontag?"},
    {{"--frei", "30.02.", "1.1.2026", "2.1.2026"}, "--frei: Den Tag „30.02.“ gibt es in keinem Jahr"},
    {{"--frei", "24.12.@2030..2025", "1.1.2026", "2.1.2026"},
     "--frei: Die Jahre „2030..2025“ enden vor ihrem Anfang"},
    // A day number with a decimal comma is one entry in a file or a cell; in
    // a list the comma would split it into two, the second a day of 1900.
    {{"--frei", "45658,5..45660,5", "1.1.2026", "2.1.2026"},
     "--frei: „45658,5“ ist eine Tageszahl mit Dezimalkomma (01.01.2025), doch das Komma trennt hier die "
     "Einträge"},
    {{"--halb", "24.12.2025,46022,25", "1.1.2026", "2.1.2026"},
     "--halb: „46022,25“ ist eine Tageszahl mit Dezimalkomma (31.12.2025)"},
    {{"--halb", "24.12.,x", "1.1.2026", "2.1.2026"}, "--halb: Ungültiger Eintrag „x“"},
    {{"--halb-datei", "/nonexistent/halb.txt", "1.1.2026", "2.1.2026"},
     "Die Datei „/nonexistent/halb.txt“ kann nicht gelesen werden: es gibt sie nicht"},
    {{"--frei-datei", "-", "--halb-datei", "-", "1.1.2026", "2.1.2026"},
     "--frei-datei - und --halb-datei - lesen beide die Standardeingabe"},
    {{"--frei", "1.1.10000", "--frist", "1", "1.1.2026"}, "„1.1.10000“ liegt nicht in den Jahren 1 bis 9999"},
    {{"--frei-datei", "/nonexistent/frei.txt", "1.1.2026", "2.1.2026"},
     "Die Datei „/nonexistent/frei.txt“ kann nicht gelesen werden: es gibt sie nicht"},
    {{"--frei-datei", DATUMWERK_TEST_DATA, "1.1.2026", "2.1.2026"},
     "Die Datei „" DATUMWERK_TEST_DATA "“ kann nicht gelesen werden: es ist ein Ordner"},
    {{"--frei-datei", DATUMWERK_TEST_DATA "/frei-utf16.txt", "1.1.2026", "2.1.2026"},
     "Die Datei „" DATUMWERK_TEST_DATA "/frei-utf16.txt“ ist UTF-16-kodiert"},
#ifndef _WIN32
    // A file without end is cut off at 64 MiB, not read until memory runs out.
    {{"--frei-datei", "/dev/zero", "1.1.2026", "2.1.2026"}, "Die Datei „/dev/zero“ ist größer als 64 MiB"},
#endif
    {{"--batch", "-", "--frei-datei", "-"}, "--batch - und --frei-datei - lesen beide die Standardeingabe"},

    // Batch files that cannot be read as CSV; bad rows are in cli_batch_tests.
    {{"--batch", DATUMWERK_TEST_DATA},
     "Die Datei „" DATUMWERK_TEST_DATA "“ kann nicht gelesen werden: es ist ein Ordner"},
    {{"--batch", "/nicht/da.csv"}, "Die Datei „/nicht/da.csv“ kann nicht gelesen werden: es gibt sie nicht"},
    {{"--batch", DATUMWERK_TEST_DATA "/batch-utf16.csv"}, "Die Eingabe ist UTF-16-kodiert"},
    {{"--batch", DATUMWERK_TEST_DATA "/batch-region-zweimal.csv"},
     "Die Kopfzeile der Eingabe hat die Spalte region zweimal (Spalte 2 und 5)"},

    // Options for CSV only.
    {{"--batch", "-", "--trennzeichen", "|"}, "Unbekanntes Trennzeichen „|“: erwartet , oder ;"},
    {{"--trennzeichen", ";", "1.1.2026", "2.1.2026"},
     "Die Option --trennzeichen gilt nur für CSV (--format csv oder --batch)"},
    {{"--bom", "--format", "json", "1.1.2026", "2.1.2026"},
     "Die Option --bom gilt nur für CSV (--format csv oder --batch)"},
    {{"--bom", "--format", "ics", "--region", "1", "1.1.2026", "2.1.2026"},
     "Die Option --bom gilt nur für CSV (--format csv oder --batch)"},
    {{"--trennzeichen", ";", "--frist", "3", "--region", "1", "1.1.2026"},
     "Die Option --trennzeichen gilt nur für CSV (--format csv oder --batch)"},
    {{"--format", "csv", "--trennzeichen", "|", "1.1.2026", "2.1.2026"},
     "Unbekanntes Trennzeichen „|“: erwartet , oder ;"},
    {{"--formelschutz", "--format", "csv", "1.1.2026", "2.1.2026"},
     "Die Option --formelschutz gilt nur für --batch"},
    {{"--bom=1", "--batch", "-"}, "Die Option --bom nimmt keinen Wert"},
    {{"--frei-datei", DATUMWERK_TEST_DATA "/frei-falsch.txt", "--frist", "1", "1.1.2026"},
     "Datei „" DATUMWERK_TEST_DATA "/frei-falsch.txt“, Zeile 3: Das Datum „30.02.2026“ gibt es nicht"},
    {{"--frei-datei=", "1.1.2026", "2.1.2026"}, "Der Option --frei-datei fehlt ein Wert"},

    // Deadlines: N, the one date, and results outside the calendar, which are
    // never clamped.
    {{"--frist", "x", "1.1.2026"}, "Ungültige Zahl von Arbeitstagen „x“: erwartet eine ganze Zahl"},
    {{"--frist", "1.5", "1.1.2026"}, "Ungültige Zahl von Arbeitstagen „1.5“"},
    {{"--frist", "+5", "1.1.2026"}, "Ungültige Zahl von Arbeitstagen „+5“"},
    {{"--frist", "--5", "1.1.2026"}, "Ungültige Zahl von Arbeitstagen „--5“"},
    {{"--frist", "-", "1.1.2026"}, "Ungültige Zahl von Arbeitstagen „-“"},
    {{"--frist", "", "1.1.2026"}, "Ungültige Zahl von Arbeitstagen „“"},
    {{"--frist=", "1.1.2026"}, "Der Option --frist fehlt ein Wert"},
    {{"--frist"}, "Der Option --frist fehlt ein Wert"},
    {{"--frist", "10"}, "Es fehlt das Datum VON"},
    {{"--frist", "10", "1.1.2026", "2.1.2026"},
     "Überzähliges Argument „2.1.2026“: --frist nimmt nur das Datum VON"},
    {{"--frist", "10", "31.02.2026"}, "Das Datum „31.02.2026“ gibt es nicht"},
    {{"--frist", "5", "--frist", "6", "1.1.2026"}, "Die Option --frist ist mehrfach angegeben"},
    {{"--frist", "5", "--region", "xyz", "1.1.2026"}, "Unbekannte Region „xyz“"},
    {{"--regions", "--frist", "5"}, "Die Optionen --regions und --frist schließen einander aus"},
    {{"--frist", "1", "--region", "bay", "--format", "ics", "1.1.2026"}, "Das Format ics gibt es nur"},
    {{"--frist", "1", "31.12.9999"},
     "Die Frist von „1“ Arbeitstagen ab 31.12.9999 liegt in Baden-Württemberg nach dem 31.12.9999"},
    {{"--frist=-1", "01.01.0001"},
     "Die Frist von „-1“ Arbeitstagen ab 01.01.0001 liegt in Baden-Württemberg vor dem 01.01.0001"},
    {{"--frist", "-4", "--region", "bay", "05.01.0001"}, "liegt in Bayern vor dem 01.01.0001"},
    {{"--frist", "99999999999999999999", "1.1.2026"}, "Die Frist von „99999999999999999999“ Arbeitstagen ab"},
    {{"--frist", "3000000", "--format", "json", "01.01.0001"}, "nach dem 31.12.9999"},
    {{"--frist", "0", "--woche", "Sa", "25.12.9999"}, "Die Frist von „0“ Arbeitstagen ab 25.12.9999 liegt"},
    {{"--frist", "1", "--frei", "1.1.9999..31.12.9999", "--format", "csv", "1.1.9999"},
     "nach dem 31.12.9999"},

    // Missing and extra arguments.
    {{}, "Es fehlen die Daten VON und BIS"},
    {{"01.01.2014"}, "Es fehlt das Datum BIS"},
    {{"--region", "2", "01.01.2014"}, "Es fehlt das Datum BIS"},
    {{"01.01.2014", "31.12.2014", "extra"}, "Überzähliges Argument „extra“"},
    {{"--regions", "01.01.2014"}, "Überzähliges Argument „01.01.2014“"},
    // The year calendar is one page of one year: no span, deadline or batch.
    {{"--kalender", "2026", "--region", "bay", "01.01.2026", "31.12.2026"},
     "Überzähliges Argument „01.01.2026“: --kalender nimmt ein Jahr, keine Daten"},
    {{"--kalender", "2026", "--batch", "personal.csv"}, "Die Option --kalender schließt --batch aus"},
    {{"--kalender", "2026", "--region", "bay", "--frist", "10"},
     "Die Option --kalender schließt --frist aus"},
    {{"--regions", "--kalender", "2026"}, "Die Option --kalender schließt --regions aus"},
    {{"--kalender", "2026", "--region", "bay", "--bom"},
     "Die Option --bom gilt nur für CSV (--format csv oder --batch)"},
    {{"--kalender", "2026", "--region", "bay", "--regeln", "neu"}, "Unbekannte Feiertagsregeln „neu“"},
    {{"--ausgabe", "kalender.pdf", "01.01.2026", "31.12.2026"},
     "Die Option --ausgabe gibt es nur mit --kalender"},
    {{"--kalender=", "--region", "bay"}, "Der Option --kalender fehlt ein Wert"},
};

}  // namespace datumwerk
