// Datumwerk command line: reads regions and options, and writes the reports
// as text, CSV or JSON. The region parsers are pure and report bad input as
// a German message instead of throwing, so any text can be fed to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "questions.h"

namespace datumwerk {

// ReadDaysOff of a file the user named.
Parsed<DaysOff> ReadDaysOffFile(const std::string& path);

// The whole program: args without the program name; in is read for
// --batch -. Writes the result to out, or one error line to err and nothing
// to out. Returns the exit code: 0 done, 1 output could not be written, 2 bad
// command line or input.
// today is the day heute names (morgen and gestern count from it); the
// program reads it from the clock, tests give it.
int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           std::optional<DayNumber> today = std::nullopt);

// The rows of a CSV stream with their working days or deadlines, as --batch
// writes them: every row, a bad one with its message in the column fehler.
// Returns the exit code: 0 every row good, 1 output could not be written, 2
// bad rows (one line to err says how many and which first) or no usable
// header (nothing written).
int RunBatch(std::istream& in, const CalendarSettings& settings, std::ostream& out, std::ostream& err,
             const BatchOutput& output = {});

// What --kalender JAHR --region R draws, checked but for the page's format.
struct YearPageRequest {
  const YearPlan& plan;
  std::optional<std::string> format;  // pdf unless given
  std::optional<std::string> output;  // --ausgabe: a file instead of stdout
};

// The year calendar page of one region as PDF, SVG or PNG, to out or to the
// file of --ausgabe, written whole or not at all. Returns the exit code, as
// RunCli does; a message goes to err.
int YearPageCommand(const YearPageRequest& request, std::ostream& out, std::ostream& err);

}  // namespace datumwerk
