#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <istream>
#include <new>
#include <ostream>

#include "cli.h"
#include "formats.h"
#include "input_file.h"
#include "messages.h"

namespace datumwerk {

namespace {

// The help text; {N} stands for the number of regions.
constexpr std::string_view kHelpTemplate =
    R"(Aufruf: datumwerk-cli [OPTIONEN] VON BIS
       datumwerk-cli [OPTIONEN] --frist N VON
       datumwerk-cli --regions
       datumwerk-cli --batch DATEI [--regeln R]
       datumwerk-cli --kalender JAHR --region R [--format pdf|svg|png]

Zählt die Arbeitstage von VON bis BIS (beide eingeschlossen) in den {N} Regionen
Deutschlands, Österreichs, der Schweiz und Liechtensteins, nach Abzug der
Wochenenden und der Feiertage der Region. Mit --region werden stattdessen die
Feiertage einer Region in dieser Spanne aufgelistet. Mit --frist wird statt
zu zählen der Tag genannt, der N Arbeitstage nach VON liegt.

Daten:
  TT.MM.JJJJ (auch T.M.JJJJ), JJJJ-MM-TT oder eine Tageszahl wie 41640 oder
  41640.368 (auch 41640,368; Tag 0 = 30.12.1899); Jahre 1 bis 9999. Liegt BIS vor VON, ergeben
  sich null oder negative Zahlen, wie im Fenster.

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
                (Vorgabe), svg oder png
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
                mit --batch: Trennzeichen der Ausgabe, , oder ; (Vorgabe:
                das der Eingabe)
  --bom         mit --batch: eine UTF-8-Byte-Order-Mark vor der Ausgabe, damit
                Tabellenprogramme die Umlaute richtig lesen
  --formelschutz
                mit --batch: durchgereichten Zellen, die mit = + - @,
                Tabulator oder CR beginnen, ein ' voranstellen, damit ein
                Tabellenprogramm sie nicht als Formel ausführt
  -h, --help    diese Hilfe zeigen
  --version     die Version zeigen

Beispiele:
  datumwerk-cli 01.01.2014 31.12.2014
  datumwerk-cli --region bay --format csv 2014-01-01 2014-12-31
  10 Arbeitstage nach dem 15.12.2026 in Bayern:
    datumwerk-cli --frist 10 --region bay 15.12.2026
  Teilzeit Mo, Mi, Fr im Jahr 2027:
    datumwerk-cli --woche Mo,Mi,Fr 01.01.2027 31.12.2027
  Betriebsferien zwischen den Jahren:
    datumwerk-cli --frei 24.12.2026..31.12.2026 --frist 20 01.12.2026
  Firmenkalender: 24.12., 31.12. und Rosenmontag frei, Gründonnerstag halb:
    datumwerk-cli --frei 24.12.,31.12.,Rosenmontag --halb Gründonnerstag \
      01.01.2027 31.12.2027
  datumwerk-cli --batch personal.csv > arbeitstage.csv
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

std::string HelpText() {
  std::string help(kHelpTemplate);
  for (std::size_t at = help.find("{N}"); at != std::string::npos; at = help.find("{N}", at))
    help.replace(at, 3, NumberText(kRegionCount));
  return help;
}

constexpr std::string_view kVersion = "datumwerk-cli " DATUMWERK_VERSION "\n";

// iCalendar holds holidays only, so it is no OutputFormat of the tables.
struct Format {
  OutputFormat table;
  bool calendar;
};

Parsed<Format> ParseFormat(std::string_view given) {
  const std::string text = AsciiLower(given);
  if (text == "text") return {Format{OutputFormat::text, false}, {}};
  if (text == "csv") return {Format{OutputFormat::csv, false}, {}};
  if (text == "json") return {Format{OutputFormat::json, false}, {}};
  if (text == "ics") return {Format{OutputFormat::text, true}, {}};
  return {std::nullopt, "Unbekanntes Format " + Quoted(given) + ": erwartet text, csv, json oder ics"};
}

constexpr std::string_view kCalendarOnlyForListings =
    "Das Format ics gibt es nur für die Feiertage einer Region (--region): eine Zählung ist kein "
    "Kalender";

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

struct CommandLine {
  bool help = false;
  bool version = false;
  bool regions = false;
  std::string region;
  std::string format = "text";
  std::string rules{RuleSetName(RuleSet::classic)};
  std::vector<std::string> dates;
  std::string batch;
  std::string deadline;  // the N of --frist
  std::string week;
  std::string daysOff;
  std::string daysOffFile;
  std::string halfDays;
  std::string halfDaysFile;
  std::string yearPage;              // the JAHR of --kalender
  std::string output;                // --ausgabe
  std::vector<std::string> unknown;  // options CLI11 did not recognise
  bool regionGiven = false;
  bool formatGiven = false;
  bool batchGiven = false;
  bool deadlineGiven = false;
  bool weekGiven = false;
  bool daysOffGiven = false;
  bool daysOffFileGiven = false;
  bool halfDaysGiven = false;
  bool halfDaysFileGiven = false;
  bool yearPageGiven = false;
  bool outputGiven = false;
  std::string delimiter;  // of CSV, from --trennzeichen
  bool delimiterGiven = false;
  bool byteOrderMark = false;
  bool formulaGuard = false;
};

// CLI11 words its errors in English, but each names the option concerned.
std::string GermanParseError(const CLI::ParseError& error, const CLI::App& app,
                             const std::vector<std::string>& args) {
  const std::string_view what = error.what();
  for (const CLI::Option* option : app.get_options()) {
    const std::string name = option->get_name();
    if (what.find(name + ":") == std::string_view::npos && what.find(name + " ") == std::string_view::npos)
      continue;
    const auto given = std::count_if(args.begin(), args.end(), [&](const std::string& arg) {
      return arg == name || arg.rfind(name + "=", 0) == 0;
    });
    if (given > 1) return "Die Option " + name + " ist mehrfach angegeben";
    return "Der Option " + name + " fehlt ein Wert";
  }
  return "Die Befehlszeile ist ungültig (siehe datumwerk-cli --help)";
}

// What CLI11 lets through: a flag with a value (--regions=0), an empty value
// after "=" that makes CLI11 take the next argument instead, and an option it
// reads as a date (---region). Options end at "--"; the argument after an
// option that takes a value is that value. Gives the message, or collects
// the options of unknown name in unknown.
std::optional<std::string> CheckOptionForms(const CLI::App& app, const std::vector<std::string>& args,
                                            std::vector<std::string>& unknown) {
  for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
    const std::string& arg = args[i];
    if (arg.size() < 2 || arg[0] != '-') continue;
    const bool isLong = arg[1] == '-';
    const std::size_t nameEnd = isLong ? arg.find('=') : 2;
    const std::string name = arg.substr(0, nameEnd);
    const CLI::Option* option = app.get_option_no_throw(name);
    if (option == nullptr) {
      if (isLong) unknown.push_back(arg);
      continue;
    }
    const bool isFlag = option->get_items_expected_max() == 0;
    if (isFlag && name.size() < arg.size()) return "Die Option " + name + " nimmt keinen Wert";
    if (isFlag) continue;
    if (nameEnd == std::string::npos)
      ++i;
    else if (nameEnd + 1 == arg.size())
      return "Der Option " + name + " fehlt ein Wert";
  }
  return std::nullopt;
}

// Fills the command line, or gives the German message for what CLI11 rejected.
std::optional<std::string> ReadCommandLine(const std::vector<std::string>& args, CommandLine& line) {
  CLI::App app{"", "datumwerk-cli"};
  app.set_help_flag();  // the German help below replaces CLI11's
  app.allow_extras();
  app.add_flag("-h,--help", line.help);
  app.add_flag("--version", line.version);
  app.add_flag("--regions", line.regions);
  CLI::Option* region = app.add_option("--region", line.region);
  CLI::Option* format = app.add_option("--format", line.format);
  app.add_option("--regeln", line.rules);
  CLI::Option* batch = app.add_option("--batch", line.batch);
  CLI::Option* deadline = app.add_option("--frist", line.deadline);
  CLI::Option* week = app.add_option("--woche", line.week);
  CLI::Option* daysOff = app.add_option("--frei", line.daysOff);
  CLI::Option* daysOffFile = app.add_option("--frei-datei", line.daysOffFile);
  CLI::Option* halfDays = app.add_option("--halb", line.halfDays);
  CLI::Option* halfDaysFile = app.add_option("--halb-datei", line.halfDaysFile);
  CLI::Option* yearPage = app.add_option("--kalender", line.yearPage);
  CLI::Option* output = app.add_option("--ausgabe", line.output);
  CLI::Option* delimiter = app.add_option("--trennzeichen", line.delimiter);
  app.add_flag("--bom", line.byteOrderMark);
  app.add_flag("--formelschutz", line.formulaGuard);
  app.add_option("dates", line.dates);
  std::vector<std::string> unknown;
  if (std::optional<std::string> error = CheckOptionForms(app, args, unknown)) return error;
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    return GermanParseError(error, app, args);
  }
  line.regionGiven = region->count() > 0;
  line.formatGiven = format->count() > 0;
  line.batchGiven = batch->count() > 0;
  line.deadlineGiven = deadline->count() > 0;
  line.weekGiven = week->count() > 0;
  line.daysOffGiven = daysOff->count() > 0;
  line.daysOffFileGiven = daysOffFile->count() > 0;
  line.halfDaysGiven = halfDays->count() > 0;
  line.halfDaysFileGiven = halfDaysFile->count() > 0;
  line.yearPageGiven = yearPage->count() > 0;
  line.outputGiven = output->count() > 0;
  line.delimiterGiven = delimiter->count() > 0;
  for (const std::string& arg : app.remaining())
    if (arg != "--") unknown.push_back(arg);
  for (const std::string& arg : args)  // in the order given
    if (std::find(unknown.begin(), unknown.end(), arg) != unknown.end()) line.unknown.push_back(arg);
  return std::nullopt;
}

