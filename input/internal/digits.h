// Internal to the input library: numbers written in ASCII digits, read one
// way for dates, years, counts and region numbers.
#pragma once

#include <algorithm>
#include <string_view>

namespace datumwerk {

[[nodiscard]] constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// At least one digit and nothing else.
[[nodiscard]] constexpr bool AllDigits(std::string_view text) noexcept {
  return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// The number the digits write; a value past `cap` stays at cap, so that a
// long run of digits saturates instead of overflowing (cap * 10 + 9 must
// fit the type).
template <typename Number>
[[nodiscard]] constexpr Number DigitsValue(std::string_view digits, Number cap) noexcept {
  Number value = 0;
  for (const char c : digits) value = std::min<Number>(value * 10 + (c - '0'), cap);
  return value;
}

}  // namespace datumwerk
