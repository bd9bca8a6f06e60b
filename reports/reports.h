// Datumwerk reports: the working days of every region in a span and the
// holidays of one region, as plain results keyed by region. No text, no I/O.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "calendar.h"

namespace datumwerk {

// Monday-to-Friday days from start to end, both included; zero or negative
// when end lies before start.
std::int32_t WeekdayTotal(DayNumber start, DayNumber end);

struct WorkingDays {
  std::int32_t working;   // C: weekday total less the weekday holidays
  std::int32_t holidays;  // H: distinct Monday-to-Friday days with a holiday
  friend bool operator==(const WorkingDays&, const WorkingDays&) = default;
};

WorkingDays WorkingDayCount(Region region, DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic);

// The working days of every region in one span.
struct CountResult {
  DayNumber start;
  DayNumber end;
  RuleSet rules;
  std::int32_t weekdayTotal;
  std::array<WorkingDays, kRegionCount> regions;  // in region order

  const WorkingDays& operator[](Region region) const { return regions[region.index()]; }
};

CountResult CountWorkingDays(DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic);

// The holidays of one region in one span.
struct RegionListing {
  Region region;
  DayNumber start;
  DayNumber end;
  RuleSet rules;
  std::vector<HolidayOccurrence> occurrences;  // by date, within a day by name
};

RegionListing HolidayListing(Region region, DayNumber start, DayNumber end, RuleSet rules = RuleSet::classic);

}  // namespace datumwerk
