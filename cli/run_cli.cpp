// Which command the arguments ask for, checked whole before anything is
// written, and the exit code.
#include <istream>
#include <new>
#include <ostream>
#include <sstream>

#include "batch_command.h"
#include "cli.h"
#include "command_line.h"
#include "help_text.h"
#include "input_file.h"

namespace datumwerk {

namespace {

// --kalender JAHR: one page or its plan as JSON, never with a span, a
// deadline or a batch.
int YearPage(const CommandLine& line, std::istream& in, std::ostream& out, std::ostream& err) {
  // The first problem found is kept, and the later steps run only while error is empty.
  std::optional<std::string> error;
  // The condition and the chain of names below it belong together: "--nur" is the fallback, so an
  // option added to the condition needs its own arm or it would be reported as --nur. If several
  // are given, the first in the chain is named.
  if (!line.unknown.empty())
    error = "Unbekannte Option " + Quoted(line.unknown.front());
  else if (line.regions || line.batchGiven || line.deadlineGiven || line.yearGiven || line.monthGiven ||
           line.onlyGiven)
    error = std::string("Die Option --kalender schließt ") +
            (line.regions         ? "--regions"
             : line.batchGiven    ? "--batch"
             : line.deadlineGiven ? "--frist"
             : line.yearGiven     ? "--jahr"
             : line.monthGiven    ? "--monat"
                                  : "--nur") +
            " aus";
  else if (!line.dates.empty())
    error =
        "Überzähliges Argument " + Quoted(line.dates.front()) + ": --kalender nimmt ein Jahr, keine Daten";
  CommandLineDaysFiles files(line, in);
  // With an error already found, AskYearPlan is not called and plan stays empty. Past the error
  // return below, plan.value is therefore set and can be dereferenced.
  const Parsed<YearPlanQuestion> plan = error ? Parsed<YearPlanQuestion>{} : AskYearPlan(line, files);
  if (!error && !plan.value) error = plan.error;
  if (error) {
    err << "datumwerk-cli: " << *error << "\n";
    return 2;
  }
  // Keeps an option given with an empty value apart from one not given at all.
  const auto given = [](bool isGiven, const std::string& value) {
    return isGiven ? std::optional<std::string>(value) : std::nullopt;
  };
  // JSON is the plan's data and not a drawn page, so it branches off before YearPageCommand, which
  // would pass the word to ParsePageFormat. AsciiLower lets "JSON" count too.
  if (line.formatGiven && AsciiLower(line.format) == "json") {
    std::ostringstream json;
    WriteYearPlan(json, plan.value->plan, plan.value->mentions);
    return WriteOutput(json.str(), given(line.outputGiven, line.output), out, err);
  }
  return YearPageCommand(
      {plan.value->plan, given(line.formatGiven, line.format), given(line.outputGiven, line.output)}, out,
      err);
}

// The program without its last resort.
int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
        std::optional<DayNumber> today) {
  CommandLine line;
  std::optional<std::string> error = ReadCommandLine(args, line);
  line.today = today;
  // The order of the branches decides which request wins. Help and version come before the check
  // of line.unknown, so they answer even beside an unknown option, provided ReadCommandLine itself
  // reported no error.
  if (!error && line.help) {
    out << HelpText();
  } else if (!error && line.version) {
    out << VersionText();
  } else if (!error && line.yearPageGiven) {
    // Must stay ahead of the --ausgabe branch, which rejects that option for every other command.
    return YearPage(line, in, out, err);
  } else if (!error && line.outputGiven) {
    error = "Die Option --ausgabe gibt es nur mit --kalender";
  } else if (!error && line.batchGiven) {
    // Branches off before line.unknown is looked at, so BatchCommand receives those entries
    // unchecked.
    return BatchCommand(line, in, out, err);
  } else if (!error && !line.unknown.empty()) {
    error = "Unbekannte Option " + Quoted(line.unknown.front());
  } else if (!error) {
    CommandLineDaysFiles files(line, in);
    // ReportWriter yields either a writer or a message. Nothing goes to out until the writer
    // exists, so a rejected request leaves the output empty.
    const Parsed<Writer> output = ReportWriter(line, files);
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

// Handles only std::bad_alloc; other exceptions pass on to the caller.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           std::optional<DayNumber> today) {
  try {
    return Run(args, in, out, err, today);
  } catch (const std::bad_alloc&) {
    // A literal: writing it needs no memory.
    err << "datumwerk-cli: Nicht genug Arbeitsspeicher\n";
    return 1;
  }
}

}  // namespace datumwerk
