// The engine for many spans keeps each year's holidays in a bounded cache;
// whatever it has kept or evicted from earlier spans, every count must be
// WorkingDayCount's and every deadline Deadline's, each asked afresh.
#include "working_day_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>

#include "day_tables.h"

namespace datumwerk {
namespace {

// Each engine answers the whole run of random questions for its settings, so what it kept from
// earlier spans is in play when the next one is asked, while WorkingDayCount and Deadline are
// called anew each time and give the expected answer. The seed is fixed, so a failure comes back
// on the next run.
TEST(WorkingDayEngine, CountsAndDeadlinesAsAskedAlone) {
  const WorkWeek weeks[] = {
      {},
      {Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday, Weekday::friday,
       Weekday::saturday},
      {Weekday::sunday, Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday},
      {Weekday::sunday},
  };
  // A range across a year end, one that runs up to the end of year 9999, a fixed date, and a named
  // day that moves with Easter. NamedDayCalled gives an optional, so the name must be one it knows
  // before it is dereferenced.
  const DaysOff daysOff({{DayNumberOf(2026, 12, 24), DayNumberOf(2027, 1, 6)},
                         {DayNumberOf(9999, 12, 1), DayNumberOf(9999, 12, 31)}},
                        {RecurringDay::On({5, 1}), RecurringDay::Named(*NamedDayCalled("Rosenmontag"))});
  std::mt19937 random(1231);
  const auto day = [&](DayNumber first, DayNumber last) {
    return std::uniform_int_distribution<DayNumber>(first, last)(random);
  };
  for (const WorkWeek& week : weeks) {
    for (const bool withDaysOff : {false, true}) {
      const CalendarSettings settings{.week = week, .daysOff = withDaysOff ? daysOff : DaysOff()};
      WorkingDayEngine engine(settings, {kFirstDay, kLastDay});
      for (int i = 0; i < (withDaysOff ? 600 : 4000); ++i) {
        // Whole calendar, the first and last days, around year ends, reversed.
        const DayNumber anchor = i % 7 == 0   ? kFirstDay
                                 : i % 7 == 1 ? kLastDay - 400
                                 : i % 7 == 2 ? DayNumberOf(2026, 6, 1)
                                              : day(kFirstDay, kLastDay - 400);
        // The anchors stop at kLastDay - 400, so adding up to 400 days stays within the calendar.
        // The anchor 01.06.2026 gives starts up to 06.07.2027, on both sides of the days off
        // around New Year 2027.
        const DayNumber start = i % 5 == 0 ? day(kFirstDay, kLastDay) : anchor + day(0, 400);
        // From three days before the start to 800 after it, so some spans are reversed and others
        // cross two year ends; std::min holds those near the end of the calendar at kLastDay.
        const DayNumber end =
            i % 3 == 0 ? day(kFirstDay, kLastDay) : std::min(start + day(-3, 800), kLastDay);
        const Area area = i % 11 == 0 ? Area(kAllPlaces[static_cast<std::size_t>(i) % kPlaceCount])
                                      : Area(Region(day(1, kRegionCount)));
        const RuleSet rules = i % 2 == 0 ? RuleSet::classic : RuleSet::statutory;
        // The engine takes the rule set with each question, WorkingDayCount reads it from the
        // settings. The copy carries the same rules, or the two would answer different questions.
        CalendarSettings asked = settings;
        asked.rules = rules;
        const std::string what = std::string(AreaName(area)) + " " + DateText(start) + " " + DateText(end) +
                                 " " + std::to_string(week.bits());
        ASSERT_EQ(engine.Count(area, rules, start, end), WorkingDayCount({area, asked}, start, end)) << what;
        // A week without working days is compared by its counts alone, as there is no working day
        // for a deadline to fall on.
        if (week.empty()) continue;
        // Mostly near deadlines in either direction; every thirteenth may lie hundreds of years
        // away and so run past an end of the calendar.
        const std::int64_t n = i % 13 == 0 ? day(-300000, 300000) : day(-400, 400);
        // Stays empty when Deadline throws, and then the engine has to throw too: a day it
        // returned would not equal the empty optional. The other way round, the catch below fails
        // if the engine throws where Deadline found a day.
        std::optional<DayNumber> expected;
        try {
          expected = Deadline({area, asked}, start, n);
        } catch (const DeadlineError&) {
        }
        try {
          ASSERT_EQ(engine.Deadline(area, rules, start, n), expected) << what << " n " << n;
        } catch (const DeadlineError&) {
          ASSERT_EQ(expected, std::nullopt) << what << " n " << n;
        }
      }
    }
  }
}

// The batch's second thread counts with a sibling that shares the index of
// the recurring days off and half days, each index's holidays made on
// whichever thread asks first.
TEST(WorkingDayEngine, SiblingsCountOnTwoThreadsAsAskedAlone) {
  const CalendarSettings settings{
      .daysOff = DaysOff({{DayNumberOf(2026, 12, 24), DayNumberOf(2027, 1, 6)}},
                         {RecurringDay::On({12, 31}), RecurringDay::Named(*NamedDayCalled("Rosenmontag"))}),
      .halfDays =
          DaysOff({}, {RecurringDay::On({12, 24}), RecurringDay::Named(*NamedDayCalled("Gründonnerstag"))})};
  WorkingDayEngine engine(settings, {kFirstDay, kLastDay});
  // Taken before either has counted, so that the holidays of the shared indexes are made while
  // both threads run.
  WorkingDayEngine sibling = engine.Sibling();
  // Each run has its own generator and engine and writes only its own fault string; the settings
  // are shared but only read. The first mismatch ends the loop and is kept as text, which the test
  // checks once both runs are over.
  const auto countAll = [&settings](WorkingDayEngine& counting, unsigned seed, std::string& fault) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<DayNumber> day(DayNumberOf(1500, 1, 1), DayNumberOf(2500, 12, 31));
    for (int i = 0; i < 3000 && fault.empty(); ++i) {
      const DayNumber first = day(random);
      const DayNumber second = day(random);
      // Put in order, so no span is reversed here.
      const DayNumber start = std::min(first, second);
      const DayNumber end = std::max(first, second);
      const Area area = i % 9 == 0 ? Area(kAllPlaces[static_cast<std::size_t>(i) % kPlaceCount])
                                   : Area(Region(static_cast<int>(random() % kRegionCount) + 1));
      const RuleSet rules = i % 2 == 0 ? RuleSet::classic : RuleSet::statutory;
      CalendarSettings asked = settings;
      asked.rules = rules;
      if (counting.Count(area, rules, start, end) != WorkingDayCount({area, asked}, start, end))
        fault = std::string(AreaName(area)) + " " + DateText(start) + " " + DateText(end);
    }
  };
  std::string siblingFault;
  std::string engineFault;
  std::thread other([&] { countAll(sibling, 7, siblingFault); });
  countAll(engine, 8, engineFault);
  // The join must come before siblingFault is read, since the other thread writes it until then. A
  // std::thread destroyed while still joinable would end the program.
  other.join();
  EXPECT_EQ(siblingFault, "");
  EXPECT_EQ(engineFault, "");
}

// A deadline looked up in the per-day tables is the day the engine walks
// to; where it lies outside the tables, the calendar's ends among them, the
// tables give none and leave the answer, an error included, to the engine.
TEST(DayTables, DeadlinesAsTheEngineWalks) {
  const WorkWeek weeks[] = {
      {},
      {Weekday::monday, Weekday::wednesday, Weekday::friday},
      {Weekday::sunday, Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday},
  };
  const DaysOff daysOff({{DayNumberOf(2026, 12, 24), DayNumberOf(2027, 1, 6)},
                         {kFirstDay, DayNumberOf(1, 1, 20)},
                         {DayNumberOf(9999, 12, 1), DayNumberOf(9999, 12, 31)}},
                        {RecurringDay::On({5, 1}), RecurringDay::Named(*NamedDayCalled("Rosenmontag")),
                         RecurringDay::Between({7, 20}, {8, 10}, {1500, 1600})});
  std::mt19937 random(4711);
  const auto pick = [&](std::int64_t first, std::int64_t last) {
    return std::uniform_int_distribution<std::int64_t>(first, last)(random);
  };
  // Marks every calendar as in use, as the loop below asks the tables for any area under either
  // rule set.
  CalendarsInUse used{};
  for (auto& areas : used) areas.fill(true);
  int looked = 0;
  int answered = 0;
  for (const WorkWeek& week : weeks) {
    for (const bool withDaysOff : {false, true}) {
      const CalendarSettings settings{.week = week, .daysOff = withDaysOff ? daysOff : DaysOff()};
      WorkingDayEngine engine(settings, {kFirstDay, kLastDay});
      for (int window = 0; window < 12; ++window) {
        // The calendar's first and last days, and years anywhere between.
        const DayNumber first = window == 0   ? kFirstDay
                                : window == 1 ? kLastDay - 1500
                                              : static_cast<DayNumber>(pick(kFirstDay, kLastDay - 1500));
        // Both ends count, so a window holds 1501 days. Window 1 starts at kLastDay - 1500 and
        // thus ends exactly on kLastDay.
        const DayRange within{first, first + 1500};
        const DayTables tables = DayTables::Over(within, used, settings);
        for (int i = 0; i < 300; ++i) {
          // Every tenth start lies on an edge: i = 0, 20, 40 on the first day, i = 10, 30, 50 on
          // the last, where a step outwards leaves the tables at once.
          const DayNumber start = static_cast<DayNumber>(
              i % 10 == 0 ? (i % 20 == 0 ? within.first : within.last) : pick(within.first, within.last));
          // At three working days a week, 400 of them take about 930 calendar days and often fit
          // into the window; 3000 take about 7000 and cannot.
          const std::int64_t n = i % 17 == 0 ? pick(-3000, 3000) : pick(-400, 400);
          const std::size_t area = static_cast<std::size_t>(pick(0, kAreaCount - 1));
          const RuleSet rules = i % 2 == 0 ? RuleSet::classic : RuleSet::statutory;
          const std::string what = std::string(AreaName(AreaOfIndex(area))) + " " + DateText(start) + " n " +
                                   std::to_string(n) + " week " + std::to_string(week.bits());
          if (week.empty()) {
            EXPECT_THROW((void)engine.DeadlineWithin(AreaOfIndex(area), rules, start, n), WorkWeekError);
            continue;
          }
          const std::optional<DayNumber> walked = engine.DeadlineWithin(AreaOfIndex(area), rules, start, n);
          const std::optional<DayNumber> looked_up = tables.DeadlineWithin(area, rules, start, n);
          ++looked;
          // Three outcomes are right: both give the same day, both give none, or only the engine
          // gives one and it lies outside the window. Tables that gave none for a day they cover
          // would fail the last check.
          if (looked_up) {
            ++answered;
            ASSERT_EQ(looked_up, walked) << what;
          } else if (walked) {
            ASSERT_TRUE(*walked < within.first || *walked > within.last) << what;
          }
        }
      }
    }
  }
  // Most deadlines lie within the tables: they are looked up, not walked.
  EXPECT_GT(answered, looked / 2);
}

}  // namespace
}  // namespace datumwerk
