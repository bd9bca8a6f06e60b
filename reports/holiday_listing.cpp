#include <algorithm>
#include <array>
#include <cctype>

#include "reports.h"

namespace datumwerk {

namespace {

int TwoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// Unsigned, so the bytes of UTF-8 letters sort after digits and ASCII letters.
int Lower(char c) { return std::tolower(static_cast<unsigned char>(c)); }

// Case-insensitive, digits before letters: the order of a sorted list box.
bool NameBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Lower(x) < Lower(y); });
}

}  // namespace

std::string_view WeekdayAbbreviation(int weekday) {
  static constexpr std::array<std::string_view, 7> kAbbreviations = {"So", "Mo", "Di", "Mi",
                                                                     "Do", "Fr", "Sa"};
  return kAbbreviations.at(static_cast<std::size_t>(weekday - 1));
}

std::string ListingEntryText(const HolidayOccurrence& occurrence) {
  // Day and month come from the template of a fixed kind, else from the date.
  const std::string source =
      IsMovable(occurrence.kind) ? DateText(occurrence.day) : std::string(HolidayTemplate(occurrence.kind));
  const std::string_view s = source;
  const std::string monthDay = std::string(s.substr(3, 2)) + "/" + std::string(s.substr(0, 2));
  const int month = TwoDigits(s.substr(3, 2));
  const int day = TwoDigits(s.substr(0, 2));
  const int weekday = WeekdayOf(DayNumberOf(occurrence.year, month, day));
  return NumberText(occurrence.year) + "/" + monthDay + "  " + std::string(WeekdayAbbreviation(weekday)) +
         "\t" + std::string(HolidayName(occurrence.kind).substr(0, 255));
}

std::vector<HolidayOccurrence> ListingOccurrences(int region, DayNumber start, DayNumber end, RuleSet rules) {
  std::vector<HolidayOccurrence> occurrences = HolidayOccurrences(region, start, end, rules);
  std::stable_sort(occurrences.begin(), occurrences.end(),
                   [](const HolidayOccurrence& a, const HolidayOccurrence& b) {
                     if (a.day != b.day) return a.day < b.day;
                     return NameBefore(HolidayName(a.kind), HolidayName(b.kind));
                   });
  return occurrences;
}

std::optional<Listing> HolidayListing(int lineIndex, std::string_view lineText, DayNumber start,
                                      DayNumber end, RuleSet rules) {
  if (lineIndex < kResultHeaderLines || lineIndex >= kResultLineCount) return std::nullopt;
  // A line without a tab names no region; the listing still runs.
  const std::size_t tab = lineText.find('\t');
  const std::string_view regionName = tab == std::string_view::npos ? "" : lineText.substr(0, tab);
  Listing listing{"Feiertage: " + std::string(regionName), {}};
  const int region = lineIndex - (kResultHeaderLines - 1);
  for (const HolidayOccurrence& occurrence : ListingOccurrences(region, start, end, rules))
    listing.entries.push_back(ListingEntryText(occurrence));
  return listing;
}

}  // namespace datumwerk