using Writer = std::function<void(std::ostream&)>;

Parsed<Writer> Failure(std::string message) { return {std::nullopt, std::move(message)}; }

Parsed<char> ParseDelimiter(std::string_view text) {
  if (text == "," || text == ";") return {text.front(), {}};
  return {std::nullopt, "Unbekanntes Trennzeichen " + Quoted(text) + ": erwartet , oder ;"};
}

// --trennzeichen, --bom and --formelschutz shape the CSV of a batch: given
// to another output, they are a mistake worth naming.
std::optional<std::string> CsvOptionError(const CommandLine& line, bool batch) {
  if (line.delimiterGiven) {
    const Parsed<char> delimiter = ParseDelimiter(line.delimiter);
    if (!delimiter.value) return delimiter.error;
  }
  if (!batch && (line.delimiterGiven || line.byteOrderMark || line.formulaGuard))
    return std::string("Die Option ") +
           (line.delimiterGiven  ? "--trennzeichen"
            : line.byteOrderMark ? "--bom"
                                 : "--formelschutz") +
           " gilt nur für --batch";
  return std::nullopt;
}

// The calendar of counts and deadlines, and which of its settings the output names.
struct Settings {
  CalendarSettings calendar;
  Mentions mentions;
};

// A list option and its file option, such as --frei and --frei-datei: the
// days of both.
struct DaysOptions {
  std::string_view list;
  const std::string& listText;
  bool listGiven;
  std::string_view file;
  const std::string& fileText;
  bool fileGiven;
};

