// The year plan, one number and the batch, asked with the same options as
// the reports.
#include "questions.h"

#include <utility>

#include "messages.h"

namespace datumwerk {

namespace {

// Where a question about one area from one date starts: its calendar and the
// date, checked in the order the command line names faults.
struct OneAreaFrom {
  WorkingCalendar calendar;
  DayNumber start;
};

// Returns the first fault alone: settings, then start date, then region. With a bad date and a bad
// region, only the date is reported. options.dates must hold an entry, since at(0) throws on an
// empty list.
Parsed<OneAreaFrom> AskOneAreaFrom(const Options& options, DaysFiles& files) {
  const Parsed<Settings> settings = ReadSettings(options, files);
  if (!settings.value) return {std::nullopt, settings.error};
  const Parsed<DayNumber> start = ParseDate(options.dates.at(0));
  if (!start.value) return {std::nullopt, start.error};
  const Parsed<Area> region = ParseArea(options.region);
  if (!region.value) return {std::nullopt, region.error};
  return {OneAreaFrom{{*region.value, settings.value->calendar}, *start.value}, {}};
}

}  // namespace

Parsed<YearPlanQuestion> AskYearPlan(const Options& options, DaysFiles& files) {
  const Parsed<Settings> settings = ReadSettings(options, files);
  if (!settings.value) return {std::nullopt, settings.error};
  // Checked before the year and the region, so a wrong CSV option is the fault reported when
  // several are wrong.
  if (std::optional<std::string> error = CsvOptionError(options, CsvWritten::none))
    return {std::nullopt, std::move(*error)};
  const Parsed<int> year = ParseYear(options.yearPage);
  if (!year.value) return {std::nullopt, year.error};
  // Tested before ParseArea, so that a region left out gets a message naming the option to add.
  if (!options.regionGiven) return {std::nullopt, "Der Jahreskalender braucht eine Region (--region R)"};
  const Parsed<Area> region = ParseArea(options.region);
  if (!region.value) return {std::nullopt, region.error};
  return {YearPlanQuestion{YearPlanOf({*region.value, settings.value->calendar}, *year.value),
                           settings.value->mentions},
          {}};
}

// Answers with a count of working days between two dates or, when deadlineGiven is set, with the
// date that lies n working days from the start. Either way AskOneAreaFrom reports its faults
// first.
Parsed<std::string> CellAnswer(const Options& options, DaysFiles& files) {
  const Parsed<OneAreaFrom> asked = AskOneAreaFrom(options, files);
  if (!asked.value) return {std::nullopt, asked.error};
  // Both names refer into asked, which has to live as long as they are used.
  const auto& [calendar, start] = *asked.value;
  if (!options.deadlineGiven) {
    // Only the count needs a second date; with one entry in options.dates, at(1) throws.
    const Parsed<DayNumber> end = ParseDate(options.dates.at(1));
    if (!end.value) return {std::nullopt, end.error};
    return {HalvesText(WorkedHalves(WorkingDayCount(calendar, start, *end.value)), '.'), {}};
  }
  const Parsed<std::int64_t> n = ParseWorkingDays(options.deadline);
  if (!n.value) return {std::nullopt, n.error};
  const auto deadline = DeadlineOrError(calendar, start, *n.value);
  // The result holds either a day or an error, so the error is returned before std::get takes the
  // day.
  if (const auto* error = std::get_if<DeadlineError>(&deadline))
    return {std::nullopt, DeadlineOutsideText(options.deadline, start, *error)};
  return {IsoDateText(std::get<DayNumber>(deadline)), {}};
}

// Takes the same steps as the deadline branch of CellAnswer, but returns the way to the date with
// the skipped days. It doesn't look at deadlineGiven, so options.deadline is parsed in any case.
Parsed<std::string> DeadlineWayAnswer(const Options& options, DaysFiles& files) {
  const Parsed<OneAreaFrom> asked = AskOneAreaFrom(options, files);
  if (!asked.value) return {std::nullopt, asked.error};
  const auto& [calendar, start] = *asked.value;
  const Parsed<std::int64_t> n = ParseWorkingDays(options.deadline);
  if (!n.value) return {std::nullopt, n.error};
  const auto deadline = DeadlineOrError(calendar, start, *n.value);
  if (const auto* error = std::get_if<DeadlineError>(&deadline))
    return {std::nullopt, DeadlineOutsideText(options.deadline, start, *error)};
  // SkippedDays needs the deadline itself, so this comes after the error case has returned.
  return {DeadlineWayText(start, *n.value, calendar.settings.week,
                          SkippedDays(calendar, start, *n.value, std::get<DayNumber>(deadline))),
          {}};
}

// Settings are read first, but their error ranks third: excluded options come before it, then
// stray dates, and the CSV options come last. With --region and faulty settings, the message names
// --region.
Parsed<BatchQuestion> AskBatch(const Options& options, DaysFiles& files) {
  const Parsed<Settings> settings = ReadSettings(options, files);
  std::optional<std::string> error;
  // The message names the first option set, in the order of this condition: with --region and
  // --jahr both given, it names --region. The last choice, --nur, has no test of its own, so an
  // option added here needs its own case below too.
  if (options.regions || options.regionGiven || options.formatGiven || options.deadlineGiven ||
      options.yearGiven || options.monthGiven || options.onlyGiven)
    error = std::string("Die Option --batch schließt ") +
            (options.regions         ? "--regions"
             : options.regionGiven   ? "--region"
             : options.formatGiven   ? "--format"
             : options.deadlineGiven ? "--frist"
             : options.yearGiven     ? "--jahr"
             : options.monthGiven    ? "--monat"
                                     : "--nur") +
            " aus";
  else if (!options.dates.empty())
    error =
        "Überzähliges Argument " + Quoted(options.dates.front()) + ": --batch nimmt die Daten aus der Datei";
  else if (!settings.value)
    error = settings.error;
  else
    error = CsvOptionError(options, CsvWritten::batch);
  // Past this line settings.value is set, as a missing one has filled error above.
  if (error) return {std::nullopt, std::move(*error)};
  // Without a given delimiter the question carries nullopt rather than a character; otherwise it
  // takes the first character of the option's text.
  return {
      BatchQuestion{settings.value->calendar,
                    {options.delimiterGiven ? std::optional<char>(options.delimiter.front()) : std::nullopt,
                     options.byteOrderMark, options.formulaGuard}},
      {}};
}

}  // namespace datumwerk
