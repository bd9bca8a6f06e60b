// The SQLite extension datumwerk_sqlite: arbeitstage, frist and feiertag as
// SQL functions. Deterministic, so that indexes and generated columns may use
// them; a bad value is an SQL error with the command line's German message.
#include <sqlite3ext.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "formats.h"
#include "input.h"
#include "messages.h"
#include "working_day_engine.h"

SQLITE_EXTENSION_INIT1

namespace datumwerk::sqlite {

namespace {

// Julian day number of 30.12.1899, day number 0.
constexpr double kJulianDayZero = 2415019;

// What one connection keeps between rows: the holidays of the years asked and
// the regions and places by the names its rows use.
class Connection {
 public:
  WorkingDayEngine& engine() { return engine_; }

  const Parsed<Area>& AreaNamed(std::string_view name) {
    if (const auto found = areas_.find(name); found != areas_.end()) return found->second;
    // Names come from the rows: a bound on them keeps memory flat.
    if (areas_.size() >= 4096) areas_.clear();
    return areas_.emplace(std::string(name), ParseArea(name)).first->second;
  }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  WorkingDayEngine engine_{{}, {kFirstDay, kLastDay}};
  std::unordered_map<std::string, Parsed<Area>, Hash, std::equal_to<>> areas_;
};

std::string_view TextOf(sqlite3_value* value) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// A number as julianday() gives it, REAL or INTEGER; text, whatever it looks
// like, as the command line reads it ('45658' is 01.01.2025), ISO date-time
// text (SQLite's "2025-12-31 08:00:00") by its date. The storage class is
// asked first: sqlite3_value_numeric_type() would turn number-like text into
// a number in place.
Parsed<DayNumber> DayOf(sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  if (type == SQLITE_INTEGER || type == SQLITE_FLOAT) {
    const double julian = sqlite3_value_double(value);
    const double day = std::floor(julian + 0.5) - kJulianDayZero;
    if (day >= kFirstDay && day <= kLastDay) return {static_cast<DayNumber>(day), {}};
    return {std::nullopt, "Der julianische Tag " + Quoted(std::string(TextOf(value))) +
                              " liegt nicht in den Jahren 1 bis 9999"};
  }
  std::string_view text = TextOf(value);
  if (text.size() > 10 && (text[10] == ' ' || text[10] == 'T') && text[4] == '-') text = text.substr(0, 10);
  return ParseDate(text);
}

// A region by number, name or code, or a place by name or code (Augsburg, DE-BY-A).
Parsed<Area> AreaOf(sqlite3_value* value, Connection& connection) {
  if (sqlite3_value_type(value) == SQLITE_INTEGER) {
    const sqlite3_int64 number = sqlite3_value_int64(value);
    if (number >= 1 && number <= kRegionCount) return {Region(static_cast<int>(number)), {}};
  }
  return connection.AreaNamed(TextOf(value));
}

Parsed<RuleSet> RulesOf(int argc, sqlite3_value** argv, int at) {
  if (argc <= at) return {RuleSet::classic, {}};
  return ParseRuleSet(TextOf(argv[at]));
}

Parsed<std::int64_t> WorkingDaysOf(sqlite3_value* value) {
  if (sqlite3_value_type(value) == SQLITE_INTEGER) return {sqlite3_value_int64(value), {}};
  return ParseWorkingDays(TextOf(value));
}

bool AnyNull(int argc, sqlite3_value** argv) {
  for (int i = 0; i < argc; ++i)
    if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
  return false;
}

// False after setting the error, "arbeitstage: …".
template <typename T>
bool Check(sqlite3_context* context, const char* function, const Parsed<T>& read) {
  if (read.value) return true;
  const std::string message = std::string(function) + ": " + read.error;
  sqlite3_result_error(context, message.c_str(), static_cast<int>(message.size()));
  return false;
}

// Each function holds the connection's state; the last one SQLite drops frees it.
using Shared = std::shared_ptr<Connection>;

Connection& ConnectionOf(sqlite3_context* context) {
  return **static_cast<Shared*>(sqlite3_user_data(context));
}

// Every function turns a C++ exception (out of memory) into an SQL error.
template <void (*function)(sqlite3_context*, int, sqlite3_value**)>
void Guarded(sqlite3_context* context, int argc, sqlite3_value** argv) {
  try {
    function(context, argc, argv);
  } catch (const std::bad_alloc&) {
    sqlite3_result_error_nomem(context);
  } catch (const std::exception& error) {
    sqlite3_result_error(context, error.what(), -1);
  }
}

void Arbeitstage(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  Connection& connection = ConnectionOf(context);
  const Parsed<DayNumber> start = DayOf(argv[0]);
  const Parsed<DayNumber> end = DayOf(argv[1]);
  const Parsed<Area> region = AreaOf(argv[2], connection);
  const Parsed<RuleSet> rules = RulesOf(argc, argv, 3);
  if (!Check(context, "arbeitstage", start) || !Check(context, "arbeitstage", end) ||
      !Check(context, "arbeitstage", region) || !Check(context, "arbeitstage", rules))
    return;
  // The engine holds the regions; a place is counted on its own.
  const Area area = *region.value;
  sqlite3_result_int64(
      context,
      area.place()
          ? WorkingDayCount({area, {.rules = *rules.value}}, *start.value, *end.value).working
          : connection.engine().Count(area.region(), *rules.value, *start.value, *end.value).working);
}

void Frist(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  const Parsed<DayNumber> start = DayOf(argv[0]);
  const Parsed<std::int64_t> n = WorkingDaysOf(argv[1]);
  const Parsed<Area> region = AreaOf(argv[2], ConnectionOf(context));
  const Parsed<RuleSet> rules = RulesOf(argc, argv, 3);
  if (!Check(context, "frist", start) || !Check(context, "frist", n) || !Check(context, "frist", region) ||
      !Check(context, "frist", rules))
    return;
  try {
    const std::string day =
        IsoDateText(Deadline({*region.value, {.rules = *rules.value}}, *start.value, *n.value));
    sqlite3_result_text(context, day.data(), static_cast<int>(day.size()), SQLITE_TRANSIENT);
  } catch (const DeadlineError& error) {
    Check(context, "frist", Parsed<DayNumber>{std::nullopt, error.what()});
  }
}

void Feiertag(sqlite3_context* context, int argc, sqlite3_value** argv) {
  if (AnyNull(argc, argv)) return sqlite3_result_null(context);
  const Parsed<DayNumber> day = DayOf(argv[0]);
  const Parsed<Area> region = AreaOf(argv[1], ConnectionOf(context));
  const Parsed<RuleSet> rules = RulesOf(argc, argv, 2);
  if (!Check(context, "feiertag", day) || !Check(context, "feiertag", region) ||
      !Check(context, "feiertag", rules))
    return;
  // Two holidays on one day (Himmelfahrt and 1.Mai in 2008) give both names.
  std::string names;
  for (const HolidayOccurrence& holiday :
       HolidayListing(*region.value, *day.value, *day.value, *rules.value).occurrences)
    names += (names.empty() ? "" : ", ") + std::string(HolidayName(holiday.kind));
  if (names.empty()) return sqlite3_result_null(context);
  sqlite3_result_text(context, names.data(), static_cast<int>(names.size()), SQLITE_TRANSIENT);
}

struct Function {
  const char* name;
  int arguments;
  void (*call)(sqlite3_context*, int, sqlite3_value**);
};

constexpr Function kFunctions[] = {
    {"arbeitstage", 3, Guarded<Arbeitstage>},
    {"arbeitstage", 4, Guarded<Arbeitstage>},
    {"frist", 3, Guarded<Frist>},
    {"frist", 4, Guarded<Frist>},
    {"feiertag", 2, Guarded<Feiertag>},
    {"feiertag", 3, Guarded<Feiertag>},
};

}  // namespace

}  // namespace datumwerk::sqlite

// SQLite finds the entry point by the file's name, datumwerk_sqlite.
extern "C" int sqlite3_datumwerksqlite_init(sqlite3* db, char** error, const sqlite3_api_routines* api) {
  using namespace datumwerk::sqlite;
  SQLITE_EXTENSION_INIT2(api);
  const Shared connection = std::make_shared<Connection>();
  for (const Function& function : kFunctions) {
    // SQLite calls the destructor also when the function cannot be made.
    const int code = sqlite3_create_function_v2(db, function.name, function.arguments,
                                                SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                                new Shared(connection), function.call, nullptr, nullptr,
                                                [](void* owner) { delete static_cast<Shared*>(owner); });
    if (code != SQLITE_OK) {
      *error = sqlite3_mprintf("datumwerk: Die Funktion %s lässt sich nicht anlegen", function.name);
      return code;
    }
  }
  return SQLITE_OK;
}
