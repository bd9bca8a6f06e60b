#include "columns.h"

// The datetime C API keeps its table in a static of each translation unit:
// everything that touches dates lives in this file.
#include <datetime.h>
#include <pybind11/numpy.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "messages.h"

namespace py = pybind11;

namespace datumwerk::python {

namespace {

// 01.01.1970, numpy's day 0, as a day number.
constexpr DayNumber kEpochDay = 25569;

std::string Repr(py::handle item) { return py::repr(item).cast<std::string>(); }

// A float, or a number numpy keeps as one (float32 included).
double FloatOf(py::handle item) {
  const double value = PyFloat_AsDouble(item.ptr());
  if (value == -1.0 && PyErr_Occurred() != nullptr) throw py::error_already_set();
  return value;
}

// An int or numpy integer; overflow says whether it fits in 64 bits.
long long WholeOf(py::handle item, bool& overflow) {
  const py::object number = py::reinterpret_steal<py::object>(PyNumber_Index(item.ptr()));
  if (!number) throw py::error_already_set();
  int overflows = 0;
  const long long value = PyLong_AsLongLongAndOverflow(number.ptr(), &overflows);
  overflow = overflows != 0;
  return value;
}

// pandas' NaT is a datetime whose fields mean nothing; NA belongs to no type
// this module knows. Both are told by their type's name ("module.NaTType"),
// so pandas need not be loaded, at the cost of a comparison per value.
bool IsMissing(py::handle item) {
  PyObject* const object = item.ptr();
  if (item.is_none()) return true;
  if (PyFloat_Check(object) != 0) return std::isnan(PyFloat_AS_DOUBLE(object));
  const std::string_view type = Py_TYPE(object)->tp_name;
  return type.ends_with("NaTType") || type.ends_with("NAType");
}

// Kept for the life of the process: a static object would let go of it after
// the interpreter has ended.
py::handle Numpy() {
  static const py::handle numpy = py::module_::import("numpy").release();
  return numpy;
}

bool IsNumpyScalar(py::handle item) { return py::isinstance(item, Numpy().attr("generic")); }

// Values as they are read, row by row; text is read afterwards in one go,
// without the GIL, from views into the Python strings (alive as long as the
// caller holds the array or value).
template <typename T>
class Builder {
 public:
  Builder(const char* name, bool scalar) : name_(name) { column_.scalar = scalar; }

  const char* name() const { return name_; }
  void Reserve(std::size_t rows) { column_.values.reserve(rows); }
  void Add(T value) { column_.values.emplace_back(value); }
  template <typename Message>
  void Bad(Message message) {
    if (!column_.firstFault)
      column_.firstFault =
          Fault{column_.values.size(), name_ + std::string(": ") + message(), column_.scalar};
    column_.values.emplace_back();
  }
  void Add(const Parsed<T>& parsed) {
    if (parsed.value) return Add(*parsed.value);
    Bad([&] { return parsed.error; });
  }
  void Missing() {
    Bad([] { return std::string("kein Wert"); });
  }
  void AddText(py::handle text) {
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (data == nullptr) throw py::error_already_set();
    texts_.emplace_back(column_.values.size(), std::string_view(data, static_cast<std::size_t>(size)));
    column_.values.emplace_back();
  }

  // Reads the texts with parse (std::string_view -> Parsed<T>), which must not touch Python.
  template <typename Parse>
  Column<T> Finish(Parse parse) {
    std::optional<Fault> textFault;
    bool interrupted = false;
    {
      const py::gil_scoped_release released;
      for (std::size_t i = 0; i < texts_.size(); ++i) {
        if (i % kRowsBetweenSignals == kRowsBetweenSignals - 1 && SignalRaised()) {
          interrupted = true;
          break;
        }
        const auto& [row, text] = texts_[i];
        Parsed<T> parsed = parse(text);
        if (parsed.value) {
          column_.values[row] = *parsed.value;
        } else if (!textFault) {
          textFault = Fault{row, name_ + std::string(": ") + parsed.error, column_.scalar};
        }
      }
    }
    if (interrupted) throw py::error_already_set();
    if (textFault && (!column_.firstFault || textFault->row < column_.firstFault->row))
      column_.firstFault = std::move(textFault);
    return std::move(column_);
  }

