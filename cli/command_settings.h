// Internal to the command line: the option values read into what the
// reports take, each bad one as its German message.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "command_line.h"
#include "formats.h"
#include "input.h"

namespace datumwerk {

// iCalendar holds holidays only, so it is no OutputFormat of the tables.
struct Format {
  OutputFormat table;
  bool calendar;
};

Parsed<Format> ParseFormat(std::string_view given);

Parsed<char> ParseDelimiter(std::string_view text);

// What an output writes as CSV: nothing (text, JSON, iCalendar, the year
// page), a report's table, or a batch with the cells it passes through.
enum class CsvWritten { none, report, batch };

// --trennzeichen and --bom shape CSV, --formelschutz the cells a batch passes
// through: given to an output without them, they are a mistake worth naming.
std::optional<std::string> CsvOptionError(const CommandLine& line, CsvWritten written);

// The style of a report's CSV, once CsvOptionError found nothing.
CsvStyle ReportCsvStyle(const CommandLine& line);

// The calendar of counts and deadlines, and which of its settings the output names.
struct Settings {
  CalendarSettings calendar;
  Mentions mentions;
};

// --regeln, --woche, --frei, --halb and their files; in is read for a file
// named "-". Rule set errors come first, as they always have.
Parsed<Settings> ReadSettings(const CommandLine& line, std::istream& in);

}  // namespace datumwerk
