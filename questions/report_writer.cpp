// Which report the options ask for and how it is written, checked whole
// before anything is written.
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <utility>

#include "messages.h"
#include "questions.h"

namespace datumwerk {

namespace {

constexpr std::string_view kCalendarOnlyForListings =
    "Das Format ics gibt es nur für die Feiertage einer Region (--region): eine Zählung ist kein "
    "Kalender";

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

Parsed<Writer> Failure(std::string message) { return {std::nullopt, std::move(message)}; }

// --frist N VON, for every region or the one of --region.
Parsed<Writer> DeadlineWriter(const Options& options, OutputFormat format, const Settings& settings,
                              CsvStyle csv) {
  const Parsed<std::int64_t> n = ParseWorkingDays(options.deadline);
  if (!n.value) return Failure(n.error);
  if (options.dates.empty()) return Failure("Es fehlt das Datum VON (siehe datumwerk-cli --help)");
  if (options.dates.size() > 1)
    return Failure("Überzähliges Argument " + Quoted(options.dates[1]) + ": --frist nimmt nur das Datum VON");
  const Parsed<DayNumber> start = ParseDate(options.dates[0]);
  if (!start.value) return Failure(start.error);
  std::vector<Area> regions(kAllRegions.begin(), kAllRegions.end());
  if (options.regionGiven) {
    const Parsed<Area> region = ParseArea(options.region);
    if (!region.value) return Failure(region.error);
    regions = {*region.value};
  }
  try {
    return {[deadlines = Deadlines(regions, *start.value, *n.value, settings.calendar), format,
             mentions = settings.mentions,
             csv](std::ostream& out) { WriteDeadlines(out, deadlines, format, mentions, csv); },
            {}};
  } catch (const DeadlineError& error) {
    return Failure(DeadlineOutsideText(options.deadline, *start.value, error));
  }
}

}  // namespace

Parsed<Writer> ReportWriter(const Options& options, DaysFiles& files) {
  const Parsed<Format> format = ParseFormat(options.format);
  if (!format.value) return Failure(format.error);
  const Parsed<RuleSet> rules = ParseRuleSet(options.rules);
  if (!rules.value) return Failure(rules.error);
  const Parsed<Settings> settings = ReadSettings(options, files);
  if (!settings.value) return Failure(settings.error);
  const bool csv = format.value->table == OutputFormat::csv && !format.value->calendar;
  if (std::optional<std::string> error = CsvOptionError(options, csv ? CsvWritten::report : CsvWritten::none))
    return Failure(std::move(*error));
  const CsvStyle style = ReportCsvStyle(options);
  if (options.regions) {
    if (options.regionGiven) return Failure("Die Optionen --regions und --region schließen einander aus");
    if (options.deadlineGiven) return Failure("Die Optionen --regions und --frist schließen einander aus");
    if (!options.dates.empty())
      return Failure("Überzähliges Argument " + Quoted(options.dates.front()) +
                     ": --regions nimmt keine Daten");
    if (format.value->calendar) return Failure(std::string(kCalendarOnlyForListings));
    return {
        [format = format.value->table, style](std::ostream& out) { WriteRegionTable(out, format, style); },
        {}};
  }
  if (format.value->calendar && (options.deadlineGiven || !options.regionGiven))
    return Failure(std::string(kCalendarOnlyForListings));
  if (options.deadlineGiven) return DeadlineWriter(options, format.value->table, *settings.value, style);
  if (options.dates.empty()) return Failure("Es fehlen die Daten VON und BIS (siehe datumwerk-cli --help)");
  if (options.dates.size() == 1) return Failure("Es fehlt das Datum BIS (siehe datumwerk-cli --help)");
  if (options.dates.size() > 2) return Failure("Überzähliges Argument " + Quoted(options.dates[2]));
  const Parsed<DayNumber> start = ParseDate(options.dates[0]);
  if (!start.value) return Failure(start.error);
  const Parsed<DayNumber> end = ParseDate(options.dates[1]);
  if (!end.value) return Failure(end.error);
  if (!options.regionGiven) {
    return {[count = CountWorkingDays(*start.value, *end.value, settings.value->calendar),
             format = format.value->table, mentions = settings.value->mentions,
             style](std::ostream& out) { WriteCount(out, count, format, mentions, style); },
            {}};
  }
  const Parsed<Area> region = ParseArea(options.region);
  if (!region.value) return Failure(region.error);
  if (format.value->calendar) {
    std::int64_t stamp = 0;
    try {
      stamp = DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), SecondsNow());
    } catch (const std::invalid_argument& error) {
      return Failure(error.what());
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

}  // namespace datumwerk
