#include <initializer_list>
#include <ostream>

#include "formats.h"

namespace datumwerk {

namespace {

// RFC 4180: a field with a comma, quote or line break is quoted, quotes doubled.
void CsvField(std::string& row, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    row += field;
    return;
  }
  row += '"';
  for (const char c : field) {
    if (c == '"') row += '"';
    row += c;
  }
  row += '"';
}

void WriteCsvRow(std::ostream& out, std::initializer_list<std::string_view> fields) {
  std::string row;
  bool first = true;
  for (const std::string_view field : fields) {
    if (!first) row += ',';
    first = false;
    CsvField(row, field);
  }
  row += '\n';
  out << row;
}

// A JSON string: UTF-8 passes unchanged, quotes, backslashes and control
// characters are escaped.
std::string JsonString(std::string_view text) {
  static constexpr std::string_view kHex = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\b':
        quoted += "\\b";
        break;
      case '\f':
        quoted += "\\f";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        if (byte < 0x20) {
          quoted += "\\u00";
          quoted += kHex[byte >> 4];
          quoted += kHex[byte & 0xF];
        } else {
          quoted += c;
        }
    }
  }
  return quoted + "\"";
}

// An array of objects at the given indent, as a two-space pretty printer
// lays it out: "[]" when it stays empty.
class JsonArray {
 public:
  JsonArray(std::ostream& out, std::string_view indent) : out_(out), indent_(indent) {}
  // Opens the next object; its members follow at indent + 4 spaces.
  void Item() {
    out_ << (empty_ ? "[\n" : ",\n") << indent_ << "  {\n";
    empty_ = false;
  }
  void EndItem() { out_ << indent_ << "  }"; }
  void Close() { out_ << (empty_ ? "[]" : "\n" + std::string(indent_) + "]"); }

 private:
  std::ostream& out_;
  std::string_view indent_;
  bool empty_ = true;
};

}  // namespace

void WriteCount(std::ostream& out, const CountResult& count, OutputFormat format) {
  const std::string_view rules = RuleSetName(count.rules);
  switch (format) {
    case OutputFormat::text:
      for (const std::string& line : ResultListLines(count)) out << line << '\n';
      return;
    case OutputFormat::csv: {
      WriteCsvRow(out, {"Regeln", "Von", "Bis", "Nummer", "Region", "Arbeitstage", "Feiertage in der Woche"});
      const std::string from = IsoDateText(count.start);
      const std::string to = IsoDateText(count.end);
      for (const Region region : kAllRegions)
        WriteCsvRow(out, {rules, from, to, NumberText(region.number()), RegionName(region),
                          NumberText(count[region].working), NumberText(count[region].holidays)});
      return;
    }
    case OutputFormat::json: {
      out << "{\n  \"regeln\": " << JsonString(rules)
          << ",\n  \"von\": " << JsonString(IsoDateText(count.start))
          << ",\n  \"bis\": " << JsonString(IsoDateText(count.end))
          << ",\n  \"wochentage\": " << count.weekdayTotal << ",\n  \"regionen\": ";
      JsonArray regions(out, "  ");
      for (const Region region : kAllRegions) {
        regions.Item();
        out << "      \"nummer\": " << region.number()
            << ",\n      \"name\": " << JsonString(RegionName(region))
            << ",\n      \"arbeitstage\": " << count[region].working
            << ",\n      \"feiertage_in_der_woche\": " << count[region].holidays << "\n";
        regions.EndItem();
      }
      regions.Close();
      out << "\n}\n";
      return;
    }
  }
}

void WriteListing(std::ostream& out, const RegionListing& listing, OutputFormat format) {
  const std::string_view rules = RuleSetName(listing.rules);
  const std::string_view name = RegionName(listing.region);
  switch (format) {
    case OutputFormat::text:
      out << ListingHeading(listing.region) << '\n';
      for (const HolidayOccurrence& occurrence : listing.occurrences)
        out << ListingEntryText(occurrence) << '\n';
      return;
    case OutputFormat::csv: {
      WriteCsvRow(out, {"Regeln", "Nummer", "Region", "Datum", "Wochentag", "Feiertag"});
      const std::string number = NumberText(listing.region.number());
      for (const HolidayOccurrence& occurrence : listing.occurrences)
        WriteCsvRow(out, {rules, number, name, IsoDateText(occurrence.day),
                          WeekdayAbbreviation(WeekdayOf(occurrence.day)), HolidayName(occurrence.kind)});
      return;
    }
    case OutputFormat::json: {
      out << "{\n  \"regeln\": " << JsonString(rules)
          << ",\n  \"von\": " << JsonString(IsoDateText(listing.start))
          << ",\n  \"bis\": " << JsonString(IsoDateText(listing.end))
          << ",\n  \"region\": {\n    \"nummer\": " << listing.region.number()
          << ",\n    \"name\": " << JsonString(name) << "\n  },\n  \"feiertage\": ";
      JsonArray holidays(out, "  ");
      for (const HolidayOccurrence& occurrence : listing.occurrences) {
        holidays.Item();
        out << "      \"datum\": " << JsonString(IsoDateText(occurrence.day))
            << ",\n      \"wochentag\": " << JsonString(WeekdayAbbreviation(WeekdayOf(occurrence.day)))
            << ",\n      \"name\": " << JsonString(HolidayName(occurrence.kind)) << "\n";
        holidays.EndItem();
      }
      holidays.Close();
      out << "\n}\n";
      return;
    }
  }
}

void WriteRegionTable(std::ostream& out, OutputFormat format) {
  switch (format) {
    case OutputFormat::text:
      for (const Region region : kAllRegions) out << region.number() << '\t' << RegionName(region) << '\n';
      return;
    case OutputFormat::csv:
      WriteCsvRow(out, {"Nummer", "Region"});
      for (const Region region : kAllRegions)
        WriteCsvRow(out, {NumberText(region.number()), RegionName(region)});
      return;
    case OutputFormat::json: {
      out << "{\n  \"regionen\": ";
      JsonArray regions(out, "  ");
      for (const Region region : kAllRegions) {
        regions.Item();
        out << "      \"nummer\": " << region.number()
            << ",\n      \"name\": " << JsonString(RegionName(region)) << "\n";
        regions.EndItem();
      }
      regions.Close();
      out << "\n}\n";
      return;
    }
  }
}

}  // namespace datumwerk
