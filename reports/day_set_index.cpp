/*
 * Counts the work-week days of a set of own days that are no holiday of an area, for any span
 * within the range asked about. The constructor goes through the years once, making ascending,
 * disjoint runs of days with running totals, and noting the days on which a holiday kind may fall.
 * Count then takes the difference of two Before lookups and subtracts the area's holidays in the
 * span. HolidaysOf works these out on first use and keeps them per rule set and area.
 */
#include "internal/day_set_index.h"

#include <algorithm>
#include <bit>

#include "internal/recurring_rules.h"
#include "internal/year_table_data.h"

namespace datumwerk {

namespace {

// Month-day spans meet; either may run over the year's end (first > last).
bool Meet(MonthDaySpan a, MonthDaySpan b) {
  const auto contains = [](MonthDaySpan span, MonthDay day) {
    // A span from 24 December to 6 January has first > last and holds 2 January because that is on
    // or before last.
    return span.first <= span.last ? span.first <= day && day <= span.last
                                   : day >= span.first || day <= span.last;
  };
  // Two spans that overlap always have the first day of one inside the other, so two tests are
  // enough.
  return contains(a, b.first) || contains(b, a.first);
}

// The kinds that can fall on a day of the set: only their dates are looked at.
KindSet KindsThatCanMeet(std::span<const DayRange> ranges, const RecurringRules& recurring) {
  std::vector<MonthDaySpan> spans;
  for (const RecurringDay& day : recurring.rules()) spans.push_back(day.DateSpan());
  for (const DayRange& range : ranges) {
    // At least 366 days touch every month and day. Kinds are numbered from 1 and bit 0 stays
    // clear: with three kinds this gives 16 - 2 = 14, bits 1 to 3.
    if (range.last - range.first >= 365) return (KindSet{2} << kKindCount) - 2;  // every kind
    spans.push_back({MonthDayOf(range.first), MonthDayOf(range.last)});
  }
  KindSet kinds = 0;
  for (int k = 1; k <= kKindCount; ++k) {
    const MonthDaySpan kindSpan = KindDateSpan(static_cast<Kind>(k));
    if (std::any_of(spans.begin(), spans.end(), [&](MonthDaySpan span) { return Meet(span, kindSpan); }))
      kinds |= KindBit(static_cast<Kind>(k));
  }
  return kinds;
}

// Appends the set's days in one year, within yearSpan (the year's part of
// the question), ascending and merged; `next` walks the dated ranges along
// the years.
void AppendYear(std::span<const DayRange> ranges, RecurringRules& recurring, int year, DayRange yearSpan,
                std::size_t& next, std::vector<DayRange>& runs) {
  // An offset and not an iterator, as appending may move the vector's storage.
  const auto from = static_cast<std::ptrdiff_t>(runs.size());
  recurring.AppendDaysIn(year, runs);
  while (next < ranges.size() && ranges[next].last < yearSpan.first) ++next;
  // Uses its own index and leaves next alone: a range that runs over the year's end is needed
  // again next year.
  for (std::size_t i = next; i < ranges.size() && ranges[i].first <= yearSpan.last; ++i)
    runs.push_back(ranges[i]);
  // A range from 20 December to 5 January gives 20 to 31 December in one year and 1 to 5 January
  // in the next. What lies wholly outside ends up with last < first and is dropped below.
  for (auto run = runs.begin() + from; run != runs.end(); ++run)
    *run = {std::max(run->first, yearSpan.first), std::min(run->last, yearSpan.last)};
  runs.erase(std::remove_if(runs.begin() + from, runs.end(), [](DayRange r) { return r.last < r.first; }),
             runs.end());
  if (runs.end() - runs.begin() - from > 1)
    std::sort(runs.begin() + from, runs.end(), [](DayRange a, DayRange b) { return a.first < b.first; });
  if (runs.begin() + from == runs.end()) return;
  auto merged = runs.begin() + from;
  for (auto run = merged + 1; run != runs.end(); ++run) {
    // Touching runs join too: 3 to 5 and 6 to 8 become 3 to 8. Overlaps must go, or their days
    // would count twice in the totals.
    if (run->first <= merged->last + 1)
      merged->last = std::max(merged->last, run->last);
    else
      *++merged = *run;
  }
  runs.erase(merged + 1, runs.end());
}

// Appends the runs less the excluded ones, both ascending and merged.
void AppendWithout(const std::vector<DayRange>& runs, const std::vector<DayRange>& excluded,
                   std::vector<DayRange>& out) {
  auto cut = excluded.begin();
  for (DayRange run : runs) {
    while (cut != excluded.end() && cut->last < run.first) ++cut;
    // Run 1 to 10 less 3 to 4 and 8 to 12 gives 1 to 2 and 5 to 7; first is then 13, past the end,
    // so nothing remains. cut stays put, as an excluded range may reach into the next run.
    for (auto c = cut; c != excluded.end() && c->first <= run.last; ++c) {
      if (c->first > run.first) out.push_back({run.first, c->first - 1});
      run.first = c->last + 1;
    }
    if (run.first <= run.last) out.push_back(run);
  }
}

}  // namespace

DaySetIndex::Days::Days(DaySet include, DaySet exclude, const WorkWeek& week, DayRange within) : week(week) {
  if (include.empty() || within.last < within.first) return;
  RecurringRules includedRules(include.recurring);
  RecurringRules excludedRules(exclude.recurring);
  const KindSet kinds = KindsThatCanMeet(include.ranges, includedRules);
  std::size_t nextIncluded = 0;
  std::size_t nextExcluded = 0;
  std::vector<DayRange> included;
  std::vector<DayRange> excluded;
  const int lastYear = YearOf(within.last);
  for (int year = YearOf(within.first); year <= lastYear; ++year) {
    included.clear();
    excluded.clear();
    const DayRange yearSpan{std::max(FirstDayOfYear(year), within.first),
                            std::min(LastDayOfYear(year), within.last)};
    AppendYear(include.ranges, includedRules, year, yearSpan, nextIncluded, included);
    // Skipping the excluded days is fine for nextExcluded, which catches up in the next year that
    // needs it.
    if (included.empty()) continue;
    AppendYear(exclude.ranges, excludedRules, year, yearSpan, nextExcluded, excluded);
    const std::size_t from = ranges.size();
    AppendWithout(included, excluded, ranges);
    const auto yearRuns = std::span(ranges).subspan(from);
    if (yearRuns.empty()) continue;
    const auto kindsFrom = static_cast<std::ptrdiff_t>(kindDays.size());
    // Takes the kinds from the lowest bit up, clearing one each time: 0b1010 gives kind 1, then
    // kind 3.
    for (KindSet left = kinds; left != 0; left &= left - 1) {
      const auto kind = static_cast<Kind>(std::countr_zero(left));
      const DayNumber day = KindDate(kind, year);
      // A holiday outside the work week is not in the totals, so it must not be subtracted from
      // them later.
      if (!week.Contains(WeekdayOf(day))) continue;
      const auto run =
          std::partition_point(yearRuns.begin(), yearRuns.end(), [day](DayRange r) { return r.last < day; });
      if (run == yearRuns.end() || run->first > day) continue;
      kindDays.emplace_back(day, KindBit(kind));
    }
    // Years come in order, so sorting each year's part keeps the whole list ascending, with kinds
    // of one day side by side. HolidaysOf relies on both.
    std::sort(kindDays.begin() + kindsFrom, kindDays.end());
    for (const DayRange& run : yearRuns)
      before.push_back(before.back() + WorkWeekTotal(run.first, run.last, week));
  }
  if (ranges.empty()) return;
  // Up to the day after within, and one more as the end of the last bucket.
  origin = within.first;
  // With 600 days and a shift of 8 this is 2 + 2 = 4 buckets: the day after the last is in bucket
  // 2, and bucket 3 closes it.
  const auto buckets = ((static_cast<std::size_t>(within.last - within.first) + 1) >> kBucketShift) + 2;
  firstInBucket.reserve(buckets);
  std::size_t range = 0;
  for (std::size_t b = 0; b < buckets; ++b) {
    const DayNumber first = origin + static_cast<DayNumber>(b << kBucketShift);
    while (range < ranges.size() && ranges[range].last < first) ++range;
    firstInBucket.push_back(static_cast<std::uint32_t>(range));
  }
}

// Every range before the bucket's first ends before day, every one from the
// next bucket's first ends after it: the search is over a few.
std::int32_t DaySetIndex::Days::Before(DayNumber day) const {
  // Counts the days strictly before day, so the first day has none.
  if (day <= origin) return 0;
  const std::size_t bucket =
      std::min(static_cast<std::size_t>(day - origin) >> kBucketShift, firstInBucket.size() - 2);
  const auto first = ranges.begin() + firstInBucket[bucket];
  const auto last = ranges.begin() + firstInBucket[bucket + 1];
  const auto after = std::partition_point(first, last, [day](DayRange r) { return r.last < day; });
  std::int32_t days = before[static_cast<std::size_t>(after - ranges.begin())];
  // The run that holds day counts only in part: for run 10 to 20 and day 15, the work-week days of
  // 10 to 14 are added.
  if (after != ranges.end() && after->first < day) days += WorkWeekTotal(after->first, day - 1, week);
  return days;
}

const std::vector<DayNumber>& DaySetIndex::HolidaysOf(Area area, RuleSet rules) const {
  std::optional<std::vector<DayNumber>>& kept = holidays_.at(TableIndex(rules) * kAreaCount + area.index());
  // An empty list is kept as well, so an area without holidays here is not worked out again.
  if (kept) return *kept;
  kept.emplace();
  const KindSet ever = KindsEverObserved(area, rules);
  int year = 0;
  KindSet observed = 0;
  for (const auto& [day, kind] : days_->kindDays) {
    if ((kind & ever) == 0) continue;
    // The days ascend, so the observed kinds are looked up once per year and not once per day.
    if (YearOf(day) != year) {
      year = YearOf(day);
      observed = ObservedKinds(area, year, rules);
    }
    // Kinds on one day come one after the other: the day counts once.
    if ((kind & observed) != 0 && (kept->empty() || kept->back() != day)) kept->push_back(day);
  }
  return *kept;
}

std::int32_t DaySetIndex::Count(Area area, RuleSet rules, DayNumber start, DayNumber end) const {
  if (empty() || end < start) return 0;
  // Before leaves out its own day, hence end + 1 to include end.
  const std::int32_t days = days_->Before(end + 1) - days_->Before(start);
  const std::vector<DayNumber>& holidays = HolidaysOf(area, rules);
  if (holidays.empty()) return days;
  // Each holiday kept is a work-week day of the set and listed once, so it takes exactly one day
  // off the total.
  const auto holidaysIn = std::upper_bound(holidays.begin(), holidays.end(), end) -
                          std::lower_bound(holidays.begin(), holidays.end(), start);
  return days - static_cast<std::int32_t>(holidaysIn);
}

}  // namespace datumwerk
