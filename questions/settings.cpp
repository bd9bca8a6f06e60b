/*
 * Turns the text of the format, CSV and calendar options into checked values, or into a German
 * message for the first bad one. ReadSettings builds the calendar in steps: rule set, work week,
 * then days off and half days, each read by ReadDays from a list, a file or both. ReportCsvStyle
 * relies on CsvOptionError having passed the same options before.
 */
#include <utility>

#include "questions.h"

namespace datumwerk {

Parsed<Format> ParseFormat(std::string_view given) {
  const std::string text = AsciiLower(given);
  if (text == "text") return {Format{OutputFormat::text, false}, {}};
  if (text == "csv") return {Format{OutputFormat::csv, false}, {}};
  if (text == "json") return {Format{OutputFormat::json, false}, {}};
  // The table format is only a filler for ics, so callers must look at calendar before they use
  // table.
  if (text == "ics") return {Format{OutputFormat::text, true}, {}};
  return {std::nullopt, "Unbekanntes Format " + Quoted(given) + ": erwartet text, csv, json oder ics"};
}

Parsed<char> ParseDelimiter(std::string_view text) {
  // The whole text is compared, so an empty one or two characters such as ",;" fail and front()
  // has a character to return.
  if (text == "," || text == ";") return {text.front(), {}};
  return {std::nullopt, "Unbekanntes Trennzeichen " + Quoted(text) + ": erwartet , oder ;"};
}

std::optional<std::string> CsvOptionError(const Options& options, CsvWritten written) {
  // The delimiter itself is checked first: a bad one is reported even where the output is no CSV
  // at all.
  if (options.delimiterGiven) {
    const Parsed<char> delimiter = ParseDelimiter(options.delimiter);
    if (!delimiter.value) return delimiter.error;
  }
  if (written == CsvWritten::none && (options.delimiterGiven || options.byteOrderMark))
    return std::string("Die Option ") + (options.delimiterGiven ? "--trennzeichen" : "--bom") +
           " gilt nur für CSV (--format csv oder --batch)";
  // A report's CSV is refused as well, since only a batch passes cells through.
  if (written != CsvWritten::batch && options.formulaGuard)
    return "Die Option --formelschutz gilt nur für --batch";
  return std::nullopt;
}

CsvStyle ReportCsvStyle(const Options& options) {
  return {options.delimiterGiven ? options.delimiter.front() : ',', options.byteOrderMark};
}

namespace {

// A list option and its file option, such as --frei and --frei-datei: the
// days of both.
struct DaysOptions {
  std::string_view list;
  // References into the caller's Options, so the struct must not outlive them; ReadSettings builds
  // it just for the call.
  const std::string& listText;
  bool listGiven;
  std::string_view file;
  const std::string& fileText;
  bool fileGiven;
};

Parsed<DaysOff> ReadDays(const DaysOptions& options, DaysFiles& files) {
  DaysOff days;
  if (options.listGiven) {
    Parsed<DaysOff> listed = ParseDaysOff(options.listText, options.list);
    if (!listed.value) return listed;
    days = std::move(*listed.value);
  }
  // The file adds to the list and does not replace it: with both given, the result holds the days
  // of the two. A bad list returns before the file is read.
  if (options.fileGiven) {
    Parsed<DaysOff> filed = files.Read(options.file, options.fileText);
    if (!filed.value) return filed;
    // A large file is moved, not copied, where it is the only list.
    days = days.empty() ? std::move(*filed.value) : days.With(*filed.value);
  }
  return {std::move(days), {}};
}

}  // namespace

Parsed<Settings> ReadSettings(const Options& options, DaysFiles& files) {
  const Parsed<RuleSet> rules = ParseRuleSet(options.rules);
  if (!rules.value) return {std::nullopt, rules.error};
  Settings settings;
  settings.calendar.rules = *rules.value;
  // Set from what was given, not from what it holds, so an empty list still counts as mentioned.
  settings.mentions = {options.weekGiven, options.daysOffGiven || options.daysOffFileGiven,
                       options.halfDaysGiven || options.halfDaysFileGiven};
  if (options.weekGiven) {
    const Parsed<WorkWeek> week = ParseWorkWeek(options.week);
    if (!week.value) return {std::nullopt, week.error};
    settings.calendar.week = *week.value;
  }
  // Asked before the first ReadDays, so that a refused pair of files has nothing read from it.
  if (std::optional<std::string> conflict = files.Conflict(options))
    return {std::nullopt, std::move(*conflict)};
  Parsed<DaysOff> daysOff = ReadDays({"--frei", options.daysOff, options.daysOffGiven, "--frei-datei",
                                      options.daysOffFile, options.daysOffFileGiven},
                                     files);
  if (!daysOff.value) return {std::nullopt, daysOff.error};
  settings.calendar.daysOff = std::move(*daysOff.value);
  Parsed<DaysOff> halfDays = ReadDays({"--halb", options.halfDays, options.halfDaysGiven, "--halb-datei",
                                       options.halfDaysFile, options.halfDaysFileGiven},
                                      files);
  if (!halfDays.value) return {std::nullopt, halfDays.error};
  settings.calendar.halfDays = std::move(*halfDays.value);
  return {std::move(settings), {}};
}

}  // namespace datumwerk
