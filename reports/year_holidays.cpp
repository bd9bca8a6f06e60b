#include "internal/year_holidays.h"

#include <bit>

#include "internal/year_table_data.h"
#include "internal/year_tables.h"

namespace datumwerk {

// Whole years, and the years before one, come from the tables: a count
// of whole years works out no year of its own.
std::int32_t YearHolidayCache::Before(Area area, RuleSet rules, DayNumber day) {
  const int year = YearOf(day);
  const DayNumber first = FirstDayOfYear(year);
  const std::int32_t before = YearsBefore(area, rules, year);
  return day == first ? before : before + InYear(area, rules, year, first, day - 1);
}

std::int32_t YearHolidayCache::Between(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  if (end < start) return 0;
  const int year = YearOf(start);
  if (end <= LastDayOfYear(year)) {
    if (start == FirstDayOfYear(year) && end == LastDayOfYear(year))
      return YearHolidayDays(area, year, rules, week_.bits());
    return InYear(area, rules, year, start, end);
  }
  return Before(area, rules, end + 1) - Before(area, rules, start);
}

std::int32_t YearHolidayCache::YearsBefore(Area area, RuleSet rules, int year) {
  Calendar& calendar = calendars_[TableIndex(rules) * kAreaCount + area.index()];
  if (!calendar.blockSums) {
    if (++calendar.asks < kAsksBeforeBlockSums) return HolidayDaysBefore(area, year, rules, week_.bits());
    calendar.blockSums =
        std::make_unique<BlockHolidayDays>(HolidayDaysBeforeBlocks(area, rules, week_.bits()));
  }
  return HolidayDaysBefore(area, year, rules, week_.bits(), *calendar.blockSums);
}

const YearHolidayCache::YearKinds& YearHolidayCache::KindsOf(int year) {
  std::unique_ptr<YearBlock>& block = blocks_[static_cast<std::size_t>(year / kYearsPerBlock)];
  if (!block) block = std::make_unique<YearBlock>();
  YearKinds& kinds = (*block)[static_cast<std::size_t>(year % kYearsPerBlock)];
  if (!kinds.made) {
    const DayNumber first = FirstDayOfYear(year);
    const std::array<DayNumber, kKindCount + 1> dates = KindDates(year);
    for (std::size_t kind = 1; kind <= kKindCount; ++kind) {
      kinds.offsets[kind] = static_cast<std::uint16_t>(dates[kind] - first);
      if (week_.Contains(WeekdayOf(dates[kind]))) kinds.onWeek |= KindBit(static_cast<Kind>(kind));
    }
    kinds.made = true;
  }
  return kinds;
}

// Two kinds may fall on one day: each day is marked once in a bit set of
// the year's days, then the marks counted.
std::int32_t YearHolidayCache::InYear(Area area, RuleSet rules, int year, DayNumber start, DayNumber end) {
  if (year > kLastYear) return 0;
  const YearKinds& kinds = KindsOf(year);
  const DayNumber first = FirstDayOfYear(year);
  const auto from = static_cast<unsigned>(start - first);
  const auto to = static_cast<unsigned>(end - first);
  std::array<std::uint64_t, 6> days{};
  for (KindSet kept = ObservedKinds(area, year, rules) & kinds.onWeek; kept != 0; kept &= kept - 1) {
    const unsigned day = kinds.offsets[static_cast<std::size_t>(std::countr_zero(kept))];
    if (from <= day && day <= to) days[day / 64] |= std::uint64_t{1} << (day % 64);
  }
  std::int32_t count = 0;
  for (const std::uint64_t word : days) count += std::popcount(word);
  return count;
}

}  // namespace datumwerk
