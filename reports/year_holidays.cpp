/*
 * Counts the distinct holiday days of an area that fall on the chosen weekdays, and caches what it
 * works out. Between turns a span across years into two prefix counts from Before, each made of
 * the years before (YearsBefore, from the tables) and a part of one year (InYear). InYear takes
 * the distinct kinds of an area-year from Of, which gets the dates from KindsOf, shared by all
 * areas. No lock guards the caches, so calls on one object must not overlap.
 */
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
  if (day == first) return YearsBefore(area, rules, year);
  AreaYear& entry = Of(area, rules, year);
  // A negative `before` means not yet asked. The reference survives InYear, which looks up the
  // same key and so neither grows the table nor replaces the entry.
  if (entry.before < 0) entry.before = YearsBefore(area, rules, year);
  return entry.before + InYear(area, rules, year, first, day - 1);
}

std::int32_t YearHolidayCache::Between(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  if (end < start) return 0;
  const int year = YearOf(start);
  if (end <= LastDayOfYear(year)) {
    if (start == FirstDayOfYear(year) && end == LastDayOfYear(year))
      return YearHolidayDays(area, year, rules, week_.bits());
    return InYear(area, rules, year, start, end);
  }
  // Before leaves out its own day, hence end + 1. From 30.12.2023 to 02.01.2024 this is everything
  // up to 02.01.2024 less everything up to 29.12.2023.
  return Before(area, rules, end + 1) - Before(area, rules, start);
}

std::int32_t YearHolidayCache::YearsBefore(Area area, RuleSet rules, int year) {
  Calendar& calendar = calendars_[TableIndex(rules) * kAreaCount + area.index()];
  if (!calendar.blockSums) {
    // The first few asks sum the weekdays of a block each time; from ask number
    // kAsksBeforeBlockSums on, sums made once for all blocks serve this area and rule set.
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

YearHolidayCache::AreaYear& YearHolidayCache::Of(Area area, RuleSet rules, int year) {
  // Dense: a year's areas side by side, then the next year's; the other rule set far off.
  const auto key = static_cast<std::int32_t>(
      (TableIndex(rules) * (kLastYear + 2) + static_cast<std::size_t>(year)) * kAreaCount + area.index());
  if (areaYears_.empty()) areaYears_.resize(std::size_t{1} << 8);
  // One slot per key, picked by its low bits, so the size must stay a power of two. At
  // kMaxAreaYears a new key replaces the old entry, and growth moves them all: a returned
  // reference holds only until another key is asked.
  AreaYear* entry = &areaYears_[static_cast<std::size_t>(key) & (areaYears_.size() - 1)];
  if (entry->key == key) return *entry;
  if (usedAreaYears_ * 2 >= areaYears_.size() && areaYears_.size() < kMaxAreaYears) {
    std::vector<AreaYear> grown(areaYears_.size() * 2);
    for (const AreaYear& kept : areaYears_)
      if (kept.key != -1) grown[static_cast<std::size_t>(kept.key) & (grown.size() - 1)] = kept;
    areaYears_ = std::move(grown);
    entry = &areaYears_[static_cast<std::size_t>(key) & (areaYears_.size() - 1)];
  }
  if (entry->key == -1) ++usedAreaYears_;
  const YearKinds& kinds = KindsOf(year);
  KindSet distinct = 0;
  // Of several kinds on one date the lowest-numbered stays: if kinds 3 and 7 coincide, only bit 3
  // is set.
  for (KindSet kept = ObservedKinds(area, year, rules) & kinds.onWeek; kept != 0; kept &= kept - 1) {
    const auto kind = static_cast<std::size_t>(std::countr_zero(kept));
    bool shared = false;
    for (KindSet earlier = distinct; earlier != 0; earlier &= earlier - 1)
      shared =
          shared || kinds.offsets[static_cast<std::size_t>(std::countr_zero(earlier))] == kinds.offsets[kind];
    if (!shared) distinct |= KindSet{1} << kind;
  }
  *entry = {key, -1, distinct};
  return *entry;
}

std::int32_t YearHolidayCache::InYear(Area area, RuleSet rules, int year, DayNumber start, DayNumber end) {
  if (year > kLastYear) return 0;
  const KindSet distinct = Of(area, rules, year).distinct;
  const YearKinds& kinds = KindsOf(year);
  const DayNumber first = FirstDayOfYear(year);
  // Both days must lie in `year`, with start not before its first day, or the unsigned offsets
  // would wrap.
  const auto from = static_cast<unsigned>(start - first);
  const auto to = static_cast<unsigned>(end - first);
  std::int32_t count = 0;
  for (KindSet kept = distinct; kept != 0; kept &= kept - 1) {
    const unsigned day = kinds.offsets[static_cast<std::size_t>(std::countr_zero(kept))];
    count += static_cast<std::int32_t>(from <= day) & static_cast<std::int32_t>(day <= to);
  }
  return count;
}

}  // namespace datumwerk
