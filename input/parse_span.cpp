/*
 * Turns a typed year or year-month into a number or an inclusive range of days. ParseYearSpan
 * builds on ParseYear and passes its error on, while ParseMonthSpan splits at the first dash and
 * reads both halves with Number.
 */
#include <string>

#include "input.h"
#include "internal/digits.h"

namespace datumwerk {

namespace {

// Digits only, at most maxLength of them.
std::optional<int> Number(std::string_view text, std::size_t maxLength) {
  if (text.size() > maxLength || !AllDigits(text)) return std::nullopt;
  return DigitsValue(text, 9999);
}

}  // namespace

Parsed<int> ParseYear(std::string_view text) {
  const std::optional<int> year = Number(text, 4);
  if (!year || *year < kFirstYear || *year > kLastYear)
    return {std::nullopt, "Ungültiges Jahr " + Quoted(text) + ": erwartet eine Zahl von 1 bis 9999"};
  return {*year, {}};
}

Parsed<DayRange> ParseYearSpan(std::string_view text) {
  const Parsed<int> year = ParseYear(text);
  if (!year.value) return {std::nullopt, year.error};
  return {DayRange{DayNumberOf(*year.value, 1, 1), DayNumberOf(*year.value, 12, 31)}, {}};
}

Parsed<DayRange> ParseMonthSpan(std::string_view text) {
  const std::size_t dash = text.find('-');
  const std::optional<int> year = Number(text.substr(0, dash), 4);
  // Without a dash, npos + 1 wraps to 0 and the whole text would be read as the month.
  const std::optional<int> month =
      dash == std::string_view::npos ? std::nullopt : Number(text.substr(dash + 1), 2);
  // Number sets only an upper length, so the fixed positions are what reject "2027-3" and
  // "227-03".
  if (!year || !month || dash != 4 || text.size() != 7 || *year < kFirstYear || *month < 1 || *month > 12)
    return {std::nullopt, "Ungültiger Monat " + Quoted(text) + ": erwartet JJJJ-MM wie 2027-03"};
  return {DayRange{DayNumberOf(*year, *month, 1), DayNumberOf(*year, *month, DaysInMonth(*year, *month))},
          {}};
}

}  // namespace datumwerk
