/*
 * Turns counts and holidays into the German lines and names a user reads. ResultListLines takes
 * the order of its areas from ResultListAreas and looks up the counts with CountOf, so each area
 * listed must have counts in the result. The weekday and month names are table lookups that the
 * entry texts build on.
 */
#include <algorithm>
#include <array>
#include <cstddef>

#include "formats.h"
#include "text_block.h"

namespace datumwerk {

std::vector<std::string> ResultListLines(const CountResult& count) {
  std::vector<std::string> lines;
  lines.reserve(kResultLineCount);
  lines.emplace_back("Arbeitstage");
  lines.push_back("ab\t" + DateText(count.start));
  lines.push_back("bis einschließlich\t" + DateText(count.end));
  switch (count.settings.rules) {
    case RuleSet::classic:
      // An empty line stands in for the rule set, so the lines below keep their positions under
      // both.
      lines.emplace_back("");
      break;
    case RuleSet::statutory:
      lines.emplace_back("Feiertagsregeln: gesetzlich");
      break;
  }
  lines.emplace_back("Arbeitstage (Feiertage in der Woche)");
  for (const Area area : ResultListAreas(count)) {
    const WorkingDays& days = CountOf(count, area);
    lines.push_back(std::string(AreaName(area)) + "\t" + HalvesText(WorkedHalves(days), ',') + "   (" +
                    HalvesText(TakenOutHalves(days), ',') + ")");
  }
  return lines;
}

// A non-empty count.only is returned as it is, in its own order. Otherwise the regions come first
// and each place is inserted under its parent: regions A and B with places p, q of A give A, p, q,
// B.
std::vector<Area> ResultListAreas(const CountResult& count) {
  if (!count.only.empty()) return count.only;
  std::vector<Area> areas(kAllRegions.begin(), kAllRegions.end());
  for (const PlaceCount& counted : count.places) {
    // Right below its region and the places counted before it.
    auto at = std::find(areas.begin(), areas.end(), Area(counted.place.parent())) + 1;
    while (at != areas.end() && at->place()) ++at;
    // Inserting can move the vector's storage, so the position is searched afresh for each place.
    areas.insert(at, counted.place);
  }
  return areas;
}

// Weekdays count from 1 for Sunday to 7 for Saturday, hence the 1 taken off for the index; 0 would
// wrap round to far past the table.
std::string_view WeekdayAbbreviation(Weekday weekday) noexcept {
  static constexpr std::array<std::string_view, 7> kAbbreviations = {"So", "Mo", "Di", "Mi",
                                                                     "Do", "Fr", "Sa"};
  return kAbbreviations[static_cast<std::size_t>(weekday) - 1];
}

std::string_view WeekdayName(Weekday weekday) noexcept {
  static constexpr std::array<std::string_view, 7> kNames = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                             "Donnerstag", "Freitag", "Samstag"};
  return kNames[static_cast<std::size_t>(weekday) - 1];
}

// Takes 1 to 12; the index is month - 1, without a range check.
std::string_view MonthName(int month) noexcept {
  static constexpr std::array<std::string_view, 12> kNames = {"Januar",    "Februar", "März",     "April",
                                                              "Mai",       "Juni",    "Juli",     "August",
                                                              "September", "Oktober", "November", "Dezember"};
  return kNames[static_cast<std::size_t>(month) - 1];
}

std::string ListingHeading(Area region) { return "Feiertage: " + std::string(AreaName(region)); }

std::string ListingEntryText(const HolidayOccurrence& occurrence) {
  std::string text;
  AppendListingEntry(text, occurrence);
  return text;
}

// For 25.12.2014 the text starts "Donnerstag, 25. Dezember 2014: " and the holiday's name follows;
// the day gets no leading zero.
std::string ListingEntrySpoken(const HolidayOccurrence& occurrence) {
  const CalendarDate date = DecodeDayNumber(occurrence.day);
  return std::string(WeekdayName(WeekdayOf(occurrence.day))) + ", " + std::to_string(date.day) + ". " +
         std::string(MonthName(date.month)) + ' ' + std::to_string(date.year) + ": " +
         std::string(HolidayName(occurrence.kind));
}

std::string IsoDateText(DayNumber day) {
  std::string text;
  AppendIsoDate(text, day);
  return text;
}

}  // namespace datumwerk
