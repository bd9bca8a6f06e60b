// The working-day count splits a span at its year ends and takes the whole
// years between from tables made at build time; it must agree with a plain walk over
// every occurrence of the span.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "reports.h"

namespace datumwerk {
namespace {

std::int32_t WalkedHolidays(Region region, DayNumber start, DayNumber end, RuleSet rules) {
  std::set<DayNumber> days;
  for (const HolidayOccurrence& occurrence : HolidayOccurrences(region, start, end, rules))
    if (IsMondayToFriday(WeekdayOf(occurrence.day))) days.insert(occurrence.day);
  return static_cast<std::int32_t>(days.size());
}

struct Span {
  DayNumber start;
  DayNumber end;
};

testing::AssertionResult MatchesWalk(Region region, const Span& span, RuleSet rules) {
  const std::int32_t total = WeekdayTotal(span.start, span.end);
  const std::int32_t holidays = WalkedHolidays(region, span.start, span.end, rules);
  const WorkingDays count = WorkingDayCount({region, {.rules = rules}}, span.start, span.end);
  if (count == WorkingDays{total - holidays, holidays}) return testing::AssertionSuccess();
  return testing::AssertionFailure() << RegionName(region) << ", " << DateText(span.start) << " to "
                                     << DateText(span.end) << ": " << count.working << " (" << count.holidays
                                     << "), walked " << total - holidays << " (" << holidays << ")";
}

class SpanEquivalence : public testing::TestWithParam<RuleSet> {};

// Edge years that are whole, partial or a single day; two holidays on one
// weekday (2008: Himmelfahrt on 1.Mai; 2011: Fronleichnam on the Plébiscite
// jurassien) in an edge year and between them; reversed spans.
TEST_P(SpanEquivalence, ChosenSpansInEveryRegion) {
  const std::vector<Span> spans = {
      {kFirstDay, kLastDay},
      {kFirstDay, DayNumberOf(1, 12, 31)},
      {kFirstDay, DayNumberOf(2, 1, 1)},
      {DayNumberOf(9998, 12, 31), kLastDay},
      {DayNumberOf(2008, 5, 1), DayNumberOf(2008, 5, 1)},
      {DayNumberOf(2008, 5, 1), DayNumberOf(2010, 3, 1)},
      {DayNumberOf(2008, 5, 2), DayNumberOf(2010, 3, 1)},
      {DayNumberOf(2005, 11, 1), DayNumberOf(2008, 5, 1)},
      {DayNumberOf(2005, 11, 1), DayNumberOf(2008, 4, 30)},
      {DayNumberOf(2007, 12, 31), DayNumberOf(2012, 1, 1)},
      {DayNumberOf(2011, 6, 23), DayNumberOf(2013, 6, 23)},
      {DayNumberOf(2014, 12, 31), DayNumberOf(2015, 1, 1)},
      {DayNumberOf(2015, 1, 1), DayNumberOf(2014, 12, 31)},
      {DayNumberOf(2015, 1, 5), DayNumberOf(2014, 12, 29)},
      {DayNumberOf(2014, 5, 15), DayNumberOf(2014, 5, 12)},
      {kLastDay, kFirstDay},
  };
  for (const Region region : kAllRegions)
    for (const Span& span : spans) ASSERT_TRUE(MatchesWalk(region, span, GetParam()));
}

// Reproducible random spans: mostly a few years long, some reversed, some
// anywhere in the calendar.
TEST_P(SpanEquivalence, RandomSpans) {
  std::mt19937 random(5);
  std::uniform_int_distribution<DayNumber> anyDay(kFirstDay, kLastDay);
  std::uniform_int_distribution<DayNumber> fewYears(-400, 6 * 366);
  std::uniform_int_distribution<int> region(1, kRegionCount);
  std::uniform_int_distribution<int> shape(0, 9);
  for (int i = 0; i < 3000; ++i) {
    const DayNumber start = anyDay(random);
    DayNumber end = 0;
    do end = shape(random) == 0 ? anyDay(random) : start + fewYears(random);
    while (end < kFirstDay || end > kLastDay);
    ASSERT_TRUE(MatchesWalk(Region(region(random)), {start, end}, GetParam()));
  }
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, SpanEquivalence, testing::Values(RuleSet::classic, RuleSet::statutory),
                         [](const testing::TestParamInfo<RuleSet>& info) {
                           return info.param == RuleSet::classic ? "classic" : "statutory";
                         });

}  // namespace
}  // namespace datumwerk
