// Report costs over spans from one day to the whole calendar. The per-year
// tables are part of the program, so the first run costs what every run does.
#include <benchmark/benchmark.h>

#include "formats.h"

namespace datumwerk {
namespace {

void CountBench(benchmark::State& state, DayNumber start, DayNumber end, RuleSet rules) {
  for (auto _ : state) benchmark::DoNotOptimize(CountWorkingDays(start, end, rules));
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

void HolidayListingBench(benchmark::State& state, DayNumber start, DayNumber end) {
  std::size_t entries = 0;
  for (auto _ : state) entries = HolidayListing(Region(2), start, end).occurrences.size();
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK_CAPTURE(HolidayListingBench, bayern_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
BENCHMARK_CAPTURE(HolidayListingBench, bayern_full_span, kFirstDay, kLastDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace datumwerk

BENCHMARK_MAIN();
