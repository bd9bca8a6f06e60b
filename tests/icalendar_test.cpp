// The iCalendar writer's delicate parts: escaping, folding at 75 octets
// without splitting a character, UTC stamps, and one whole small file.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats.h"
#include "icalendar_lines.h"
#include "version.h"

namespace datumwerk {
namespace {

// Checks the writer from its parts up to the whole: text escaping, line folding, the UTC stamp and
// the choice of its source, the title, then complete calendars. Expected values are literal bytes,
// so a changed wording, UID or folding point fails here. The later tests go through Day, Span and
// Ics, which turn dates, a region and a rule set into the calendar text as one string. The stamp
// is passed in as a number, so no result depends on the clock.
TEST(IcsText, EscapesBackslashSemicolonCommaAndLineFeed) {
  EXPECT_EQ(IcsText("Kanton Basel (Stadt, Land)"), "Kanton Basel (Stadt\\, Land)");
  // Four of the nine input characters need escaping, which gives thirteen: the line feed becomes a
  // backslash and the letter n, the others get a backslash in front.
  EXPECT_EQ(IcsText("a\\b;c,d\ne"), "a\\\\b\\;c\\,d\\ne");
  EXPECT_EQ(IcsText("\\n"), "\\\\n");  // a backslash before n stays two characters
  EXPECT_EQ(IcsText("Plébiscite jurassien: 23.06."), "Plébiscite jurassien: 23.06.");
}

// Cuts at CRLF pairs and drops them; a lone CR or LF stays inside its line, where the callers'
// checks can see it. After the loop, start is just past the last CRLF, so unterminated text is
// reported as a failure but not returned.
std::vector<std::string> PhysicalLines(const std::string& folded) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = folded.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(folded.substr(start, end - start));
  EXPECT_EQ(start, folded.size()) << "text after the last CRLF";
  return lines;
}

// In UTF-8 the octets after a character's first one have the bits 10xxxxxx. For "ä", C3 A4, the
// mask gives C0 for the first octet and 80 for the second.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Folded, every line is at most 75 octets and starts and ends on a character
// boundary, and unfolding gives back the original.
TEST(IcsContentLine, FoldsAt75OctetsBetweenCharacters) {
  const std::string characters[] = {"x", "ä", "–", "😀"};  // 1 to 4 octets
  for (const std::string& character : characters) {
    // The prefix shifts where the 75th octet falls within a character. After the 12 octets of
    // "DESCRIPTION:" 63 remain: fifteen 4-octet characters leave 3 unused with no prefix, and fill
    // the line exactly with a prefix of 3.
    for (std::size_t prefix = 0; prefix < 8; ++prefix) {
      for (int count = 0; count < 120; ++count) {
        std::string line = "DESCRIPTION:" + std::string(prefix, 'a');
        for (int i = 0; i < count; ++i) line += character;
        SCOPED_TRACE(line);
        const std::vector<std::string> lines = PhysicalLines(IcsContentLine(line));
        // Must stop here on failure, since front() on an empty vector is undefined.
        ASSERT_FALSE(lines.empty());
        std::string unfolded = lines.front();
        for (std::size_t i = 0; i < lines.size(); ++i) {
          const std::string& physical = lines[i];
          EXPECT_LE(physical.size(), 75u);
          if (i > 0) {
            // Also guards the read of physical[1] below.
            ASSERT_GE(physical.size(), 2u) << "empty continuation";
            EXPECT_EQ(physical[0], ' ');
            EXPECT_FALSE(IsContinuationByte(physical[1]));
            unfolded += physical.substr(1);
          }
          // Full lines only: a line is folded no earlier than a character demands.
          if (i + 1 < lines.size()) {
            // The next character must not have fitted: with 4 octets, a line of 72 passes (76) and
            // one of 71 fails (75). The prefix ends by octet 19, so a fold always falls among the
            // repeated characters.
            EXPECT_GT(physical.size() + character.size(), 75u);
          }
        }
        EXPECT_EQ(unfolded, line);
      }
    }
  }
}

TEST(IcsContentLine, KeepsLinesUpTo75OctetsWhole) {
  const std::string exact(75, 'x');
  EXPECT_EQ(IcsContentLine(exact), exact + "\r\n");
  // The 76th octet starts a new line; the space that marks the continuation is not part of the
  // content.
  EXPECT_EQ(IcsContentLine(exact + "y"), exact + "\r\n y\r\n");
  // 74 octets and the two of "ä" make 76, so the whole character moves on.
  EXPECT_EQ(IcsContentLine(std::string(74, 'x') + "ä"), std::string(74, 'x') + "\r\n ä\r\n");
  // The leading space counts towards the limit, so a continuation holds 74 octets of content, and
  // the 150th octet opens a third line.
  EXPECT_EQ(IcsContentLine(std::string(75 + 74, 'x') + "z"),
            exact + "\r\n " + std::string(74, 'x') + "\r\n z\r\n");
}

TEST(IcsUtcTime, WritesUtcWithFourDigitYears) {
  EXPECT_EQ(IcsUtcTime(0), "19700101T000000Z");
  EXPECT_EQ(IcsUtcTime(1418478296), "20141213T134456Z");
  // 2000 is divisible by 400 and so keeps its leap day.
  EXPECT_EQ(IcsUtcTime(951782400), "20000229T000000Z");
  EXPECT_EQ(IcsUtcTime(kLastStampSeconds), "99991231T235959Z");
}

TEST(DtstampSeconds, TakesSourceDateEpochElseNow) {
  // A null pointer selects the second argument; "0" below is a value of its own and must not be
  // taken for a missing one.
  EXPECT_EQ(DtstampSeconds(nullptr, 1418478296), 1418478296);
  EXPECT_EQ(DtstampSeconds("0", 5), 0);
  EXPECT_EQ(DtstampSeconds("1418478296", 5), 1418478296);
  EXPECT_EQ(DtstampSeconds("0001418478296", 5), 1418478296);
  EXPECT_EQ(DtstampSeconds("253402300799", 5), kLastStampSeconds);
}

TEST(DtstampSeconds, RefusesAnythingButDecimalSecondsIntoTheYear9999) {
  // Each value is paired with the way the message must quote it. 253402300800 is one second past
  // the last stamp, and 18446744073709551617 is 2^64 + 1, which would wrap round to a plausible 1
  // in 64-bit arithmetic.
  const std::pair<const char*, const char*> cases[] = {
      {"", "„“"},
      {"-1", "„-1“"},
      {"+1", "„+1“"},
      {" 1", "„ 1“"},
      {"1 ", "„1 “"},
      {"1.5", "„1.5“"},
      {"0x10", "„0x10“"},
      {"gestern", "„gestern“"},
      {"253402300800", "„253402300800“"},
      {"99999999999999999999999", "„99999999999999999999999“"},
      {"18446744073709551617", "„18446744073709551617“"},
      {"1\n2", "„1\\x0A2“"},
      // One quoting rule for the user's text: valid UTF-8 as itself.
      {"zwölf", "„zwölf“"},
      {"1\xff", "„1\\xFF“"},
      {"1\u202e2", "„1\\xE2\\x80\\xAE2“"},
  };
  for (const auto& [value, shown] : cases) {
    SCOPED_TRACE(value);
    try {
      (void)DtstampSeconds(value, 5);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      const std::string message = error.what();
      // rfind with position 0 matches at the start only, so this tests the prefix.
      EXPECT_EQ(message.rfind("Ungültiges SOURCE_DATE_EPOCH ", 0), 0u) << message;
      EXPECT_NE(message.find(shown), std::string::npos) << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
}

DayNumber Day(int year, int month, int day) { return DayNumberOf(year, month, day); }

ListingSpan Span(Region region, DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic) {
  return {region, start, end, rules};
}

TEST(ListingTitle, NamesRegionYearsAndOtherRules) {
  const Region bayern(2);
  EXPECT_EQ(ListingTitle(Span(bayern, Day(2014, 1, 1), Day(2014, 12, 31))), "Feiertage Bayern 2014");
  EXPECT_EQ(ListingTitle(Span(bayern, Day(2014, 3, 1), Day(2015, 2, 1))), "Feiertage Bayern 2014–2015");
  EXPECT_EQ(ListingTitle(Span(Region(3), Day(2028, 1, 1), Day(2028, 12, 31), RuleSet::statutory)),
            "Feiertage Berlin 2028 (gesetzlich)");
  // The title writes year 1 without padding, unlike the date fields of the events.
  EXPECT_EQ(ListingTitle(Span(bayern, Day(1, 1, 1), Day(9999, 12, 31))), "Feiertage Bayern 1–9999");
  // A reversed span lists nothing and is named by its start.
  EXPECT_EQ(ListingTitle(Span(bayern, Day(2015, 1, 1), Day(2014, 1, 1))), "Feiertage Bayern 2015");
}

std::string Ics(const ListingSpan& listing, std::int64_t stamp) {
  std::ostringstream out;
  WriteListingIcs(out, listing, stamp);
  return out.str();
}

TEST(WriteListingIcs, WritesOneAllDayEventPerHoliday) {
  // DTEND is exclusive: the event of 1 May ends on 2 May. Folding counts the escaped text,
  // backslashes included, so the first DESCRIPTION line is exactly 75 octets long and breaks
  // inside a word.
  const std::string expected =
      "BEGIN:VCALENDAR\r\n"
      "VERSION:2.0\r\n"
      "PRODID:-//Datumwerk//Datumwerk " DATUMWERK_VERSION
      "//DE\r\n"
      "CALSCALE:GREGORIAN\r\n"
      "X-WR-CALNAME:Feiertage Kanton Basel (Stadt\\, Land) 2014\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:20140501-k8-r29@datumwerk\r\n"
      "DTSTAMP:20141213T134456Z\r\n"
      "DTSTART;VALUE=DATE:20140501\r\n"
      "DTEND;VALUE=DATE:20140502\r\n"
      "SUMMARY:1.Mai\r\n"
      "DESCRIPTION:1.Mai\\, Feiertag in Kanton Basel (Stadt\\, Land)\\, Feiertagsrege\r\n"
      " ln klassisch\r\n"
      "CATEGORIES:Feiertag\r\n"
      "TRANSP:TRANSPARENT\r\n"
      "END:VEVENT\r\n"
      "BEGIN:VEVENT\r\n"
      "UID:20140529-k5-r29@datumwerk\r\n"
      "DTSTAMP:20141213T134456Z\r\n"
      "DTSTART;VALUE=DATE:20140529\r\n"
      "DTEND;VALUE=DATE:20140530\r\n"
      "SUMMARY:Himmelfahrt\r\n"
      "DESCRIPTION:Himmelfahrt\\, Feiertag in Kanton Basel (Stadt\\, Land)\\, Feierta\r\n"
      " gsregeln klassisch\r\n"
      "CATEGORIES:Feiertag\r\n"
      "TRANSP:TRANSPARENT\r\n"
      "END:VEVENT\r\n"
      "END:VCALENDAR\r\n";
  EXPECT_EQ(Ics(Span(Region(29), Day(2014, 5, 1), Day(2014, 5, 31)), 1418478296), expected);
}

TEST(WriteListingIcs, EmptyListingIsACalendarWithoutEvents) {
  // The span lies between two Bavarian holidays, 1 and 6 January.
  const std::string ics = Ics(Span(Region(2), Day(2014, 1, 2), Day(2014, 1, 5)), 0);
  EXPECT_EQ(ics.find("BEGIN:VEVENT"), std::string::npos);
  EXPECT_TRUE(ics.starts_with("BEGIN:VCALENDAR\r\n"));
  EXPECT_TRUE(ics.ends_with("X-WR-CALNAME:Feiertage Bayern 2014\r\nEND:VCALENDAR\r\n"));
}

// Both ends of the calendar: four-digit years, and no end date after 31.12.9999,
// where one day is what an event without one lasts.
TEST(WriteListingIcs, CoversTheFirstAndLastDayOfTheCalendar) {
  const std::string first = Ics(Span(Region(2), Day(1, 1, 1), Day(1, 1, 1)), 0);
  EXPECT_NE(first.find("UID:00010101-k1-r2@datumwerk\r\nDTSTAMP:19700101T000000Z\r\n"
                       "DTSTART;VALUE=DATE:00010101\r\nDTEND;VALUE=DATE:00010102\r\n"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("X-WR-CALNAME:Feiertage Bayern 1\r\n"), std::string::npos);
  // The day after would need a five-digit year, which the eight-digit date form cannot hold.
  const std::string last = Ics(Span(Region(41), Day(9999, 12, 31), Day(9999, 12, 31)), 0);
  EXPECT_NE(last.find("DTSTART;VALUE=DATE:99991231\r\nSUMMARY:Restauration de la République\r\n"),
            std::string::npos)
      << last;
  EXPECT_EQ(last.find("DTEND"), std::string::npos);
}

// 01.05.2008 is both May Day and Ascension Day: two events, two UIDs.
TEST(WriteListingIcs, TwoHolidaysOnOneDayAreTwoEvents) {
  const std::string ics = Ics(Span(Region(2), Day(2008, 5, 1), Day(2008, 5, 1)), 0);
  EXPECT_NE(ics.find("UID:20080501-k5-r2@datumwerk\r\n"), std::string::npos) << ics;
  EXPECT_NE(ics.find("UID:20080501-k8-r2@datumwerk\r\n"), std::string::npos) << ics;
  const std::string statutory = Ics(Span(Region(2), Day(2008, 5, 1), Day(2008, 5, 1), RuleSet::statutory), 0);
  EXPECT_NE(statutory.find("UID:20080501-k8-r2@datumwerk\r\n"), std::string::npos) << statutory;
}

// A calendar program that imports both rule sets' files sees each shared
// holiday once: Bayern's statutory days of 1994 are its classic days and
// Buß- und Bettag.
TEST(WriteListingIcs, UidsAreTheSameInBothRuleSets) {
  const auto uids = [](RuleSet rules) {
    const std::string ics = Ics(Span(Region(2), Day(1994, 1, 1), Day(1994, 12, 31), rules), 0);
    std::set<std::string> found;
    // Takes the text from "UID:" up to the CR; searching on from at + 1 moves past the match just
    // found.
    for (std::size_t at = ics.find("UID:"); at != std::string::npos; at = ics.find("UID:", at + 1))
      found.insert(ics.substr(at, ics.find('\r', at) - at));
    return found;
  };
  std::set<std::string> classic = uids(RuleSet::classic);
  const std::set<std::string> statutory = uids(RuleSet::statutory);
  // With the sizes one apart, the insertion below must add a new UID for the sets to become equal.
  ASSERT_EQ(classic.size() + 1, statutory.size());
  classic.insert("UID:19941116-k17-r2@datumwerk");
  EXPECT_EQ(classic, statutory);
}

}  // namespace
}  // namespace datumwerk
