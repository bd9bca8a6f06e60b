// The counter for many spans keeps each year's holidays; whatever it has kept
// from earlier spans, every count must be WorkingDayCount's.
#include "working_day_counter.h"

#include <gtest/gtest.h>

#include <random>

namespace datumwerk {
namespace {

TEST(WorkingDayCounter, CountsAsWorkingDayCount) {
  const WorkWeek weeks[] = {
      {},
      {Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday, Weekday::friday,
       Weekday::saturday},
      {Weekday::sunday, Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday},
      {Weekday::sunday},
  };
  std::mt19937 random(1231);
  const auto day = [&](DayNumber first, DayNumber last) {
    return std::uniform_int_distribution<DayNumber>(first, last)(random);
  };
  for (const WorkWeek& week : weeks) {
    WorkingDayCounter counter(week);
    for (int i = 0; i < 4000; ++i) {
      // Whole calendar, the first and last days, around year ends, reversed.
      const DayNumber anchor = i % 7 == 0   ? kFirstDay
                               : i % 7 == 1 ? kLastDay - 400
                                            : day(kFirstDay, kLastDay - 400);
      const DayNumber start = i % 5 == 0 ? day(kFirstDay, kLastDay) : anchor + day(0, 400);
      const DayNumber end = i % 3 == 0 ? day(kFirstDay, kLastDay) : std::min(start + day(-3, 800), kLastDay);
      const Region region(day(1, kRegionCount));
      const RuleSet rules = i % 2 == 0 ? RuleSet::classic : RuleSet::statutory;
      EXPECT_EQ(counter.Count(region, start, end, rules),
                WorkingDayCount({region, {.rules = rules, .week = week}}, start, end))
          << RegionName(region) << " " << DateText(start) << " " << DateText(end) << " " << week.bits();
    }
  }
}

}  // namespace
}  // namespace datumwerk
