// Internal to the calendar library: the year-aware statutory observance.
#pragma once

#include <cstdint>

namespace datumwerk {

// Bit k is set when the region observes kind k in that year.
std::uint64_t ObservedKindsStatutory(int region, int year);

}  // namespace datumwerk
