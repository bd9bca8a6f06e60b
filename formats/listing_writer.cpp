/*
 * Writes a holiday listing to a stream as text, CSV or JSON. WriteListing puts a TextBlock in
 * front of the stream and hands it to the one writer the format selects. Each writer sends its
 * head first, then has ForEachHoliday append one entry per holiday to the same block, which goes
 * out whenever it is full.
 */
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "formats.h"
#include "text_block.h"

namespace datumwerk {

namespace {

// Only the value is escaped; the name goes in as it stands, so it must hold no quote, backslash or
// control character.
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

void WriteCsv(TextBlock& out, const ListingSpan& listing, CsvStyle csv) {
  const char comma = csv.delimiter;
  if (csv.byteOrderMark) out << kUtf8ByteOrderMark;
  for (const std::string_view name : {"Regeln", "Nummer", "Region", "Datum", "Wochentag"})
    out << name << comma;
  out << "Feiertag";
  out.EndLine();
  // Everything before the date is the same on every row.
  std::string prefix;
  // The prefix ends with the delimiter, so the date follows directly. For a place the number stays
  // empty: with ';' two delimiters in a row keep the name in the third column.
  AppendCsvField(prefix, RuleSetName(listing.rules), comma);
  // A place has no number.
  prefix += comma;
  if (!listing.region.place()) prefix += NumberText(listing.region.region().number());
  prefix += comma;
  AppendCsvField(prefix, AreaName(listing.region), comma);
  prefix += comma;
  ForEachHoliday(listing, [&](const HolidayOccurrence& occurrence) {
    std::string& text = out.text();
    text += prefix;
    AppendIsoDate(text, occurrence.day);
    text += comma;
    text += WeekdayAbbreviation(WeekdayOf(occurrence.day));
    text += comma;
    AppendCsvField(text, HolidayName(occurrence.kind), comma);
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
  // The opening bracket waits for the first holiday, and each later one brings its comma in front.
  // So no comma trails the last, and a span without holidays closes as [].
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
    // Not EndLine: the next entry's comma must follow this brace directly.
    out.FlushIfFull();
  });
  out << (empty ? "[]" : "\n  ]") << "\n}\n";
}

}  // namespace

void WriteListing(std::ostream& out, const ListingSpan& listing, OutputFormat format, CsvStyle csv) {
  TextBlock block(out);
  switch (format) {
    case OutputFormat::text:
      WriteText(block, listing);
      break;
    case OutputFormat::csv:
      WriteCsv(block, listing, csv);
      break;
    case OutputFormat::json:
      WriteJson(block, listing);
      break;
  }
  // TextBlock writes nothing when destroyed, so without this call the end of the listing would be
  // lost, or all of it where it never filled a block.
  block.Flush();
}

}  // namespace datumwerk
