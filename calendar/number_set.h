// Internal to the calendar library: a set of region or kind numbers as the
// bits of one word, written as inclusive ranges like the tables it encodes.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace datumwerk {

struct NumberRange {
  int first;
  int last;
};

constexpr std::uint64_t NumberSet(std::initializer_list<NumberRange> ranges) {
  std::uint64_t set = 0;
  for (const NumberRange& range : ranges)
    for (int n = range.first; n <= range.last; ++n) set |= std::uint64_t{1} << n;
  return set;
}

}  // namespace datumwerk
