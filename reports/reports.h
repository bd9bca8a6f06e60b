// Datumwerk reports: the working-day count of all regions and the holiday
// listing of one region, as the text lines the window and the command line
// show. No window, no I/O.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar.h"

namespace datumwerk {

// Monday-to-Friday days from start to end, both included; zero or negative
// when end lies before start.
std::int32_t WeekdayTotal(DayNumber start, DayNumber end);

struct WorkingDays {
  std::int32_t working;   // C: weekday total less the weekday holidays
  std::int32_t holidays;  // H: distinct Monday-to-Friday days with a holiday
  friend bool operator==(const WorkingDays&, const WorkingDays&) = default;
};

WorkingDays WorkingDayCount(int region, DayNumber start, DayNumber end, std::int32_t weekdayTotal,
                            RuleSet rules = RuleSet::classic);

inline constexpr int kResultHeaderLines = 5;
inline constexpr int kResultLineCount = kResultHeaderLines + kRegionCount;

// The 48 lines of the result list: five header lines, then one per region.
std::vector<std::string> ResultListLines(DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic);

std::string_view WeekdayAbbreviation(int weekday);
std::string ListingEntryText(const HolidayOccurrence& occurrence);

// A region's occurrences in display order: by date, within a day by name.
std::vector<HolidayOccurrence> ListingOccurrences(int region, DayNumber start, DayNumber end,
                                                  RuleSet rules = RuleSet::classic);

struct Listing {
  std::string heading;
  std::vector<std::string> entries;
};

// The listing for a selected result-list line; nothing for a header line or
// no selection (index below 5).
std::optional<Listing> HolidayListing(int lineIndex, std::string_view lineText, DayNumber start,
                                      DayNumber end, RuleSet rules = RuleSet::classic);

}  // namespace datumwerk
