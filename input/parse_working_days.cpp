#include <algorithm>
#include <string>

#include "input.h"

namespace datumwerk {

Parsed<std::int64_t> ParseWorkingDays(std::string_view text) {
  std::string_view digits = text;
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return {std::nullopt,
            "Ungültige Zahl von Arbeitstagen " + Quoted(text) + ": erwartet eine ganze Zahl wie 10 oder -10"};
  // Past any count the calendar can hold, more digits change nothing.
  constexpr std::int64_t kBeyond = 100'000'000;
  std::int64_t value = 0;
  for (const char c : digits) value = std::min(value * 10 + (c - '0'), kBeyond);
  return {negative ? -value : value, {}};
}

}  // namespace datumwerk
