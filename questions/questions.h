// Datumwerk questions: the options of one question, named as the command line
// names them, checked whole before anything is written, and the writer that
// answers them. The command line and the answers for other front ends both
// ask here, so that the same options give the same bytes and messages.
// Reads no files and knows nothing of arguments or URLs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "formats.h"
#include "input.h"

namespace datumwerk {

// The options of a question as given, unchecked; each ...Given says whether
// it was given.
struct Options {
  bool regions = false;  // --regions
  std::string region;
  std::string format = "text";
  std::string rules{RuleSetName(RuleSet::classic)};
  std::vector<std::string> dates;
  std::string deadline;  // the N of --frist
  std::string week;
  std::string daysOff;
  std::string daysOffFile;
  std::string halfDays;
  std::string halfDaysFile;
  std::string yearPage;  // the JAHR of --kalender
  std::string year;      // --jahr: the span of a count or listing instead of VON BIS
  std::string month;     // --monat, yyyy-mm: the same for a month
  std::string only;      // --nur: the regions and places a count or deadline is restricted to
  bool yearGiven = false;
  bool monthGiven = false;
  bool onlyGiven = false;
  // No option: the day heute names, read from the clock at the edge; none
  // where no clock is read, and heute is no date there.
  std::optional<DayNumber> today;
  bool regionGiven = false;
  bool formatGiven = false;
  bool deadlineGiven = false;
  bool weekGiven = false;
  bool daysOffGiven = false;
  bool daysOffFileGiven = false;
  bool halfDaysGiven = false;
  bool halfDaysFileGiven = false;
  std::string delimiter;  // of CSV, from --trennzeichen
  bool delimiterGiven = false;
  bool byteOrderMark = false;
  bool formulaGuard = false;
};

// iCalendar holds holidays only, so it is no OutputFormat of the tables.
struct Format {
  OutputFormat table;
  bool calendar;
};

[[nodiscard]] Parsed<Format> ParseFormat(std::string_view given);

[[nodiscard]] Parsed<char> ParseDelimiter(std::string_view text);

// What an output writes as CSV: nothing (text, JSON, iCalendar, the year
// page), a report's table, or a batch with the cells it passes through.
enum class CsvWritten { none, report, batch };

// --trennzeichen and --bom shape CSV, --formelschutz the cells a batch passes
// through: given to an output without them, they are a mistake worth naming.
[[nodiscard]] std::optional<std::string> CsvOptionError(const Options& options, CsvWritten written);

// The style of a report's CSV, once CsvOptionError found nothing.
[[nodiscard]] CsvStyle ReportCsvStyle(const Options& options);

// Where the own days of --frei-datei and --halb-datei come from: the command
// line reads files and standard input, the answers take the text itself.
class DaysFiles {
 public:
  DaysFiles() = default;
  DaysFiles(const DaysFiles&) = delete;
  DaysFiles& operator=(const DaysFiles&) = delete;
  virtual ~DaysFiles() = default;
  // Why the two options cannot both be read, if so; asked before either is.
  [[nodiscard]] virtual std::optional<std::string> Conflict(const Options& options) const = 0;
  // The days of the option's value, given.
  [[nodiscard]] virtual Parsed<DaysOff> Read(std::string_view option, const std::string& given) = 0;
};

// The calendar of counts and deadlines, and which of its settings the output names.
struct Settings {
  CalendarSettings calendar;
  Mentions mentions;
};

// --regeln, --woche, --frei, --halb and their files. Rule set errors come
// first, as they always have.
[[nodiscard]] Parsed<Settings> ReadSettings(const Options& options, DaysFiles& files);

// Writes a question's answer.
using Writer = std::function<void(std::ostream&)>;

// A count, a deadline, a listing or the region table, as the options ask:
// what to write, or the German message for the first bad value.
[[nodiscard]] Parsed<Writer> ReportWriter(const Options& options, DaysFiles& files);

// --kalender JAHR with --region: the year plan of the region, checked; the
// page is drawn from it, or it is written as JSON.
struct YearPlanQuestion {
  YearPlan plan;
  Mentions mentions;
};
[[nodiscard]] Parsed<YearPlanQuestion> AskYearPlan(const Options& options, DaysFiles& files);

// One number of one region or place, as a cell of --batch holds it: the
// working days from dates[0] to dates[1] (halves as ".5"), or with
// deadlineGiven the deadline from dates[0] as yyyy-mm-dd.
[[nodiscard]] Parsed<std::string> CellAnswer(const Options& options, DaysFiles& files);

// The line on the days the deadline deadline from dates[0] in region stepped
// over, as the window's deadline dialog shows it.
[[nodiscard]] Parsed<std::string> DeadlineWayAnswer(const Options& options, DaysFiles& files);

// --- The batch ------------------------------------------------------------------

// How --batch writes its CSV.
struct BatchOutput {
  std::optional<char> delimiter;  // none: the input's
  bool byteOrderMark = false;     // before a UTF-8 output even when the input has none
  bool formulaGuard = false;      // a ' before pass-through cells that start like a formula
};

// The settings and output of a batch, checked: a batch takes no region,
// format, deadline or dates of its own.
struct BatchQuestion {
  CalendarSettings calendar;
  BatchOutput output;
};
[[nodiscard]] Parsed<BatchQuestion> AskBatch(const Options& options, DaysFiles& files);

// How a batch ended: code 0 every row good, 1 output could not be written,
// 2 bad rows (the message says how many and which first; every row is
// written, a bad one with its message in the column fehler) or input that
// could not be read (nothing written when it is the header).
struct BatchEnd {
  int code = 0;
  std::string message;      // empty for code 0
  bool written = false;     // the header row went out, and the rows after it
  std::size_t badRows = 0;  // for code 2: rows answered with their error, all read
};

// The rows of a CSV stream with their working days or deadlines, as --batch
// writes them, in the input's encoding, streamed in bounded memory.
[[nodiscard]] BatchEnd CountBatch(std::istream& in, const CalendarSettings& settings, std::ostream& out,
                                  const BatchOutput& output = {});

}  // namespace datumwerk
