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

// Shared by three refusals in ReportWriter: ics with --regions, with --frist, and without
// --region.
constexpr std::string_view kCalendarOnlyForListings =
    "Das Format ics gibt es nur für die Feiertage einer Region (--region): eine Zählung ist kein "
    "Kalender";

// Whole seconds since the Unix epoch by the system clock, handed to DtstampSeconds beside
// SOURCE_DATE_EPOCH.
std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The missing value marks the failure: callers test value and read error only when it is empty.
Parsed<Writer> Failure(std::string message) { return {std::nullopt, std::move(message)}; }

// The regions and places of --nur, or every region.
Parsed<std::vector<Area>> OnlyAreas(const Options& options) {
  // The flag decides, not the text, so an empty --nur still goes to ParseAreas instead of meaning
  // every region.
  if (!options.onlyGiven) return {std::vector<Area>(kAllRegions.begin(), kAllRegions.end()), {}};
  return ParseAreas(options.only);
}

// --frist N VON, for every region, those of --nur or the one of --region.
Parsed<Writer> DeadlineWriter(const Options& options, OutputFormat format, const Settings& settings,
                              CsvStyle csv) {
  // A deadline runs from one start date, so a year or month span has no place here. With both
  // given, the message names --jahr.
  if (options.yearGiven || options.monthGiven)
    return Failure(std::string("Die Optionen --frist und ") + (options.yearGiven ? "--jahr" : "--monat") +
                   " schließen einander aus");
  const Parsed<std::int64_t> n = ParseWorkingDays(options.deadline);
  if (!n.value) return Failure(n.error);
  if (options.dates.empty()) return Failure("Es fehlt das Datum VON (siehe datumwerk-cli --help)");
  // The extra argument is quoted from dates[1], the first one too many.
  if (options.dates.size() > 1)
    return Failure("Überzähliges Argument " + Quoted(options.dates[1]) + ": --frist nimmt nur das Datum VON");
  const Parsed<DayNumber> start = ParseTypedDate(options.dates[0], options.today);
  if (!start.value) return Failure(start.error);
  Parsed<std::vector<Area>> regions = OnlyAreas(options);
  if (!regions.value) return Failure(regions.error);
  // ReportWriter has already refused --nur together with --region, so the list replaced here is
  // the full one, never a choice of the user's.
  if (options.regionGiven) {
    const Parsed<Area> region = ParseArea(options.region);
    if (!region.value) return Failure(region.error);
    regions.value = {*region.value};
  }
  // Worked out now and not inside the writer, so that a deadline that cannot be given becomes a
  // message before any output is begun.
  auto deadlines = DeadlinesOrError(*regions.value, *start.value, *n.value, settings.calendar);
  if (const auto* error = std::get_if<DeadlineError>(&deadlines))
    return Failure(DeadlineOutsideText(options.deadline, *start.value, *error));
  // The writer runs after this function has returned, so it owns what it needs: the result is
  // moved in, the rest copied, and nothing refers to options or settings.
  return {[deadlines = std::get<DeadlineResult>(std::move(deadlines)), format, mentions = settings.mentions,
           csv](std::ostream& out) { WriteDeadlines(out, deadlines, format, mentions, csv); },
          {}};
}

// The span of a count or listing: VON BIS, --jahr or --monat.
Parsed<DayRange> AskSpan(const Options& options) {
  if (options.yearGiven && options.monthGiven)
    return {std::nullopt, "Die Optionen --jahr und --monat schließen einander aus"};
  // A year or month stands for both dates. Any date beside it is refused rather than ignored.
  if (options.yearGiven || options.monthGiven) {
    if (!options.dates.empty())
      return {std::nullopt, "Überzähliges Argument " + Quoted(options.dates.front()) + ": " +
                                (options.yearGiven ? "--jahr" : "--monat") + " gibt die Spanne schon an"};
    return options.yearGiven ? ParseYearSpan(options.year) : ParseMonthSpan(options.month);
  }
  if (options.dates.empty())
    return {std::nullopt, "Es fehlen die Daten VON und BIS (siehe datumwerk-cli --help)"};
  if (options.dates.size() == 1) return {std::nullopt, "Es fehlt das Datum BIS (siehe datumwerk-cli --help)"};
  if (options.dates.size() > 2) return {std::nullopt, "Überzähliges Argument " + Quoted(options.dates[2])};
  // VON is parsed before BIS, so with two bad dates the message is about VON. Their order is not
  // compared here; the range goes on as typed.
  const Parsed<DayNumber> start = ParseTypedDate(options.dates[0], options.today);
  if (!start.value) return {std::nullopt, start.error};
  const Parsed<DayNumber> end = ParseTypedDate(options.dates[1], options.today);
  if (!end.value) return {std::nullopt, end.error};
  return {DayRange{*start.value, *end.value}, {}};
}

}  // namespace

