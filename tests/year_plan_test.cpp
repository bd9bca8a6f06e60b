// The year plan: every day of a year with what the calendar page shows.
#include <gtest/gtest.h>

#include "reports.h"

namespace datumwerk {
namespace {

// A date and the ISO week expected for it. The week can belong to the neighbouring year, and the
// number alone does not say so.
struct IsoWeekCase {
  int year;
  int month;
  int day;
  int week;
};

TEST(YearPlan, IsoWeeksAtTheTurnsOfTheYearAndTheCalendarsEnds) {
  // 31.12.2026 is a Thursday, so its week runs from Monday 28.12. to Sunday 03.01.2027: 53 holds
  // across the turn of the year and 1 starts on 04.01. Years 1 and 9999 must give weeks too,
  // although YearPlanOf refuses the years next to them.
  const IsoWeekCase cases[] = {
      {2026, 1, 1, 1},    {2026, 12, 31, 53},  // a Thursday year has 53 weeks
      {2027, 1, 1, 53},   {2027, 1, 3, 53},   {2027, 1, 4, 1}, {2024, 12, 30, 1},
      {2024, 12, 29, 52},  // a Monday in the next year's first week
      {2020, 12, 31, 53}, {2021, 1, 3, 53},   {2021, 1, 4, 1}, {2008, 12, 29, 1},
      {2008, 5, 1, 18},   {1, 1, 1, 1},       {1, 1, 7, 1},    {1, 1, 8, 2},
      {9999, 12, 31, 52}, {9999, 1, 1, 53},   {9999, 1, 4, 1},
  };
  for (const IsoWeekCase& c : cases) {
    const YearPlan plan = YearPlanOf({Region(2)}, c.year);
    // The plan starts at 1 January, so a day's index is its distance from there: 31.12.2026 is at
    // 364. at() throws if the plan is too short.
    const PlanDay& day = plan.days.at(
        static_cast<std::size_t>(DayNumberOf(c.year, c.month, c.day) - DayNumberOf(c.year, 1, 1)));
    EXPECT_EQ(day.date, (CalendarDate{c.year, c.month, c.day}));
    EXPECT_EQ(day.isoWeek, c.week) << c.day << "." << c.month << "." << c.year;
  }
}

// Days, holidays and the count agree with the listing and the count of the
// result list, for weeks and own days off too.
TEST(YearPlan, AgreesWithTheListingAndTheCount) {
  const WorkWeek sundayToThursday = {Weekday::sunday, Weekday::monday, Weekday::tuesday, Weekday::wednesday,
                                     Weekday::thursday};
  // The first span runs past the year's end, so the plan of 2026 may take only its part up to
  // 31.12.; in the 2025 row neither span falls in the year.
  const DaysOff closing({{DayNumberOf(2026, 12, 24), DayNumberOf(2027, 1, 6)},
                         {DayNumberOf(2026, 5, 15), DayNumberOf(2026, 5, 15)}});
  // Recurring days dated in the year: 31.12. is a holiday in Geneva, the run
  // over the year's end starts in the year before.
  const DaysOff company(
      {{DayNumberOf(2026, 5, 15), DayNumberOf(2026, 5, 15)}},
      {RecurringDay::On({12, 24}), RecurringDay::On({12, 31}),
       RecurringDay::Named(*NamedDayCalled("Rosenmontag")), RecurringDay::Between({12, 29}, {1, 2})});
  // Half days on a holiday, an own day off and a weekend count nothing.
  const DaysOff halves({{DayNumberOf(2026, 5, 15), DayNumberOf(2026, 5, 15)}},
                       {RecurringDay::On({12, 24}), RecurringDay::On({12, 26}), RecurringDay::On({8, 7}),
                        RecurringDay::On({8, 8})});
  struct Case {
    Area region;
    int year;
    RuleSet rules;
    WorkWeek week;
    DaysOff daysOff;
    DaysOff halfDays = {};
  };
  // Of the half days only Friday 07.08.2026 counts in the Augsburg row: 15.05. and 24.12. are own
  // days off, 26.12. and 08.08. Saturdays. In the last row none counts, as Friday is outside that
  // work week.
  const Case cases[] = {
      {Region(2), 2026, RuleSet::classic, {}, {}},
      {Region(2), 2008, RuleSet::classic, {}, {}},
      {Region(40), 2026, RuleSet::statutory, {}, {}},
      {Region(3), 2025, RuleSet::statutory, {}, closing},
      {Region(2), 2026, RuleSet::classic, sundayToThursday, closing},
      {Region(1), 1, RuleSet::classic, {}, {}},
      {Region(43), 9999, RuleSet::classic, {}, {}},
      {Region(18), 2024, RuleSet::classic, {}, {}},  // a leap year
      {Region(41), 2026, RuleSet::classic, {}, company},
      {Region(10), 2026, RuleSet::statutory, sundayToThursday, company},
      {Place(1), 2026, RuleSet::classic, {}, {}},  // Augsburg, with 08.08.
      {Place(1), 2026, RuleSet::classic, {}, company, halves},
      {Region(2), 2026, RuleSet::statutory, sundayToThursday, closing, halves},
  };
  for (const Case& c : cases) {
    const DayNumber first = DayNumberOf(c.year, 1, 1);
    const DayNumber last = DayNumberOf(c.year, 12, 31);
    const WorkingCalendar calendar{
        c.region, {.rules = c.rules, .week = c.week, .daysOff = c.daysOff, .halfDays = c.halfDays}};
    const YearPlan plan = YearPlanOf(calendar, c.year);
    const std::string name = std::string(AreaName(c.region)) + " " + std::to_string(c.year);
    // The listing gets no work week and no days off: neither may change which holidays the plan
    // holds.
    EXPECT_EQ(plan.holidays, HolidayListing(c.region, first, last, c.rules).occurrences) << name;
    EXPECT_EQ(plan.count, WorkingDayCount(calendar, first, last)) << name;
    ASSERT_EQ(plan.days.size(), static_cast<std::size_t>(last - first + 1)) << name;
    int working = 0;
    int halfDays = 0;
    int holidays = 0;
    for (std::size_t i = 0; i < plan.days.size(); ++i) {
      const PlanDay& day = plan.days[i];
      EXPECT_EQ(day.day, first + static_cast<DayNumber>(i)) << name;
      EXPECT_EQ(day.weekday, WeekdayOf(day.day)) << name;
      EXPECT_EQ(day.workWeekDay, c.week.Contains(day.weekday)) << name;
      // Each day names its holidays as a run of indexes into plan.holidays. Runs of different days
      // cannot overlap, as an entry has one date, so the matching total below proves that every
      // holiday belongs to exactly one run.
      for (int k = day.firstHoliday; k < day.firstHoliday + day.holidayCount; ++k)
        EXPECT_EQ(plan.holidays.at(static_cast<std::size_t>(k)).day, day.day) << name;
      // A half day is still a working day here and is counted whole; count.halfDays holds the
      // halves separately, to be taken off when the total is shown.
      working += day.working ? 1 : 0;
      halfDays += day.halfDay ? 1 : 0;
      EXPECT_TRUE(day.working || !day.halfDay) << name;
      holidays += day.holidayCount;
    }
    EXPECT_EQ(working, plan.count.working) << name;
    EXPECT_EQ(halfDays, plan.count.halfDays) << name;
    EXPECT_EQ(holidays, static_cast<int>(plan.holidays.size())) << name;
  }
}

TEST(YearPlan, MarksTwoHolidaysOnOneDayAndOwnDaysOff) {
  const DaysOff bridge({{DayNumberOf(2008, 5, 2), DayNumberOf(2008, 5, 2)}});
  const YearPlan plan = YearPlanOf({Region(2), {.daysOff = bridge}}, 2008);
  // Returns a copy of the day. 2008 is a leap year, so 1 May is at index 121, not 120.
  const auto dayOf = [&](int month, int day) {
    return plan.days.at(static_cast<std::size_t>(DayNumberOf(2008, month, day) - DayNumberOf(2008, 1, 1)));
  };
  const PlanDay mayDay = dayOf(5, 1);  // Himmelfahrt and 1.Mai
  EXPECT_EQ(mayDay.holidayCount, 2);
  EXPECT_FALSE(mayDay.working);
  const PlanDay friday = dayOf(5, 2);
  EXPECT_TRUE(friday.ownDayOff);
  EXPECT_FALSE(friday.working);
  EXPECT_EQ(friday.holidayCount, 0);
  EXPECT_TRUE(dayOf(5, 5).working);
  EXPECT_FALSE(dayOf(5, 3).working);  // a Saturday
  // 2008 has 262 days from Monday to Friday, and 251 + 11 gives them all. 1 May is among the 11
  // once despite its two holidays, and the own day off on 2 May is there too.
  EXPECT_EQ(plan.count, (WorkingDays{251, 11}));
}

TEST(YearPlan, RefusesYearsOutsideTheCalendar) {
  // 0 and 10000 are the nearest years outside the range; the tests above build plans for 1 and
  // 9999.
  EXPECT_THROW((void)YearPlanOf({Region(2)}, 0), DateEncodeError);
  EXPECT_THROW((void)YearPlanOf({Region(2)}, 10000), DateEncodeError);
}

}  // namespace
}  // namespace datumwerk
