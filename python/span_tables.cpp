/*
 * Builds the bit tables that answer spans of working days, or none where they would cost too much.
 * One bitmap is made from the work week and own days off, then copied for each calendar in use,
 * whose holidays are cleared from it. Last come the running totals, so they must follow every
 * change to the bits.
 */
#include "span_tables.h"

#include <algorithm>

namespace datumwerk::python {

std::optional<SpanTables> SpanTables::For(DayRange within, const CalendarsInUse& used, std::size_t rows,
                                          const WorkWeek& week, const DaysOff& daysOff) {
  const std::int64_t days = std::int64_t{within.last} - within.first + 1;
  std::int64_t calendars = 0;
  for (const auto& regions : used) calendars += std::count(regions.begin(), regions.end(), true);
  const std::int64_t cost = days * calendars;
  // One calendar over 365 days needs at least 6 rows, since 5 rows allow only 320.
  if (cost > kMostDays || cost > kDaysPerRow * static_cast<std::int64_t>(rows)) return std::nullopt;

  // The days the work week keeps and no own day off takes out, alike in every
  // region; one word more, so that the day after the last has a total.
  const std::size_t words = static_cast<std::size_t>(days) / 64 + 1;
  std::vector<std::uint64_t> open(words);
  int weekday = static_cast<int>(WeekdayOf(within.first));
  for (std::size_t i = 0; i < static_cast<std::size_t>(days); ++i, weekday = weekday % 7 + 1)
    if (week.Contains(static_cast<Weekday>(weekday))) open[i / 64] |= std::uint64_t{1} << (i % 64);
  const auto clear = [&](std::vector<std::uint64_t>& bits, DayNumber day) {
    const auto i = static_cast<std::size_t>(day - within.first);
    bits[i / 64] &= ~(std::uint64_t{1} << (i % 64));
  };
  // Ranges are cut to the table, as clear would otherwise index outside the bitmap.
  for (const DayRange& off : daysOff.ranges())
    for (DayNumber day = std::max(off.first, within.first); day <= std::min(off.last, within.last); ++day)
      clear(open, day);

  SpanTables tables(within, week);
  for (const RuleSet rules : kAllRuleSets) {
    for (const Region region : kAllRegions) {
      if (!used[static_cast<std::size_t>(rules)][region.index()]) continue;
      Days& working = tables.tables_[static_cast<std::size_t>(rules)][region.index()];
      working.bits = open;
      for (const HolidayOccurrence& holiday : HolidayOccurrences(region, within.first, within.last, rules))
        if (holiday.day >= within.first && holiday.day <= within.last) clear(working.bits, holiday.day);
      working.before.resize(words);
      // Word 0 keeps the total 0 from resize; with 45 bits set in it, before[1] is 45.
      for (std::size_t w = 1; w < words; ++w)
        working.before[w] = working.before[w - 1] + std::popcount(working.bits[w - 1]);
    }
  }
  return tables;
}

}  // namespace datumwerk::python
