// Report costs over spans from one day to the whole calendar. Each benchmark
// computes its report once before timing, so one-time sums are not measured.
#include <benchmark/benchmark.h>

#include "reports.h"
#include "year_counts.h"

namespace datumwerk {
namespace {

void ResultListLinesBench(benchmark::State& state, DayNumber start, DayNumber end, RuleSet rules) {
  benchmark::DoNotOptimize(ResultListLines(start, end, rules));
  for (auto _ : state) benchmark::DoNotOptimize(ResultListLines(start, end, rules));
}
BENCHMARK_CAPTURE(ResultListLinesBench, one_day, DayNumberOf(2014, 6, 19), DayNumberOf(2014, 6, 19),
                  RuleSet::classic);
BENCHMARK_CAPTURE(ResultListLinesBench, year_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31),
                  RuleSet::classic);
BENCHMARK_CAPTURE(ResultListLinesBench, years_100, DayNumberOf(1915, 1, 1), DayNumberOf(2014, 12, 31),
                  RuleSet::classic);
BENCHMARK_CAPTURE(ResultListLinesBench, full_span, kFirstDay, kLastDay, RuleSet::classic);
BENCHMARK_CAPTURE(ResultListLinesBench, full_span_statutory, kFirstDay, kLastDay, RuleSet::statutory);

// The one-time cost the first long span of a program run pays.
void YearHolidaySumsBench(benchmark::State& state, RuleSet rules) {
  for (auto _ : state) benchmark::DoNotOptimize(YearHolidaySums(rules));
  state.SetLabel("built once per program run and rule set");
}
BENCHMARK_CAPTURE(YearHolidaySumsBench, classic, RuleSet::classic)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearHolidaySumsBench, statutory, RuleSet::statutory)->Unit(benchmark::kMillisecond);

constexpr int kBayernLine = kResultHeaderLines + 1;

void HolidayListingBench(benchmark::State& state, DayNumber start, DayNumber end) {
  std::size_t entries = 0;
  for (auto _ : state) {
    const auto listing = HolidayListing(kBayernLine, "Bayern\t", start, end);
    entries = listing->entries.size();
  }
  state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK_CAPTURE(HolidayListingBench, bayern_2014, DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
BENCHMARK_CAPTURE(HolidayListingBench, bayern_full_span, kFirstDay, kLastDay)->Unit(benchmark::kMillisecond);

// The part of the full-span listing that comes before the entry texts.
void ListingOccurrencesBench(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(ListingOccurrences(2, kFirstDay, kLastDay));
}
BENCHMARK(ListingOccurrencesBench)
    ->Name("ListingOccurrencesBench/bayern_full_span")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace datumwerk

BENCHMARK_MAIN();
