#include <algorithm>
#include <array>

#include "input.h"
#include "internal/digits.h"

namespace datumwerk {

namespace {

constexpr int kTooLarge = 100000;  // any value past the four-digit years

// A field of minLength to maxLength digits; long runs of digits saturate
// instead of overflowing.
std::optional<int> Field(std::string_view s, std::size_t minLength, std::size_t maxLength) {
  if (s.size() < minLength || s.size() > maxLength || !AllDigits(s)) return std::nullopt;
  return DigitsValue(s, kTooLarge);
}

// Four digits; a longer year only so that it can be called out of range, and
// never with a leading zero, which would be a four-digit year written wrong.
std::optional<int> Year(std::string_view s) {
  if (s.size() > 4 && s.front() == '0') return std::nullopt;
  return Field(s, 4, s.size());
}

struct Ymd {
  int year;
  int month;
  int day;
};

// d.m.yyyy with one- or two-digit day and month.
std::optional<Ymd> GermanDate(std::string_view text) {
  const std::size_t first = text.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = text.find('.', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto day = Field(text.substr(0, first), 1, 2);
  const auto month = Field(text.substr(first + 1, second - first - 1), 1, 2);
  const auto year = Year(text.substr(second + 1));
  if (!day || !month || !year) return std::nullopt;
  return Ymd{*year, *month, *day};
}

// yyyy-mm-dd.
std::optional<Ymd> IsoDate(std::string_view text) {
  if (text.size() < 10 || text[text.size() - 6] != '-' || text[text.size() - 3] != '-') return std::nullopt;
  const auto year = Year(text.substr(0, text.size() - 6));
  const auto month = Field(text.substr(text.size() - 5, 2), 2, 2);
  const auto day = Field(text.substr(text.size() - 2), 2, 2);
  if (!day || !month || !year) return std::nullopt;
  return Ymd{*year, *month, *day};
}

// Plain decimals only: from_chars alone would take "nan", "inf" and "1e12".
// The point may be a German decimal comma.
bool IsSerial(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  const std::size_t point = text.find_first_of(".,");
  if (point == std::string_view::npos) return AllDigits(text);
  return AllDigits(text.substr(0, point)) && AllDigits(text.substr(point + 1));
}

// The fraction digits against one half: below, at or past it.
int AgainstHalf(std::string_view fraction) {
  if (fraction.empty()) return -1;
  if (fraction[0] != '5') return fraction[0] - '5';
  return fraction.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
}

// The day of a serial, rounded from its decimal text rather than from a
// double: whole part, then the fraction against one half, half to even like
// the date picker.
DateRead SerialDay(std::string_view text) {
  const bool negative = text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find_first_of(".,");
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  constexpr DayNumber kPastEnd = kLastDay + 1;  // also past the first day, negated
  DayNumber magnitude = DigitsValue(whole, kPastEnd);
  const int half = AgainstHalf(fraction);
  if (half > 0 || (half == 0 && magnitude % 2 == 1)) ++magnitude;
  const DayNumber day = negative ? -magnitude : magnitude;
  if (day < kFirstDay || day > kLastDay) return {std::nullopt, DateFault::dayOutOfRange};
  return {day, DateFault::none};
}

// The two fixed forms of ten characters, dd.mm.yyyy and yyyy-mm-dd, read
// digit by digit as a batch reads millions of them; nullopt leaves anything
// else, and any date that is not valid, to the general reading.
std::optional<DayNumber> FixedFormDay(std::string_view text) {
  if (text.size() != 10) return std::nullopt;
  const auto digits = [&](std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (!IsDigit(text[i])) return -1;
      value = value * 10 + (text[i] - '0');
    }
    return value;
  };
  int year = -1;
  int month = -1;
  int day = -1;
  if (text[2] == '.' && text[5] == '.') {
    day = digits(0, 2);
    month = digits(3, 2);
    year = digits(6, 4);
  } else if (text[4] == '-' && text[7] == '-') {
    year = digits(0, 4);
    month = digits(5, 2);
    day = digits(8, 2);
  }
  if (year < 1 || month < 0 || day < 0 || !IsValidDate(year, month, day)) return std::nullopt;
  return DayNumberOf(year, month, day);
}

}  // namespace

DateRead ReadDate(std::string_view text) noexcept {
  if (const std::optional<DayNumber> day = FixedFormDay(text)) return {*day, DateFault::none};
  std::optional<Ymd> date = GermanDate(text);
  if (!date) date = IsoDate(text);
  if (date) {
    if (date->year < 1 || date->year > 9999) return {std::nullopt, DateFault::yearOutOfRange};
    if (!IsValidDate(date->year, date->month, date->day)) return {std::nullopt, DateFault::noSuchDate};
    return {DayNumberOf(date->year, date->month, date->day), DateFault::none};
  }
  if (IsSerial(text)) return SerialDay(text);
  return {std::nullopt, DateFault::form};
}

namespace {

struct DayWord {
  std::string_view word;
  int fromToday;
};

constexpr std::array<DayWord, 3> kDayWords = {{{"heute", 0}, {"morgen", 1}, {"gestern", -1}}};

bool SameLetters(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() &&
         std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
         });
}

}  // namespace

DateRead ReadTypedDate(std::string_view text, std::optional<DayNumber> today) noexcept {
  for (const DayWord& word : kDayWords) {
    if (!today || !SameLetters(text, word.word)) continue;
    const DayNumber day = *today + word.fromToday;
    if (day < kFirstDay || day > kLastDay) return {std::nullopt, DateFault::dayOutOfRange};
    return {day, DateFault::none};
  }
  if (text.starts_with('#')) {
    text.remove_prefix(1);
    return IsSerial(text) ? SerialDay(text) : DateRead{std::nullopt, DateFault::form};
  }
  // 2027 means the year far more often than 19.07.1905.
  if (text.size() == 4 && AllDigits(text) && text.front() != '0') return {std::nullopt, DateFault::bareYear};
  return ReadDate(text);
}

}  // namespace datumwerk
