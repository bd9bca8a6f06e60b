// Datumwerk formats: the reports as bytes. The window's lines, text, CSV
// (RFC 4180) and JSON, written the same for the window and the command line.
// Knows nothing of arguments or widgets.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "reports.h"

namespace datumwerk {

enum class OutputFormat { text, csv, json };

// --- The window's lines -------------------------------------------------------

inline constexpr int kResultHeaderLines = 5;
inline constexpr int kResultLineCount = kResultHeaderLines + kRegionCount;

// The 48 lines of the result list: five header lines, then one per region.
std::vector<std::string> ResultListLines(const CountResult& count);

std::string_view WeekdayAbbreviation(Weekday weekday);
// "Feiertage: " and the region's name: the heading over its listing.
std::string ListingHeading(Region region);
// "2014/12/25  Do\tWeihnachtstag": a line of the holiday list.
std::string ListingEntryText(const HolidayOccurrence& occurrence);

// yyyy-mm-dd, as CSV and JSON write dates.
std::string IsoDateText(DayNumber day);

// "Mo-Fr", "Mo,Mi,Fr", "So-Do": the work week as the command line takes it,
// runs of three days or more as a range.
std::string WorkWeekText(const WorkWeek& week);

// --- Whole outputs, streamed --------------------------------------------------

// Which own settings an output names: only those the user gave, so that the
// outputs without them stay as they always were.
struct Mentions {
  bool workWeek = false;
  bool daysOff = false;  // as the number of own days off
};

void WriteCount(std::ostream& out, const CountResult& count, OutputFormat format, Mentions mentions = {});
// Text: a few header lines, then one line per region with the date and its weekday.
void WriteDeadlines(std::ostream& out, const DeadlineResult& deadlines, OutputFormat format,
                    Mentions mentions = {});
void WriteListing(std::ostream& out, const RegionListing& listing, OutputFormat format);
// The 43 regions with their numbers.
void WriteRegionTable(std::ostream& out, OutputFormat format);

}  // namespace datumwerk
