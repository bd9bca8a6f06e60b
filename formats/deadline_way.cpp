/*
 * Explains in one German line how a deadline was reached: the count and the start first, then each
 * kind of skipped day that occurred.
 */
#include <string>
#include <vector>

#include "formats.h"

namespace datumwerk {

namespace {

std::string Counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string DeadlineWayText(DayNumber start, std::int64_t n, const WorkWeek& week,
                            const DeadlineSkips& skips) {
  // The word carries the direction, so the number goes without its sign: -14 reads "14 Arbeitstage
  // vor".
  const std::int64_t size = n < 0 ? -n : n;
  std::string text =
      Counted(size, "Arbeitstag", "Arbeitstage") + (n < 0 ? " vor " : " ab ") + DateText(start) + ": ";
  // Only kinds with a count above zero enter, so an empty list means that no day was skipped, and
  // the commas need no special cases.
  std::vector<std::string> parts;
  if (skips.holidays > 0) parts.push_back(Counted(skips.holidays, "Feiertag", "Feiertage"));
  if (skips.offWorkWeek > 0) {
    parts.push_back(week == kMondayToFriday ? Counted(skips.offWorkWeek, "Wochenendtag", "Wochenendtage")
                                            : Counted(skips.offWorkWeek, "Tag außerhalb der Arbeitswoche",
                                                      "Tage außerhalb der Arbeitswoche"));
  }
  if (skips.ownDaysOff > 0)
    parts.push_back(Counted(skips.ownDaysOff, "eigener freier Tag", "eigene freie Tage"));
  if (parts.empty()) return text + "kein Tag übersprungen";
  for (std::size_t i = 0; i < parts.size(); ++i) text += (i > 0 ? ", " : "") + parts[i];
  return text + " übersprungen";
}

}  // namespace datumwerk
