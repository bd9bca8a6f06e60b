// The window without a screen: what a date change and the choice of a region
// cost until the lists are painted. The first rebuild of each benchmark is
// reported apart (first_rebuild_ms): nothing is built on first use, so it
// should cost what the later ones do.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDate>
#include <QSignalBlocker>
#include <chrono>
#include <fstream>
#include <string>

#include "tform1.h"

namespace datumwerk {
namespace {

constexpr int kBayernLine = kResultHeaderLines + 1;  // the line of region 2
constexpr int kBerlinLine = kResultHeaderLines + 2;

// Runs the events in hand (the lists lay out their lines), then paints the
// whole window at once: the offscreen platform would paint only on a timer.
void Settle(TForm1& form) {
  QCoreApplication::processEvents();
  form.repaint();
}

// Selects a region line and runs the events until its holidays are listed,
// then paints: the listing waits for the events in hand.
void ListAndSettle(TForm1& form, int line) {
  bool listed = false;
  const QMetaObject::Connection connection =
      QObject::connect(form.ListBox3->model(), &QAbstractItemModel::modelReset, [&listed] { listed = true; });
  form.ListBox1->setCurrentIndex(form.ListBox1->model()->index(line, 0));
  while (!listed) QCoreApplication::processEvents();
  QObject::disconnect(connection);
  form.repaint();
}

// The resident set of this process in megabytes, as the kernel reports it.
double ResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string key; status >> key;) {
    double kilobytes = 0;
    if (key == "VmRSS:" && status >> kilobytes) return kilobytes / 1024;
  }
  return 0;
}

struct Span {
  QDate start;
  QDate end;
  int rules;  // index in the rule set box
};

const Span kYear2014{QDate(2014, 1, 1), QDate(2014, 12, 31), 0};
const Span kFullSpan{QDate(1, 1, 1), QDate(9999, 12, 31), 0};
const Span kFullSpanStatutory{QDate(1, 1, 1), QDate(9999, 12, 31), 1};

// Shows the window as it starts, then the span; returns how long that first
// rebuild for the span took, in milliseconds.
double ShowSpan(TForm1& form, const Span& span) {
  form.show();
  form.Button1Click();
  Settle(form);
  const QSignalBlocker quiet1(form.DateTimePicker1);
  const QSignalBlocker quiet2(form.DateTimePicker2);
  const QSignalBlocker quiet3(form.ComboBox1);
  form.ComboBox1->setCurrentIndex(span.rules);
  form.DateTimePicker1->setDate(span.start);
  form.DateTimePicker2->setDate(span.end);
  const auto start = std::chrono::steady_clock::now();
  form.Button1Click();
  Settle(form);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The end date moves a day back and forth; the timing starts where the
// picker's change signal would call Button1Click.
void DateChange(benchmark::State& state, const Span& span, bool painted) {
  TForm1 form;
  state.counters["first_rebuild_ms"] = ShowSpan(form, span);
  bool dayBack = true;
  for (auto _ : state) {
    state.PauseTiming();
    form.DateTimePicker2->setDate(dayBack ? span.end.addDays(-1) : span.end);
    dayBack = !dayBack;
    state.ResumeTiming();
    form.Button1Click();
    if (painted) Settle(form);
  }
}
BENCHMARK_CAPTURE(DateChange, year_2014, kYear2014, false);
BENCHMARK_CAPTURE(DateChange, year_2014_painted, kYear2014, true);
BENCHMARK_CAPTURE(DateChange, full_span, kFullSpan, false);
BENCHMARK_CAPTURE(DateChange, full_span_painted, kFullSpan, true);
BENCHMARK_CAPTURE(DateChange, full_span_statutory_painted, kFullSpanStatutory, true);

// Selecting the Bayern line runs auswahl through the selection signal; the
// timing ends when the holiday list is painted. The resident set is read
// after the last listing; run one benchmark alone for the window's own figure.
void RegionListing(benchmark::State& state, const Span& span) {
  TForm1 form;
  ShowSpan(form, span);
  for (auto _ : state) {
    state.PauseTiming();
    form.ListBox1->clearSelection();
    Settle(form);
    state.ResumeTiming();
    ListAndSettle(form, kBayernLine);
  }
  state.counters["entries"] = form.ListBox3->Count();
  state.counters["VmRSS_MB"] = ResidentMegabytes();
}
BENCHMARK_CAPTURE(RegionListing, bayern_2014, kYear2014);
BENCHMARK_CAPTURE(RegionListing, bayern_full_span, kFullSpan)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RegionListing, bayern_full_span_statutory, kFullSpanStatutory)
    ->Unit(benchmark::kMillisecond);

// The first listing a window shows, until painted: each iteration opens a new
// window for the span. first_in_process_ms is the very first of the run.
void FirstListing(benchmark::State& state, const Span& span) {
  static double firstInProcess = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      TForm1 form;
      ShowSpan(form, span);
      state.ResumeTiming();
      const auto start = std::chrono::steady_clock::now();
      ListAndSettle(form, kBayernLine);
      const double ms =
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      if (firstInProcess == 0) firstInProcess = ms;
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["first_in_process_ms"] = firstInProcess;
}
BENCHMARK_CAPTURE(FirstListing, bayern_full_span, kFullSpan)->Unit(benchmark::kMillisecond);

// 20 full-span listings, Bayern and Berlin in turn, each painted; the resident
// set is read after the last. Run it alone for the window's own figure:
//   --benchmark_filter=AlternatingListings
void AlternatingListings(benchmark::State& state) {
  for (auto _ : state) {
    TForm1 form;
    ShowSpan(form, kFullSpan);
    for (int listing = 0; listing < 20; ++listing)
      ListAndSettle(form, listing % 2 ? kBerlinLine : kBayernLine);
    state.counters["VmRSS_MB"] = ResidentMegabytes();
  }
}
BENCHMARK(AlternatingListings)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace datumwerk

int main(int argc, char* argv[]) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