Parsed<DaysOff> ReadDays(const DaysOptions& options, const CommandLine& line, std::istream& in) {
  DaysOff days;
  if (options.listGiven) {
    const Parsed<DaysOff> listed = ParseDaysOff(options.listText, options.list);
    if (!listed.value) return listed;
    days = *listed.value;
  }
  if (options.fileGiven) {
    if (options.fileText == "-" && line.batchGiven && line.batch == "-")
      return {std::nullopt, "--batch - und " + std::string(options.file) +
                                " - lesen beide die Standardeingabe: eine Datei muss anders heißen"};
    const Parsed<DaysOff> filed =
        options.fileText == "-" ? ReadDaysOff(in, options.fileText) : ReadDaysOffFile(options.fileText);
    if (!filed.value) return filed;
    days = days.With(*filed.value);
  }
  return {std::move(days), {}};
}

// Rule set errors come first, as they always have.
Parsed<Settings> ReadSettings(const CommandLine& line, std::istream& in) {
  const Parsed<RuleSet> rules = ParseRuleSet(line.rules);
  if (!rules.value) return {std::nullopt, rules.error};
  Settings settings;
  settings.calendar.rules = *rules.value;
  settings.mentions = {line.weekGiven, line.daysOffGiven || line.daysOffFileGiven,
                       line.halfDaysGiven || line.halfDaysFileGiven};
  if (line.weekGiven) {
    const Parsed<WorkWeek> week = ParseWorkWeek(line.week);
    if (!week.value) return {std::nullopt, week.error};
    settings.calendar.week = *week.value;
  }
  if (line.daysOffFileGiven && line.halfDaysFileGiven && line.daysOffFile == "-" && line.halfDaysFile == "-")
    return {
        std::nullopt,
        "--frei-datei - und --halb-datei - lesen beide die Standardeingabe: eine Datei muss anders heißen"};
  const Parsed<DaysOff> daysOff = ReadDays(
      {"--frei", line.daysOff, line.daysOffGiven, "--frei-datei", line.daysOffFile, line.daysOffFileGiven},
      line, in);
  if (!daysOff.value) return {std::nullopt, daysOff.error};
  settings.calendar.daysOff = *daysOff.value;
  const Parsed<DaysOff> halfDays = ReadDays({"--halb", line.halfDays, line.halfDaysGiven, "--halb-datei",
                                             line.halfDaysFile, line.halfDaysFileGiven},
                                            line, in);
  if (!halfDays.value) return {std::nullopt, halfDays.error};
  settings.calendar.halfDays = *halfDays.value;
  return {std::move(settings), {}};
}

