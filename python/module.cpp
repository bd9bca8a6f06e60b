// The Python module datumwerk: working days, deadlines and holidays of many
// rows at once, counted in C++ with the GIL released.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "columns.h"
#include "day_tables.h"
#include "formats.h"
#include "version.h"
#include "working_day_engine.h"

namespace py = pybind11;
using namespace pybind11::literals;

namespace datumwerk::python {

namespace {

// 01.01.1970, numpy's day 0, as a day number.
constexpr DayNumber kEpochDay = 25569;

// What a bad row gives: an error, or a missing value in its place.
enum class Faults { raise, missing };

// The match is exact, case included. Both callers run this before reading any column, so a
// misspelt option is reported before any bad data.
Faults FaultsNamed(std::string_view name) {
  if (name == "raise") return Faults::raise;
  if (name == "nan") return Faults::missing;
  throw py::value_error("fehler: erwartet \"raise\" oder \"nan\", nicht \"" + std::string(name) + "\"");
}

// The parser reports failure as an empty value with its text in error. This turns it into a
// ValueError that names the argument, and it applies under fehler="nan" too, since a bad week
// belongs to no single row.
WorkWeek ReadWorkWeek(const std::string& text) {
  const Parsed<WorkWeek> week = ParseWorkWeek(text);
  if (!week.value) throw py::value_error("woche: " + week.error);
  return *week.value;
}

// One value for scalar arguments, as numpy does, else the array.
py::object Result(py::array array, bool scalar) {
  // Callers set scalar only when every argument was a single value, so element 0 exists. A column
  // of length one is not scalar and comes back as an array of length one.
  return scalar ? array.attr("__getitem__")(0) : std::move(array);
}

// Running totals over the days and calendars the good rows use, where they are small enough.
std::optional<DayTables> TablesFor(const Column<DayNumber>& starts, const Column<DayNumber>& ends,
                                   const Column<PackedArea>& areas, const Column<RuleSet>& rules,
                                   std::size_t rows, const CalendarSettings& settings) {
  // The range starts inside out, so the first good row sets both ends. If no row is good it stays
  // that way, which the check after the loop relies on.
  DayRange within{kLastDay, kFirstDay};
  CalendarsInUse used{};
  for (std::size_t row = 0; row < rows; ++row) {
    // Bad rows must be skipped before the optionals are dereferenced, and they should not widen
    // the range either.
    if (!starts[row] || !ends[row] || !areas[row] || !rules[row]) continue;
    // bis may lie before von, so both days go into both ends: a row from 46000 to 45990 gives
    // 45990 as first and 46000 as last.
    within.first = std::min({within.first, *starts[row], *ends[row]});
    within.last = std::max({within.last, *starts[row], *ends[row]});
    used[static_cast<std::size_t>(*rules[row])][areas[row]->index()] = true;
  }
  if (within.last < within.first) return std::nullopt;
  return DayTables::For(within, used, rows, settings);
}

// Deadlines of up to a few decades are looked up in tables; longer ones
// would make the tables span the calendar.
bool InDeadlineTables(std::int64_t n) { return n >= -10'000 && n <= 10'000; }

// The days a deadline of n working days from start is looked for in: its
// reach in work-week days, a quarter more for holidays and days off, and a
// month. A deadline beyond them is answered by the engine.
DayRange DeadlineSpan(DayNumber start, std::int64_t n, const WorkWeek& week) {
  // The division runs left to right in whole numbers: n = 10 in a five-day week gives 14, then 17,
  // then 48 days. The caller has ruled out an empty week, which would divide by zero, and counts
  // beyond 10,000, so nothing overflows here.
  const std::int64_t reach = (n < 0 ? -n : n) * 7 / week.size() * 5 / 4 + 31;
  // The clamp to the calendar is done in 64 bits before narrowing to DayNumber. A count of 0 takes
  // the forward branch below, because its answer is von or a later day.
  if (n < 0) return {static_cast<DayNumber>(std::max<std::int64_t>(kFirstDay, start - reach)), start};
  return {start, static_cast<DayNumber>(std::min<std::int64_t>(kLastDay, start + reach))};
}

// Deadlines looked up in running totals over the days the good rows reach,
// where these are small enough; rows that count years go to the engine.
std::optional<DayTables> DeadlineTablesFor(const Column<DayNumber>& starts,
                                           const Column<std::int64_t>& counts,
                                           const Column<PackedArea>& areas, const Column<RuleSet>& rules,
                                           std::size_t rows, const CalendarSettings& settings) {
  // DeadlineSpan divides by the number of days in the week, so an empty one must leave before the
  // loop.
  if (settings.week.empty()) return std::nullopt;
  DayRange within{kLastDay, kFirstDay};
  CalendarsInUse used{};
  for (std::size_t row = 0; row < rows; ++row) {
    // The order of the tests matters: the count is dereferenced only after it is known to be
    // there. Rows with large counts add nothing to the range, so the row loop in Frist must keep
    // them away from the tables by the same test.
    if (!starts[row] || !counts[row] || !areas[row] || !rules[row] || !InDeadlineTables(*counts[row]))
      continue;
    const DayRange reach = DeadlineSpan(*starts[row], *counts[row], settings.week);
    within.first = std::min(within.first, reach.first);
    within.last = std::max(within.last, reach.last);
    used[static_cast<std::size_t>(*rules[row])][areas[row]->index()] = true;
  }
  // Still inside out: no good row has a count small enough for the tables, and all rows are left
  // to the engine.
  if (within.last < within.first) return std::nullopt;
  return DayTables::For(within, used, rows, settings);
}

// Works in three stages: arguments become C++ columns while the GIL is held, the rows are counted
// without it, and the result is handed over with it again. The row loop must therefore touch no
// Python object except through the accessors taken beforehand.
py::object Arbeitstage(py::handle von, py::handle bis, py::handle region, py::handle regeln,
                       const std::string& woche, py::handle frei, py::handle halb, std::string_view fehler) {
  const Faults faults = FaultsNamed(fehler);
  const Column<DayNumber> starts = ReadDays(von, "von");
  const Column<DayNumber> ends = ReadDays(bis, "bis");
  const Column<PackedArea> areas = ReadAreas(region, "region");
  const Column<RuleSet> rules = ReadRuleSets(regeln, "regeln");
  // Errors in woche, frei or halb throw right here, so they come before any bad row and are not
  // softened by fehler="nan".
  const CalendarSettings settings{.week = ReadWorkWeek(woche),
                                  .daysOff = ReadDaysOff(frei, "frei"),
                                  .halfDays = ReadDaysOff(halb, "halb")};
  // Once this returns, each column has either one value or exactly this many, which is what makes
  // indexing every column with any row below it valid.
  const std::size_t rows = RowCount(
      {{"von", starts.size()}, {"bis", ends.size()}, {"region", areas.size()}, {"regeln", rules.size()}});
  const std::optional<Fault> fault =
      FirstFault({&starts.firstFault, &ends.firstFault, &areas.firstFault, &rules.firstFault});
  if (fault && faults == Faults::raise) ThrowRowError(*fault);
  const bool scalar = starts.scalar && ends.scalar && areas.scalar && rules.scalar;

  // Whole numbers unless half days are asked for or NaN marks bad rows.
  const bool halves = !halb.is_none();
  // int64 can hold neither NaN nor a half, so a single bad row under fehler="nan" makes the whole
  // result float64. Passing halb does so as well, even if no half day falls into any row.
  const bool whole = !fault && !halves;
  // Just one of the two arrays gets the rows and the other has length zero, so every write below
  // has to go to the one that whole selects.
  py::array_t<std::int64_t> counts(static_cast<py::ssize_t>(whole ? rows : 0));
  py::array_t<double> fractional(static_cast<py::ssize_t>(whole ? 0 : rows));
  bool interrupted = false;
  {
    // The accessors check dimension and writability, which may throw, so they are made while the
    // GIL is held. Afterwards they write through plain pointers and need no Python call.
    auto wholeOut = counts.mutable_unchecked<1>();
    auto fractionalOut = fractional.mutable_unchecked<1>();
    const py::gil_scoped_release released;
    // Without a value here, every good row is counted by the engine instead.
    const std::optional<DayTables> tables = TablesFor(starts, ends, areas, rules, rows, settings);
    // Rows the tables do not hold share one engine: the holidays of the years they ask.
    WorkingDayEngine engine(settings, {kFirstDay, kLastDay});
    for (std::size_t row = 0; row < rows; ++row) {
      // The first look comes at row 65535, so shorter calls run through without taking the GIL
      // back.
      if (row % kRowsBetweenSignals == kRowsBetweenSignals - 1 && SignalRaised()) {
        // The Python error is already set but cannot be thrown without the GIL, so only a flag
        // leaves the block.
        interrupted = true;
        break;
      }
      const auto i = static_cast<py::ssize_t>(row);
      const std::optional<DayNumber>& start = starts[row];
      const std::optional<DayNumber>& end = ends[row];
      const std::optional<PackedArea>& where = areas[row];
      const std::optional<RuleSet>& set = rules[row];
      if (!start || !end || !where || !set) {
        // Writing here without asking for whole relies on the readers: a row without a value means
        // its column has a firstFault, so whole is false and this array has the rows.
        fractionalOut(i) = std::numeric_limits<double>::quiet_NaN();
        continue;
      }
      std::int32_t working = 0;
      std::int32_t halfDays = 0;
      // No fallback per row is needed: TablesFor took its range and calendars from these same good
      // rows, so tables that exist cover each of them.
      if (tables) {
        working = tables->Working(where->index(), *set, *start, *end);
        if (halves) halfDays = tables->HalfDays(where->index(), *set, *start, *end);
      } else {
        const WorkingDays days = engine.Count(where->area(), *set, *start, *end);
        working = days.working;
        halfDays = days.halfDays;
      }
      if (whole) {
        wholeOut(i) = working;
      } else {
        // Half days are included in the working days, so half of each is taken off again: 253
        // working days with 2 half days give 252.0.
        fractionalOut(i) = working - 0.5 * halfDays;
      }
    }
  }
  // The end of the block has taken the GIL back, which fetching the pending Python error requires.
  // The partly filled arrays are dropped.
  if (interrupted) throw py::error_already_set();
  return whole ? Result(counts, scalar) : Result(fractional, scalar);
}

// Follows the stages of Arbeitstage, but a row can also turn out bad during the loop, when its
// deadline leaves the calendar. Each row tries the tables first and falls back to the engine.
py::object Frist(py::handle von, py::handle n, py::handle region, py::handle regeln, const std::string& woche,
                 py::handle frei, std::string_view fehler) {
  const Faults faults = FaultsNamed(fehler);
  const Column<DayNumber> starts = ReadDays(von, "von");
  const Column<std::int64_t> counts = ReadWorkingDays(n, "n");
  const Column<PackedArea> regions = ReadAreas(region, "region");
  const Column<RuleSet> rules = ReadRuleSets(regeln, "regeln");
  const WorkWeek week = ReadWorkWeek(woche);
  const DaysOff daysOff = ReadDaysOff(frei, "frei");
  const std::size_t rows = RowCount(
      {{"von", starts.size()}, {"n", counts.size()}, {"region", regions.size()}, {"regeln", rules.size()}});
  // Not const, because the loop may still put a deadline error here.
  std::optional<Fault> fault =
      FirstFault({&starts.firstFault, &counts.firstFault, &regions.firstFault, &rules.firstFault});
  if (fault && faults == Faults::raise) ThrowRowError(*fault);
  const bool scalar = starts.scalar && counts.scalar && regions.scalar && rules.scalar;

  // Days since 1970 as int64, the layout of datetime64[D]. Its missing value is an int64 too, so
  // bad rows need no second array.
  py::array_t<std::int64_t> days(static_cast<py::ssize_t>(rows));
  bool interrupted = false;
  {
    auto out = days.mutable_unchecked<1>();
    const py::gil_scoped_release released;
    const CalendarSettings settings{.week = week, .daysOff = daysOff};
    const std::optional<DayTables> tables = DeadlineTablesFor(starts, counts, regions, rules, rows, settings);
    // One engine for the other rows: the holidays of the years they ask, the days off indexed once.
    WorkingDayEngine engine(settings, {kFirstDay, kLastDay});
    for (std::size_t row = 0; row < rows; ++row) {
      if (row % kRowsBetweenSignals == kRowsBetweenSignals - 1 && SignalRaised()) {
        interrupted = true;
        break;
      }
      const auto i = static_cast<py::ssize_t>(row);
      // Written before anything can fail, so a row skipped below or refused by the engine already
      // holds its missing value.
      out(i) = std::numeric_limits<std::int64_t>::min();  // NaT
      const std::optional<DayNumber>& start = starts[row];
      const std::optional<std::int64_t>& count = counts[row];
      const std::optional<PackedArea>& where = regions[row];
      const std::optional<RuleSet>& set = rules[row];
      if (!start || !count || !where || !set) continue;
      // A count outside the limit was left out of the table range, so its start may lie outside
      // the tables. A row inside the limit can still get no answer, and then goes on to the
      // engine.
      if (tables && InDeadlineTables(*count)) {
        if (const std::optional<DayNumber> day =
                tables->DeadlineWithin(where->index(), *set, *start, *count)) {
          // Day number 46022, 31.12.2025, becomes 20453 in numpy's count.
          out(i) = *day - kEpochDay;
          continue;
        }
      }
      try {
        out(i) = engine.Deadline(where->area(), *set, *start, *count) - kEpochDay;
      } catch (const DeadlineError& error) {
        if (faults == Faults::raise) {
          // This is the first bad row: rows run upwards, and under "raise" any fault found while
          // reading has already been thrown. The text is copied, as error ends with the handler.
          fault = Fault{row, std::string("n: ") + error.what(), scalar};
          break;
        }
      }
    }
  }
  if (interrupted) throw py::error_already_set();
  // The test of faults is needed again, since under "nan" fault may still hold a reading error
  // that must not be thrown.
  if (fault && faults == Faults::raise) ThrowRowError(*fault);
  // The view reinterprets the same 64 bits without converting them, so the smallest int64 reads as
  // NaT.
  return Result(days.attr("view")("datetime64[D]"), scalar);
}

// The one region, start and end of a listing.
ListingSpan ReadListingSpan(py::handle region, py::handle von, py::handle bis, py::handle regeln) {
  const Column<PackedArea> regions = ReadAreas(region, "region");
  const Column<DayNumber> starts = ReadDays(von, "von");
  const Column<DayNumber> ends = ReadDays(bis, "bis");
  const Column<RuleSet> rules = ReadRuleSets(regeln, "regeln");
  // Columns are refused before any row fault is reported, even a column of length one.
  for (const auto& [name, isScalar] : {std::pair{"region", regions.scalar}, std::pair{"von", starts.scalar},
                                       std::pair{"bis", ends.scalar}, std::pair{"regeln", rules.scalar}})
    if (!isScalar) throw py::value_error(std::string(name) + ": erwartet ein Wert, keine Spalte");
  if (const std::optional<Fault> fault =
          FirstFault({&regions.firstFault, &starts.firstFault, &ends.firstFault, &rules.firstFault}))
    ThrowRowError(*fault);
  // Every argument is now a single value without a fault, so row 0 can be dereferenced in all
  // four.
  return {regions[0]->area(), *starts[0], *ends[0], *rules[0]};
}

// The span holds only C++ values, so the listing can be computed without the GIL. It is back when
// the function returns, and callers can build Python objects from the result.
std::vector<HolidayOccurrence> Occurrences(const ListingSpan& span) {
  const py::gil_scoped_release released;
  return HolidayListing(span.region, span.start, span.end, span.rules).occurrences;
}

py::list Feiertage(py::handle region, py::handle von, py::handle bis, py::handle regeln) {
  const py::object date = py::module_::import("datetime").attr("date");
  py::list holidays;
  for (const HolidayOccurrence& holiday : Occurrences(ReadListingSpan(region, von, bis, regeln))) {
    const CalendarDate day = DecodeDayNumber(holiday.day);
    holidays.append(
        py::make_tuple(date(day.year, day.month, day.day), py::str(std::string(HolidayName(holiday.kind)))));
  }
  return holidays;
}

py::object FeiertageDataFrame(py::handle region, py::handle von, py::handle bis, py::handle regeln) {
  // Imported here and not with the module, so only this function needs pandas. Without it the call
  // fails before any argument is read.
  const py::module_ pandas = py::module_::import("pandas");
  const py::object date = py::module_::import("datetime").attr("date");
  // The three lists grow together, one entry each per holiday, so equal positions belong to the
  // same holiday.
  py::list days;
  py::list weekdays;
  py::list names;
  for (const HolidayOccurrence& holiday : Occurrences(ReadListingSpan(region, von, bis, regeln))) {
    const CalendarDate day = DecodeDayNumber(holiday.day);
    days.append(date(day.year, day.month, day.day));
    weekdays.append(py::str(std::string(WeekdayAbbreviation(WeekdayOf(holiday.day)))));
    names.append(py::str(std::string(HolidayName(holiday.kind))));
  }
  // The order of insertion becomes the order of the columns. A span without holidays still gives
  // all three, empty.
  py::dict columns;
  columns["datum"] = days;
  columns["wochentag"] = weekdays;
  columns["name"] = names;
  return pandas.attr("DataFrame")(columns);
}

}  // namespace

}  // namespace datumwerk::python

