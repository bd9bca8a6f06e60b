// Bayern 2025 with Datumwerk as a library: the working days, the holidays,
// and the holidays as a calendar file for Outlook, Thunderbird or a phone.
#include <datumwerk/formats.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>

int main() {
  using namespace datumwerk;
  const Region bayern(2);
  const DayNumber start = DayNumberOf(2025, 1, 1);
  const DayNumber end = DayNumberOf(2025, 12, 31);

  const WorkingDays days = WorkingDayCount({bayern, {.rules = RuleSet::statutory}}, start, end);
  std::cout << RegionName(bayern) << ", " << DateText(start) << " bis " << DateText(end) << ": "
            << days.working << " Arbeitstage\n";

  for (const HolidayOccurrence& holiday : HolidayListing(bayern, start, end, RuleSet::statutory).occurrences)
    std::cout << DateText(holiday.day) << "  " << HolidayName(holiday.kind) << '\n';

  std::ofstream calendar("bayern-2025.ics", std::ios::binary);
  WriteListingIcs(calendar, {bayern, start, end, RuleSet::statutory},
                  DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), std::time(nullptr)));
  return calendar.good() ? EXIT_SUCCESS : EXIT_FAILURE;
}
