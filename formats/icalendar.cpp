#include <array>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "formats.h"
#include "icalendar_lines.h"
#include "input.h"
#include "text_block.h"
#include "version.h"

namespace datumwerk {

namespace {

constexpr std::size_t kMaxLineOctets = 75;
constexpr DayNumber kUnixEpochDay = 25569;  // 01.01.1970
constexpr std::int64_t kSecondsPerDay = 86400;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// yyyymmdd, four-digit years also before 1000.
std::string IcsDate(DayNumber day) {
  const CalendarDate date = DecodeDayNumber(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
  return text;
}

void Property(TextBlock& out, std::string_view nameAndParameters, std::string_view value) {
  out << IcsContentLine(std::string(nameAndParameters) + ":" + std::string(value));
}

// yyyymmdd appended, four-digit years also before 1000.
void AppendIcsDate(std::string& text, DayNumber day) {
  const CalendarDate date = DecodeDayNumber(day);
  char digits[8];
  TwoDigits(TwoDigits(TwoDigits(TwoDigits(digits, date.year / 100), date.year % 100), date.month), date.day);
  text.append(digits, sizeof digits);
}

// Ends the content line that starts at lineStart in text: folded as
// IcsContentLine folds it where it is longer than a line may be.
void EndContentLine(std::string& text, std::size_t lineStart) {
  if (text.size() - lineStart <= kMaxLineOctets) {
    text += "\r\n";
    return;
  }
  const std::string line = text.substr(lineStart);
  text.resize(lineStart);
  text += IcsContentLine(line);
}

}  // namespace

std::string IcsText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\\\";
        break;
      case ';':
        escaped += "\\;";
        break;
      case ',':
        escaped += "\\,";
        break;
      case '\n':
        escaped += "\\n";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string IcsContentLine(std::string_view line) {
  std::string folded;
  folded.reserve(line.size() + line.size() / 32 + 2);
  std::size_t room = kMaxLineOctets;
  while (line.size() > room) {
    std::size_t cut = room;
    while (cut > 0 && IsContinuationByte(line[cut])) --cut;
    if (cut == 0) cut = room;  // no character start in reach: not UTF-8, cut anywhere
    folded += line.substr(0, cut);
    folded += "\r\n ";
    line.remove_prefix(cut);
    room = kMaxLineOctets - 1;  // the space that continues the line counts
  }
  folded += line;
  folded += "\r\n";
  return folded;
}

std::string IcsUtcTime(std::int64_t seconds) {
  const auto secondOfDay = static_cast<int>(seconds % kSecondsPerDay);
  char time[16];
  std::snprintf(time, sizeof time, "T%02d%02d%02dZ", secondOfDay / 3600, secondOfDay / 60 % 60,
                secondOfDay % 60);
  return IcsDate(kUnixEpochDay + static_cast<DayNumber>(seconds / kSecondsPerDay)) + time;
}

std::int64_t DtstampSeconds(const char* sourceDateEpoch, std::int64_t now) {
  if (sourceDateEpoch == nullptr) return now;
  const std::string_view text = sourceDateEpoch;
  std::int64_t seconds = 0;
  bool valid = !text.empty() && text.size() <= 20;
  for (const char c : text) {
    if (c < '0' || c > '9' || seconds > kLastStampSeconds) {
      valid = false;
      break;
    }
    seconds = seconds * 10 + (c - '0');
  }
  if (!valid || seconds > kLastStampSeconds)
    throw std::invalid_argument("Ungültiges SOURCE_DATE_EPOCH " + Quoted(text) +
                                ": erwartet die Sekunden seit 1970-01-01 00:00:00 UTC, 0 bis " +
                                std::to_string(kLastStampSeconds));
  return seconds;
}

std::string ListingTitle(const ListingSpan& listing) {
  const int firstYear = DecodeDayNumber(listing.start).year;
  const int lastYear = DecodeDayNumber(listing.end).year;
  std::string title = "Feiertage " + std::string(AreaName(listing.region)) + " " + NumberText(firstYear);
  if (lastYear > firstYear) title += "–" + NumberText(lastYear);
  if (listing.rules != RuleSet::classic) title += " (" + std::string(RuleSetName(listing.rules)) + ")";
  return title;
}

void WriteListingIcs(std::ostream& out, const ListingSpan& listing, std::int64_t stampSeconds) {
  TextBlock block(out);
  const std::string_view region = AreaName(listing.region);
  const std::string_view rules = RuleSetName(listing.rules);
  const std::string stamp = IcsUtcTime(stampSeconds);
  // The region in every UID, the rule set not: the same holiday of the same
  // region on the same day is one event, whichever rules listed it, and
  // another region's is another. A place's own days carry its code.
  const Region parent = listing.region.region();
  const std::string regionTail = std::string("-r").append(NumberText(parent.number())).append("@datumwerk");
  const std::string placeTail = std::string("-").append(AreaCode(listing.region)).append("@datumwerk");
  const auto uidTail = [&](const HolidayOccurrence& occurrence) -> const std::string& {
    return listing.region.place() && !Observes(parent, occurrence.kind, occurrence.year, listing.rules)
               ? placeTail
               : regionTail;
  };
  const std::string description =
      IcsText(", Feiertag in " + std::string(region) + ", Feiertagsregeln " + std::string(rules));
  Property(block, "BEGIN", "VCALENDAR");
  Property(block, "VERSION", "2.0");
  Property(block, "PRODID", "-//Datumwerk//Datumwerk " DATUMWERK_VERSION "//DE");
  Property(block, "CALSCALE", "GREGORIAN");
  Property(block, "X-WR-CALNAME", IcsText(ListingTitle(listing)));
  // What an event's lines hold apart from its day and kind, written once;
  // SUMMARY and DESCRIPTION once per kind. 150,000 events of a whole calendar
  // cost little more than their bytes.
  const std::string stampLine = IcsContentLine("DTSTAMP:" + stamp);
  const std::string eventEnd = IcsContentLine("CATEGORIES:Feiertag") + IcsContentLine("TRANSP:TRANSPARENT") +
                               IcsContentLine("END:VEVENT");
  std::array<std::string, kKindCount + 1> kindLines;
  ForEachHoliday(listing, [&](const HolidayOccurrence& occurrence) {
    const auto kind = static_cast<std::size_t>(occurrence.kind);
    std::string& named = kindLines.at(kind);
    if (named.empty()) {
      const std::string_view name = HolidayName(occurrence.kind);
      named = IcsContentLine("SUMMARY:" + IcsText(name)) +
              IcsContentLine("DESCRIPTION:" + IcsText(name) + description);
    }
    std::string& text = block.text();
    text += "BEGIN:VEVENT\r\n";
    std::size_t lineStart = text.size();
    text += "UID:";
    AppendIcsDate(text, occurrence.day);
    text += "-k";
    text += NumberText(static_cast<int>(kind));
    text += uidTail(occurrence);
    EndContentLine(text, lineStart);
    text += stampLine;
    text += "DTSTART;VALUE=DATE:";
    AppendIcsDate(text, occurrence.day);
    text += "\r\n";
    // The day after 31.12.9999 has no four-digit year; a date event without an end lasts one day.
    if (occurrence.day < kLastDay) {
      text += "DTEND;VALUE=DATE:";
      AppendIcsDate(text, occurrence.day + 1);
      text += "\r\n";
    }
    text += named;
    text += eventEnd;
    block.FlushIfFull();
  });
  Property(block, "END", "VCALENDAR");
  block.Flush();
}

}  // namespace datumwerk
