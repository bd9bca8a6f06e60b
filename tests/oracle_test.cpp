// Brute-force oracle for the working-day report: walks every day of a span,
// asks the catalogue which regions keep a holiday on it, and compares the
// tally with the closed formulas for all regions and both rule sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "formats.h"

namespace datumwerk {

// Names the rule set in test output instead of dumping its bytes.
void PrintTo(RuleSet rules, std::ostream* os) {
  *os << (rules == RuleSet::classic ? "classic" : "statutory");
}

namespace {

using RegionMask = std::uint64_t;  // bit r: region r keeps a holiday that day

// Holiday masks per day of one rule set, built a year at a time on first use
// so that long spans stay cheap and short ones build almost nothing.
class HolidayDays {
 public:
  explicit HolidayDays(RuleSet rules) : rules_(rules), years_(10000) {}

  const std::vector<RegionMask>& Year(int year) {
    std::vector<RegionMask>& masks = years_[static_cast<std::size_t>(year)];
    if (masks.empty()) {
      const DayNumber newYear = DayNumberOf(year, 1, 1);
      masks.assign(static_cast<std::size_t>(DayNumberOf(year, 12, 31) - newYear) + 1, 0);
      for (int kind = 1; kind <= kKindCount; ++kind) {
        const DayNumber day = KindDate(Kind(kind), year);
        for (int region = 1; region <= kRegionCount; ++region)
          if (Observes(Region(region), Kind(kind), year, rules_))
            masks.at(static_cast<std::size_t>(day - newYear)) |= RegionMask{1} << region;
      }
    }
    return masks;
  }

 private:
  RuleSet rules_;
  std::vector<std::vector<RegionMask>> years_;
};

// Weekday numbers 2 to 6; the walk below steps the weekday along with the day.
bool IsWorkWeekday(int weekday) { return weekday >= 2 && weekday <= 6; }

int NextWeekday(int weekday) { return weekday % 7 + 1; }

struct Tally {
  std::int32_t total = 0;
  std::array<std::int32_t, kRegionCount + 1> holidays{};  // by region number
};

// S <= E: the Monday-to-Friday days from S to E. E < S: minus those strictly
// between, and no holidays.
Tally DayByDay(HolidayDays& calendar, DayNumber start, DayNumber end) {
  Tally tally;
  if (end < start) {
    int weekday = static_cast<int>(WeekdayOf(end));
    for (DayNumber day = end + 1; day < start; ++day) {
      weekday = NextWeekday(weekday);
      if (IsWorkWeekday(weekday)) --tally.total;
    }
    return tally;
  }
  int year = DecodeDayNumber(start).year;
  DayNumber newYear = DayNumberOf(year, 1, 1);
  const std::vector<RegionMask>* masks = &calendar.Year(year);
  int weekday = static_cast<int>(WeekdayOf(start));
  for (DayNumber day = start; day <= end; ++day, weekday = NextWeekday(weekday)) {
    if (day - newYear == static_cast<DayNumber>(masks->size())) {
      newYear = day;
      masks = &calendar.Year(++year);
    }
    if (!IsWorkWeekday(weekday)) continue;
    ++tally.total;
    const RegionMask mask = (*masks)[static_cast<std::size_t>(day - newYear)];
    for (int region = 1; region <= kRegionCount; ++region)
      if (mask >> region & 1) ++tally.holidays[static_cast<std::size_t>(region)];
  }
  return tally;
}

struct Span {
  DayNumber start;
  DayNumber end;
};

// Reproducible spans, most of them near the places where faults hide.
std::vector<Span> OracleSpans() {
  const std::vector<DayNumber> anchors = {
      kFirstDay,
      DayNumberOf(1, 12, 31),
      DayNumberOf(999, 12, 31),
      DayNumberOf(1000, 1, 1),
      DayNumberOf(1900, 2, 28),
      0,
      DayNumberOf(2008, 5, 1),   // Himmelfahrt on 1.Mai
      DayNumberOf(2011, 6, 23),  // Fronleichnam on the Plébiscite jurassien
      DayNumberOf(2013, 12, 31),
      DayNumberOf(9999, 1, 1),
      kLastDay,
  };
  std::mt19937_64 random(20140101);
  const auto below = [&random](std::int64_t n) {
    return static_cast<std::int64_t>(random() % static_cast<std::uint64_t>(n));
  };
  const auto clamp = [](std::int64_t day) {
    return static_cast<DayNumber>(std::clamp<std::int64_t>(day, kFirstDay, kLastDay));
  };

  std::vector<Span> spans = {
      {kFirstDay, kLastDay},
      {kLastDay, kFirstDay},
      {kFirstDay, kFirstDay},
      {kLastDay, kLastDay},
      {kFirstDay, DayNumberOf(2011, 12, 31)},
      {DayNumberOf(2008, 1, 1), kLastDay},
      {DayNumberOf(2008, 1, 1), DayNumberOf(2008, 12, 31)},
      {DayNumberOf(2011, 1, 1), DayNumberOf(2011, 12, 31)},
  };
  for (int i = 0; i < 2500; ++i) {
    const DayNumber anchor = anchors[static_cast<std::size_t>(below(std::ssize(anchors)))];
    const std::int64_t start =
        below(2) == 0 ? anchor + below(801) - 400 : kFirstDay + below(std::int64_t{kLastDay} - kFirstDay + 1);
    std::int64_t length = 0;  // end - start
    switch (below(10)) {
      case 0:
      case 1:
        break;  // a single day
      case 2:
      case 3:
        length = -1 - below(1000);  // reversed, the day before included
        break;
      case 4:
        length = -below(std::int64_t{40} * 366);
        break;
      case 5:
        length = below(std::int64_t{40} * 366);
        break;
      default:
        length = below(800);
    }
    spans.push_back({clamp(start), clamp(start + length)});
  }
  return spans;
}

std::string ExpectedLine(int region, std::int32_t working, std::int32_t holidays) {
  return std::string(RegionName(Region(region))) + "\t" + NumberText(working) + "   (" +
         NumberText(holidays) + ")";
}

class Oracle : public testing::TestWithParam<RuleSet> {};

TEST_P(Oracle, EveryRegionMatchesTheDayByDayCount) {
  const RuleSet rules = GetParam();
  HolidayDays calendar(rules);
  for (const Span& span : OracleSpans()) {
    SCOPED_TRACE(DateText(span.start) + " to " + DateText(span.end));
    const Tally tally = DayByDay(calendar, span.start, span.end);
    ASSERT_EQ(WeekdayTotal(span.start, span.end), tally.total);
    const CountResult count = CountWorkingDays(span.start, span.end, {.rules = rules});
    const std::vector<std::string> lines = ResultListLines(count);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kResultLineCount));
    for (int region = 1; region <= kRegionCount; ++region) {
      const std::int32_t holidays = tally.holidays[static_cast<std::size_t>(region)];
      const WorkingDays days = count[Region(region)];
      ASSERT_EQ(std::pair(days.working, days.holidays), std::pair(tally.total - holidays, holidays))
          << RegionName(Region(region));
      ASSERT_EQ(lines[static_cast<std::size_t>(kResultHeaderLines - 1 + region)],
                ExpectedLine(region, tally.total - holidays, holidays));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BothRuleSets, Oracle, testing::Values(RuleSet::classic, RuleSet::statutory),
                         testing::PrintToStringParamName());

}  // namespace
}  // namespace datumwerk
