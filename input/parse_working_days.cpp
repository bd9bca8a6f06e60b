#include <algorithm>
#include <string>

#include "input.h"
#include "internal/digits.h"

namespace datumwerk {

Parsed<std::int64_t> ParseWorkingDays(std::string_view text) {
  std::string_view digits = text;
  const bool negative = digits.starts_with('-');
  if (negative) digits.remove_prefix(1);
  if (!AllDigits(digits))
    return {std::nullopt,
            "Ungültige Zahl von Arbeitstagen " + Quoted(text) + ": erwartet eine ganze Zahl wie 10 oder -10"};
  // Past any count the calendar can hold, more digits change nothing.
  constexpr std::int64_t kBeyond = 100'000'000;
  const std::int64_t value = DigitsValue(digits, kBeyond);
  return {negative ? -value : value, {}};
}

}  // namespace datumwerk
