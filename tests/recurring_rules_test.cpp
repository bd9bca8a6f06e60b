// Recurring days are merged to their distinct rules before they are dated:
// whatever a list repeats or splits into years, every count, deadline and
// day table must be that of the same days written out as dates.
#include "internal/recurring_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "day_tables.h"

namespace datumwerk {
namespace {

// Takes day before month, as German dates are written, and turns them round for MonthDay, which is
// {month, day}. Between takes MonthDay directly, so On(24, 12) and Between({12, 24}, {12, 24})
// mean the same day.
RecurringDay On(int day, int month, YearSpan years = {}) { return RecurringDay::On({month, day}, years); }
RecurringDay Between(MonthDay first, MonthDay last, YearSpan years = {}) {
  return RecurringDay::Between(first, last, years);
}
// The lookup result is dereferenced unchecked, so only names that NamedDayCalled knows may be
// passed.
RecurringDay Named(const char* name, YearSpan years = {}) {
  return RecurringDay::Named(*NamedDayCalled(name), years);
}

std::vector<RecurringDay> Times(const RecurringDay& day, int times) {
  return std::vector<RecurringDay>(static_cast<std::size_t>(times), day);
}

// Joins two lists, keeping order and duplicates, since the duplicates are what the tests want to
// feed in.
std::vector<RecurringDay> operator+(std::vector<RecurringDay> a, const std::vector<RecurringDay>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The days as dates, each entry dated year by year on its own.
DaysOff Dated(const DaysOff& days, int firstYear, int lastYear) {
  std::vector<DayRange> ranges = days.ranges();
  // No merging happens here: repeated or overlapping entries append their ranges again. The result
  // holds dates only and no recurring days, which makes it the independent yardstick. It is valid
  // only for the years passed in.
  for (int year = firstYear; year <= lastYear; ++year)
    for (const RecurringDay& day : days.recurring()) day.AppendDaysIn(year, ranges);
  return DaysOff(std::move(ranges));
}

// One list of full days off and one of half days; either may be empty.
struct Case {
  const char* name;
  DaysOff daysOff;
  DaysOff halfDays;
};

// Each case is calculated twice, once with its recurring rules and once with the same days as
// plain dates, and the two must agree in counts, day tables and deadlines.
TEST(RecurringRules, CountsAsTheDaysWrittenOut) {
  // A run whose first day comes later in the year than its last crosses the year's end, as from 27
  // December to 2 January; from 29 February to 1 February it covers nearly a whole year. Where
  // full and half days name the same date, as 24 December does from 2020 to 2025, both ways have
  // to settle the clash alike.
  const std::vector<Case> cases = {
      {"the same day many times", DaysOff({}, Times(On(24, 12), 500)), {}},
      {"years that overlap, touch and leave gaps",
       DaysOff({}, {On(24, 12, {2000, 2010}), On(24, 12, {2005, 2020}), On(24, 12, {2021, 2021}),
                    On(24, 12, {2030, 2030}), On(24, 12, {2030, 2031}), On(24, 12, {1, 3})}),
       {}},
      {"one line per year",
       DaysOff({},
               [] {
                 std::vector<RecurringDay> days;
                 // The step of 2 after each multiple of 7 leaves holes: 1995 is followed by 1997
                 // and 2002 by 2004, so 1996 and 2003 have no rule. Merging may join neighbouring
                 // years but not bridge these.
                 for (int year = 1990; year <= 2060; year += year % 7 == 0 ? 2 : 1)
                   days.push_back(On(31, 12, {year, year}));
                 return days;
               }()),
       {}},
      {"runs over the year's end, overlapping and with years",
       DaysOff({}, {Between({12, 27}, {1, 2}, {2020, 2021}), Between({12, 27}, {1, 2}, {2022, 2022}),
                    Between({12, 30}, {1, 5}, {2019, 2030}), Between({12, 24}, {12, 31}),
                    Between({12, 31}, {1, 1}, {9999, 9999}), Between({12, 31}, {1, 1}, {1, 1})}),
       {}},
      {"29 February alone and in runs",
       DaysOff({}, {On(29, 2), Between({2, 28}, {2, 29}, {1999, 2005}),
                    Between({2, 29}, {3, 1}, {2010, 2012}), Between({2, 29}, {2, 1}, {2015, 2016})}),
       {}},
      {"named days repeated and with years",
       DaysOff({}, Times(Named("Rosenmontag"), 50) +
                       std::vector{Named("Rosenmontag", {2000, 2010}), Named("Ostermontag", {2011, 2011}),
                                   Named("Ostermontag", {2012, 2020}), Named("Heiligabend", {1, 9999})}),
       {}},
      {"dated days beside recurring ones",
       DaysOff({{DayNumberOf(2026, 12, 20), DayNumberOf(2027, 1, 10)}},
               Times(On(1, 5), 30) + std::vector{On(2, 1, {2027, 2027})}),
       {}},
      {"a full day wins over a half day on the same date",
       DaysOff({}, {On(24, 12, {2020, 2025}), On(31, 12)}),
       DaysOff({}, Times(On(24, 12), 20) +
                       std::vector{Between({12, 24}, {12, 31}, {2018, 2030}), On(31, 12, {2024, 2024})})},
      {"half days alone, repeated with years",
       {},
       DaysOff({}, {Named("Gründonnerstag"), Named("Gründonnerstag", {2000, 2030}), On(24, 12, {2010, 2010}),
                    On(24, 12, {2011, 2011})})},
  };
  // One long span over many of the limited years, one around a leap day, one across a year's end,
  // and one at each end of the calendar, where rules for the years 1 and 9999 come into play.
  const std::vector<DayRange> spans = {{DayNumberOf(1985, 1, 1), DayNumberOf(2065, 12, 31)},
                                       {DayNumberOf(2024, 2, 28), DayNumberOf(2024, 3, 1)},
                                       {DayNumberOf(2026, 12, 27), DayNumberOf(2027, 1, 3)},
                                       {DayNumberOf(9998, 6, 1), kLastDay},
                                       {kFirstDay, DayNumberOf(3, 12, 31)}};
  for (const Case& c : cases) {
    for (const DayRange& span : spans) {
      SCOPED_TRACE(std::string(c.name) + ", from " + DateText(span.first) + " to " + DateText(span.last));
      // Only years touched by the span are written out: the one from 27 December 2026 to 3 January
      // 2027 needs both 2026 and 2027.
      const int firstYear = YearOf(span.first);
      const int lastYear = YearOf(span.last);
      const CalendarSettings merged{.daysOff = c.daysOff, .halfDays = c.halfDays};
      const CalendarSettings written{.daysOff = Dated(c.daysOff, firstYear, lastYear),
                                     .halfDays = Dated(c.halfDays, firstYear, lastYear)};
      for (const RuleSet rules : kAllRuleSets) {
        const CountResult got = CountWorkingDays(
            span.first, span.last, {.rules = rules, .daysOff = merged.daysOff, .halfDays = merged.halfDays});
        const CountResult want =
            CountWorkingDays(span.first, span.last,
                             {.rules = rules, .daysOff = written.daysOff, .halfDays = written.halfDays});
        EXPECT_EQ(got.regions, want.regions);
      }
      CalendarsInUse used{};
      // All flags are set because the loops below query every area under every rule set.
      for (auto& areas : used) areas.fill(true);
      const DayTables got = DayTables::Over(span, used, merged);
      const DayTables want = DayTables::Over(span, used, written);
      for (std::size_t area = 0; area < kAreaCount; ++area)
        for (const RuleSet rules : kAllRuleSets) {
          EXPECT_EQ(got.Working(area, rules, span.first, span.last),
                    want.Working(area, rules, span.first, span.last));
          EXPECT_EQ(got.HalfDays(area, rules, span.first, span.last),
                    want.HalfDays(area, rules, span.first, span.last));
        }
      // A deadline runs on past its start, while the written dates stop at the end of lastYear.
      // Only spans with ample room are used: the one from 1985 to 2065, and years 1 to 3 with a
      // difference of 1094 days. The one from June 9998 comes to 578 and is left out.
      if (span.last - span.first > 1000) {
        const DayNumber start = span.first + 30;
        // Only the full days off go in here; the half days are compared through the counts and
        // tables above.
        const DeadlineResult got = Deadlines(kAllRegions, start, 250, {.daysOff = merged.daysOff});
        const DeadlineResult want = Deadlines(kAllRegions, start, 250, {.daysOff = written.daysOff});
        for (std::size_t i = 0; i < got.regions.size(); ++i)
          EXPECT_EQ(got.regions[i].day, want.regions[i].day);
      }
    }
  }
}

// What a list costs is what its distinct rules cost.
TEST(RecurringRules, MergesToTheDistinctRules) {
  // 100,000 copies have to collapse into a single rule.
  EXPECT_EQ(MergedRecurringDays(Times(On(24, 12), 100'000)), std::vector{On(24, 12)});
  std::vector<RecurringDay> everyYear;
  // Counts downwards, so neighbouring years arrive in reverse and the merge cannot rely on sorted
  // input. Together they cover the whole calendar, and the result has to equal the rule with no
  // years given.
  for (int year = kLastYear; year >= kFirstYear; --year) everyYear.push_back(On(24, 12, {year, year}));
  EXPECT_EQ(MergedRecurringDays(everyYear), std::vector{On(24, 12)});
  // A gap stays a gap until a rule for the same day fills it: 24.12...24.12. is 24.12.
  EXPECT_EQ(
      MergedRecurringDays({{On(24, 12, {2000, 2001}), On(24, 12, {2003, 2004}), On(25, 12, {2002, 2002})}}),
      (std::vector{On(24, 12, {2000, 2001}), On(24, 12, {2003, 2004}), On(25, 12, {2002, 2002})}));
  // The one-day run supplies 24 December 2002, so 2000 to 2001, 2002 and 2003 to 2004 join into
  // 2000 to 2004. The rule for 25 December 2002 has the fitting year but another day, so it fills
  // nothing and stays separate.
  EXPECT_EQ(MergedRecurringDays({{On(24, 12, {2000, 2001}), On(24, 12, {2003, 2004}),
                                  On(25, 12, {2002, 2002}), Between({12, 24}, {12, 24}, {2002, 2002})}}),
            (std::vector{On(24, 12, {2000, 2004}), On(25, 12, {2002, 2002})}));
}

}  // namespace
}  // namespace datumwerk