// --frist N VON, for every region or the one of --region.
Parsed<Writer> DeadlineOutput(const CommandLine& line, OutputFormat format, const Settings& settings) {
  const Parsed<std::int64_t> n = ParseWorkingDays(line.deadline);
  if (!n.value) return Failure(n.error);
  if (line.dates.empty()) return Failure("Es fehlt das Datum VON (siehe datumwerk-cli --help)");
  if (line.dates.size() > 1)
    return Failure("Überzähliges Argument " + Quoted(line.dates[1]) + ": --frist nimmt nur das Datum VON");
  const Parsed<DayNumber> start = ParseDate(line.dates[0]);
  if (!start.value) return Failure(start.error);
  std::vector<Area> regions(kAllRegions.begin(), kAllRegions.end());
  if (line.regionGiven) {
    const Parsed<Area> region = ParseArea(line.region);
    if (!region.value) return Failure(region.error);
    regions = {*region.value};
  }
  try {
    return {[deadlines = Deadlines(regions, *start.value, *n.value, settings.calendar), format,
             mentions = settings.mentions](std::ostream& out) {
              WriteDeadlines(out, deadlines, format, mentions);
            },
            {}};
  } catch (const DeadlineError& error) {
    return Failure(DeadlineOutsideText(line.deadline, *start.value, error));
  }
}

// What to write, or the German message for the first bad value: every value
// is checked before anything is written.
Parsed<Writer> Output(const CommandLine& line, std::istream& in) {
  const auto failure = [](std::string message) { return Parsed<Writer>{std::nullopt, std::move(message)}; };
  if (!line.unknown.empty()) return failure("Unbekannte Option " + Quoted(line.unknown.front()));
  const Parsed<Format> format = ParseFormat(line.format);
  if (!format.value) return failure(format.error);
  const Parsed<RuleSet> rules = ParseRuleSet(line.rules);
  if (!rules.value) return failure(rules.error);
  const Parsed<Settings> settings = ReadSettings(line, in);
  if (!settings.value) return failure(settings.error);
  if (std::optional<std::string> error = CsvOptionError(line, false)) return failure(std::move(*error));
  if (line.regions) {
    if (line.regionGiven) return failure("Die Optionen --regions und --region schließen einander aus");
    if (line.deadlineGiven) return failure("Die Optionen --regions und --frist schließen einander aus");
    if (!line.dates.empty())
      return failure("Überzähliges Argument " + Quoted(line.dates.front()) + ": --regions nimmt keine Daten");
    if (format.value->calendar) return failure(std::string(kCalendarOnlyForListings));
    return {[format = format.value->table](std::ostream& out) { WriteRegionTable(out, format); }, {}};
  }
  if (format.value->calendar && (line.deadlineGiven || !line.regionGiven))
    return failure(std::string(kCalendarOnlyForListings));
  if (line.deadlineGiven) return DeadlineOutput(line, format.value->table, *settings.value);
  if (line.dates.empty()) return failure("Es fehlen die Daten VON und BIS (siehe datumwerk-cli --help)");
  if (line.dates.size() == 1) return failure("Es fehlt das Datum BIS (siehe datumwerk-cli --help)");
  if (line.dates.size() > 2) return failure("Überzähliges Argument " + Quoted(line.dates[2]));
  const Parsed<DayNumber> start = ParseDate(line.dates[0]);
  if (!start.value) return failure(start.error);
  const Parsed<DayNumber> end = ParseDate(line.dates[1]);
  if (!end.value) return failure(end.error);
  if (!line.regionGiven) {
    return {[count = CountWorkingDays(*start.value, *end.value, settings.value->calendar),
             format = format.value->table, mentions = settings.value->mentions](std::ostream& out) {
              WriteCount(out, count, format, mentions);
            },
            {}};
  }
  const Parsed<Area> region = ParseArea(line.region);
  if (!region.value) return failure(region.error);
  if (format.value->calendar) {
    std::int64_t stamp = 0;
    try {
      stamp = DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), SecondsNow());
    } catch (const std::invalid_argument& error) {
      return failure(error.what());
    }
    return {[region = *region.value, start = *start.value, end = *end.value, rules = *rules.value,
             stamp](std::ostream& out) {
              WriteListingIcs(out, {region, start, end, rules}, stamp);
            },
            {}};
  }
  return {[region = *region.value, start = *start.value, end = *end.value, rules = *rules.value,
           format = format.value->table](std::ostream& out) {
            WriteListing(out, {region, start, end, rules}, format);
          },
          {}};
}

