/*
 * Supplies the fixed texts for help and version as constants in the program. The help is a raw
 * string literal, so its spaces, line breaks and the backslash in one of the examples are printed
 * just as they stand, and a closing parenthesis followed by a double quote would end it early.
 * HelpText copies that template and fills in the region count, while VersionText hands out its
 * constant unchanged. Neither keeps state, so they can be called in any order. The options
 * described are plain text that nothing here ties to the parsing, so a changed option needs its
 * description changed by hand.
 */
#include "help_text.h"

#include "calendar.h"
#include "version.h"

namespace datumwerk {

namespace {

// The help text; {N} stands for the number of regions.
constexpr std::string_view kHelpTemplate =
    R"(Aufruf: datumwerk-cli [OPTIONEN] VON BIS
       datumwerk-cli [OPTIONEN] --jahr JAHR | --monat JJJJ-MM
       datumwerk-cli [OPTIONEN] --frist N VON
       datumwerk-cli --regions
       datumwerk-cli --batch DATEI [--regeln R]
       datumwerk-cli --kalender JAHR --region R [--format pdf|svg|png|json]

Zählt die Arbeitstage von VON bis BIS (beide eingeschlossen) in den {N} Regionen
Deutschlands, Österreichs, der Schweiz und Liechtensteins, nach Abzug der
Wochenenden und der Feiertage der Region. Mit --region werden stattdessen die
Feiertage einer Region in dieser Spanne aufgelistet. Mit --frist wird statt
zu zählen der Tag genannt, der N Arbeitstage nach VON liegt.

Daten:
  TT.MM.JJJJ (auch T.M.JJJJ), JJJJ-MM-TT oder eine Tageszahl wie 41640 oder
  41640.368 (auch 41640,368; Tag 0 = 30.12.1899); Jahre 1 bis 9999. Liegt BIS vor VON, ergeben
  sich null oder negative Zahlen, wie im Fenster. heute, morgen und gestern
  zählen vom Tagesdatum des Rechners. Eine Zahl von 1000 bis 9999 allein gilt
  als Jahr und wird abgelehnt (gemeint ist meist --jahr); als Tageszahl
  schreibt man sie #2027 oder 2027.0 (# geht vor jeder Tageszahl: #45658).

Optionen:
  --region R    die Feiertage der Region R auflisten: Nummer 1 bis {N} oder
                Name, ohne Rücksicht auf Groß- und Kleinschreibung; ein
                eindeutiger Anfang des Namens oder eines Namensworts genügt
                (bay, zürich)
  --format F    Ausgabe als text (Vorgabe), csv oder json (auch in
                Großbuchstaben, wie alle Werte); für --region
                auch ics (iCalendar, zum Import in Kalenderprogramme)
  --regeln R    Feiertagsregeln: klassisch (Vorgabe) oder gesetzlich
                (geprüft für 1991 bis 2035; frühere Jahre zählen nach den
                Regeln von 1991)
  --jahr JAHR   statt VON BIS das ganze Jahr JAHR (--jahr 2027 ist
                01.01.2027 31.12.2027), für Zählung und --region
  --monat JJJJ-MM
                statt VON BIS den ganzen Monat (--monat 2027-03)
  --nur LISTE   Zählung und Frist nur für diese Regionen und Orte, durch
                Kommas getrennt, jede wie bei --region (--nur
                bay,augsburg,zürich); ein Ort zählt mit seinen eigenen
                Feiertagen in seiner Zeile unter seiner Region
  --regions     die {N} Regionen mit ihren Nummern auflisten
  --frist N     für jede Region (mit --region für eine) den N-ten Arbeitstag
                nach VON nennen, VON nicht mitgezählt; ein negatives N zählt
                zurück (--frist -10 oder --frist=-10), N = 0 nennt VON, wenn
                es ein Arbeitstag ist, sonst den nächsten
  --woche W     die Arbeitswoche für Zählung und Frist (Vorgabe Mo-Fr):
                Mo Di Mi Do Fr Sa So oder die vollen Namen, einzeln oder als
                Bereich, durch Kommas getrennt (Mo,Mi,Fr; Mo-Sa; So-Do)
  --frei LISTE  eigene freie Tage für Zählung und Frist, etwa Betriebsferien,
                durch Kommas getrennt: Daten und Bereiche VON..BIS
                (24.12.2026..31.12.2026,2027-05-07) und Tage, die jedes
                Jahr wiederkehren: Tag und Monat (24.12.), Bereiche
                (24.12...31.12., über den Jahreswechsel 27.12...02.01.)
                und Namen (Rosenmontag, Heiligabend, Silvester,
                Fronleichnam, Berchtoldstag ...), auf Jahre begrenzt mit
                @2025..2030, @2025.., @..2030 oder @2027
  --frei-datei DATEI
                eigene freie Tage aus einer Datei (- liest die Standard-
                eingabe): ein Eintrag wie bei --frei je Zeile, # beginnt
                einen Kommentar
  --halb LISTE  halbe Arbeitstage, geschrieben wie bei --frei (24.12.,31.12.):
                ein halber Tag an einem Arbeitstag zählt halb (250,5);
                fällt er auf einen Feiertag oder eigenen freien Tag, ist er
                frei. Eine Frist zählt ihn als ganzen Arbeitstag
  --halb-datei DATEI
                halbe Arbeitstage aus einer Datei, wie bei --frei-datei
  --kalender JAHR
                den Jahreskalender der Region R (--region) als eine Seite
                A4 quer ausgeben: Feiertage mit Namen, Wochenenden,
                Kalenderwochen, eigene freie Tage und die Arbeitstage des
                Jahres (nach --regeln, --woche, --frei); --format pdf
                (Vorgabe), svg oder png; json gibt den Jahresplan: jeden
                Tag mit Kalenderwoche, Feiertagen und ob er Arbeitstag ist
  --ausgabe DATEI
                mit --kalender: in die Datei schreiben statt auf die
                Standardausgabe; sie entsteht ganz oder gar nicht
  --batch DATEI jede Zeile einer CSV-Datei zählen (- liest die Standard-
                eingabe). Die Kopfzeile nennt die Spalten von, bis und region
                (Nummer oder Name wie bei --region), wahlweise regeln für
                die Zeile; Trennzeichen , oder ;, UTF-8 oder Windows-1252
                (Excel), eine Zeile bis 1 MiB. Ausgegeben wird jede Zeile
                mit allen ihren Spalten, dazu arbeitstage,
                feiertage_in_der_woche und fehler (die Meldung zu einer
                fehlerhaften Zeile), in der Kodierung der Eingabe. Mit der Spalte frist statt bis: die
                Frist jeder Zeile in den Spalten datum und wochentag.
                --regeln, --woche, --frei, --halb und die Dateien dazu
                gelten für jede Zeile
  --trennzeichen T
                für CSV (--format csv, --batch): Trennzeichen der Ausgabe,
                , oder ; (Vorgabe: , und mit --batch das der Eingabe);
                mit ; halbe Tage mit Komma (250,5) wie im Tabellenprogramm
  --bom         für CSV (--format csv, --batch): eine UTF-8-Byte-Order-Mark
                vor der Ausgabe, damit Tabellenprogramme die Umlaute richtig
                lesen
  --formelschutz
                mit --batch: durchgereichten Zellen, die mit = + - @,
                Tabulator oder CR beginnen, ein ' voranstellen, damit ein
                Tabellenprogramm sie nicht als Formel ausführt
  -h, --help    diese Hilfe zeigen
  --version     die Version zeigen

Beispiele:
  datumwerk-cli 01.01.2014 31.12.2014
  Arbeitstage 2027 in Bayern, Augsburg und im Kanton Zürich:
    datumwerk-cli --jahr 2027 --nur bay,augsburg,zürich
  datumwerk-cli --region bay --format csv 2014-01-01 2014-12-31
  10 Arbeitstage nach dem 15.12.2026 in Bayern, und nach heute:
    datumwerk-cli --frist 10 --region bay 15.12.2026
    datumwerk-cli --frist 10 --region bay heute
  Teilzeit Mo, Mi, Fr im Jahr 2027:
    datumwerk-cli --woche Mo,Mi,Fr 01.01.2027 31.12.2027
  Betriebsferien zwischen den Jahren:
    datumwerk-cli --frei 24.12.2026..31.12.2026 --frist 20 01.12.2026
  Firmenkalender: 24.12., 31.12. und Rosenmontag frei, Gründonnerstag halb:
    datumwerk-cli --frei 24.12.,31.12.,Rosenmontag --halb Gründonnerstag \
      01.01.2027 31.12.2027
  datumwerk-cli --batch personal.csv > arbeitstage.csv
  Für ein deutsches Excel:
    datumwerk-cli --format csv --trennzeichen ';' --bom 01.01.2027 31.12.2027
  datumwerk-cli --region bay --format ics 2014-01-01 2014-12-31 > bayern.ics
  datumwerk-cli --kalender 2026 --region bay --ausgabe bayern-2026.pdf

Umgebung:
  SOURCE_DATE_EPOCH   Zeitstempel (DTSTAMP) der iCalendar-Ausgabe und
                      Erstellungsdatum des PDF-Kalenders in Sekunden seit
                      1970-01-01 00:00:00 UTC, statt der aktuellen Zeit

Exit-Status: 0 bei Erfolg, 1 wenn die Ausgabe nicht geschrieben werden konnte,
2 bei einer fehlerhaften Befehlszeile oder Eingabe (mit --batch: wenn eine
Zeile fehlerhaft war).
)";

// The three pieces are joined into one literal at compile time, which works only while
// DATUMWERK_VERSION expands to a string literal; a bare number such as 2 would not compile. The
// line end is part of the text, so a caller can print it without adding one.
constexpr std::string_view kVersion = "datumwerk-cli " DATUMWERK_VERSION "\n";

}  // namespace

// Builds a new string on each call, which the caller owns. The placeholder occurs three times: in
// the introduction, under --region and under --regions. With a count of 43, "Nummer 1 bis {N}
// oder" becomes "Nummer 1 bis 43 oder". The N of --frist has no braces and is left alone. Line
// breaks are fixed in the template, so a filled-in line becomes one character shorter with a
// two-digit count and is not wrapped again.
std::string HelpText() {
  std::string help(kHelpTemplate);
  // The position is an index, not an iterator, so it stays valid when replace changes the length
  // or moves the text. Each search resumes where the number was just inserted, so text already
  // passed is not scanned again; the loop ends because that number does not itself contain {N}.
  // The 3 is the length of {N}: a longer placeholder needs a new length here as well as in both
  // searches, or part of it would stay in the help.
  for (std::size_t at = help.find("{N}"); at != std::string::npos; at = help.find("{N}", at))
    help.replace(at, 3, NumberText(kRegionCount));
  return help;
}

// The view points into a string literal, which lives as long as the program, so callers may keep
// it without copying.
std::string_view VersionText() { return kVersion; }

}  // namespace datumwerk
