#include <algorithm>
#include <ostream>

#include "formats.h"
#include "text_block.h"

namespace datumwerk {

namespace {

void JsonMember(std::string& text, std::string_view name, std::string_view value) {
  text += '"';
  text += name;
  text += "\": ";
  AppendJsonString(text, value);
}

void JsonDateMember(std::string& text, std::string_view name, DayNumber day) {
  text += '"';
  text += name;
  text += "\": \"";
  AppendIsoDate(text, day);
  text += '"';
}

void WriteText(TextBlock& out, const ListingSpan& listing) {
  out << ListingHeading(listing.region);
  out.EndLine();
  ForEachHoliday(listing, [&](const HolidayOccurrence& occurrence) {
    AppendListingEntry(out.text(), occurrence);
    out.EndLine();
  });
}

void WriteCsv(TextBlock& out, const ListingSpan& listing) {
  out << "Regeln,Nummer,Region,Datum,Wochentag,Feiertag";
  out.EndLine();
  // Everything before the date is the same on every row.
  std::string prefix;
  AppendCsvField(prefix, RuleSetName(listing.rules));
  // A place has no number.
  prefix +=
      ',' + (listing.region.place() ? std::string() : NumberText(listing.region.region().number())) + ',';
  AppendCsvField(prefix, AreaName(listing.region));
  prefix += ',';
  ForEachHoliday(listing, [&](const HolidayOccurrence& occurrence) {
    std::string& text = out.text();
    text += prefix;
    AppendIsoDate(text, occurrence.day);
    text += ',';
    text += WeekdayAbbreviation(WeekdayOf(occurrence.day));
    text += ',';
    AppendCsvField(text, HolidayName(occurrence.kind));
    out.EndLine();
  });
}

// Laid out as a two-space pretty printer does.
void WriteJson(TextBlock& out, const ListingSpan& listing) {
  std::string& text = out.text();
  text += "{\n  ";
  JsonMember(text, "regeln", RuleSetName(listing.rules));
  text += ",\n  ";
  JsonDateMember(text, "von", listing.start);
  text += ",\n  ";
  JsonDateMember(text, "bis", listing.end);
  out << ",\n  \"region\": {\n    ";
  // A place has no number; its code names it and its region.
  if (!listing.region.place()) out << "\"nummer\": " << listing.region.region().number() << ",\n    ";
  JsonMember(text, "name", AreaName(listing.region));
  text += ",\n    ";
  JsonMember(text, "code", AreaCode(listing.region));
  text += "\n  },\n  \"feiertage\": ";
  bool empty = true;
  ForEachHoliday(listing, [&](const HolidayOccurrence& occurrence) {
    std::string& item = out.text();
    item += empty ? "[\n    {\n      " : ",\n    {\n      ";
    empty = false;
    JsonDateMember(item, "datum", occurrence.day);
    item += ",\n      ";
    JsonMember(item, "wochentag", WeekdayAbbreviation(WeekdayOf(occurrence.day)));
    item += ",\n      ";
    JsonMember(item, "name", HolidayName(occurrence.kind));
    item += "\n    }";
    out.FlushIfFull();
  });
  out << (empty ? "[]" : "\n  ]") << "\n}\n";
}

}  // namespace

void WriteListing(std::ostream& out, const ListingSpan& listing, OutputFormat format) {
  TextBlock block(out);
  switch (format) {
    case OutputFormat::text:
      WriteText(block, listing);
      break;
    case OutputFormat::csv:
      WriteCsv(block, listing);
      break;
    case OutputFormat::json:
      WriteJson(block, listing);
      break;
  }
  block.Flush();
}

}  // namespace datumwerk
