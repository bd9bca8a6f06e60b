// Report costs over spans from one day to the whole calendar. The per-year
// tables are part of the program, so the first run costs what every run does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "formats.h"
#include "working_day_engine.h"

namespace datumwerk {
namespace {

void CountBench(benchmark::State& state, DayNumber start, DayNumber end, RuleSet rules) {
  for (auto _ : state) benchmark::DoNotOptimize(CountWorkingDays(start, end, {.rules = rules}));
}
BENCHMARK_CAPTURE(CountBench, one_day, DayNumberOf(2014, 6, 19), DayNumberOf(2014, 6, 19), RuleSet::classic);
BENCHMARK_CAPTURE(CountBench, year_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31),
                  RuleSet::classic);
BENCHMARK_CAPTURE(CountBench, years_100, DayNumberOf(1915, 1, 1), DayNumberOf(2014, 12, 31),
                  RuleSet::classic);
BENCHMARK_CAPTURE(CountBench, full_span, kFirstDay, kLastDay, RuleSet::classic);
BENCHMARK_CAPTURE(CountBench, full_span_statutory, kFirstDay, kLastDay, RuleSet::statutory);

// The window's 48 lines: the count and its text.
void ResultListLinesBench(benchmark::State& state, DayNumber start, DayNumber end) {
  for (auto _ : state) benchmark::DoNotOptimize(ResultListLines(CountWorkingDays(start, end)));
}
BENCHMARK_CAPTURE(ResultListLinesBench, year_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
BENCHMARK_CAPTURE(ResultListLinesBench, full_span, kFirstDay, kLastDay);

// Deadlines for all 43 regions: to be within three one-year counts
// (CountBench/year_2014), whatever N, work week or own days off.
void DeadlineBench(benchmark::State& state, DayNumber start, std::int64_t n, const WorkWeek& week,
                   const DaysOff& daysOff) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Deadlines(kAllRegions, start, n, {.week = week, .daysOff = daysOff}));
}
const DaysOff kClosingDays({{DayNumberOf(2026, 12, 24), DayNumberOf(2026, 12, 31)},
                            {DayNumberOf(2027, 5, 7), DayNumberOf(2027, 5, 7)},
                            {DayNumberOf(2027, 8, 2), DayNumberOf(2027, 8, 20)}});
constexpr WorkWeek kSundayToThursday = {Weekday::sunday, Weekday::monday, Weekday::tuesday,
                                        Weekday::wednesday, Weekday::thursday};
BENCHMARK_CAPTURE(DeadlineBench, plus_10, DayNumberOf(2026, 12, 15), 10, WorkWeek{}, DaysOff{});
BENCHMARK_CAPTURE(DeadlineBench, minus_10, DayNumberOf(2026, 12, 15), -10, WorkWeek{}, DaysOff{});
BENCHMARK_CAPTURE(DeadlineBench, plus_250, DayNumberOf(2026, 12, 15), 250, WorkWeek{}, DaysOff{});
BENCHMARK_CAPTURE(DeadlineBench, plus_2000000_from_0001, kFirstDay, 2000000, WorkWeek{}, DaysOff{});
BENCHMARK_CAPTURE(DeadlineBench, minus_2000000_from_9999, kLastDay, -2000000, WorkWeek{}, DaysOff{});
BENCHMARK_CAPTURE(DeadlineBench, plus_100000_sunday_to_thursday_days_off, DayNumberOf(2026, 12, 15), 100000,
                  kSundayToThursday, kClosingDays);
BENCHMARK_CAPTURE(DeadlineBench, plus_10_days_off, DayNumberOf(2026, 12, 15), 10, WorkWeek{}, kClosingDays);

void CountWithSettingsBench(benchmark::State& state, DayNumber start, DayNumber end) {
  for (auto _ : state)
    benchmark::DoNotOptimize(
        CountWorkingDays(start, end, {.week = kSundayToThursday, .daysOff = kClosingDays}));
}
BENCHMARK_CAPTURE(CountWithSettingsBench, year_2027, DayNumberOf(2027, 1, 1), DayNumberOf(2027, 12, 31));
BENCHMARK_CAPTURE(CountWithSettingsBench, full_span, kFirstDay, kLastDay);

