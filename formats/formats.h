// Datumwerk formats: the reports as bytes. The window's lines, text, CSV
// (RFC 4180), JSON and iCalendar (RFC 5545), written the same for the window
// and the command line.
// Knows nothing of arguments or widgets.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports.h"

namespace datumwerk {

enum class OutputFormat { text, csv, json };

// --- The window's lines -------------------------------------------------------

inline constexpr int kResultHeaderLines = 5;
inline constexpr int kResultLineCount = kResultHeaderLines + kRegionCount;

// The areas of the result list's last lines, in order: every region, and a
// counted place right below its own.
[[nodiscard]] std::vector<Area> ResultListAreas(const CountResult& count);
// The 48 lines of the result list: five header lines, then one per region,
// and one for a counted place below its region.
[[nodiscard]] std::vector<std::string> ResultListLines(const CountResult& count);

[[nodiscard]] std::string_view WeekdayAbbreviation(Weekday weekday) noexcept;
// "Mittwoch", "Januar": as dates are spoken.
[[nodiscard]] std::string_view WeekdayName(Weekday weekday) noexcept;
[[nodiscard]] std::string_view MonthName(int month) noexcept;
// "Feiertage: " and the region's name: the heading over its listing.
[[nodiscard]] std::string ListingHeading(Area region);
// "2014/12/25  Do\tWeihnachtstag": a line of the holiday list.
[[nodiscard]] std::string ListingEntryText(const HolidayOccurrence& occurrence);
// "Donnerstag, 25. Dezember 2014: Weihnachtstag": the line as a screen reader says it.
[[nodiscard]] std::string ListingEntrySpoken(const HolidayOccurrence& occurrence);

// yyyy-mm-dd, as CSV and JSON write dates.
[[nodiscard]] std::string IsoDateText(DayNumber day);

// "Mo-Fr", "Mo,Mi,Fr", "So-Do": the work week as the command line takes it,
// runs of three days or more as a range.
[[nodiscard]] std::string WorkWeekText(const WorkWeek& week);

// A count of days given in halves, as the outputs write it: a whole number
// as always, a half with ",5" or ".5" after it, by `point`.
[[nodiscard]] std::string HalvesText(std::int32_t halves, char point);
// C and H of a count as days worked and days taken out, halves included.
[[nodiscard]] inline std::int32_t WorkedHalves(const WorkingDays& days) noexcept {
  return 2 * days.working - days.halfDays;
}
[[nodiscard]] inline std::int32_t TakenOutHalves(const WorkingDays& days) noexcept {
  return 2 * days.holidays + days.halfDays;
}

// Own days as --frei and --halb take them, so that the text reads back:
// "24.12.", "24.12...31.12.", "Rosenmontag@2025..2030"; DaysText gives the
// dated ranges (dd.mm.yyyy, dd.mm.yyyy..dd.mm.yyyy) first, then the
// recurring days, separated by commas.
[[nodiscard]] std::string RecurringDayText(const RecurringDay& day);
[[nodiscard]] std::string DaysText(const DaysOff& days);

// Appends one CSV field, quoted as RFC 4180 asks when it holds the delimiter,
// a quote or a line break.
void AppendCsvField(std::string& text, std::string_view field, char delimiter = ',');

// How the CSV of counts, deadlines, listings and the region table is
// written: ',' or ';' between fields, and a UTF-8 byte-order mark first for
// spreadsheets that otherwise guess the encoding. With ';' the CSV is one for
// a German spreadsheet: halves get a decimal comma, and a list of own days
// that would read as a date (24.12.) is written as a run of its one day
// (24.12...24.12.), which stays text and reads back the same.
struct CsvStyle {
  char delimiter = ',';
  bool byteOrderMark = false;
};

// The decimal separator of CSV fields separated by delimiter: a comma with
// ';', as the spreadsheets that use ';' read numbers, else a point.
[[nodiscard]] constexpr char DecimalPoint(char delimiter) noexcept { return delimiter == ';' ? ',' : '.'; }

// "14 Arbeitstage ab 15.12.2026: 2 Feiertage, 4 Wochenendtage, 1 eigener
// freier Tag übersprungen": how a deadline was reached, in one line. Days
// outside a work week other than Monday to Friday are not called weekend days.
[[nodiscard]] std::string DeadlineWayText(DayNumber start, std::int64_t n, const WorkWeek& week,
                                          const DeadlineSkips& skips);

// --- Whole outputs, streamed --------------------------------------------------

// Which own settings an output names: only those the user gave, so that the
// outputs without them stay as they always were.
struct Mentions {
  bool workWeek = false;
  bool daysOff = false;   // as the number of own days off, the recurring ones as given
  bool halfDays = false;  // as given
};

// Every region's working days in one span: a table of text, CSV or JSON; the
// CSV style applies to OutputFormat::csv only.
//
//   const CountResult count = CountWorkingDays(DayNumberOf(2025, 1, 1), DayNumberOf(2025, 12, 31));
//   WriteCount(std::cout, count, OutputFormat::json);
void WriteCount(std::ostream& out, const CountResult& count, OutputFormat format, Mentions mentions = {},
                CsvStyle csv = {});
// The lines of WriteCount's text, without line feeds: ResultListLines with
// the mentioned settings named, as the window shows them.
[[nodiscard]] std::vector<std::string> CountTextLines(const CountResult& count, Mentions mentions);
// The same lines as a screen reader says them: "Bayern: 194,5 Arbeitstage,
// 14,5 Feiertage in der Woche", a header line's tab a space.
[[nodiscard]] std::vector<std::string> CountSpokenLines(const CountResult& count, Mentions mentions);
// For a spreadsheet: a heading row, then a row per line of the result list
// with its name, working days and holidays as the list shows them, tab-separated.
void WriteCountTable(std::ostream& out, const CountResult& count);
// Text: a few header lines, then one line per region with the date and its weekday.
void WriteDeadlines(std::ostream& out, const DeadlineResult& deadlines, OutputFormat format,
                    Mentions mentions = {}, CsvStyle csv = {});
// The holidays of one region or place in one span, as HolidayListing finds them.
struct ListingSpan {
  Area region;
  DayNumber start;
  DayNumber end;
  RuleSet rules;
};

// Found and written a year at a time, so that memory stays flat however long
// the span.
//
//   const ListingSpan bayern2025{Region(2), DayNumberOf(2025, 1, 1), DayNumberOf(2025, 12, 31),
//                                RuleSet::statutory};
//   WriteListing(std::cout, bayern2025, OutputFormat::csv);  // a heading row, then a row per holiday
void WriteListing(std::ostream& out, const ListingSpan& listing, OutputFormat format, CsvStyle csv = {});
// The 43 regions with their numbers; in text and JSON then the places with
// their codes and regions.
void WriteRegionTable(std::ostream& out, OutputFormat format, CsvStyle csv = {});

// The year plan of one region or place as JSON: the year's count and every
// day with what the year page shows of it, the work week always named, own
// days as mentioned.
void WriteYearPlan(std::ostream& out, const YearPlan& plan, Mentions mentions = {});

// {"fehler": "..."} and a line feed: a German message where JSON was asked.
[[nodiscard]] std::string JsonErrorText(std::string_view message);

// --- iCalendar ------------------------------------------------------------------

// 9999-12-31 23:59:59 UTC in seconds since 1970-01-01 00:00:00 UTC.
inline constexpr std::int64_t kLastStampSeconds = 253402300799;

// The moment an iCalendar file is stamped with, in seconds since 1970-01-01
// 00:00:00 UTC: the value of SOURCE_DATE_EPOCH when set (sourceDateEpoch is
// the variable's value or null), so that the same input gives the same bytes,
// else now. Throws std::invalid_argument with a German message unless the
// value is a decimal number from 0 to kLastStampSeconds.
[[nodiscard]] std::int64_t DtstampSeconds(const char* sourceDateEpoch, std::int64_t now);

// "Feiertage Bayern 2014", "Feiertage Berlin 2014–2015 (gesetzlich)": the
// calendar's name, also a name for files of the listing.
[[nodiscard]] std::string ListingTitle(const ListingSpan& listing);

// One calendar with an all-day event for every holiday of the listing, every
// event stamped with stampSeconds (see DtstampSeconds); written as it is
// found, like WriteListing.
void WriteListingIcs(std::ostream& out, const ListingSpan& listing, std::int64_t stampSeconds);

}  // namespace datumwerk
