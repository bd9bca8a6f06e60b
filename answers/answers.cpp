// The route and the query read into the command line's options; the
// questions check them and write the answer.
#include "answers.h"

#include <array>
#include <istream>
#include <new>
#include <optional>
#include <ostream>
#include <sstream>
#include <utility>

#include "query.h"
#include "questions.h"

namespace datumwerk {

namespace {

// count, deadline, listing and regions share the default branch of Answered, where ReportWriter
// gets nothing but the options to tell them apart; the other routes are handled by name.
enum class Route { count, deadline, listing, regions, yearPlan, batch, number, deadlineWay };

// The parameters, each an option of the command line.
enum class Name {
  // The position of a value matters: it is the index into kNames and into given in ReadOptions,
  // and the bit number in a route's masks. woche is 7, and kNames[7] is "woche", so a new value
  // goes to the same place in both lists.
  von,
  bis,
  n,
  region,
  jahr,
  format,
  regeln,
  woche,
  frei,
  freiDatei,
  halb,
  halbDatei,
  trennzeichen,
  bom,
  formelschutz,
  monat,
  nur
};

// The size has to follow the list: a missing entry would leave an empty name at the end, which a
// piece like "=5" would match.
constexpr std::array<std::string_view, 17> kNames = {
    "von",        "bis",  "n",          "region",       "jahr", "format",       "regeln", "woche", "frei",
    "frei-datei", "halb", "halb-datei", "trennzeichen", "bom",  "formelschutz", "monat",  "nur"};

// One bit for each name, so that sets join with | and are tested with &: von is 0 and bis is 1,
// which makes Bits({von, bis}) 1 | 2 = 3.
constexpr unsigned Bits(std::initializer_list<Name> names) {
  unsigned bits = 0;
  for (const Name name : names) bits |= 1u << static_cast<unsigned>(name);
  return bits;
}

constexpr unsigned kSettings =
    Bits({Name::regeln, Name::woche, Name::frei, Name::freiDatei, Name::halb, Name::halbDatei});
// formelschutz is left out on purpose of this set: the batch row adds it by itself, and the table
// routes refuse it as unknown.
constexpr unsigned kTables = Bits({Name::format, Name::trennzeichen, Name::bom});

// required has to stay within taken. A parameter in required alone would be refused when given and
// reported as missing when not.
struct RouteRow {
  std::string_view path;
  Route route;
  unsigned taken;     // the parameters it takes
  unsigned required;  // those among them it needs
};

// jahr or monat instead of von and bis.
constexpr unsigned kSpan = Bits({Name::von, Name::bis});
// ReadOptions looks for both bits in taken before jahr or monat may replace von and bis.
// /v1/jahresplan takes jahr alone, so its jahr stays an ordinary required parameter.
constexpr unsigned kNamedSpan = Bits({Name::jahr, Name::monat});

// A mask can't say "one of two": /v1/zahl therefore requires just von and region here, and
// ReadOptions checks the choice between bis and n itself.
constexpr std::array<RouteRow, 8> kRoutes = {{
    {"/v1/arbeitstage", Route::count, kSpan | kNamedSpan | Bits({Name::nur}) | kSettings | kTables, kSpan},
    {"/v1/frist", Route::deadline, Bits({Name::von, Name::n, Name::region, Name::nur}) | kSettings | kTables,
     Bits({Name::von, Name::n})},
    {"/v1/feiertage", Route::listing, Bits({Name::region}) | kSpan | kNamedSpan | kSettings | kTables,
     Bits({Name::region}) | kSpan},
    {"/v1/regionen", Route::regions, kTables, 0},
    {"/v1/jahresplan", Route::yearPlan, Bits({Name::jahr, Name::region}) | kSettings,
     Bits({Name::jahr, Name::region})},
    {"/v1/batch", Route::batch, kSettings | Bits({Name::trennzeichen, Name::bom, Name::formelschutz}), 0},
    {"/v1/zahl", Route::number, Bits({Name::von, Name::bis, Name::n, Name::region}) | kSettings,
     Bits({Name::von, Name::region})},
    {"/v1/fristweg", Route::deadlineWay, Bits({Name::von, Name::n, Name::region}) | kSettings,
     Bits({Name::von, Name::n, Name::region})},
}};

// The service's year page: the year plan's parameters and the page's format.
constexpr RouteRow kYearPage{"/v1/kalender", Route::yearPlan,
                             Bits({Name::jahr, Name::region, Name::format}) | kSettings,
                             Bits({Name::jahr, Name::region})};

// Every Route has its row in kRoutes, so the last return merely gives the function a value on each
// path.
constexpr const RouteRow& RouteOf(Route route) {
  for (const RouteRow& row : kRoutes)
    if (row.route == route) return row;
  return kRoutes.front();
}

constexpr std::string_view kJson = "application/json; charset=utf-8";

// Errors are JSON even where the query asks for text, csv or ics.
Answer Failed(int status, std::string_view message) {
  return {status, std::string(kJson), JsonErrorText(message)};
}

// Own days of a file are given as their text.
class QueryDaysFiles : public DaysFiles {
 public:
  [[nodiscard]] std::optional<std::string> Conflict(const Options&) const override { return std::nullopt; }
  [[nodiscard]] Parsed<DaysOff> Read(std::string_view option, const std::string& given) override {
    // The option must have at least two characters, as removing more than there are is undefined;
    // "--frei-datei" becomes "frei-datei".
    option.remove_prefix(2);  // the parameter's name, without the option's "--"
    return ParseDaysOffFile(given, option);
  }
};

// An empty value means yes, so "bom" and "bom=" both switch it on. Case is ignored, but the
// message quotes the value as it was written.
Parsed<bool> Flag(std::string_view name, std::string_view value) {
  const std::string text = AsciiLower(value);
  if (text.empty() || text == "ja" || text == "1" || text == "true") return {true, {}};
  if (text == "nein" || text == "0" || text == "false") return {false, {}};
  return {std::nullopt, "Der Parameter " + std::string(name) + " nimmt ja oder nein, nicht " + Quoted(value)};
}

// The options of the route's question, or the message for a parameter it
// does not take, takes once or needs.
Parsed<Options> ReadOptions(const RouteRow& route, std::string_view query) {
  Parsed<std::vector<Parameter>> parameters = ReadQuery(query);
  if (!parameters.value) return {std::nullopt, parameters.error};
  // Indexed by Name. An empty optional means not given, while an optional holding "" means given
  // without a value; the difference matters until the empty ones are reset below.
  std::array<std::optional<std::string>, kNames.size()> given;
  for (Parameter& parameter : *parameters.value) {
    std::size_t i = 0;
    while (i < kNames.size() && kNames[i] != parameter.name) ++i;
    // The size is tested first, so that kNames.size() is never used as a bit number. A known
    // parameter that this route does not take gets the same message as an unknown one.
    if (i == kNames.size() || (route.taken & (1u << i)) == 0)
      return {std::nullopt,
              "Unbekannter Parameter " + Quoted(parameter.name) + " für " + std::string(route.path)};
    // Empty values still count here, so "n=&n=5" is refused as given twice.
    if (given[i]) return {std::nullopt, "Der Parameter " + parameter.name + " ist mehrfach angegeben"};
    given[i] = std::move(parameter.value);
  }
  const auto at = [&](Name name) -> std::optional<std::string>& {
    return given[static_cast<std::size_t>(name)];
  };
  Options options;
  options.format = "json";
  // The flags are read before empty values are dropped: afterwards "bom=" would look as if it had
  // not been given and would stay off.
  for (Name flag : {Name::bom, Name::formelschutz}) {
    if (!at(flag)) continue;
    const Parsed<bool> on = Flag(kNames[static_cast<std::size_t>(flag)], *at(flag));
    if (!on.value) return {std::nullopt, on.error};
    (flag == Name::bom ? options.byteOrderMark : options.formulaGuard) = *on.value;
  }
  // An empty value is no value.
  for (std::optional<std::string>& value : given)
    if (value && value->empty()) value.reset();
  // With jahr or monat, /v1/feiertage needs region alone instead of region, von and bis. A von or
  // bis given as well is not refused here but still goes into options.dates.
  const bool spanNamed = (route.taken & kNamedSpan) == kNamedSpan && (at(Name::jahr) || at(Name::monat));
  const unsigned required = spanNamed ? route.required & ~kSpan : route.required;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if ((required & (1u << i)) != 0 && !given[i])
      return {std::nullopt, "Es fehlt der Parameter " + std::string(kNames[i])};
  // The value is moved out, but its optional stays engaged, so at(name) can still tell whether the
  // parameter was given. Without the parameter, the option keeps its default, such as "json" for
  // format.
  const auto take = [&](Name name, std::string& value, bool* isGiven = nullptr) {
    if (!at(name)) return;
    value = std::move(*at(name));
    if (isGiven != nullptr) *isGiven = true;
  };
  take(Name::format, options.format, &options.formatGiven);
  take(Name::regeln, options.rules);
  take(Name::woche, options.week, &options.weekGiven);
  take(Name::frei, options.daysOff, &options.daysOffGiven);
  take(Name::freiDatei, options.daysOffFile, &options.daysOffFileGiven);
  take(Name::halb, options.halfDays, &options.halfDaysGiven);
  take(Name::halbDatei, options.halfDaysFile, &options.halfDaysFileGiven);
  take(Name::trennzeichen, options.delimiter, &options.delimiterGiven);
  take(Name::region, options.region, &options.regionGiven);
  // The year plan has its own option for the year; on the other routes jahr names the span.
  if (route.route == Route::yearPlan)
    take(Name::jahr, options.yearPage);
  else
    take(Name::jahr, options.year, &options.yearGiven);
  take(Name::monat, options.month, &options.monthGiven);
  take(Name::nur, options.only, &options.onlyGiven);
  // Equal means both or neither were given, and exactly one is needed; whether n is there picks
  // the message.
  if (route.route == Route::number && at(Name::bis).has_value() == at(Name::n).has_value())
    return {std::nullopt, at(Name::n) ? "Die Parameter bis und n schließen einander aus"
                                      : "Es fehlt der Parameter bis oder n"};
  take(Name::n, options.deadline, &options.deadlineGiven);
  // von comes first whatever the order in the query. With von alone there is one date, with just
  // jahr or monat none.
  for (const Name date : {Name::von, Name::bis})
    if (at(date)) options.dates.push_back(std::move(*at(date)));
  options.regions = route.route == Route::regions;
  return {std::move(options), {}};
}

// The format must be one that ParseFormat accepts, since the result is used unchecked; Answered
// calls this after ReportWriter has accepted the same options. calendar is tested before table
// because it decides alone.
std::string ContentType(std::string_view format) {
  const Parsed<Format> parsed = ParseFormat(format);
  if (parsed.value->calendar) return "text/calendar; charset=utf-8";
  switch (parsed.value->table) {
    case OutputFormat::text:
      return "text/plain; charset=utf-8";
    case OutputFormat::csv:
      return "text/csv; charset=utf-8";
    case OutputFormat::json:
      break;
  }
  return std::string(kJson);
}

// The whole body is built before the Answer exists, so an exception in write leads to a 500 from
// AtTheEdge and not to half a body with status 200.
Answer Written(std::string contentType, const Writer& write) {
  std::ostringstream out;
  write(out);
  return {200, std::move(contentType), std::move(out).str()};
}

// The path is settled before the query is read, so an unknown path gives 404 even with a bad
// query. body is used by the batch alone.
Answer Answered(std::string_view path, std::string_view query, std::string_view body) {
  const RouteRow* route = nullptr;
  for (const RouteRow& row : kRoutes)
    if (row.path == path) route = &row;
  if (route == nullptr)
    return Failed(404, "Unbekannter Pfad " + Quoted(path) +
                           ": erwartet /v1/arbeitstage, /v1/frist, /v1/feiertage, /v1/regionen, "
                           "/v1/jahresplan, /v1/batch, /v1/zahl oder /v1/fristweg");
  // The batch leaves before ReadOptions because AnswerBatch reads the query itself.
  if (route->route == Route::batch) {
    std::istringstream in{std::string(body)};
    std::ostringstream out;
    Answer answer = AnswerBatch(query, in, out);
    // On any other status the body already holds the JSON message, and rows written so far are
    // dropped.
    if (answer.status == 200) answer.body = std::move(out).str();
    return answer;
  }
  const Parsed<Options> options = ReadOptions(*route, query);
  if (!options.value) return Failed(400, options.error);
  QueryDaysFiles files;
  switch (route->route) {
    case Route::yearPlan: {
      const Parsed<YearPlanQuestion> plan = AskYearPlan(*options.value, files);
      if (!plan.value) return Failed(400, plan.error);
      return Written(std::string(kJson),
                     [&](std::ostream& out) { WriteYearPlan(out, plan.value->plan, plan.value->mentions); });
    }
    case Route::number: {
      const Parsed<std::string> number = CellAnswer(*options.value, files);
      if (!number.value) return Failed(400, number.error);
      return {200, "text/plain; charset=utf-8", *number.value};
    }
    case Route::deadlineWay: {
      const Parsed<std::string> way = DeadlineWayAnswer(*options.value, files);
      if (!way.value) return Failed(400, way.error);
      return {200, "text/plain; charset=utf-8", *way.value};
    }
    default: {
      const Parsed<Writer> writer = ReportWriter(*options.value, files);
      if (!writer.value) return Failed(400, writer.error);
      return Written(ContentType(options.value->format), *writer.value);
    }
  }
}

template <typename Answering>
Answer AtTheEdge(Answering answering) {
  // bad_alloc is itself a std::exception, so it must be caught first to get its own message.
  try {
    return answering();
  } catch (const std::bad_alloc&) {
    return Failed(500, "Nicht genug Arbeitsspeicher");
  } catch (const std::exception& error) {
    return Failed(500, std::string("Interner Fehler: ") + error.what());
  }
}

}  // namespace

Answer AnswerQuestion(std::string_view path, std::string_view query, std::string_view body) {
  return AtTheEdge([&] { return Answered(path, query, body); });
}

// kYearPage is not in kRoutes, so AnswerQuestion answers /v1/kalender with 404. Bad input comes
// back as the error, but there is no AtTheEdge here: an exception reaches the caller.
Parsed<YearPageQuestion> AskYearPage(std::string_view query) {
  const Parsed<Options> options = ReadOptions(kYearPage, query);
  if (!options.value) return {std::nullopt, options.error};
  QueryDaysFiles files;
  Parsed<YearPlanQuestion> plan = AskYearPlan(*options.value, files);
  if (!plan.value) return {std::nullopt, plan.error};
  // formatGiven decides, because ReadOptions presets format to "json", which would otherwise pass
  // for a choice. The format is handed on as written, without a check here.
  return {YearPageQuestion{std::move(plan.value->plan),
                           options.value->formatGiven ? options.value->format : "pdf"},
          {}};
}

Answer AnswerBatch(std::string_view query, std::istream& in, std::ostream& out) {
  return AtTheEdge([&] {
    const Parsed<Options> options = ReadOptions(RouteOf(Route::batch), query);
    if (!options.value) return Failed(400, options.error);
    QueryDaysFiles files;
    const Parsed<BatchQuestion> batch = AskBatch(*options.value, files);
    if (!batch.value) return Failed(400, batch.error);
    // The first call that gets out: the checks above return before a row can be written.
    // Afterwards the code alone does not decide: a nonzero code with badRows at 3 is still a 200.
    const BatchEnd end = CountBatch(in, batch.value->calendar, out, batch.value->output);
    // Rows with errors are answered in their column fehler.
    if (end.code == 0 || end.badRows > 0) return Answer{200, "text/csv", {}};
    return Failed(end.code == 1 ? 500 : 400, end.message);
  });
}

}  // namespace datumwerk