// A company calendar stated once: to cost, over the whole calendar, within
// twice a one-year count without it (CountBench/year_2014).
void CountRecurringBench(benchmark::State& state, DayNumber start, DayNumber end) {
  const DaysOff companyDays({}, {RecurringDay::On({12, 24}), RecurringDay::On({12, 31}),
                                 RecurringDay::Named(*NamedDayCalled("Rosenmontag"))});
  for (auto _ : state)
    benchmark::DoNotOptimize(CountWorkingDays(start, end, {.week = WorkWeek{}, .daysOff = companyDays}));
}
BENCHMARK_CAPTURE(CountRecurringBench, year_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
BENCHMARK_CAPTURE(CountRecurringBench, full_span, kFirstDay, kLastDay);

// Long lists of recurring days cost what their distinct rules cost: the same
// day written 10^3 or 10^6 times within a few times one line, 10^4 distinct
// year-limited entries (24.12.@Y, 31.12.@Y for every other year, Rosenmontag@Y)
// likewise; scripts/compare-recurring-costs states the ratios.
DaysOff RecurringList(int entries, bool distinct) {
  std::vector<RecurringDay> days;
  days.reserve(static_cast<std::size_t>(entries));
  for (int i = 0; i < entries; ++i) {
    if (!distinct) {
      days.push_back(RecurringDay::On({12, 24}));
      continue;
    }
    const int year = kFirstYear + i % kLastYear;
    const YearSpan once{year, year};
    days.push_back(i % 3 == 0   ? RecurringDay::On({12, 24}, once)
                   : i % 3 == 1 ? RecurringDay::On({12, 31}, {year, std::min(year + 1, kLastYear)})
                                : RecurringDay::Named(*NamedDayCalled("Rosenmontag"), once));
  }
  return DaysOff({}, std::move(days));
}

void CountRecurringListBench(benchmark::State& state, int entries, bool distinct) {
  const DaysOff daysOff = RecurringList(entries, distinct);
  for (auto _ : state) benchmark::DoNotOptimize(CountWorkingDays(kFirstDay, kLastDay, {.daysOff = daysOff}));
}
BENCHMARK_CAPTURE(CountRecurringListBench, full_span_1, 1, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountRecurringListBench, full_span_1000_same, 1000, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountRecurringListBench, full_span_1000000_same, 1'000'000, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CountRecurringListBench, full_span_10000_year_limited, 10'000, true)
    ->Unit(benchmark::kMillisecond);

void HolidayListingBench(benchmark::State& state, DayNumber start, DayNumber end) {
  std::size_t entries = 0;
  for (auto _ : state) entries = HolidayListing(Region(2), start, end).occurrences.size();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK_CAPTURE(HolidayListingBench, bayern_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
BENCHMARK_CAPTURE(HolidayListingBench, bayern_full_span, kFirstDay, kLastDay)->Unit(benchmark::kMillisecond);

// One region's count of many random spans (1990-2040, mixed regions), as a
// batch run makes them: one span at a time, and with the engine that keeps
// each year's holidays.
struct Span {
  Region region;
  DayNumber start;
  DayNumber end;
};

std::vector<Span> RandomSpans() {
  std::mt19937 random(12);
  std::uniform_int_distribution<DayNumber> day(DayNumberOf(1990, 1, 1), DayNumberOf(2040, 12, 31));
  std::uniform_int_distribution<int> region(1, kRegionCount);
  std::vector<Span> spans;
  for (int i = 0; i < 100000; ++i) {
    const DayNumber a = day(random);
    const DayNumber b = day(random);
    spans.push_back({Region(region(random)), std::min(a, b), std::max(a, b)});
  }
  return spans;
}

void SpanBench(benchmark::State& state, bool engine) {
  const std::vector<Span> spans = RandomSpans();
  WorkingDayEngine kept({}, {kFirstDay, kLastDay});
  std::size_t i = 0;
  for (auto _ : state) {
    const Span& span = spans[i++ % spans.size()];
    benchmark::DoNotOptimize(engine ? kept.Count(span.region, RuleSet::classic, span.start, span.end)
                                    : WorkingDayCount({span.region}, span.start, span.end));
  }
}
BENCHMARK_CAPTURE(SpanBench, working_day_count, false);
BENCHMARK_CAPTURE(SpanBench, working_day_engine, true);

}  // namespace
}  // namespace datumwerk

BENCHMARK_MAIN();
