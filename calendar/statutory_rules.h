// Internal to the calendar library: the year-aware statutory observance.
#pragma once

namespace datumwerk {

bool ObservesStatutory(int region, int kind, int year);

}  // namespace datumwerk
