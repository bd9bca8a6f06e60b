/*
 * Builds the working-day counts, the holiday listing and the region table as whole strings in
 * text, CSV or JSON. CSV rows go through CsvRow and CsvField, JSON documents through JsonText, and
 * dates in both through IsoDate. The text of counts and listings comes from ResultListLines and
 * HolidayListing instead. No state is kept between calls: rows gather in local strings and Json
 * arrays, and the one matching the format is returned.
 */
#include "render.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace datumwerk {

namespace {

using Json = nlohmann::ordered_json;

// Any value other than statutory reads as "klassisch".
std::string_view RuleSetName(RuleSet rules) {
  return rules == RuleSet::statutory ? "gesetzlich" : "klassisch";
}

// The zero padding keeps the width at ten characters, as in 2025-03-07, so the buffer has room for
// the terminator as well.
std::string IsoDate(DayNumber day) {
  const CalendarDate date = DecodeDayNumber(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// RFC 4180: a field with a comma, quote or line break is quoted, quotes doubled.
std::string CsvField(std::string_view field) {
  // Plain fields stay as they are; a"b becomes "a""b" with quotes around it.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
  std::string quoted = "\"";
  for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  // A non-empty row stands for "not the first field", so the first field must hold text. The
  // callers here begin with a heading, a rule name or a number.
  for (const std::string& field : fields) row += (row.empty() ? "" : ",") + CsvField(field);
  return row + "\n";
}

// Json is the ordered variant, so keys appear in the order the reports list them; the plain
// nlohmann::json would sort them by name.
std::string JsonText(const Json& document) { return document.dump(2) + "\n"; }

}  // namespace

std::string CountReport(DayNumber start, DayNumber end, RuleSet rules, OutputFormat format) {
  // Text leaves before any counting here; the loop below serves CSV and JSON only.
  if (format == OutputFormat::text) return Lines(ResultListLines(start, end, rules));
  // The weekdays of the span are the same for every region, so they are counted once and passed to
  // each WorkingDayCount.
  const std::int32_t total = WeekdayTotal(start, end);
  const std::string rulesName(RuleSetName(rules));
  std::string csv =
      CsvRow({"Regeln", "Von", "Bis", "Nummer", "Region", "Arbeitstage", "Feiertage in der Woche"});
  Json regions = Json::array();
  for (int region = 1; region <= kRegionCount; ++region) {
    const WorkingDays count = WorkingDayCount(region, start, end, total, rules);
    const std::string name(RegionName(region));
    // Only the container of the requested format grows. In the JSON branch, a braced list of pairs
    // that each begin with a string becomes an object, not an array.
    if (format == OutputFormat::csv)
      csv += CsvRow({rulesName, IsoDate(start), IsoDate(end), NumberText(region), name,
                     NumberText(count.working), NumberText(count.holidays)});
    else
      regions.push_back({{"nummer", region},
                         {"name", name},
                         {"arbeitstage", count.working},
                         {"feiertage_in_der_woche", count.holidays}});
  }
  if (format == OutputFormat::csv) return csv;
  return JsonText({{"regeln", rulesName},
                   {"von", IsoDate(start)},
                   {"bis", IsoDate(end)},
                   {"wochentage", total},
                   {"regionen", regions}});
}

std::string ListingReport(int region, DayNumber start, DayNumber end, RuleSet rules, OutputFormat format) {
  const std::string name(RegionName(region));
  if (format == OutputFormat::text) {
    // The listing the window shows when the region's result line is selected.
    const auto listing = HolidayListing(kResultHeaderLines - 1 + region, name + "\t", start, end, rules);
    return listing->heading + "\n" + Lines(listing->entries);
  }
  const std::string rulesName(RuleSetName(rules));
  std::string csv = CsvRow({"Regeln", "Nummer", "Region", "Datum", "Wochentag", "Feiertag"});
  // Json::array() rather than a default Json, which would be null: a span without holidays then
  // prints "feiertage" as [].
  Json holidays = Json::array();
  for (const HolidayOccurrence& occurrence : ListingOccurrences(region, start, end, rules)) {
    const std::string date = IsoDate(occurrence.day);
    const std::string weekday(WeekdayAbbreviation(WeekdayOf(occurrence.day)));
    const std::string holiday(HolidayName(occurrence.kind));
    if (format == OutputFormat::csv)
      csv += CsvRow({rulesName, NumberText(region), name, date, weekday, holiday});
    else
      holidays.push_back({{"datum", date}, {"wochentag", weekday}, {"name", holiday}});
  }
  if (format == OutputFormat::csv) return csv;
  return JsonText({{"regeln", rulesName},
                   {"von", IsoDate(start)},
                   {"bis", IsoDate(end)},
                   {"region", {{"nummer", region}, {"name", name}}},
                   {"feiertage", holidays}});
}

std::string RegionTable(OutputFormat format) {
  std::string text;
  std::string csv = CsvRow({"Nummer", "Region"});
  Json regions = Json::array();
  // The table is small and fixed, so all three forms are filled and the format is chosen
  // afterwards.
  for (int region = 1; region <= kRegionCount; ++region) {
    const std::string name(RegionName(region));
    text += NumberText(region) + "\t" + name + "\n";
    csv += CsvRow({NumberText(region), name});
    regions.push_back({{"nummer", region}, {"name", name}});
  }
  if (format == OutputFormat::text) return text;
  if (format == OutputFormat::csv) return csv;
  return JsonText({{"regionen", regions}});
}

}  // namespace datumwerk
