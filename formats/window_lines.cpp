#include <array>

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
      lines.emplace_back("");
      break;
    case RuleSet::statutory:
      lines.emplace_back("Feiertagsregeln: gesetzlich");
      break;
  }
  lines.emplace_back("Arbeitstage (Feiertage in der Woche)");
  for (const Region region : kAllRegions) {
    const WorkingDays& days = count[region];
    lines.push_back(std::string(RegionName(region)) + "\t" + HalvesText(WorkedHalves(days), ',') + "   (" +
                    HalvesText(TakenOutHalves(days), ',') + ")");
  }
  return lines;
}

std::string_view WeekdayAbbreviation(Weekday weekday) noexcept {
  static constexpr std::array<std::string_view, 7> kAbbreviations = {"So", "Mo", "Di", "Mi",
                                                                     "Do", "Fr", "Sa"};
  return kAbbreviations[static_cast<std::size_t>(weekday) - 1];
}

std::string ListingHeading(Area region) { return "Feiertage: " + std::string(AreaName(region)); }

std::string ListingEntryText(const HolidayOccurrence& occurrence) {
  std::string text;
  AppendListingEntry(text, occurrence);
  return text;
}

std::string IsoDateText(DayNumber day) {
  std::string text;
  AppendIsoDate(text, day);
  return text;
}

}  // namespace datumwerk
