#include <algorithm>

#include "reports.h"

namespace datumwerk {

namespace {

// ASCII case folding only, so the order is the same under every locale; the
// bytes of UTF-8 letters compare unsigned and so follow digits and ASCII letters.
unsigned char Folded(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool NameBefore(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

}  // namespace

RegionListing HolidayListing(Area region, DayNumber start, DayNumber end, RuleSet rules) {
  RegionListing listing{region, start, end, rules, HolidayOccurrences(region, start, end, rules)};
  // The occurrences come year by year, so ordering each year orders them all,
  // at a cost that grows with the span only linearly.
  std::vector<HolidayOccurrence>& occurrences = listing.occurrences;
  for (auto year = occurrences.begin(); year != occurrences.end();) {
    const auto next = std::find_if(year, occurrences.end(), [&](const HolidayOccurrence& occurrence) {
      return occurrence.year != year->year;
    });
    std::stable_sort(year, next, [](const HolidayOccurrence& a, const HolidayOccurrence& b) {
      if (a.day != b.day) return a.day < b.day;
      return NameBefore(HolidayName(a.kind), HolidayName(b.kind));
    });
    year = next;
  }
  return listing;
}

}  // namespace datumwerk