 private:
  const char* name_;
  Column<T> column_;
  std::vector<std::pair<std::size_t, std::string_view>> texts_;
};

// A value that is one value: text, a date, a number, None; not an array.
bool IsScalar(py::handle value) {
  return PyUnicode_Check(value.ptr()) != 0 || PyDate_Check(value.ptr()) != 0 ||
         PyLong_Check(value.ptr()) != 0 || PyFloat_Check(value.ptr()) != 0 || value.is_none() ||
         IsNumpyScalar(value) || IsMissing(value);
}

// pandas gives zoned times to numpy in UTC: their dates are read as the
// wall clock shows them.
py::object WithoutZone(py::handle value) {
  if (!py::hasattr(value, "dtype") || !py::hasattr(value.attr("dtype"), "tz") ||
      value.attr("dtype").attr("tz").is_none())
    return py::reinterpret_borrow<py::object>(value);
  return (py::hasattr(value, "dt") ? value.attr("dt") : value).attr("tz_localize")(py::none());
}

// bytes, bytearray and memoryview: numpy would read the first as text of
// unknown encoding, the others as numbers, byte by byte.
bool IsBytes(py::handle value) {
  return PyBytes_Check(value.ptr()) != 0 || PyByteArray_Check(value.ptr()) != 0 ||
         PyMemoryView_Check(value.ptr()) != 0;
}

[[noreturn]] void ThrowBytes(const char* name, py::handle value) {
  throw py::type_error(std::string(name) + ": " + Quoted(Repr(value)) +
                       " sind Bytes: erwartet Text (str), Daten oder Zahlen");
}

// The values as a one-dimensional numpy array; a single value as one of length 1.
py::array AsArray(py::handle value, const char* name, bool& scalar) {
  if (IsBytes(value)) ThrowBytes(name, value);
  scalar = IsScalar(value);
  py::array array;
  if (scalar) {
    array = Numpy().attr("empty")(1, "object");
    array[py::int_(0)] = value;
  } else if (PyList_Check(value.ptr()) != 0 || PyTuple_Check(value.ptr()) != 0) {
    // Each element as it is: numpy would make text of [nan, "2025-12-31"].
    array = Numpy().attr("fromiter")(value, "object", py::len(value));
  } else {
    array = Numpy().attr("asarray")(WithoutZone(value));
  }
  if (array.ndim() == 0) array = array.attr("reshape")(1);
  if (array.ndim() != 1)
    throw py::value_error(std::string(name) + ": erwartet ein Wert oder eine Spalte, kein Feld mit " +
                          std::to_string(array.ndim()) + " Dimensionen");
  const char kind = array.dtype().kind();
  if (kind == 'U' || kind == 'S') array = array.attr("astype")("object");
  return array;
}

[[noreturn]] void ThrowWrongType(const char* name, const py::array& array, const char* expected) {
  throw py::type_error(std::string(name) + ": erwartet " + expected + ", nicht " +
                       py::str(array.dtype()).cast<std::string>());
}

// --- Dates -------------------------------------------------------------------

// text gives the value as written, only for a message.
template <typename Text>
void AddWholeSerial(Builder<DayNumber>& builder, long long serial, Text text) {
  if (serial >= kFirstDay && serial <= kLastDay) {
    builder.Add(static_cast<DayNumber>(serial));
  } else {
    builder.Bad([&] { return ParseDate(text()).error; });
  }
}

// The fraction rounds half to even, as the command line rounds a serial.
template <typename Text>
void AddFractionSerial(Builder<DayNumber>& builder, double serial, Text text) {
  if (std::isnan(serial)) return builder.Missing();
  const double day = std::nearbyint(serial);
  if (day >= kFirstDay && day <= kLastDay) {
    builder.Add(static_cast<DayNumber>(day));
  } else {
    builder.Bad([&] {
      return "Die Tageszahl " + Quoted(text()) + " liegt nicht in den Jahren 1 bis 9999 (" +
             NumberText(kFirstDay) + " bis " + NumberText(kLastDay) + ")";
    });
  }
}

// The day of a tick count, rounding down before 1970 too; NaT stays NaT.
template <std::int64_t perDay>
std::int64_t FloorDays(std::int64_t ticks) {
  if (perDay == 1 || ticks == std::numeric_limits<std::int64_t>::min()) return ticks;
  return ticks / perDay - (ticks % perDay < 0 ? 1 : 0);
}

void AddEpochDay(Builder<DayNumber>& builder, std::int64_t day);

// Days from datetime64 ticks of unit perDay (a constant, so that dividing costs little).
template <std::int64_t perDay>
void AddTicks(Builder<DayNumber>& builder, const py::array& ticks) {
  const auto view = py::array_t<std::int64_t>(ticks.attr("view")("int64")).unchecked<1>();
  for (py::ssize_t i = 0; i < view.shape(0); ++i) AddEpochDay(builder, FloorDays<perDay>(view(i)));
}

// Units below the nanosecond: seconds first, as a day of them passes 64 bits.
template <std::int64_t perSecond>
void AddSubNanoTicks(Builder<DayNumber>& builder, const py::array& ticks) {
  const auto view = py::array_t<std::int64_t>(ticks.attr("view")("int64")).unchecked<1>();
  for (py::ssize_t i = 0; i < view.shape(0); ++i) {
    const std::int64_t tick = view(i);
    AddEpochDay(builder, tick == std::numeric_limits<std::int64_t>::min()
                             ? tick
                             : FloorDays<86'400>(FloorDays<perSecond>(tick)));
  }
}

// Fixed units directly, the others (weeks, months, years, multiples of units)
// through numpy's cast, which costs more than the rest of a count.
void AddDatetimes(Builder<DayNumber>& builder, const py::array& array, const char* name) {
  const py::tuple data = Numpy().attr("datetime_data")(array.dtype());
  const std::string unit = data[0].cast<std::string>();
  if (data[1].cast<int>() == 1) {
    if (unit == "D") return AddTicks<1>(builder, array);
    if (unit == "h") return AddTicks<24>(builder, array);
    if (unit == "m") return AddTicks<1'440>(builder, array);
    if (unit == "s") return AddTicks<86'400>(builder, array);
    if (unit == "ms") return AddTicks<86'400'000>(builder, array);
    if (unit == "us") return AddTicks<86'400'000'000>(builder, array);
    if (unit == "ns") return AddTicks<86'400'000'000'000>(builder, array);
    if (unit == "ps") return AddSubNanoTicks<1'000'000'000'000>(builder, array);
    if (unit == "fs") return AddSubNanoTicks<1'000'000'000'000'000>(builder, array);
    if (unit == "as") return AddSubNanoTicks<1'000'000'000'000'000'000>(builder, array);
  }
  py::object days;
  try {
    days = array.attr("astype")("datetime64[D]");
  } catch (const py::error_already_set&) {
    // numpy's own message is English: the column is named instead.
    throw py::value_error(std::string(name) + ": Die Zeitpunkte in " +
                          py::str(array.dtype()).cast<std::string>() +
                          " lassen sich nicht in Tage umrechnen");
  }
  AddTicks<1>(builder, days);
}

void AddEpochDay(Builder<DayNumber>& builder, std::int64_t day) {
  if (day == std::numeric_limits<std::int64_t>::min()) return builder.Missing();  // NaT
  if (day >= kFirstDay - kEpochDay && day <= kLastDay - kEpochDay) {
    builder.Add(static_cast<DayNumber>(day + kEpochDay));
  } else {
    builder.Bad([&] {
      const py::object text = py::str(Numpy().attr("datetime64")(day, "D"));
      return "Das Datum " + Quoted(text.cast<std::string>()) + " liegt nicht in den Jahren 1 bis 9999";
    });
  }
}

void AddDayObject(Builder<DayNumber>& builder, py::handle item) {
  PyObject* const object = item.ptr();
  if (PyUnicode_Check(object) != 0) return builder.AddText(item);
  if (IsMissing(item)) return builder.Missing();
  if (PyDate_Check(object) != 0) {
    return builder.Add(
        DayNumberOf(PyDateTime_GET_YEAR(object), PyDateTime_GET_MONTH(object), PyDateTime_GET_DAY(object)));
  }
  if (py::isinstance(item, Numpy().attr("datetime64"))) {
    // As a column of one, so that every unit is read as in a column.
    return AddDatetimes(builder, Numpy().attr("array")(py::make_tuple(item)), builder.name());
  }
  if (PyBool_Check(object) == 0 && PyIndex_Check(object) != 0) {
    bool overflow = false;
    const long long serial = WholeOf(item, overflow);
    return AddWholeSerial(builder, overflow ? std::numeric_limits<long long>::max() : serial,
                          [&] { return py::str(item).cast<std::string>(); });
  }
  if (PyFloat_Check(object) != 0 || py::isinstance(item, Numpy().attr("floating")))
    return AddFractionSerial(builder, FloatOf(item), [&] { return Repr(item); });
  builder.Bad([&] { return Quoted(Repr(item)) + " ist kein Datum"; });
}

// --- Regions -----------------------------------------------------------------

Parsed<PackedArea> ParsePackedArea(std::string_view text) {
  Parsed<Area> area = ParseArea(text);
  if (!area.value) return {std::nullopt, std::move(area.error)};
  return {*area.value, {}};
}

template <typename T>
void AddRegionNumber(Builder<T>& builder, long long number) {
  if (number >= 1 && number <= kRegionCount) return builder.Add(T(Region(static_cast<int>(number))));
  builder.Bad([&] { return ParseRegion(std::to_string(number)).error; });
}

// A column holds few distinct names, often as the same few objects: each
// object and each text is looked up once.
template <typename T, Parsed<T> (*parse)(std::string_view)>
class RegionNames {
 public:
  const Parsed<T>& Of(py::handle text) {
    // Most rows hit a small table of recent objects before the map.
    auto& recent = recent_[(reinterpret_cast<std::uintptr_t>(text.ptr()) >> 4) % recent_.size()];
    if (recent.first == text.ptr()) return *recent.second;
    const Parsed<T>& parsed = Lookup(text);
    recent = {text.ptr(), &parsed};
    return parsed;
  }

 private:
  const Parsed<T>& Lookup(py::handle text) {
    if (const auto known = byObject_.find(text.ptr()); known != byObject_.end()) return *known->second;
    Py_ssize_t size = 0;
    const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
    if (data == nullptr) throw py::error_already_set();
    const std::string_view name(data, static_cast<std::size_t>(size));
    auto found = byText_.find(name);
    if (found == byText_.end()) found = byText_.emplace(name, parse(name)).first;
    byObject_.emplace(text.ptr(), &found->second);
    return found->second;
  }

  std::array<std::pair<PyObject*, const Parsed<T>*>, 256> recent_{};
  // The objects, and so their texts, outlive the call that reads them.
  std::unordered_map<std::string_view, Parsed<T>> byText_;
  std::unordered_map<PyObject*, const Parsed<T>*> byObject_;
};

template <typename T, Parsed<T> (*parse)(std::string_view)>
void AddRegionObject(Builder<T>& builder, py::handle item, RegionNames<T, parse>& names) {
  PyObject* const object = item.ptr();
  if (PyUnicode_Check(object) != 0) return builder.Add(names.Of(item));
  if (IsMissing(item)) return builder.Missing();
  if (PyBool_Check(object) == 0 && PyIndex_Check(object) != 0) {
    bool overflow = false;
    const long long number = WholeOf(item, overflow);
    if (!overflow) return AddRegionNumber(builder, number);
    // The value as given, not as the number it was cut to.
    return builder.Bad([&] { return ParseRegion(py::str(item).cast<std::string>()).error; });
  }
  if (PyFloat_Check(object) != 0 || py::isinstance(item, Numpy().attr("floating"))) {
    const double number = FloatOf(item);
    if (number == std::floor(number) && std::abs(number) < 1e9)
      return AddRegionNumber(builder, static_cast<long long>(number));
  }
  builder.Bad([&] { return Quoted(Repr(item)) + " ist keine Region"; });
}

// --- Working days and rule sets ----------------------------------------------

void AddWorkingDaysObject(Builder<std::int64_t>& builder, py::handle item) {
  PyObject* const object = item.ptr();
  if (PyUnicode_Check(object) != 0) return builder.AddText(item);
  if (IsMissing(item)) return builder.Missing();
  if (PyBool_Check(object) == 0 && PyIndex_Check(object) != 0) {
    bool overflow = false;
    const long long number = WholeOf(item, overflow);
    if (!overflow) return builder.Add(number);
  } else if (PyFloat_Check(object) != 0 || py::isinstance(item, Numpy().attr("floating"))) {
    const double number = FloatOf(item);
    if (number == std::floor(number) && std::abs(number) < 9e18)
      return builder.Add(static_cast<std::int64_t>(number));
  }
  builder.Bad([&] { return Quoted(Repr(item)) + " ist keine ganze Zahl"; });
}

void AddRuleSetObject(Builder<RuleSet>& builder, py::handle item) {
  if (PyUnicode_Check(item.ptr()) != 0) return builder.AddText(item);
  if (IsMissing(item)) return builder.Missing();
  builder.Bad([&] { return Quoted(Repr(item)) + " sind keine Feiertagsregeln"; });
}

// Each element of an object array through addObject.
template <typename T, typename AddObject>
void AddObjects(Builder<T>& builder, const py::array& array, AddObject addObject) {
  // Straight from the array's memory: numpy's iterator costs more than the work.
  const py::array contiguous = Numpy().attr("ascontiguousarray")(array);
  const auto* items = static_cast<PyObject* const*>(contiguous.data());
  for (py::ssize_t i = 0; i < contiguous.size(); ++i) {
    if (static_cast<std::size_t>(i) % kRowsBetweenSignals == kRowsBetweenSignals - 1 &&
        PyErr_CheckSignals() != 0)
      throw py::error_already_set();
    addObject(builder, py::handle(items[i]));
  }
}

template <typename T, typename AddInteger, typename AddFloat>
void AddNumbers(Builder<T>& builder, const py::array& array, AddInteger addInteger, AddFloat addFloat) {
  if (array.dtype().kind() == 'f') {
    const py::array_t<double> floats = Numpy().attr("asarray")(array, "float64");
    const auto view = floats.unchecked<1>();
    for (py::ssize_t i = 0; i < view.shape(0); ++i) addFloat(builder, view(i));
    return;
  }
  const py::array_t<std::int64_t> integers = Numpy().attr("asarray")(array, "int64");
  const auto view = integers.unchecked<1>();
  for (py::ssize_t i = 0; i < view.shape(0); ++i) addInteger(builder, view(i));
}

}  // namespace

bool SignalRaised() {
  const py::gil_scoped_acquire held;
  return PyErr_CheckSignals() != 0;
}

void ImportDates() {
  PyDateTime_IMPORT;
  if (PyDateTimeAPI == nullptr) throw py::error_already_set();
}

Column<DayNumber> ReadDays(py::handle value, const char* name) {
  bool scalar = false;
  const py::array array = AsArray(value, name, scalar);
  Builder<DayNumber> builder(name, scalar);
  builder.Reserve(static_cast<std::size_t>(array.size()));
  switch (array.dtype().kind()) {
    case 'M':
      AddDatetimes(builder, array, name);
      break;
    case 'i':
    case 'u':
    case 'f':
      AddNumbers(
          builder, array,
          [](Builder<DayNumber>& b, std::int64_t serial) {
            AddWholeSerial(b, serial, [&] { return std::to_string(serial); });
          },
          [](Builder<DayNumber>& b, double serial) {
            AddFractionSerial(b, serial, [&] { return Repr(py::float_(serial)); });
          });
      break;
    case 'O':
      AddObjects(builder, array, AddDayObject);
      break;
    default:
      ThrowWrongType(name, array, "Daten");
  }
  return builder.Finish(ParseDate);
}

namespace {

// Regions, or areas (regions and places), by number or by name.
template <typename T, Parsed<T> (*parse)(std::string_view)>
Column<T> ReadNamed(py::handle value, const char* name) {
  bool scalar = false;
  const py::array array = AsArray(value, name, scalar);
  Builder<T> builder(name, scalar);
  builder.Reserve(static_cast<std::size_t>(array.size()));
  switch (array.dtype().kind()) {
    case 'i':
    case 'u':
    case 'f':
      AddNumbers(
          builder, array, [](Builder<T>& b, std::int64_t number) { AddRegionNumber(b, number); },
          [](Builder<T>& b, double number) {
            if (number == std::floor(number) && std::abs(number) < 1e9)
              return AddRegionNumber(b, static_cast<long long>(number));
            b.Bad([&] { return Quoted(Repr(py::float_(number))) + " ist keine Region"; });
          });
      break;
    case 'O': {
      RegionNames<T, parse> names;
      AddObjects(builder, array, [&](Builder<T>& b, py::handle item) { AddRegionObject(b, item, names); });
      break;
    }
    default:
      ThrowWrongType(name, array, "Regionen");
  }
  return builder.Finish(parse);
}

}  // namespace

Column<PackedArea> ReadAreas(py::handle value, const char* name) {
  return ReadNamed<PackedArea, ParsePackedArea>(value, name);
}

Column<std::int64_t> ReadWorkingDays(py::handle value, const char* name) {
  bool scalar = false;
  const py::array array = AsArray(value, name, scalar);
  Builder<std::int64_t> builder(name, scalar);
  builder.Reserve(static_cast<std::size_t>(array.size()));
  switch (array.dtype().kind()) {
    case 'i': {
      // Signed integers of any width fit: read from memory, not as objects.
      const py::array_t<std::int64_t> held(array.attr("astype")("int64"));
      const auto numbers = held.unchecked<1>();
      for (py::ssize_t i = 0; i < numbers.shape(0); ++i) builder.Add(std::int64_t{numbers(i)});
      break;
    }
    case 'u':
    case 'f':
    case 'O':
      AddObjects(builder, array.attr("astype")("object"), AddWorkingDaysObject);
      break;
    default:
      ThrowWrongType(name, array, "ganze Zahlen");
  }
  return builder.Finish(ParseWorkingDays);
}

Column<RuleSet> ReadRuleSets(py::handle value, const char* name) {
  bool scalar = false;
  const py::array array = AsArray(value, name, scalar);
  if (array.dtype().kind() != 'O') ThrowWrongType(name, array, "klassisch oder gesetzlich");
  Builder<RuleSet> builder(name, scalar);
  builder.Reserve(static_cast<std::size_t>(array.size()));
  AddObjects(builder, array, AddRuleSetObject);
  return builder.Finish(ParseRuleSet);
}

namespace {

// A date written as one: datetime.date (pandas' Timestamp too) or numpy's datetime64.
bool IsDate(py::handle item) {
  return PyDate_Check(item.ptr()) != 0 || py::isinstance(item, Numpy().attr("datetime64"));
}

// A pair (first, last): a tuple or, as JSON gives it, a list of two.
bool IsSequence(py::handle item) { return PyTuple_Check(item.ptr()) != 0 || PyList_Check(item.ptr()) != 0; }

}  // namespace

DaysOff ReadDaysOff(py::handle value, const char* name) {
  if (value.is_none()) return {};
  const std::string option = std::string("--") + name;
  const auto throwing = [](const std::string& error) {
    throw py::value_error(error.starts_with("--") ? error.substr(2) : error);
  };
  const auto expected = [&](py::handle item, const std::string& what) {
    throw py::type_error(std::string(name) + ": " + Quoted(Repr(item)) + " " + what +
                         ": erwartet Text, ein Datum, ein Paar (erster, letzter Tag) oder eine Liste davon");
  };
  if (IsBytes(value)) ThrowBytes(name, value);
  // One day, in a list or as an end of a pair: a date, a number as the
  // command line's day numbers, text as a date.
  const auto dayOf = [&](py::handle item) {
    if (IsBytes(item)) ThrowBytes(name, item);
    if (!IsScalar(item)) expected(item, "ist kein Tag");
    const Column<DayNumber> day = ReadDays(item, name);
    if (!day.values.front()) throwing(day.firstFault->message);
    return *day.values.front();
  };
  std::vector<DayRange> ranges;
  std::vector<DaysOff> texts;
  const auto add = [&](py::handle item) {
    if (PyUnicode_Check(item.ptr()) != 0) {
      Parsed<DaysOff> parsed = ParseDaysOff(item.cast<std::string>(), option);
      if (!parsed.value) throwing(parsed.error);
      texts.push_back(std::move(*parsed.value));
    } else if (IsSequence(item)) {
      if (py::len(item) != 2)
        expected(item, "hat " + std::to_string(py::len(item)) +
                           (py::len(item) == 1 ? " Element" : " Elemente") + ", ein Paar hat 2");
      const DayRange range{dayOf(item[py::int_(0)]), dayOf(item[py::int_(1)])};
      if (range.last < range.first)
        throwing(std::string(name) + ": Der Bereich " + Quoted(Repr(item)) + " endet vor seinem Anfang");
      ranges.push_back(range);
    } else {
      const DayNumber day = dayOf(item);
      ranges.push_back({day, day});
    }
  };
  if (PyUnicode_Check(value.ptr()) != 0 || IsDate(value)) {
    add(value);
  } else if (py::isinstance<py::iterable>(value) && PyDict_Check(value.ptr()) == 0) {
    for (const py::handle item : value) add(item);
  } else {
    expected(value, "ist weder Text noch ein Datum noch eine Liste");
  }
  // Texts and dates gathered first and joined once: a long list costs its length.
  std::vector<RecurringDay> recurring;
  for (const DaysOff& text : texts) {
    ranges.insert(ranges.end(), text.ranges().begin(), text.ranges().end());
    recurring.insert(recurring.end(), text.recurring().begin(), text.recurring().end());
  }
  return DaysOff(std::move(ranges), std::move(recurring));
}

std::size_t RowCount(std::initializer_list<std::pair<const char*, std::size_t>> columns) {
  std::size_t rows = 1;
  const char* longest = nullptr;
  for (const auto& [name, size] : columns) {
    if (size == 1 || size == rows) continue;
    if (longest != nullptr) {
      throw py::value_error("Die Spalten haben verschieden viele Zeilen: " + std::string(longest) + " " +
                            std::to_string(rows) + ", " + name + " " + std::to_string(size));
    }
    rows = size;
    longest = name;
  }
  return rows;
}

void ThrowRowError(const Fault& fault) {
  if (fault.scalar) throw py::value_error(fault.message);
  throw py::value_error("Index " + std::to_string(fault.row) + ", " + fault.message);
}

std::optional<Fault> FirstFault(std::initializer_list<const std::optional<Fault>*> faults) {
  const std::optional<Fault>* first = nullptr;
  for (const std::optional<Fault>* fault : faults)
    if (*fault && (first == nullptr || (*fault)->row < (*first)->row)) first = fault;
  return first == nullptr ? std::nullopt : *first;
}

}  // namespace datumwerk::python
