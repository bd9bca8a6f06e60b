// Internal to the Python module: the arguments of a call as columns of
// rows, read from whatever Python passed (numpy arrays, pandas columns,
// dates, text, numbers), each bad row kept with the first German message.
#pragma once

#include <pybind11/pybind11.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input.h"

namespace datumwerk::python {

// The first bad row of a column and what is wrong with it.
struct Fault {
  std::size_t row;
  std::string message;  // "von: Das Datum „31.02.2014“ gibt es nicht"
  bool scalar = false;  // one value for all rows: the message names no row
};

// One value for every row, or one for all rows. A row without a value is
// bad; firstFault says why for the first of them.
template <typename T>
struct Column {
  std::vector<std::optional<T>> values;
  std::optional<Fault> firstFault;
  bool scalar = true;  // given as one value, not as an array

  std::size_t size() const { return values.size(); }
  const std::optional<T>& operator[](std::size_t row) const { return values[values.size() == 1 ? 0 : row]; }
};

// Rows worked through between two looks for Ctrl+C: milliseconds' worth.
inline constexpr std::size_t kRowsBetweenSignals = std::size_t{1} << 16;

// Called without the GIL: takes it for the moment and runs Python's signal
// handlers. True when one raised (Ctrl+C's KeyboardInterrupt); the error
// stays set, to be thrown as pybind11::error_already_set once the GIL is back.
bool SignalRaised();

// Must be called once, with the GIL, before any of the readers below.
void ImportDates();

// Dates: datetime.date and datetime.datetime (pandas' Timestamp included),
// numpy datetime64 of any unit, text as the command line reads it, numbers as
// its day numbers; any of them one by one or as an array, Series or Index.
// None, NaN, NaT and pandas' NA are bad rows. Text is read with the GIL
// released.
Column<DayNumber> ReadDays(pybind11::handle value, const char* name);

// A region or place in one byte: a column of a million rows takes two
// megabytes. As Area (sixteen bytes with its optional) it took sixteen, on
// fresh pages each call after numpy had freed its own: 30 ms of page faults.
class PackedArea {
 public:
  PackedArea(Area area) : index_(static_cast<std::uint8_t>(area.index())) {}  // NOLINT
  std::size_t index() const { return index_; }                                // as Area::index()
  Area area() const { return AreaOfIndex(index_); }

 private:
  std::uint8_t index_;
};

// Regions and places (Augsburg, DE-BY-A) by number, name or code, as the
// command line's --region takes them.
Column<PackedArea> ReadAreas(pybind11::handle value, const char* name);

// Whole numbers, negative to count back; text as --frist takes it.
Column<std::int64_t> ReadWorkingDays(pybind11::handle value, const char* name);

// "klassisch" or "gesetzlich", one for all rows or one per row.
Column<RuleSet> ReadRuleSets(pybind11::handle value, const char* name);

// Own days off or half days (name "frei" or "halb"): text as --frei and
// --halb take it, or an iterable of dates, texts and (first, last) pairs.
// None gives none. Throws ValueError.
DaysOff ReadDaysOff(pybind11::handle value, const char* name);

// The rows every column covers: the longest column's, where every other one
// has as many or a single value. Throws ValueError naming the columns.
std::size_t RowCount(std::initializer_list<std::pair<const char*, std::size_t>> columns);

// "Index 3, von: …" (without the index for a single value): the ValueError.
[[noreturn]] void ThrowRowError(const Fault& fault);

// The first of the faults, or none; equal rows go to the earlier argument.
std::optional<Fault> FirstFault(std::initializer_list<const std::optional<Fault>*> faults);

}  // namespace datumwerk::python
