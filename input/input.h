// Datumwerk input: the text a person wrote, read into domain values. Dates,
// work weeks, own days off, rule sets and the N of a deadline, as the command
// line, its batch files and the window take them. The parsers are pure and
// report bad input as one German line instead of throwing, so any text can
// be fed to them. Knows nothing of arguments or widgets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports.h"

namespace datumwerk {

// A value, or the one German line that says what is wrong with the input.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // empty when value is set
};

// --- Dates as people write them -------------------------------------------------

enum class DateFault { none, form, yearOutOfRange, noSuchDate, dayOutOfRange, bareYear };

struct DateRead {
  std::optional<DayNumber> day;  // none when fault says why
  DateFault fault;
};

// d.m.yyyy or dd.mm.yyyy, yyyy-mm-dd, or a day number such as 41640 or
// 41640.37 (also 41640,37), which rounds half to even as a date picker's
// value does.
[[nodiscard]] DateRead ReadDate(std::string_view text) noexcept;

// ReadDate with the German line for each fault; years 1 to 9999.
[[nodiscard]] Parsed<DayNumber> ParseDate(std::string_view text);

// A date a person types where one date is asked (VON and BIS of the command
// line, the window's paste): ReadDate's forms; heute, morgen and gestern in
// any case, counted from today when today is known (the edge reads the
// clock, the parsers never do); and a day number marked as such, #45658.
// A bare number from 1000 to 9999 is taken for a year and refused
// (DateFault::bareYear): as a day number it is written #2027 or 2027.0.
// Files and batch cells keep ReadDate, where 2027 stays a day number.
[[nodiscard]] DateRead ReadTypedDate(std::string_view text, std::optional<DayNumber> today) noexcept;
[[nodiscard]] Parsed<DayNumber> ParseTypedDate(std::string_view text, std::optional<DayNumber> today);

// --- Spans as people name them ---------------------------------------------------

// A year of at most four digits, 1 to 9999 (--jahr, --kalender).
[[nodiscard]] Parsed<int> ParseYear(std::string_view text);

// The first to the last day of a year (--jahr 2027) or of a month written
// yyyy-mm (--monat 2027-03).
[[nodiscard]] Parsed<DayRange> ParseYearSpan(std::string_view text);
[[nodiscard]] Parsed<DayRange> ParseMonthSpan(std::string_view text);

// --- Regions and places ----------------------------------------------------------

// The regions and places text names, case-insensitively and in NFC (UTF-8
// letters such as Ä, Ö, Ü, É included): every area with a name or code
// equal to text (DE-BY, BY, Bayern, Bavaria, Genf, Genève, zuerich); when
// none, every region with a catalogue name that text is a prefix of, or that
// has a word text is a prefix of ("zürich", "bay"); when none, the same for
// every other name. Regions first, each list in catalogue order.
[[nodiscard]] std::vector<Area> AreaCandidates(std::string_view text);

// A region number, or a name or code that AreaCandidates makes unique. The
// messages name the candidates of an ambiguous text, the closest names of an
// unknown one, and say to name a state or canton for a country.
//
//   const Parsed<Area> area = ParseArea(text);  // "bay", "DE-BY", "Augsburg", "2"
//   if (area.value)
//     std::cout << AreaName(*area.value) << '\n';  // Bayern
//   else
//     std::cerr << area.error << '\n';  // one German line naming the text
[[nodiscard]] Parsed<Area> ParseArea(std::string_view text);

// Regions and places separated by commas, each as ParseArea takes it with
// spaces around it (bay, augsburg,zürich): each once, in the order of the
// result list, regions by number and a place right below its own region.
// Messages start with option.
[[nodiscard]] Parsed<std::vector<Area>> ParseAreas(std::string_view text, std::string_view option = "--nur");

// The same for the regions alone: a place is refused.
[[nodiscard]] Parsed<Region> ParseRegion(std::string_view text);

// --- Settings -------------------------------------------------------------------

// "klassisch" or "gesetzlich", in any case.
[[nodiscard]] Parsed<RuleSet> ParseRuleSet(std::string_view text);

// A work week: Mo Di Mi Do Fr Sa So or the full names, in any case; single
// days and ranges (Mo-Fr) separated by commas. A range runs forward through
// the week and may wrap: So-Do is Sunday to Thursday.
[[nodiscard]] Parsed<WorkWeek> ParseWorkWeek(std::string_view text);

// Own days as --frei and --halb take them, separated by commas: dates and
// ranges VON..BIS in every form ParseDate takes; days in every year: a day
// and month (24.12., also without the closing dot), a run of them
// (24.12...31.12., 27.12...02.01. over the year's end) or a named day
// (Rosenmontag, Heilige 3 Könige), each limited to years by @2025..2030,
// @2025.., @..2030 or @2027. A day number with a fraction is refused: a list
// holds whole days. Messages start with option.
[[nodiscard]] Parsed<DaysOff> ParseDaysOff(std::string_view text, std::string_view option = "--frei");

// The same as a file holds them, one entry per line: "#" starts a comment,
// blank lines are skipped, CRLF and a UTF-8 byte-order mark are fine. The
// messages name the file and the line.
[[nodiscard]] Parsed<DaysOff> ParseDaysOffFile(std::string_view content, std::string_view fileName);
// The largest file of own days off read: a year of single days takes 4 KB.
inline constexpr std::size_t kMaxDaysOffFileBytes = std::size_t{64} << 20;
// Reads a stream of at most kMaxDaysOffFileBytes and parses it.
[[nodiscard]] Parsed<DaysOff> ReadDaysOff(std::istream& in, std::string_view fileName);

// The N of a deadline: a whole number, negative to count back.
[[nodiscard]] Parsed<std::int64_t> ParseWorkingDays(std::string_view text);

// --- The user's text in messages ------------------------------------------------

// text in German quotes, every valid UTF-8 character as itself. Bytes that
// are no valid UTF-8, control characters (C0 and C1), line separators,
// invisible characters (zero widths, soft hyphen, byte-order mark) and those
// that change the direction of the text (U+202E) appear as \xNN per byte, so
// that a message stays one valid UTF-8 line that shows what was given and
// the input cannot steer the terminal.
[[nodiscard]] std::string Quoted(std::string_view text);

// text with A to Z in lower case, for names and option values in any case.
[[nodiscard]] std::string AsciiLower(std::string_view text);

}  // namespace datumwerk