// Checks run in a fixed order and the first failure is the answer: format, rule set, settings, CSV
// options, then what the kind of report forbids, and last its dates and regions. Counts and
// deadlines are worked out before the writer is returned.
Parsed<Writer> ReportWriter(const Options& options, DaysFiles& files) {
  const Parsed<Format> format = ParseFormat(options.format);
  if (!format.value) return Failure(format.error);
  // ReadSettings parses the rules again for its calendar; this copy is for the listings, which
  // take the rule set alone.
  const Parsed<RuleSet> rules = ParseRuleSet(options.rules);
  if (!rules.value) return Failure(rules.error);
  const Parsed<Settings> settings = ReadSettings(options, files);
  if (!settings.value) return Failure(settings.error);
  const bool csv = format.value->table == OutputFormat::csv && !format.value->calendar;
  if (std::optional<std::string> error = CsvOptionError(options, csv ? CsvWritten::report : CsvWritten::none))
    return Failure(std::move(*error));
  // Must follow CsvOptionError, which has made sure that a given delimiter has a first character
  // to take.
  const CsvStyle style = ReportCsvStyle(options);
  // The region table takes no dates, regions or spans, and each is refused by name. The settings
  // have been read by now, so a bad --frei is reported here too.
  if (options.regions) {
    if (options.regionGiven) return Failure("Die Optionen --regions und --region schließen einander aus");
    if (options.deadlineGiven) return Failure("Die Optionen --regions und --frist schließen einander aus");
    if (!options.dates.empty())
      return Failure("Überzähliges Argument " + Quoted(options.dates.front()) +
                     ": --regions nimmt keine Daten");
    for (const auto& [given, name] :
         {std::pair(options.yearGiven, "--jahr"), std::pair(options.monthGiven, "--monat"),
          std::pair(options.onlyGiven, "--nur")})
      if (given)
        return Failure(std::string("Die Optionen --regions und ") + name + " schließen einander aus");
    if (format.value->calendar) return Failure(std::string(kCalendarOnlyForListings));
    return {
        [format = format.value->table, style](std::ostream& out) { WriteRegionTable(out, format, style); },
        {}};
  }
  // A calendar needs a listing: ics with --region and a span passes, ics with --frist or without
  // --region does not.
  if (format.value->calendar && (options.deadlineGiven || !options.regionGiven))
    return Failure(std::string(kCalendarOnlyForListings));
  // Has to come before DeadlineWriter, where --region would silently replace the areas of --nur.
  if (options.onlyGiven && options.regionGiven)
    return Failure("Die Optionen --region und --nur schließen einander aus");
  if (options.deadlineGiven) return DeadlineWriter(options, format.value->table, *settings.value, style);
  const Parsed<DayRange> span = AskSpan(options);
  if (!span.value) return Failure(span.error);
  const DayNumber start = span.value->first;
  const DayNumber end = span.value->last;
  if (!options.regionGiven) {
    const Parsed<std::vector<Area>> only = OnlyAreas(options);
    if (!only.value) return Failure(only.error);
    // The count is made as the lambda is built, not when it is called, so the writer only has to
    // write it.
    return {[count = options.onlyGiven ? CountWorkingDaysIn(*only.value, start, end, settings.value->calendar)
                                       : CountWorkingDays(start, end, settings.value->calendar),
             format = format.value->table, mentions = settings.value->mentions,
             style](std::ostream& out) { WriteCount(out, count, format, mentions, style); },
            {}};
  }
  const Parsed<Area> region = ParseArea(options.region);
  if (!region.value) return Failure(region.error);
  if (format.value->calendar) {
    std::int64_t stamp = 0;
    try {
      // The stamp is fixed here, so a value DtstampSeconds rejects by throwing becomes an ordinary
      // message, and the writer puts out the same stamp however often it is called.
      stamp = DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), SecondsNow());
    } catch (const std::invalid_argument& error) {
      return Failure(error.what());
    }
    return {[region = *region.value, start, end, rules = *rules.value, stamp](std::ostream& out) {
              WriteListingIcs(out, {region, start, end, rules}, stamp);
            },
            {}};
  }
  // A listing gets only region, span and rule set: work week, days off and half days are checked
  // above but do not change it.
  return {[region = *region.value, start, end, rules = *rules.value, format = format.value->table,
           style](std::ostream& out) {
            WriteListing(out, {region, start, end, rules}, format, style);
          },
          {}};
}

}  // namespace datumwerk
