/*
 * Checks option texts and builds the settings of a run from them: rule set, work week, days off
 * and half days. The first error ends the work, and its German message is returned in place of a
 * value. Days can come from an option, a file or standard input; since that stream can be read
 * only once, two options claiming it are refused before it is read.
 */
#include "command_settings.h"

#include <istream>
#include <utility>

#include "cli.h"

namespace datumwerk {

Parsed<Format> ParseFormat(std::string_view given) {
  // Compared in lower case, so "JSON" works too, while the error quotes the text as typed.
  const std::string text = AsciiLower(given);
  if (text == "text") return {Format{OutputFormat::text, false}, {}};
  if (text == "csv") return {Format{OutputFormat::csv, false}, {}};
  if (text == "json") return {Format{OutputFormat::json, false}, {}};
  // Calendar output has no OutputFormat of its own: it is text with the flag set, so the flag must
  // be looked at to tell the two apart.
  if (text == "ics") return {Format{OutputFormat::text, true}, {}};
  return {std::nullopt, "Unbekanntes Format " + Quoted(given) + ": erwartet text, csv, json oder ics"};
}

Parsed<char> ParseDelimiter(std::string_view text) {
  if (text == "," || text == ";") return {text.front(), {}};
  return {std::nullopt, "Unbekanntes Trennzeichen " + Quoted(text) + ": erwartet , oder ;"};
}

// The delimiter itself is judged first, so a wrong character is reported even where no CSV is
// written. --formelschutz is stricter than the other two options: a CSV report is not enough, it
// needs --batch.
std::optional<std::string> CsvOptionError(const CommandLine& line, CsvWritten written) {
  if (line.delimiterGiven) {
    const Parsed<char> delimiter = ParseDelimiter(line.delimiter);
    if (!delimiter.value) return delimiter.error;
  }
  if (written == CsvWritten::none && (line.delimiterGiven || line.byteOrderMark))
    return std::string("Die Option ") + (line.delimiterGiven ? "--trennzeichen" : "--bom") +
           " gilt nur für CSV (--format csv oder --batch)";
  if (written != CsvWritten::batch && line.formulaGuard)
    return "Die Option --formelschutz gilt nur für --batch";
  return std::nullopt;
}

// Call it only after CsvOptionError has accepted the line: front() needs a delimiter that is not
// empty. Without the option a comma is used.
CsvStyle ReportCsvStyle(const CommandLine& line) {
  return {line.delimiterGiven ? line.delimiter.front() : ',', line.byteOrderMark};
}

namespace {

// A list option and its file option, such as --frei and --frei-datei: the
// days of both.
struct DaysOptions {
  // The text members refer to strings of the command line, so the struct must not outlive it.
  std::string_view list;
  const std::string& listText;
  bool listGiven;
  std::string_view file;
  const std::string& fileText;
  bool fileGiven;
};

// With neither option given, the result is an empty set of days and not an error.
Parsed<DaysOff> ReadDays(const DaysOptions& options, const CommandLine& line, std::istream& in) {
  DaysOff days;
  if (options.listGiven) {
    Parsed<DaysOff> listed = ParseDaysOff(options.listText, options.list);
    if (!listed.value) return listed;
    days = std::move(*listed.value);
  }
  if (options.fileGiven) {
    // The rows of the batch need the stream themselves, so a list of days cannot be taken from it
    // as well.
    if (options.fileText == "-" && line.batchGiven && line.batch == "-")
      return {std::nullopt, "--batch - und " + std::string(options.file) +
                                " - lesen beide die Standardeingabe: eine Datei muss anders heißen"};
    Parsed<DaysOff> filed =
        options.fileText == "-" ? ReadDaysOff(in, options.fileText) : ReadDaysOffFile(options.fileText);
    if (!filed.value) return filed;
    // Adds the file's days to those of the list; neither replaces the other.
    days = days.With(*filed.value);
  }
  return {std::move(days), {}};
}

}  // namespace

Parsed<Settings> ReadSettings(const CommandLine& line, std::istream& in) {
  const Parsed<RuleSet> rules = ParseRuleSet(line.rules);
  if (!rules.value) return {std::nullopt, rules.error};
  Settings settings;
  settings.calendar.rules = *rules.value;
  // Records which settings the user named, whatever their values, in the order week, days off,
  // half days.
  settings.mentions = {line.weekGiven, line.daysOffGiven || line.daysOffFileGiven,
                       line.halfDaysGiven || line.halfDaysFileGiven};
  // Without --woche the week that Settings starts with stays in place.
  if (line.weekGiven) {
    const Parsed<WorkWeek> week = ParseWorkWeek(line.week);
    if (!week.value) return {std::nullopt, week.error};
    settings.calendar.week = *week.value;
  }
  // Must come before the first ReadDays: reading the days off would use up standard input and
  // leave nothing for the half days.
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

}  // namespace datumwerk
