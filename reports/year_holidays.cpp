#include "internal/year_holidays.h"

#include <algorithm>
#include <bit>

#include "internal/year_table_data.h"
#include "internal/year_tables.h"

namespace datumwerk {

// Whole years, and the years before one, come from the tables: a count
// of whole years builds no year of its own.
std::int32_t YearHolidayCache::Before(Area area, RuleSet rules, DayNumber day) {
  const int year = YearOf(day);
  if (day == FirstDayOfYear(year)) return HolidayDaysBefore(area, year, rules, week_.bits());
  YearHolidays& holidays = Of(area, rules, year);
  if (holidays.before < 0) holidays.before = HolidayDaysBefore(area, year, rules, week_.bits());
  return holidays.before + holidays.InYearBefore(day);
}

std::int32_t YearHolidayCache::Between(Area area, RuleSet rules, DayNumber start, DayNumber end) {
  if (end < start) return 0;
  const int year = YearOf(start);
  if (end <= LastDayOfYear(year)) {
    if (start == FirstDayOfYear(year) && end == LastDayOfYear(year))
      return YearHolidayDays(area, year, rules, week_.bits());
    return Of(area, rules, year).Between(start, end);
  }
  return Before(area, rules, end + 1) - Before(area, rules, start);
}

YearHolidays& YearHolidayCache::Of(Area area, RuleSet rules, int year) {
  // Dense: a year's areas side by side, then the next year's; the other rule set far off.
  const auto key = static_cast<std::int32_t>(
      (TableIndex(rules) * (kLastYear + 2) + static_cast<std::size_t>(year)) * kAreaCount + area.index());
  if (entries_.empty()) entries_.resize(16);
  Entry* entry = &entries_[static_cast<std::size_t>(key) & (entries_.size() - 1)];
  if (entry->key == key) return entry->holidays;
  if (usedEntries_ * 2 >= entries_.size() && entries_.size() < kMaxEntries) {
    Grow();
    entry = &entries_[static_cast<std::size_t>(key) & (entries_.size() - 1)];
  }
  if (entry->key == -1) ++usedEntries_;
  *entry = {key, Made(area, rules, year)};
  return entry->holidays;
}

// A key in slot i moves to slot i or i + size, and the upper half starts
// empty, so the table doubles in place. From kWholeRoomFrom on it takes its
// whole room at once: untouched pages cost no memory, and no copy holds the
// table twice for a moment.
void YearHolidayCache::Grow() {
  const std::size_t size = entries_.size();
  if (entries_.capacity() < size * 2) entries_.reserve(size * 2 >= kWholeRoomFrom ? kMaxEntries : size * 2);
  entries_.resize(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    Entry& entry = entries_[i];
    if (entry.key != -1 && (static_cast<std::size_t>(entry.key) & size) != 0) {
      entries_[i + size] = entry;
      entry = {};
    }
  }
}

YearHolidays YearHolidayCache::Made(Area area, RuleSet rules, int year) {
  YearHolidays holidays(year);
  if (year > kLastYear) return holidays;
  std::array<DayNumber, kKindCount> days{};
  std::size_t size = 0;
  for (KindSet kinds = ObservedKinds(area, year, rules); kinds != 0; kinds &= kinds - 1) {
    const DayNumber day = KindDay(static_cast<Kind>(std::countr_zero(kinds)), year);
    if (week_.Contains(WeekdayOf(day))) days.at(size++) = day;
  }
  const auto first = days.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(size);
  std::sort(first, last);
  std::for_each(first, std::unique(first, last), [&](DayNumber day) { holidays.Add(day); });
  return holidays;
}

DayNumber YearHolidayCache::KindDay(Kind kind, int year) {
  if (kindDates_.empty()) kindDates_.resize(4);
  YearKindDates* dates = &kindDates_[static_cast<std::size_t>(year) % kindDates_.size()];
  if (dates->year != year) {
    if (usedKindDates_ * 2 >= kindDates_.size() && kindDates_.size() < kMaxKindYears) {
      std::vector<YearKindDates> grown(kindDates_.size() * 2);
      for (const YearKindDates& kept : kindDates_)
        if (kept.year != 0) grown[static_cast<std::size_t>(kept.year) % grown.size()] = kept;
      kindDates_ = std::move(grown);
      dates = &kindDates_[static_cast<std::size_t>(year) % kindDates_.size()];
    }
    if (dates->year == 0) ++usedKindDates_;
    if (dates->year != year) *dates = {year, KindDates(year)};
  }
  return dates->dates.at(static_cast<std::size_t>(kind));
}

}  // namespace datumwerk
