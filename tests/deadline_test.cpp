// Work weeks, own days off and deadlines: named cases to check against a
// calendar, and seeded random cases against a plain walk over the days.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <variant>
#include <vector>

#include "reports.h"

namespace datumwerk {
namespace {

// Short form for the tables below; the order is year, month, day, the reverse of the German dates
// in the texts.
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
  // 24.12. touches 25.12. and the range from the 28th overlaps the one up to the 29th, so the
  // first three become 24.12. to 31.12., eight days. 06.01. was given twice and counts once, which
  // makes nine.
  EXPECT_EQ(daysOff.DayCount(), 9);
  // A range whose end lies before its start is refused, not swapped or dropped.
  EXPECT_THROW(DaysOff({{Day(2026, 12, 24), Day(2026, 12, 23)}}), std::invalid_argument);
}

// The closed formula against counting day by day, for weeks that wrap and
// weeks of one day, forward and reversed.
TEST(WorkWeekTotal, AgreesWithCountingDays) {
  // The empty braces are the default week, Monday to Friday. The week from Sunday to Thursday
  // wraps around the week's end, and None has no day at all, for which each total must be 0.
  const WorkWeek weeks[] = {{},
                            {monday, wednesday, friday},
                            {sunday, monday, tuesday, wednesday, thursday},
                            {saturday},
                            WorkWeek::None()};
  for (const WorkWeek& week : weeks) {
    // Fourteen starts take in each weekday twice, and ends from 20 days before to 40 days after
    // cover both directions and partial weeks at either edge.
    for (DayNumber start = Day(2014, 1, 1); start < Day(2014, 1, 15); ++start) {
      for (DayNumber end = start - 20; end <= start + 40; ++end) {
        std::int32_t expected = 0;
        // At most one of the two loops runs. Forward, both ends count.
        for (DayNumber day = start; day <= end; ++day) expected += week.Contains(WeekdayOf(day));
        // Backwards, the days strictly between count negative: from the 10th back to the 7th these
        // are the 8th and 9th. An end one day before the start leaves nothing between and gives 0.
        for (DayNumber day = end + 1; day < start; ++day) expected -= week.Contains(WeekdayOf(day));
        ASSERT_EQ(WorkWeekTotal(start, end, week), expected) << start << " to " << end;
      }
    }
  }
  // The calendar has 2958465 + 693593 + 1 = 3652059 days, which is 521722 full weeks and five days
  // more. It begins on a Monday and ends on a Friday, so the five odd days add no Sunday.
  EXPECT_EQ(WorkWeekTotal(kFirstDay, kLastDay, {sunday}), 521722);
}

// --- Named cases ----------------------------------------------------------------

struct NamedDeadline {
  // The members with defaults come last, so that a row can stop after expected and get the
  // Monday-to-Friday week, no days off and the classic rules.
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
  // The start day itself does not count: from Tuesday 15.12.2026 the 16th is day 1, the 18th day
  // 3, the 24th day 7, and after Christmas and the weekend the 30th is day 10. With n = 0 the
  // search begins on the start day and goes forward to the first working day, which is why it
  // still has an answer on the last day of the calendar.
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
  // Both sides are turned into date texts, so a failure shows two dates instead of two serial
  // numbers.
  for (const NamedDeadline& c : cases)
    EXPECT_EQ(DateText(Deadline({c.region, {.rules = c.rules, .week = c.week, .daysOff = DaysOff(c.daysOff)}},
                                c.start, c.n)),
              DateText(c.expected))
        << c.what;
}

// Every day between start and the deadline that is not worked, by why.
TEST(SkippedDays, NamedCases) {
  struct Case {
    const char* what;
    DayNumber start;
    std::int64_t n;
    WorkWeek week;
    std::vector<DayRange> daysOff;
    // The three numbers are holidays, days outside the work week, and own days off, in this order.
    DeadlineSkips expected;
  };
  // First row by hand: the 14th working day after 15.12.2026 is 07.01.2027, 23 days on. Three
  // holidays and six weekend days lie on the way, and 14 + 3 + 6 = 23. In the second row the days
  // off begin on Saturday the 26th, but the two weekend days among them count as weekend, which
  // leaves four own days. A day thus falls under one reason only.
  const Case cases[] = {
      // 25.12. and 01.01. (Fr), 06.01. (Mi); 26.12. is a Saturday and counts there
      {"14 from 15.12.2026", Day(2026, 12, 15), 14, {}, {}, {3, 6, 0}},
      {"closed 28.-30.12., the 31st and a Saturday off too",
       Day(2026, 12, 15),
       14,
       {},
       {{Day(2026, 12, 26), Day(2026, 12, 31)}},
       {3, 8, 4}},
      {"back over Easter 2027", Day(2027, 3, 30), -2, {}, {}, {2, 2, 0}},
      {"n = 0 on a Sunday", Day(2026, 12, 27), 0, {}, {}, {0, 1, 0}},
      {"n = 1 to the next day", Day(2026, 12, 15), 1, {}, {}, {0, 0, 0}},
      {"a Monday-to-Thursday week",
       Day(2026, 12, 15),
       3,
       {monday, tuesday, wednesday, thursday},
       {},
       {0, 3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WorkingCalendar calendar{kBayern, {.week = c.week, .daysOff = DaysOff(c.daysOff)}};
    // SkippedDays takes the deadline as an argument, so it has to be worked out first, from the
    // same calendar, start and n.
    const DayNumber deadline = Deadline(calendar, c.start, c.n);
    const DeadlineSkips skips = SkippedDays(calendar, c.start, c.n, deadline);
    EXPECT_EQ(skips, c.expected);
    // The days stepped over and the working days fill the way exactly.
    const std::int64_t way = c.n >= 0 ? deadline - c.start - (c.n == 0 ? -1 : 0) : c.start - deadline;
    // With n = 0 the start day belongs to the way and one working day is found, hence the extra
    // day in way and the minimum of 1 here. On Sunday 27.12.2026 the answer is Monday: the way is
    // 2 days, one skipped and one worked. This sum would reveal a day that was missed or counted
    // under two reasons.
    EXPECT_EQ(
        skips.holidays + skips.offWorkWeek + skips.ownDaysOff + std::max<std::int64_t>(std::abs(c.n), 1),
        way);
  }
}

TEST(Deadline, OutsideTheCalendarNamesTheLimit) {
  struct Case {
    DayNumber start;
    std::int64_t n;
    WorkWeek week;
    DayNumber limit;
  };
  // The rows just beyond the edge have a fixed reason: 24.12.9999 has five working days after it,
  // so the sixth is outside, and from 05.01.0001 back there are three, as the fourth step would be
  // New Year. INT64_MIN is included because its absolute value does not fit into 64 bits; the
  // count must not simply be negated.
  const Case cases[] = {
      {kLastDay, 1, {}, kLastDay},
      {Day(9999, 12, 24), 6, {}, kLastDay},  // a Friday: 5 reach 31.12.9999
      {kFirstDay, -1, {}, kFirstDay},
      {Day(1, 1, 5), -4, {}, kFirstDay},  // 01.01.0001 is New Year
      {Day(2026, 12, 15), 3000000, {}, kLastDay},
      {Day(2026, 12, 15), -3000000, {}, kFirstDay},
      {Day(2026, 12, 15), INT64_MAX, {}, kLastDay},
      {Day(2026, 12, 15), INT64_MIN, {}, kFirstDay},
  };
  for (const Case& c : cases) {
    try {
      (void)Deadline({kBayern, {.week = c.week}}, c.start, c.n);
      // Reached only when no exception came, so a deadline returned for such a case is reported as
      // a failure.
      ADD_FAILURE() << DateText(c.start) << " " << c.n;
    } catch (const DeadlineError& error) {
      EXPECT_EQ(error.limit(), c.limit) << DateText(c.start) << " " << c.n;
      EXPECT_EQ(error.region(), kBayern);
      EXPECT_NE(std::string(error.what()).find(DateText(c.limit)), std::string::npos) << error.what();
    }
    // The value forms, for callers that cannot catch, name the same limit.
    const auto alone = DeadlineOrError({kBayern, {.week = c.week}}, c.start, c.n);
    // std::get throws when the variant holds the other type, so the type is settled by a fatal
    // check first.
    ASSERT_TRUE(std::holds_alternative<DeadlineError>(alone)) << DateText(c.start) << " " << c.n;
    EXPECT_EQ(std::get<DeadlineError>(alone).limit(), c.limit);
    const std::vector<Area> all(kAllRegions.begin(), kAllRegions.end());
    const auto together = DeadlinesOrError(all, c.start, c.n, {.week = c.week});
    ASSERT_TRUE(std::holds_alternative<DeadlineError>(together)) << DateText(c.start) << " " << c.n;
    // With several areas the error names the first one in the order they were passed, and its
    // limit is the same as for a single area.
    EXPECT_EQ(std::get<DeadlineError>(together).region(), all.front());
    EXPECT_EQ(std::get<DeadlineError>(together).limit(), c.limit);
  }
  // Inside the calendar they give the deadline itself.
  const auto inside = DeadlineOrError({kBayern}, Day(2026, 12, 15), 10);
  ASSERT_TRUE(std::holds_alternative<DayNumber>(inside));
  EXPECT_EQ(std::get<DayNumber>(inside), Deadline({kBayern}, Day(2026, 12, 15), 10));
}

// No count reaches a deadline in a week without a working day, in any region,
// whatever the start and n: that is the error, not the calendar's end.
TEST(Deadline, AnEmptyWorkWeekIsItsOwnError) {
  // Some pairs are outside the calendar as well, such as the last day with n = 1, and the empty
  // week must still be the error reported. n = 0 belongs here too, since it also searches for a
  // working day.
  for (const std::int64_t n : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, INT64_MAX}) {
    for (const DayNumber start : {kFirstDay, Day(2026, 12, 15), kLastDay}) {
      const CalendarSettings settings{.week = WorkWeek::None()};
      try {
        (void)Deadline({kBayern, settings}, start, n);
        ADD_FAILURE() << DateText(start) << " " << n;
      } catch (const WorkWeekError& error) {
        EXPECT_STREQ(error.what(), "Die Arbeitswoche hat keinen Arbeitstag");
      }
      // The form for several regions must fail in the same way, not return a list with gaps.
      EXPECT_THROW((void)Deadlines(std::span(kAllRegions), start, n, settings), WorkWeekError);
    }
  }
}

TEST(Deadline, TheOutsideSentenceEndsAlike) {
  const DeadlineError after(kBayern, kLastDay);
  EXPECT_STREQ(after.what(), "Die Frist liegt in Bayern nach dem 31.12.9999");
  // where() is the sentence without its subject, so that a caller can put its own in front; the
  // limit decides between nach for the last day and vor for the first.
  EXPECT_EQ(after.where(), "liegt in Bayern nach dem 31.12.9999");
  EXPECT_EQ(DeadlineError(kBayern, kFirstDay).where(), "liegt in Bayern vor dem 01.01.0001");
}

TEST(WorkingDayCount, NamedCases) {
  struct Case {
    const char* what;
    Region region;
    DayNumber start, end;
    WorkWeek week;
    std::vector<DayRange> daysOff;
    // Working days, then work-week days that are lost to holidays or own days off, then half days.
    // Rows that stop after two numbers expect no half days.
    WorkingDays expected;
  };
  // In the December 2026 row there are 23 weekdays; the closing days take the 24th, 25th and 28th
  // to 31st, six in all, which leaves 17. Christmas Day is a holiday and a closing day but is
  // taken out once. The reversed row counts the Mondays, Wednesdays and Fridays from 02.12. to
  // 30.12., 13 of them, and leaves in Friday the 25th, because that direction looks at the work
  // week alone.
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
    EXPECT_EQ(WorkingDayCount({c.region, {.week = c.week, .daysOff = DaysOff(c.daysOff)}}, c.start, c.end),
              c.expected)
        << c.what;
}

// A half day is a working day that counts one half, unless a holiday, an own
// day off or the weekend takes it out.
TEST(WorkingDayCount, HalfDays) {
  struct Case {
    const char* what;
    Region region;
    int year;
    DaysOff daysOff;
    DaysOff halfDays;
    // Half days are part of the first number, not extra to it: 252 with 2 halves means 252 working
    // days, two of which count one half.
    WorkingDays expected;
  };
  const RecurringDay christmasEve = RecurringDay::On({12, 24});
  const RecurringDay newYearsEve = RecurringDay::On({12, 31});
  // In the row with own days off, 24.12. and 31.12. are both off and both half. They move from 252
  // to 250 and from 9 to 11, and the only half day left is 15.05.2026, a Friday. In the last row a
  // dated range and two recurring rules all name 24.12., and it still counts once.
  const Case cases[] = {
      {"24.12. and 31.12.2026, both Thursdays",
       kBayern,
       2026,
       {},
       DaysOff({}, {christmasEve, newYearsEve}),
       {252, 9, 2}},
      {"24.12.2022 is a Saturday, 31.12.2022 too",
       kBayern,
       2022,
       {},
       DaysOff({}, {christmasEve, newYearsEve}),
       {250, 10, 0}},
      {"Epiphany is a holiday in Bayern",
       kBayern,
       2026,
       {},
       DaysOff({}, {RecurringDay::Named(*NamedDayCalled("Heilige 3 Könige"))}),
       {252, 9, 0}},
      {"but not in Berlin",
       kBerlin,
       2026,
       {},
       DaysOff({}, {RecurringDay::Named(*NamedDayCalled("Heilige 3 Könige"))}),
       {254, 7, 1}},
      {"an own day off takes the half day out",
       kBayern,
       2026,
       DaysOff({{Day(2026, 12, 24), Day(2026, 12, 24)}}, {RecurringDay::On({12, 31})}),
       DaysOff({{Day(2026, 5, 15), Day(2026, 5, 15)}}, {christmasEve, newYearsEve}),
       {250, 11, 1}},
      {"29.02. in a leap year, a Thursday",
       kBayern,
       2024,
       {},
       DaysOff({}, {RecurringDay::On({2, 29})}),
       {250, 12, 1}},
      {"and not in a common year", kBayern, 2025, {}, DaysOff({}, {RecurringDay::On({2, 29})}), {249, 12, 0}},
      {"the same day twice counts once",
       kBayern,
       2026,
       {},
       DaysOff({{Day(2026, 12, 24), Day(2026, 12, 24)}},
               {christmasEve, RecurringDay::Named(*NamedDayCalled("Heiligabend"))}),
       {252, 9, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WorkingDayCount({c.region, {.daysOff = c.daysOff, .halfDays = c.halfDays}}, Day(c.year, 1, 1),
                              Day(c.year, 12, 31)),
              c.expected)
        << c.what;
    // A deadline counts a half day as a working day.
    EXPECT_EQ(Deadline({c.region, {.daysOff = c.daysOff}}, Day(c.year, 12, 23), 1),
              Deadline({c.region, {.daysOff = DaysOff(c.daysOff.ranges(), c.daysOff.recurring())}},
                       Day(c.year, 12, 23), 1));
  }
}

// --- Against a plain walk -------------------------------------------------------

// Each region's holiday days over the whole calendar, walked once.
class HolidayMap {
 public:
  bool IsHoliday(Region region, RuleSet rules, DayNumber day) {
    // The subscript inserts an empty vector for a new pair of region and rule set, and empty
    // serves as the sign that the walk has not been made. The reference stays good while it is
    // being filled.
    std::vector<bool>& days = maps_[{region.number(), rules}];
    if (days.empty()) {
      // One bit for each day from kFirstDay to kLastDay, ends included, about 3.65 million of them
      // or some 450 KB for a pair. The index is the distance from kFirstDay, since the serials
      // start below zero.
      days.resize(static_cast<std::size_t>(kLastDay - kFirstDay) + 1);
      for (const HolidayOccurrence& occurrence : HolidayOccurrences(region, kFirstDay, kLastDay, rules))
        days[static_cast<std::size_t>(occurrence.day - kFirstDay)] = true;
    }
    // The day has to lie within the calendar; there is no check here, so callers stop at the
    // limits themselves.
    return days[static_cast<std::size_t>(day - kFirstDay)];
  }

 private:
  std::map<std::pair<int, RuleSet>, std::vector<bool>> maps_;
};

// Whether a recurring day takes the day, read from its month-day and year
// alone, not through the per-year runs the engine makes.
bool Recurs(const RecurringDay& rule, DayNumber day) {
  const CalendarDate date = DecodeDayNumber(day);
  // Both years of the span are included.
  const auto holds = [&](int year) { return rule.years().first <= year && year <= rule.years().last; };
  if (rule.named()) {
    // A named day can move from year to year, so its date is asked for in the year of the day
    // being tested. It may last several days: the run starts at first and ends before first +
    // Days().
    const DayNumber first = rule.named()->Date(date.year);
    return holds(date.year) && first <= day && day < first + rule.named()->Days();
  }
  const MonthDay md{date.month, date.day};
  // The plain case, a run within one year. A rule for 29.02. needs no special treatment, because
  // no day of a common year decodes to that month and day.
  if (rule.first() <= rule.last()) return holds(date.year) && rule.first() <= md && md <= rule.last();
  // The run passes the year's end, and its January part belongs to the year in which it began. For
  // 27.12. to 02.01. in 1990 to 2030, 01.01.2031 is still taken because 2030 holds, while
  // 01.01.1990 is not, as its run began in 1989.
  return (md >= rule.first() && holds(date.year)) || (md <= rule.last() && holds(date.year - 1));
}

// The days a list of recurring days takes, expanded a year at a time.
class RecurringDays {
 public:
  explicit RecurringDays(std::vector<RecurringDay> rules) : rules_(std::move(rules)) {}
  bool Contains(DayNumber day) const {
    // Leaves before the date is decoded; many walks have no recurring days and ask this for a
    // great number of days.
    if (rules_.empty()) return false;
    const int year = DecodeDayNumber(day).year;
    // The outer vector is indexed by the year itself and therefore has kLastYear + 1 entries. A
    // year is filled when it is first asked for, so a short walk pays for the years it touches and
    // no more.
    std::vector<bool>& days = years_[static_cast<std::size_t>(year)];
    const DayNumber first = DayNumberOf(year, 1, 1);
    if (days.empty()) {
      // Room for a leap year; in a common year the last entry stays false and is not asked for. A
      // size above zero also marks the year as done, even if no rule takes a day in it.
      days.resize(366);
      for (DayNumber d = first; d <= DayNumberOf(year, 12, 31); ++d)
        days[static_cast<std::size_t>(d - first)] = std::any_of(
            rules_.begin(), rules_.end(), [d](const RecurringDay& rule) { return Recurs(rule, d); });
    }
    return days[static_cast<std::size_t>(day - first)];
  }
  const std::vector<RecurringDay>& rules() const { return rules_; }

 private:
  std::vector<RecurringDay> rules_;
  // Mutable because Contains is const towards its callers but fills this cache on the way.
  mutable std::vector<std::vector<bool>> years_ = std::vector<std::vector<bool>>(kLastYear + 1);
};

struct Walk {
  // A reference, so that the many walks of a test share the holiday maps and each map is built
  // once. The HolidayMap has to outlive the Walk.
  HolidayMap& holidays;
  Region region;
  RuleSet rules;
  WorkWeek week;
  std::vector<DayRange> daysOff;
  RecurringDays recurring{{}};
  std::vector<DayRange> halfRanges = {};
  RecurringDays halfRecurring{{}};

  // The ranges are tested one by one as they were given, unsorted and perhaps overlapping. That
  // keeps this side independent of the merging that DaysOff does.
  static bool In(const std::vector<DayRange>& ranges, const RecurringDays& recurring, DayNumber day) {
    for (const DayRange& range : ranges)
      if (range.first <= day && day <= range.last) return true;
    return recurring.Contains(day);
  }
  bool IsOff(DayNumber day) const { return In(daysOff, recurring, day); }
  bool IsWorkingDay(DayNumber day) const {
    // The one definition of a working day on this side; the count, the half days and the deadline
    // all rest on it.
    return week.Contains(WeekdayOf(day)) && !holidays.IsHoliday(region, rules, day) && !IsOff(day);
  }
  WorkingDays Count(DayNumber start, DayNumber end) const {
    std::int32_t total = 0;
    std::int32_t working = 0;
    std::int32_t half = 0;
    for (DayNumber day = start; day <= end; ++day) {
      total += week.Contains(WeekdayOf(day));
      working += IsWorkingDay(day);
      // A half day counts only if it is a working day to begin with, so half cannot exceed
      // working.
      half += IsWorkingDay(day) && In(halfRanges, halfRecurring, day);
    }
    if (end < start) {
      // With the end before the start the loop above did not run and total is still 0. Holidays
      // and days off are left out in this direction, as in WorkWeekTotal.
      for (DayNumber day = end + 1; day < start; ++day) total -= week.Contains(WeekdayOf(day));
      return {total, 0};
    }
    // The second number is what the work week loses, whether to a holiday or to an own day off; as
    // a difference it cannot count a day twice.
    return {working, total - working, half};
  }
  // The deadline, or the limit it runs past as a negative marker.
  std::optional<DayNumber> Deadline(DayNumber start, std::int64_t n) const {
    const int step = n < 0 ? -1 : 1;
    // n = 0 is treated as one working day forward, and starting one day earlier lets the start day
    // itself be found. For other n the start day is passed over.
    std::int64_t left = n == 0 ? 1 : (n < 0 ? -n : n);
    DayNumber day = n == 0 ? start - 1 : start;
    while (true) {
      day += step;
      // Comes before the question whether the day is worked, since the holiday map and the year
      // cache have no entry outside the calendar. It also ends the loop when the count cannot be
      // reached.
      if (day < kFirstDay || day > kLastDay) return std::nullopt;
      // The count goes down only on working days, because the right side of && is not evaluated
      // otherwise.
      if (IsWorkingDay(day) && --left == 0) return day;
    }
  }
};

// An empty week is left out: it raises WorkWeekError, and the random test expects either a
// deadline or a DeadlineError.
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

const std::vector<NamedDay> kNamedDays = AllNamedDays();

class AgainstWalk : public testing::TestWithParam<RuleSet> {};

TEST_P(AgainstWalk, RandomCountsAndDeadlines) {
  HolidayMap holidays;
  // The fixed seed makes a run repeatable with the same standard library; how the distribution
  // turns the generator's numbers into a range is up to the implementation. Adding or removing a
  // draw shifts the cases that follow.
  std::mt19937 random(11);
  const auto uniform = [&](std::int64_t low, std::int64_t high) {
    // Both bounds can come up, so an index into a list has to be drawn up to its size minus 1.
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
    // All five candidates are made before one is picked, so each round uses both random draws. 0,
    // 1 and -1 get a fifth each, because the steps around the start day are the easiest to get
    // wrong.
    const std::int64_t n = std::vector<std::int64_t>{
        0, 1, -1, uniform(-400, 400), uniform(-30000, 30000)}[static_cast<std::size_t>(uniform(0, 4))];
    // A few own days off before, around and after the start and the deadline.
    std::vector<DayRange> daysOff;
    for (std::int64_t k = uniform(0, 4); k > 0; --k) {
      // Roughly half of the ranges lie near start + n instead of near the start. Worked out in 64
      // bits and narrowed only after the check below, since near the ends of the calendar the sum
      // may lie outside it.
      const std::int64_t first = start + uniform(-400, 400) + (uniform(0, 1) ? n : 0);
      // One range in six may last up to about two years, so that whole years can be swallowed by
      // days off; the others stay under two weeks.
      const std::int64_t last = first + (uniform(0, 5) == 0 ? uniform(0, 800) : uniform(0, 12));
      if (first >= kFirstDay && last <= kLastDay)
        daysOff.push_back({static_cast<DayNumber>(first), static_cast<DayNumber>(last)});
    }
    // Now and then days that recur, some of them for a few years around the
    // start; as days off and as half days.
    const auto randomRecurring = [&] {
      std::vector<RecurringDay> recurring;
      // The draw less one gives -1, 0, 1 or 2, so about half of the lists stay empty and the
      // others hold one or two rules.
      for (std::int64_t k = uniform(0, 3) - 1; k > 0; --k) {
        const int startYear = DecodeDayNumber(start).year;
        // One rule in three holds for a few years around the start, cut off at the calendar's
        // first and last year. The others take the default span.
        const YearSpan years =
            uniform(0, 2) == 0
                ? YearSpan{static_cast<int>(std::max<std::int64_t>(kFirstYear, startYear - uniform(0, 3))),
                           static_cast<int>(std::min<std::int64_t>(kLastYear, startYear + uniform(0, 3)))}
                : YearSpan{};
        const auto monthDay = [&] {
          const int month = static_cast<int>(uniform(1, 12));
          // 2001 is a common year with 28 days in February, so the 29th is let in by hand: rules
          // for 29.02. have to be tried too.
          return MonthDay{month, static_cast<int>(uniform(1, month == 2 ? 29 : DaysInMonth(2001, month)))};
        };
        switch (uniform(0, 2)) {
          case 0:
            recurring.push_back(RecurringDay::On(monthDay(), years));
            break;
          case 1: {
            // Short runs mostly, some over the year's end.
            const MonthDay first = monthDay();
            // The length is added to a real day of 2001 and only then cut back to month and day. A
            // run from 25.12. with 10 days more thus ends on 04.01., and its last day lies before
            // its first in the year, the wrapping case of Recurs.
            const DayNumber last = DayOnOrAfter(2001, first) + static_cast<DayNumber>(uniform(0, 20));
            recurring.push_back(RecurringDay::Between(first, MonthDayOf(last), years));
            break;
          }
          default:
            recurring.push_back(RecurringDay::Named(
                kNamedDays[static_cast<std::size_t>(uniform(0, std::ssize(kNamedDays) - 1))], years));
        }
      }
      return recurring;
    };
    // Drawn separately, so the two lists may name the same days, and a half day may then be an own
    // day off as well.
    const std::vector<RecurringDay> recurring = randomRecurring();
    const std::vector<RecurringDay> halfRecurring = randomRecurring();
    std::vector<DayRange> halfRanges;
    // A draw from 0 to 2 less one, so one round in three has a dated half-day range. The loop runs
    // once at most.
    for (std::int64_t k = uniform(0, 2) - 1; k > 0; --k) {
      const std::int64_t first = start + uniform(-100, 1000);
      const std::int64_t last = first + uniform(0, 30);
      if (first >= kFirstDay && last <= kLastDay)
        halfRanges.push_back({static_cast<DayNumber>(first), static_cast<DayNumber>(last)});
    }
    // Gets the raw lists, while the calendar under test gets the same lists as DaysOff values.
    // Rule set and region are the same on both sides, so a difference comes from the way of
    // counting.
    const Walk walk{holidays,   Region(static_cast<int>(uniform(1, kRegionCount))),
                    GetParam(), kWeeks[uniform(0, std::size(kWeeks) - 1)],
                    daysOff,    RecurringDays(recurring),
                    halfRanges, RecurringDays(halfRecurring)};
    const DaysOff off(daysOff, recurring);
    const DaysOff half(halfRanges, halfRecurring);
    const std::string what = std::string(RegionName(walk.region)) + " from " + DateText(start) + " n " +
                             std::to_string(n) + ", week " + std::to_string(walk.week.bits()) + ", " +
                             std::to_string(daysOff.size()) + " ranges off, " +
                             std::to_string(recurring.size()) + " recurring, half days " +
                             std::to_string(halfRanges.size()) + " + " + std::to_string(halfRecurring.size());

    const std::optional<DayNumber> expected = walk.Deadline(start, n);
    try {
      const DayNumber day =
          Deadline({walk.region, {.rules = walk.rules, .week = walk.week, .daysOff = off}}, start, n);
      // An empty optional is unequal to any day, so a deadline returned where the walk ran off the
      // calendar fails here too.
      ASSERT_EQ(expected, day) << what;
    } catch (const DeadlineError& error) {
      // The reverse case: an error is right only if the walk found nothing, and the limit has to
      // be the end in the direction of n.
      ASSERT_EQ(expected, std::nullopt) << what;
      ASSERT_EQ(error.limit(), n < 0 ? kFirstDay : kLastDay) << what;
    }

    const std::int64_t end = start + uniform(-100, 3000);
    // The end of the span may fall outside the calendar, which the walk cannot cover. Such a round
    // has checked its deadline already and skips the counts; up to 100 days backwards are allowed.
    if (end < kFirstDay || end > kLastDay) continue;
    const auto last = static_cast<DayNumber>(end);
    ASSERT_EQ(WorkingDayCount(
                  {walk.region, {.rules = walk.rules, .week = walk.week, .daysOff = off, .halfDays = half}},
                  start, last),
              walk.Count(start, last))
        << what << ", to " << DateText(last);
    // Ties the closed formula to the walk: what is worked and what is lost make up the work week's
    // total. It holds backwards as well, where the total is negative and the lost part is 0.
    ASSERT_EQ(WorkWeekTotal(start, last, walk.week),
              walk.Count(start, last).working + walk.Count(start, last).holidays)
        << what;
  }
}

// Counts that reach far: the whole years between the edges come from tables.
TEST_P(AgainstWalk, LongDeadlinesAndWholeCalendar) {
  HolidayMap holidays;
  // The three ranges aim at different joints: a day that is already a holiday, a closure over a
  // year's end, and ten and a half years without a working day in the middle of a long count.
  const std::vector<DayRange> daysOff = {{Day(2008, 5, 1), Day(2008, 5, 1)},
                                         {Day(2026, 12, 24), Day(2027, 1, 6)},
                                         {Day(5000, 1, 1), Day(5010, 6, 30)}};
  // A company calendar as people state it, and one over the year's end that
  // meets holidays of Geneva (31.12.) and of the German states.
  const std::vector<std::vector<RecurringDay>> recurringLists = {
      {RecurringDay::On({12, 24}), RecurringDay::On({12, 31}),
       RecurringDay::Named(*NamedDayCalled("Rosenmontag"))},
      {RecurringDay::Between({12, 27}, {1, 2}, {1990, 2030}), RecurringDay::On({2, 29}),
       RecurringDay::Named(*NamedDayCalled("Gründonnerstag")),
       RecurringDay::Named(*NamedDayCalled("Ostermontag")), RecurringDay::Between({10, 31}, {11, 1})}};
  struct Case {
    Region region;
    WorkWeek week;
    std::vector<RecurringDay> recurring;
  };
  // Two regions with two weeks and no recurring days, then two regions with both recurring lists,
  // eight cases in all. The whole calendar is walked in each, so more cases cost noticeable time.
  std::vector<Case> cases;
  for (const Region region : {kBayern, Region(42)})
    for (const WorkWeek& week : {WorkWeek{}, WorkWeek{sunday, monday, tuesday, wednesday, thursday}})
      cases.push_back({region, week, {}});
  for (const Region region : {kBayern, Region(41)})
    for (const std::vector<RecurringDay>& recurring : recurringLists)
      cases.push_back({region, {}, recurring});
  for (const Case& c : cases) {
    // Half days where days recur: one of them also a day off, one a holiday in Geneva.
    const std::vector<RecurringDay> halfRecurring =
        c.recurring.empty()
            ? std::vector<RecurringDay>{}
            : std::vector<RecurringDay>{RecurringDay::On({12, 24}), RecurringDay::On({9, 10}),
                                        RecurringDay::Named(*NamedDayCalled("Weiberfastnacht"))};
    const Walk walk{holidays,   c.region,
                    GetParam(), c.week,
                    daysOff,    RecurringDays(c.recurring),
                    {},         RecurringDays(halfRecurring)};
    const DaysOff off(daysOff, c.recurring);
    // The counts leave room on purpose: the calendar has 2608615 days from Monday to Friday, so
    // 2000000 from either end stays inside even after holidays and days off. This matters because
    // the walk's result is dereferenced below without a check.
    for (const auto& [start, n] :
         std::vector<std::pair<DayNumber, std::int64_t>>{{kFirstDay, 2000000},
                                                         {kLastDay, -2000000},
                                                         {Day(2008, 4, 30), 1500000},
                                                         {Day(2008, 5, 2), -400000}}) {
      EXPECT_EQ(
          DateText(Deadline({c.region, {.rules = walk.rules, .week = c.week, .daysOff = off}}, start, n)),
          DateText(*walk.Deadline(start, n)))
          << RegionName(c.region) << " " << DateText(start) << " " << n << ", " << c.recurring.size()
          << " recurring";
    }
    // The widest span there is, first to last day, so the partial years at the edges and the full
    // years between are added up in one number, half days included.
    EXPECT_EQ(
        WorkingDayCount(
            {c.region,
             {.rules = walk.rules, .week = c.week, .daysOff = off, .halfDays = DaysOff({}, halfRecurring)}},
            kFirstDay, kLastDay),
        walk.Count(kFirstDay, kLastDay))
        << RegionName(c.region) << ", " << c.recurring.size() << " recurring";
  }
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, AgainstWalk, testing::Values(RuleSet::classic, RuleSet::statutory),
                         [](const testing::TestParamInfo<RuleSet>& info) {
                           // The returned word becomes the last part of the test's name in place
                           // of an index. GoogleTest wants these names to be unique and free of
                           // special characters.
                           return info.param == RuleSet::classic ? "classic" : "statutory";
                         });

}  // namespace
}  // namespace datumwerk
