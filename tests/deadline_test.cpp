// Work weeks, own days off and deadlines: named cases to check against a
// calendar, and seeded random cases against a plain walk over the days.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "reports.h"

namespace datumwerk {
namespace {

DayNumber Day(int year, int month, int day) { return DayNumberOf(year, month, day); }

using enum Weekday;

const Region kBayern(2);
const Region kBerlin(3);
const Region kOesterreich(17);

// --- Values ---------------------------------------------------------------------

TEST(DaysOff, SortsAndMergesOverlappingAndTouchingRanges) {
  const DaysOff daysOff({{Day(2026, 12, 28), Day(2026, 12, 31)},
                         {Day(2026, 12, 24), Day(2026, 12, 24)},
                         {Day(2026, 12, 25), Day(2026, 12, 29)},
                         {Day(2027, 1, 6), Day(2027, 1, 6)},
                         {Day(2027, 1, 6), Day(2027, 1, 6)}});
  const std::vector<DayRange> merged = {{Day(2026, 12, 24), Day(2026, 12, 31)},
                                        {Day(2027, 1, 6), Day(2027, 1, 6)}};
  EXPECT_EQ(daysOff.ranges(), merged);
  EXPECT_EQ(daysOff.DayCount(), 9);
  EXPECT_THROW(DaysOff({{Day(2026, 12, 24), Day(2026, 12, 23)}}), std::invalid_argument);
}

// The closed formula against counting day by day, for weeks that wrap and
// weeks of one day, forward and reversed.
TEST(WorkWeekTotal, AgreesWithCountingDays) {
  const WorkWeek weeks[] = {{},
                            {monday, wednesday, friday},
                            {sunday, monday, tuesday, wednesday, thursday},
                            {saturday},
                            WorkWeek::None()};
  for (const WorkWeek& week : weeks) {
    for (DayNumber start = Day(2014, 1, 1); start < Day(2014, 1, 15); ++start) {
      for (DayNumber end = start - 20; end <= start + 40; ++end) {
        std::int32_t expected = 0;
        for (DayNumber day = start; day <= end; ++day) expected += week.Contains(WeekdayOf(day));
        for (DayNumber day = end + 1; day < start; ++day) expected -= week.Contains(WeekdayOf(day));
        ASSERT_EQ(WorkWeekTotal(start, end, week), expected) << start << " to " << end;
      }
    }
  }
  EXPECT_EQ(WorkWeekTotal(kFirstDay, kLastDay, {sunday}), 521722);
}

// --- Named cases ----------------------------------------------------------------

struct NamedDeadline {
  const char* what;
  Region region;
  DayNumber start;
  std::int64_t n;
  DayNumber expected;
  WorkWeek week = {};
  std::vector<DayRange> daysOff = {};
  RuleSet rules = RuleSet::classic;
};

TEST(Deadline, NamedCases) {
  const NamedDeadline cases[] = {
      {"10 after Tue 15.12.2026 in Bayern, over Christmas Day (Fr)", kBayern, Day(2026, 12, 15), 10,
       Day(2026, 12, 30)},
      {"the same with the office closed 24.12.-31.12. and Epiphany in Bayern",
       kBayern,
       Day(2026, 12, 15),
       10,
       Day(2027, 1, 8),
       {},
       {{Day(2026, 12, 24), Day(2026, 12, 31)}}},
      {"10 before 15.12.2026 in Bayern: 8 December is a working day there", kBayern, Day(2026, 12, 15), -10,
       Day(2026, 12, 1)},
      {"10 before 15.12.2026 in Österreich: 8 December is a holiday there", kOesterreich, Day(2026, 12, 15),
       -10, Day(2026, 11, 30)},
      {"1 after Thu 24.12.2026: over Christmas and the weekend", kBayern, Day(2026, 12, 24), 1,
       Day(2026, 12, 28)},
      {"0 on Sat 19.12.2026 gives the Monday", kBayern, Day(2026, 12, 19), 0, Day(2026, 12, 21)},
      {"0 on Fri 25.12.2026, Christmas Day", kBayern, Day(2026, 12, 25), 0, Day(2026, 12, 28)},
      {"0 on a working day is that day", kBayern, Day(2026, 12, 22), 0, Day(2026, 12, 22)},
      {"-1 from Mon 04.01.2027: over New Year (Fr)", kBayern, Day(2027, 1, 4), -1, Day(2026, 12, 31)},
      {"part time Mo, Mi, Fr: 5 after New Year 2027, Epiphany (Mi) skipped",
       kBayern,
       Day(2027, 1, 1),
       5,
       Day(2027, 1, 15),
       {monday, wednesday, friday}},
      {"Sunday to Thursday: 1 after Thu 31.12.2026 is Sunday",
       kBayern,
       Day(2026, 12, 31),
       1,
       Day(2027, 1, 3),
       {sunday, monday, tuesday, wednesday, thursday}},
      {"30.04.2008: Ascension and May Day on one Thursday", kBayern, Day(2008, 4, 30), 1, Day(2008, 5, 2)},
      {"statutory Berlin: Women's Day Mon 08.03.2027",
       kBerlin,
       Day(2027, 3, 5),
       1,
       Day(2027, 3, 9),
       {},
       {},
       RuleSet::statutory},
      {"classic Berlin: Women's Day since 2019", kBerlin, Day(2027, 3, 5), 1, Day(2027, 3, 9)},
      {"classic Berlin: no Women's Day before 2019, Mon 08.03.2010", kBerlin, Day(2010, 3, 5), 1,
       Day(2010, 3, 8)},
      {"0 on the last day of the calendar, a Friday", kBayern, kLastDay, 0, kLastDay},
      {"0 on the first day of the calendar, New Year", kBayern, kFirstDay, 0, Day(1, 1, 2)},
  };
  for (const NamedDeadline& c : cases)
    EXPECT_EQ(DateText(Deadline(c.region, c.start, c.n, c.rules, c.week, DaysOff(c.daysOff))),
              DateText(c.expected))
        << c.what;
}

TEST(Deadline, OutsideTheCalendarNamesTheLimit) {
  struct Case {
    DayNumber start;
    std::int64_t n;
    WorkWeek week;
    DayNumber limit;
  };
  const Case cases[] = {
      {kLastDay, 1, {}, kLastDay},
      {Day(9999, 12, 24), 6, {}, kLastDay},  // a Friday: 5 reach 31.12.9999
      {kFirstDay, -1, {}, kFirstDay},
      {Day(1, 1, 5), -4, {}, kFirstDay},  // 01.01.0001 is New Year
      {Day(2026, 12, 15), 3000000, {}, kLastDay},
      {Day(2026, 12, 15), -3000000, {}, kFirstDay},
      {Day(2026, 12, 15), INT64_MAX, {}, kLastDay},
      {Day(2026, 12, 15), INT64_MIN, {}, kFirstDay},
      {Day(2026, 12, 15), 0, WorkWeek::None(), kLastDay},
      {Day(2026, 12, 15), -1, WorkWeek::None(), kFirstDay},
  };
  for (const Case& c : cases) {
    try {
      Deadline(kBayern, c.start, c.n, RuleSet::classic, c.week);
      ADD_FAILURE() << DateText(c.start) << " " << c.n;
    } catch (const DeadlineError& error) {
      EXPECT_EQ(error.limit(), c.limit) << DateText(c.start) << " " << c.n;
      EXPECT_EQ(error.region(), kBayern);
      EXPECT_NE(std::string(error.what()).find(DateText(c.limit)), std::string::npos) << error.what();
    }
  }
}

TEST(WorkingDayCount, NamedCases) {
  struct Case {
    const char* what;
    Region region;
    DayNumber start, end;
    WorkWeek week;
    std::vector<DayRange> daysOff;
    WorkingDays expected;
  };
  const Case cases[] = {
      {"part time Mo, Mi, Fr in 2027: 157 such days, 6 of them holidays",
       kBayern,
       Day(2027, 1, 1),
       Day(2027, 12, 31),
       {monday, wednesday, friday},
       {},
       {151, 6}},
      {"closing days 24.12.-31.12.2026 around Christmas: each day taken out once",
       kBayern,
       Day(2026, 12, 1),
       Day(2026, 12, 31),
       {},
       {{Day(2026, 12, 24), Day(2026, 12, 31)}},
       {17, 6}},
      {"days off outside the span change nothing",
       kBayern,
       Day(2026, 12, 1),
       Day(2026, 12, 23),
       {},
       {{Day(2026, 11, 1), Day(2026, 11, 30)}, {Day(2026, 12, 24), Day(2027, 1, 6)}},
       {17, 0}},
      {"a weekend day off is no work-week day",
       kBayern,
       Day(2026, 12, 19),
       Day(2026, 12, 20),
       {},
       {{Day(2026, 12, 19), Day(2026, 12, 20)}},
       {0, 0}},
      {"reversed: minus the work-week days strictly between, days off ignored",
       kBayern,
       Day(2026, 12, 31),
       Day(2026, 12, 1),
       {monday, wednesday, friday},
       {{Day(2026, 12, 2), Day(2026, 12, 30)}},
       {-13, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WorkingDayCount(c.region, c.start, c.end, RuleSet::classic, c.week, DaysOff(c.daysOff)),
              c.expected)
        << c.what;
}

// --- Against a plain walk -------------------------------------------------------

// Each region's holiday days over the whole calendar, walked once.
class HolidayMap {
 public:
  bool IsHoliday(Region region, RuleSet rules, DayNumber day) {
    std::vector<bool>& days = maps_[{region.number(), rules}];
    if (days.empty()) {
      days.resize(static_cast<std::size_t>(kLastDay - kFirstDay) + 1);
      for (const HolidayOccurrence& occurrence : HolidayOccurrences(region, kFirstDay, kLastDay, rules))
        days[static_cast<std::size_t>(occurrence.day - kFirstDay)] = true;
    }
    return days[static_cast<std::size_t>(day - kFirstDay)];
  }

 private:
  std::map<std::pair<int, RuleSet>, std::vector<bool>> maps_;
};

struct Walk {
  HolidayMap& holidays;
  Region region;
  RuleSet rules;
  WorkWeek week;
  std::vector<DayRange> daysOff;

  bool IsOff(DayNumber day) const {
    for (const DayRange& range : daysOff)
      if (range.first <= day && day <= range.last) return true;
    return false;
  }
  bool IsWorkingDay(DayNumber day) const {
    return week.Contains(WeekdayOf(day)) && !holidays.IsHoliday(region, rules, day) && !IsOff(day);
  }
  WorkingDays Count(DayNumber start, DayNumber end) const {
    std::int32_t total = 0;
    std::int32_t working = 0;
    for (DayNumber day = start; day <= end; ++day) {
      total += week.Contains(WeekdayOf(day));
      working += IsWorkingDay(day);
    }
    if (end < start) {
      for (DayNumber day = end + 1; day < start; ++day) total -= week.Contains(WeekdayOf(day));
      return {total, 0};
    }
    return {working, total - working};
  }
  // The deadline, or the limit it runs past as a negative marker.
  std::optional<DayNumber> Deadline(DayNumber start, std::int64_t n) const {
    const int step = n < 0 ? -1 : 1;
    std::int64_t left = n == 0 ? 1 : (n < 0 ? -n : n);
    DayNumber day = n == 0 ? start - 1 : start;
    while (true) {
      day += step;
      if (day < kFirstDay || day > kLastDay) return std::nullopt;
      if (IsWorkingDay(day) && --left == 0) return day;
    }
  }
};

const WorkWeek kWeeks[] = {
    {},
    {monday, tuesday, wednesday, thursday, friday, saturday},
    {monday, wednesday, friday},
    {sunday, monday, tuesday, wednesday, thursday},
    {friday, saturday, sunday, monday},
    {saturday, sunday},
    {thursday},
    {sunday, monday, tuesday, wednesday, thursday, friday, saturday},
};

class AgainstWalk : public testing::TestWithParam<RuleSet> {};

TEST_P(AgainstWalk, RandomCountsAndDeadlines) {
  HolidayMap holidays;
  std::mt19937 random(11);
  const auto uniform = [&](std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  };
  for (int i = 0; i < 1500; ++i) {
    // Starts anywhere, near the calendar's ends, or around 2008.
    DayNumber start = 0;
    switch (uniform(0, 3)) {
      case 0:
        start = static_cast<DayNumber>(uniform(kFirstDay, kLastDay));
        break;
      case 1:
        start = static_cast<DayNumber>(uniform(kFirstDay, kFirstDay + 800));
        break;
      case 2:
        start = static_cast<DayNumber>(uniform(kLastDay - 800, kLastDay));
        break;
      default:
        start = static_cast<DayNumber>(uniform(Day(2006, 1, 1), Day(2010, 12, 31)));
    }
    const std::int64_t n = std::vector<std::int64_t>{
        0, 1, -1, uniform(-400, 400), uniform(-30000, 30000)}[static_cast<std::size_t>(uniform(0, 4))];
    // A few own days off before, around and after the start and the deadline.
    std::vector<DayRange> daysOff;
    for (std::int64_t k = uniform(0, 4); k > 0; --k) {
      const std::int64_t first = start + uniform(-400, 400) + (uniform(0, 1) ? n : 0);
      const std::int64_t last = first + (uniform(0, 5) == 0 ? uniform(0, 800) : uniform(0, 12));
      if (first >= kFirstDay && last <= kLastDay)
        daysOff.push_back({static_cast<DayNumber>(first), static_cast<DayNumber>(last)});
    }
    const Walk walk{holidays, Region(static_cast<int>(uniform(1, kRegionCount))), GetParam(),
                    kWeeks[uniform(0, std::size(kWeeks) - 1)], daysOff};
    const DaysOff off(daysOff);
    const std::string what = std::string(RegionName(walk.region)) + " from " + DateText(start) + " n " +
                             std::to_string(n) + ", week " + std::to_string(walk.week.bits()) + ", " +
                             std::to_string(daysOff.size()) + " ranges off";

    const std::optional<DayNumber> expected = walk.Deadline(start, n);
    try {
      const DayNumber day = Deadline(walk.region, start, n, walk.rules, walk.week, off);
      ASSERT_EQ(expected, day) << what;
    } catch (const DeadlineError& error) {
      ASSERT_EQ(expected, std::nullopt) << what;
      ASSERT_EQ(error.limit(), n < 0 ? kFirstDay : kLastDay) << what;
    }

    const std::int64_t end = start + uniform(-100, 3000);
    if (end < kFirstDay || end > kLastDay) continue;
    const auto last = static_cast<DayNumber>(end);
    ASSERT_EQ(WorkingDayCount(walk.region, start, last, walk.rules, walk.week, off), walk.Count(start, last))
        << what << ", to " << DateText(last);
    ASSERT_EQ(WorkWeekTotal(start, last, walk.week),
              walk.Count(start, last).working + walk.Count(start, last).holidays)
        << what;
  }
}

// Counts that reach far: the whole years between the edges come from tables.
TEST_P(AgainstWalk, LongDeadlinesAndWholeCalendar) {
  HolidayMap holidays;
  const std::vector<DayRange> daysOff = {{Day(2008, 5, 1), Day(2008, 5, 1)},
                                         {Day(2026, 12, 24), Day(2027, 1, 6)},
                                         {Day(5000, 1, 1), Day(5010, 6, 30)}};
  for (const Region region : {kBayern, Region(42)}) {
    for (const WorkWeek& week : {WorkWeek{}, WorkWeek{sunday, monday, tuesday, wednesday, thursday}}) {
      const Walk walk{holidays, region, GetParam(), week, daysOff};
      const DaysOff off(daysOff);
      for (const auto& [start, n] :
           std::vector<std::pair<DayNumber, std::int64_t>>{{kFirstDay, 2000000},
                                                           {kLastDay, -2000000},
                                                           {Day(2008, 4, 30), 1500000},
                                                           {Day(2008, 5, 2), -400000}}) {
        EXPECT_EQ(DateText(Deadline(region, start, n, walk.rules, week, off)),
                  DateText(*walk.Deadline(start, n)))
            << RegionName(region) << " " << DateText(start) << " " << n;
      }
      EXPECT_EQ(WorkingDayCount(region, kFirstDay, kLastDay, walk.rules, week, off),
                walk.Count(kFirstDay, kLastDay));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, AgainstWalk, testing::Values(RuleSet::classic, RuleSet::statutory),
                         [](const testing::TestParamInfo<RuleSet>& info) {
                           return info.param == RuleSet::classic ? "classic" : "statutory";
                         });

}  // namespace
}  // namespace datumwerk