PYBIND11_MODULE(datumwerk, module) {
  using namespace datumwerk::python;
  // Runs once at import, with the GIL held, before any function that reads dates can be called.
  ImportDates();
  module.doc() =
      "Working days, deadlines and public holidays of 43 regions (the German states, Austria, the Swiss\n"
      "cantons, Liechtenstein), for every date from 01.01.0001 to 31.12.9999, counted in C++ for whole\n"
      "columns at once.\n\n"
      "Dates may be numpy datetime64 arrays, pandas Series or DatetimeIndex, datetime.date or datetime,\n"
      "text as datumwerk-cli reads it (31.12.2025, 2025-12-31, 46022) or such day numbers; regions a\n"
      "number 1-43 or a name as datumwerk-cli --region takes it, places too (Augsburg, DE-BY-A). Any\n"
      "argument may be one value or a column; single values apply to every row. Bad input raises\n"
      "ValueError with a German message that names the first bad row (its position, from 0) and its\n"
      "value; fehler=\"nan\" gives a missing value in such rows instead.";
  module.attr("__version__") = DATUMWERK_VERSION;

  // The names are bound by position, so they must stay in the order of the function's parameters.
  // Defaults pass through the same readers as given values.
  module.def("arbeitstage", &Arbeitstage, "von"_a, "bis"_a, "region"_a, "regeln"_a = "klassisch",
             "woche"_a = "Mo-Fr", "frei"_a = py::none(), "halb"_a = py::none(), "fehler"_a = "raise",
             R"(Working days from von to bis, both included, in each row's region or place.

A working day is a day of the work week that is no holiday of the region
under the rule set and no own day off. For bis before von the count is minus
the work-week days strictly between, as on the command line. A half day on
a working day counts one half; on a holiday or own day off it is off.

von, bis:  dates, one value or a column each.
region:    number 1-43, name or code of a region ("Bayern", "bay", "zürich")
           or a place ("Augsburg", "DE-BY-A"), one or a column.
regeln:    "klassisch" or "gesetzlich", one or a column.
woche:     the work week as --woche takes it: "Mo-Fr", "Mo,Mi,Fr", "So-Do".
frei:      own days off: text as --frei takes it ("24.12.2026..31.12.2026,
           2027-05-07", "24.12.,31.12.,Rosenmontag") or a list of dates,
           texts and (first, last) pairs.
halb:      half days, written as for frei ("Gründonnerstag,24.12.").
fehler:    "raise" (default): ValueError for the first bad row;
           "nan": a bad row gives NaN, and the result is float64.

Returns a numpy int64 array, or float64 with halb given (working days less
half the half days) and with fehler="nan" and a bad row; one number when
every argument is a single value.

>>> datumwerk.arbeitstage("2025-01-01", "2025-12-31", "Bayern")
249
>>> datumwerk.arbeitstage("2027-01-01", "2027-12-31", "Augsburg", halb="24.12.,31.12.")
252.0)");

  module.def("frist", &Frist, "von"_a, "n"_a, "region"_a, "regeln"_a = "klassisch", "woche"_a = "Mo-Fr",
             "frei"_a = py::none(), "fehler"_a = "raise",
             R"(The working day n working days from von, in each row's region.

For n >= 1 the n-th working day after von (von itself not counted), for
n <= -1 the |n|-th before it, for n = 0 von when it is a working day, else
the next one. Arguments as for arbeitstage; n whole numbers, one or a column.
Half days count whole here, so there is no halb. A deadline outside
01.01.0001-31.12.9999 is a bad row.

Returns a numpy datetime64[D] array (NaT for bad rows with fehler="nan"),
or one datetime64 when every argument is a single value.

>>> datumwerk.frist("2026-12-15", 10, "Bayern")
numpy.datetime64('2026-12-30'))");

  // Here region comes first, unlike in arbeitstage and frist. There is no fehler, so bad input
  // raises.
  module.def("feiertage", &Feiertage, "region"_a, "von"_a, "bis"_a, "regeln"_a = "klassisch",
             R"(The holidays of one region or place from von to bis, both included, weekends too.

Returns a list of (datetime.date, name) in date order, within a day by name.

>>> datumwerk.feiertage("Bayern", "2025-01-01", "2025-01-31")
[(datetime.date(2025, 1, 1), 'Neujahrstag'), (datetime.date(2025, 1, 6), 'Heilige 3 Könige')])");

  module.def("feiertage_df", &FeiertageDataFrame, "region"_a, "von"_a, "bis"_a, "regeln"_a = "klassisch",
             R"(The holidays of feiertage as a pandas DataFrame (needs pandas).

Columns: datum (datetime.date, as pandas cannot hold every year from 1 to
9999 in datetime64[ns]), wochentag ("Mo" to "So") and name.)");
}