// --batch: the rows of a CSV file, or of standard input for "-". Returns the
// exit code.
int BatchCommand(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  std::optional<std::string> error;
  const Parsed<Settings> settings = ReadSettings(line, in);
  if (!line.unknown.empty())
    error = "Unbekannte Option " + Quoted(line.unknown.front());
  else if (line.regions || line.regionGiven || line.formatGiven || line.deadlineGiven)
    error = std::string("Die Option --batch schließt ") +
            (line.regions       ? "--regions"
             : line.regionGiven ? "--region"
             : line.formatGiven ? "--format"
                                : "--frist") +
            " aus";
  else if (!line.dates.empty())
    error = "Überzähliges Argument " + Quoted(line.dates.front()) + ": --batch nimmt die Daten aus der Datei";
  else if (!settings.value)
    error = settings.error;
  else
    error = CsvOptionError(line, true);
  if (error) {
    err << "datumwerk-cli: " << *error << "\n";
    return 2;
  }
  const BatchOutput written{line.delimiterGiven ? std::optional<char>(line.delimiter.front()) : std::nullopt,
                            line.byteOrderMark, line.formulaGuard};
  if (line.batch == "-") return RunBatch(in, settings.value->calendar, out, err, written);
  std::ifstream file;
  if (const std::optional<std::string> cannot = OpenInputFile(line.batch, file)) {
    err << "datumwerk-cli: " << *cannot << "\n";
    return 2;
  }
  return RunBatch(file, settings.value->calendar, out, err, written);
}

// --kalender JAHR: one page, never with a span, a deadline or a batch.
int YearPage(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  std::optional<std::string> error;
  const Parsed<Settings> settings = ReadSettings(line, in);
  if (!line.unknown.empty())
    error = "Unbekannte Option " + Quoted(line.unknown.front());
  else if (line.regions || line.batchGiven || line.deadlineGiven)
    error = std::string("Die Option --kalender schließt ") +
            (line.regions      ? "--regions"
             : line.batchGiven ? "--batch"
                               : "--frist") +
            " aus";
  else if (!line.dates.empty())
    error =
        "Überzähliges Argument " + Quoted(line.dates.front()) + ": --kalender nimmt ein Jahr, keine Daten";
  else if (!settings.value)
    error = settings.error;
  else
    error = CsvOptionError(line, false);
  if (error) {
    err << "datumwerk-cli: " << *error << "\n";
    return 2;
  }
  const auto given = [](bool isGiven, const std::string& value) {
    return isGiven ? std::optional<std::string>(value) : std::nullopt;
  };
  return YearPageCommand({line.yearPage, given(line.regionGiven, line.region),
                          given(line.formatGiven, line.format), given(line.outputGiven, line.output)},
                         settings.value->calendar, out, err);
}

// The program without its last resort.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  CommandLine line;
  std::optional<std::string> error = ReadCommandLine(args, line);
  if (!error && line.help) {
    out << HelpText();
  } else if (!error && line.version) {
    out << kVersion;
  } else if (!error && line.yearPageGiven) {
    return YearPage(line, in, out, err);
  } else if (!error && line.outputGiven) {
    error = "Die Option --ausgabe gibt es nur mit --kalender";
  } else if (!error && line.batchGiven) {
    return BatchCommand(line, in, out, err);
  } else if (!error) {
    const Parsed<Writer> output = Output(line, in);
    if (output.value)
      (*output.value)(out);
    else
      error = output.error;
  }
  if (error) {
    err << "datumwerk-cli: " << *error << "\n";
    return 2;
  }
  out.flush();
  if (!out) {
    err << "datumwerk-cli: Die Ausgabe konnte nicht geschrieben werden\n";
    return 1;
  }
  return 0;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
  try {
    return Run(args, in, out, err);
  } catch (const std::bad_alloc&) {
    // A literal: writing it needs no memory.
    err << "datumwerk-cli: Nicht genug Arbeitsspeicher\n";
    return 1;
  }
}

}  // namespace datumwerk
