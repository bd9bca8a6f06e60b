// Which command the arguments ask for, checked whole before anything is
// written, and the exit code.
#include <chrono>
#include <cstdlib>
#include <functional>
#include <istream>
#include <new>
#include <ostream>

#include "batch_command.h"
#include "cli.h"
#include "command_line.h"
#include "command_settings.h"
#include "formats.h"
#include "help_text.h"
#include "messages.h"

namespace datumwerk {

namespace {

constexpr std::string_view kCalendarOnlyForListings =
    "Das Format ics gibt es nur für die Feiertage einer Region (--region): eine Zählung ist kein "
    "Kalender";

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

using Writer = std::function<void(std::ostream&)>;

Parsed<Writer> Failure(std::string message) { return {std::nullopt, std::move(message)}; }

// --frist N VON, for every region or the one of --region.
Parsed<Writer> DeadlineOutput(const CommandLine& line, OutputFormat format, const Settings& settings,
                              CsvStyle csv) {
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
             mentions = settings.mentions,
             csv](std::ostream& out) { WriteDeadlines(out, deadlines, format, mentions, csv); },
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
  const bool csv = format.value->table == OutputFormat::csv && !format.value->calendar;
  if (std::optional<std::string> error = CsvOptionError(line, csv ? CsvWritten::report : CsvWritten::none))
    return failure(std::move(*error));
  const CsvStyle style = ReportCsvStyle(line);
  if (line.regions) {
    if (line.regionGiven) return failure("Die Optionen --regions und --region schließen einander aus");
    if (line.deadlineGiven) return failure("Die Optionen --regions und --frist schließen einander aus");
    if (!line.dates.empty())
      return failure("Überzähliges Argument " + Quoted(line.dates.front()) + ": --regions nimmt keine Daten");
    if (format.value->calendar) return failure(std::string(kCalendarOnlyForListings));
    return {
        [format = format.value->table, style](std::ostream& out) { WriteRegionTable(out, format, style); },
        {}};
  }
  if (format.value->calendar && (line.deadlineGiven || !line.regionGiven))
    return failure(std::string(kCalendarOnlyForListings));
  if (line.deadlineGiven) return DeadlineOutput(line, format.value->table, *settings.value, style);
  if (line.dates.empty()) return failure("Es fehlen die Daten VON und BIS (siehe datumwerk-cli --help)");
  if (line.dates.size() == 1) return failure("Es fehlt das Datum BIS (siehe datumwerk-cli --help)");
  if (line.dates.size() > 2) return failure("Überzähliges Argument " + Quoted(line.dates[2]));
  const Parsed<DayNumber> start = ParseDate(line.dates[0]);
  if (!start.value) return failure(start.error);
  const Parsed<DayNumber> end = ParseDate(line.dates[1]);
  if (!end.value) return failure(end.error);
  if (!line.regionGiven) {
    return {[count = CountWorkingDays(*start.value, *end.value, settings.value->calendar),
             format = format.value->table, mentions = settings.value->mentions,
             style](std::ostream& out) { WriteCount(out, count, format, mentions, style); },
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
           format = format.value->table, style](std::ostream& out) {
            WriteListing(out, {region, start, end, rules}, format, style);
          },
          {}};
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
    error = CsvOptionError(line, CsvWritten::none);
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
    out << VersionText();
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
