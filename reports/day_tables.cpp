#include "day_tables.h"

#include <algorithm>

#include "internal/recurring_rules.h"

namespace datumwerk {

namespace {

constexpr auto kBitsInByte = [] {
  std::array<std::uint8_t, 256> bits{};
  for (std::size_t byte = 0; byte < bits.size(); ++byte)
    bits[byte] = static_cast<std::uint8_t>(std::popcount(static_cast<unsigned>(byte)));
  return bits;
}();

using Bits = std::vector<std::uint64_t>;

void Set(Bits& bits, DayRange within, DayRange days) {
  for (DayNumber day = std::max(days.first, within.first); day <= std::min(days.last, within.last); ++day) {
    const auto i = static_cast<std::size_t>(day - within.first);
    bits[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

// The days of the set within, its recurring days dated in each year as the
// library dates them.
Bits DaysOf(const DaysOff& set, DayRange within, std::size_t words) {
  Bits bits(words);
  for (const DayRange& range : set.ranges()) Set(bits, within, range);
  if (set.recurring().empty()) return bits;
  std::vector<DayRange> runs;
  RecurringRules rules(set.recurring());
  const int last = YearOf(within.last);
  for (int year = YearOf(within.first); year <= last; ++year) {
    runs.clear();
    rules.AppendDaysIn(year, runs);
    for (const DayRange& run : runs) Set(bits, within, run);
  }
  return bits;
}

}  // namespace

std::optional<DayTables> DayTables::For(DayRange within, const CalendarsInUse& used, std::size_t rows,
                                        const CalendarSettings& settings) {
  const bool halves = !settings.halfDays.empty();
  const std::int64_t days = std::int64_t{within.last} - within.first + 1;
  std::int64_t calendars = 0;
  for (const auto& areas : used) calendars += std::count(areas.begin(), areas.end(), true);
  const std::int64_t cost = days * calendars * (halves ? 2 : 1);
  if (cost > kMostDays || cost > kDaysPerRow * static_cast<std::int64_t>(rows)) return std::nullopt;
  return Over(within, used, settings);
}

// The working days up to the answer are a number known from start: the
// answer is the day of that rank among the table's working days, found by a
// binary search in the running totals and a walk over one word's bits.
std::optional<DayNumber> DayTables::DeadlineWithin(std::size_t area, RuleSet rules, DayNumber start,
                                                   std::int64_t n) const {
  if (start < within_.first || start > within_.last || n > kMostDays || n < -kMostDays) return std::nullopt;
  const Days& days = TablesOf(area, rules).working;
  const auto i = static_cast<std::size_t>(start - within_.first);
  // The answer's rank, 1 for the first working day within.
  std::int64_t rank = 0;
  if (n > 0) {
    rank = std::int64_t{days.Before(i + 1)} + n;
  } else if (n == 0) {
    rank = std::int64_t{days.Before(i)} + 1;
  } else {
    rank = std::int64_t{days.Before(i)} + n + 1;
  }
  if (rank < 1) return std::nullopt;
  // The last word whose days before it number fewer than rank: guessed
  // from the work week, then put right a word at a time (holidays and days
  // off move it by a word or two at most in a year).
  const auto words = static_cast<std::int64_t>(days.before.size());
  std::int64_t word = std::clamp<std::int64_t>(
      (static_cast<std::int64_t>(i) + n * 7 / std::max(week_.size(), 1)) / 64, 0, words - 1);
  while (word > 0 && days.before[static_cast<std::size_t>(word)] >= rank) --word;
  while (word + 1 < words && days.before[static_cast<std::size_t>(word) + 1] < rank) ++word;
  std::uint64_t bits = days.bits[static_cast<std::size_t>(word)];
  auto skip = static_cast<unsigned>(rank - days.before[static_cast<std::size_t>(word)] - 1);
  // A byte at a time, then bit by bit.
  DayNumber day = within_.first + static_cast<DayNumber>(word * 64);
  for (int byte = 0; byte < 8; ++byte, bits >>= 8, day += 8) {
    const unsigned inByte = kBitsInByte[bits & 0xFF];
    if (skip < inByte) {
      for (; skip > 0; --skip) bits &= bits - 1;
      return day + std::countr_zero(bits);
    }
    skip -= inByte;
  }
  return std::nullopt;  // after the last day within
}

DayTables DayTables::Over(DayRange within, const CalendarsInUse& used, const CalendarSettings& settings) {
  const bool halves = !settings.halfDays.empty();
  const std::int64_t days = std::int64_t{within.last} - within.first + 1;

  // The days the work week keeps and no own day off takes out, alike in every
  // area; one word more, so that the day after the last has a total.
  const std::size_t words = static_cast<std::size_t>(days) / 64 + 1;
  Bits open = DaysOf(settings.daysOff, within, words);
  for (std::uint64_t& word : open) word = ~word;
  int weekday = static_cast<int>(WeekdayOf(within.first));
  for (std::size_t i = 0; i < static_cast<std::size_t>(days); ++i, weekday = weekday % 7 + 1)
    if (!settings.week.Contains(static_cast<Weekday>(weekday)))
      open[i / 64] &= ~(std::uint64_t{1} << (i % 64));
  open.back() &= (std::uint64_t{1} << (days % 64)) - 1;
  const Bits half = halves ? DaysOf(settings.halfDays, within, words) : Bits();

  const auto totals = [words](Days& table) {
    table.before.resize(words);
    for (std::size_t w = 1; w < words; ++w)
      table.before[w] = table.before[w - 1] + std::popcount(table.bits[w - 1]);
  };
  DayTables tables(within, settings.week);
  for (const RuleSet rules : kAllRuleSets) {
    for (std::size_t index = 0; index < kAreaCount; ++index) {
      if (!used[static_cast<std::size_t>(rules)][index]) continue;
      const Area area = AreaOfIndex(index);
      Calendar& calendar = tables.tables_[static_cast<std::size_t>(rules)][index];
      calendar.working.bits = open;
      for (const HolidayOccurrence& holiday : HolidayOccurrences(area, within.first, within.last, rules)) {
        if (holiday.day < within.first || holiday.day > within.last) continue;
        const auto i = static_cast<std::size_t>(holiday.day - within.first);
        calendar.working.bits[i / 64] &= ~(std::uint64_t{1} << (i % 64));
      }
      totals(calendar.working);
      if (!halves) continue;
      calendar.half.bits.resize(words);
      for (std::size_t w = 0; w < words; ++w) calendar.half.bits[w] = half[w] & calendar.working.bits[w];
      totals(calendar.half);
    }
  }
  return tables;
}

}  // namespace datumwerk
