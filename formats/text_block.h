// Internal to the formats library: output gathered in a large block and
// handed to the stream in one call per block, with the pieces of a line
// appended in place. One stream call and one string per line cost more than
// the formatting itself on a listing of 150,000 lines.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "formats.h"

namespace datumwerk {

class TextBlock {
 public:
  // Nothing is written on destruction: an exception on the way out must not
  // meet a stream that fails again.
  explicit TextBlock(std::ostream& out) : out_(out) { text_.reserve(kSize + kSize / 8); }
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  std::string& text() { return text_; }
  TextBlock& operator<<(std::string_view piece) {
    text_ += piece;
    return *this;
  }
  TextBlock& operator<<(char c) {
    text_ += c;
    return *this;
  }
  TextBlock& operator<<(std::int32_t number) {
    char digits[12];
    text_.append(
        digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, number).ptr - digits));
    return *this;
  }
  // Ends a line and writes the block once it is full.
  void EndLine() {
    text_ += '\n';
    FlushIfFull();
  }
  void FlushIfFull() {
    if (text_.size() >= kSize) Flush();
  }
  void Flush() {
    out_.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    text_.clear();
  }

 private:
  static constexpr std::size_t kSize = std::size_t{64} * 1024;
  std::ostream& out_;
  std::string text_;
};

// The span's holidays in display order, found a year at a time: a day's
// holidays all lie in its year, so the order is the whole span's, and memory
// stays that of one year however long the span.
template <typename Write>
void ForEachHoliday(const ListingSpan& span, Write write) {
  if (span.end < span.start) return;
  const int lastYear = DecodeDayNumber(span.end).year;
  for (int year = DecodeDayNumber(span.start).year; year <= lastYear; ++year) {
    const DayNumber from = std::max(span.start, DayNumberOf(year, 1, 1));
    const DayNumber to = std::min(span.end, DayNumberOf(year, 12, 31));
    for (const HolidayOccurrence& occurrence : HolidayListing(span.region, from, to, span.rules).occurrences)
      write(occurrence);
  }
}

// The counts of an area ResultListAreas names.
inline const WorkingDays& CountOf(const CountResult& count, Area area) {
  if (!area.place()) return count[area.region()];
  return std::find_if(count.places.begin(), count.places.end(),
                      [&](const PlaceCount& counted) { return counted.place == area.place(); })
      ->days;
}

// Before CSV for spreadsheets that otherwise guess the encoding.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// RFC 4180: a field with a comma, quote or line break is quoted, quotes doubled.

// A JSON string: UTF-8 passes unchanged, quotes, backslashes and control
// characters are escaped.
void AppendJsonString(std::string& text, std::string_view value);

// Two digits, with a leading zero.
inline char* TwoDigits(char* at, int value) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
  return at + 2;
}

// yyyy-mm-dd.
inline void AppendIsoDate(std::string& text, DayNumber day) {
  const CalendarDate date = DecodeDayNumber(day);
  char digits[10];
  char* at = TwoDigits(TwoDigits(digits, date.year / 100), date.year % 100);
  *at++ = '-';
  at = TwoDigits(at, date.month);
  *at++ = '-';
  TwoDigits(at, date.day);
  text.append(digits, sizeof digits);
}

// "2014/12/25  Do\tWeihnachtstag", the year without leading zeros.
inline void AppendListingEntry(std::string& text, const HolidayOccurrence& occurrence) {
  const CalendarDate date = DecodeDayNumber(occurrence.day);
  char digits[16];
  char* at = std::to_chars(digits, digits + 4, date.year).ptr;
  *at++ = '/';
  at = TwoDigits(at, date.month);
  *at++ = '/';
  at = TwoDigits(at, date.day);
  *at++ = ' ';
  *at++ = ' ';
  text.append(digits, static_cast<std::size_t>(at - digits));
  text += WeekdayAbbreviation(WeekdayOf(occurrence.day));
  text += '\t';
  text += HolidayName(occurrence.kind).substr(0, 255);
}

}  // namespace datumwerk
