/*
 * Reads a CSV stream row by row, counts the working days each row asks for and writes the row back
 * with its result columns. The header fixes the delimiter and the positions of the needed columns;
 * if one is missing, the run ends before anything is written. Bad input in a row becomes a message
 * in that row and does not stop the run. Failures of output, then of input, then bad rows decide
 * the exit code.
 */
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <unordered_map>

#include "cli.h"
#include "csv.h"
#include "messages.h"
#include "working_day_counter.h"

namespace datumwerk {

namespace {

constexpr std::string_view kResultColumns[] = {"arbeitstage", "feiertage_in_der_woche", "fehler"};

// Where the columns the count reads stand in the header.
struct Columns {
  // Fields in the header. Each row must have as many before it is indexed, which keeps the
  // positions below in range.
  std::size_t count = 0;
  std::optional<std::size_t> start;
  std::optional<std::size_t> end;
  std::optional<std::size_t> region;
  std::optional<std::size_t> rules;
};

// A header name without surrounding spaces, in ASCII lower case.
std::string HeaderName(std::string_view field) {
  // A name of blanks only becomes empty and so matches no column; " Von " becomes "von".
  const std::size_t first = field.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  field = field.substr(first, field.find_last_not_of(" \t") - first + 1);
  std::string name(field);
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name;
}

Columns FindColumns(const std::vector<std::string_view>& header) {
  Columns columns;
  columns.count = header.size();
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = HeaderName(header[i]);
    // Other names leave the pointer null, and their columns are only copied through. The header
    // "Von;Bis;Region;von" gives start 0, end 1 and region 2; the second von is ignored.
    std::optional<std::size_t>* column = name == "von"      ? &columns.start
                                         : name == "bis"    ? &columns.end
                                         : name == "region" ? &columns.region
                                         : name == "regeln" ? &columns.rules
                                                            : nullptr;
    if (column != nullptr && !*column) *column = i;  // the first of equal names counts
  }
  return columns;
}

// Names the first missing column in the order von, bis, region. The column regeln is optional and
// therefore not asked for.
std::optional<std::string> HeaderError(const Columns& columns) {
  for (const auto& [column, name] :
       {std::pair{columns.start, "von"}, std::pair{columns.end, "bis"}, std::pair{columns.region, "region"}})
    if (!column)
      return std::string("Die Kopfzeile der Eingabe hat keine Spalte ") + name +
             " (erwartet werden von, bis und region)";
  return std::nullopt;
}

// Region names repeat from row to row; their parse is kept, up to a bound
// so that memory stays flat whatever the input holds.
class RegionParser {
 public:
  // The result may refer to scratch_, which a later call overwrites, so use it before parsing
  // another region. References into the map survive its growth. Failed parses are kept as well, so
  // a repeated bad name is not parsed again.
  const Parsed<Region>& operator()(std::string_view text) {
    const auto known = parsed_.find(text);
    if (known != parsed_.end()) return known->second;
    scratch_ = ParseRegion(text);
    // At 1024 entries nothing more is added: kept names are still found, new ones are parsed each
    // time they occur.
    if (parsed_.size() >= kMaxKept) return scratch_;
    return parsed_.emplace(std::string(text), scratch_).first->second;
  }

 private:
  static constexpr std::size_t kMaxKept = 1024;
  // With is_transparent here and in equal_to<>, find takes the string_view itself and a hit needs
  // no temporary string.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Parsed<Region>, Hash, std::equal_to<>> parsed_;
  Parsed<Region> scratch_;
};

struct RowResult {
  WorkingDays days{};
  std::string error;  // empty for a good row
};

class RowCounter {
 public:
  RowCounter(const Columns& columns, RuleSet rules) : columns_(columns), rules_(rules) {}

  RowResult operator()(const std::vector<std::string_view>& fields) {
    // The header has at least three columns, so a blank line would fail the next check anyway;
    // this one gives the clearer message.
    if (fields.size() == 1 && fields.front().empty()) return Bad("Die Zeile ist leer");
    // Must come before the first fields[...], since the column positions were taken from the
    // header and not from this row.
    if (fields.size() != columns_.count)
      return Bad("Die Zeile hat " + std::to_string(fields.size()) +
                 (fields.size() == 1 ? " Feld" : " Felder") + " statt " + std::to_string(columns_.count) +
                 " wie die Kopfzeile");
    const Parsed<DayNumber> start = ParseDate(fields[*columns_.start]);
    if (!start.value) return Bad("von: " + start.error);
    const Parsed<DayNumber> end = ParseDate(fields[*columns_.end]);
    if (!end.value) return Bad("bis: " + end.error);
    const Parsed<Region>& region = regions_(fields[*columns_.region]);
    if (!region.value) return Bad("region: " + region.error);
    RuleSet rules = rules_;
    // An empty cell falls back to the rule set of the whole run, so a file can name rules for some
    // rows only.
    if (columns_.rules && !fields[*columns_.rules].empty()) {
      const Parsed<RuleSet> named = ParseRuleSet(fields[*columns_.rules]);
      if (!named.value) return Bad("regeln: " + named.error);
      rules = *named.value;
    }
    return {counter_.Count(*region.value, *start.value, *end.value, rules), {}};
  }

 private:
  static RowResult Bad(std::string error) { return {{}, std::move(error)}; }

  Columns columns_;
  RuleSet rules_;
  RegionParser regions_;
  WorkingDayCounter counter_;
};

void WriteRow(CsvWriter& writer, const std::vector<std::string_view>& fields, std::size_t columnCount,
              const RowResult& result) {
  // Pads a short row and cuts a long one to the header's width, so the result columns line up.
  // With four header columns, a row of two fields gets two empty ones.
  for (std::size_t i = 0; i < columnCount; ++i) writer.Field(i < fields.size() ? fields[i] : "");
  if (result.error.empty()) {
    writer.Number(result.days.working);
    writer.Number(result.days.holidays);
    writer.Field("");
  } else {
    // Left empty and not 0, so that a bad row cannot be taken for one without working days.
    writer.Field("");
    writer.Field("");
    writer.Field(result.error);
  }
  writer.EndRecord();
}

}  // namespace

int RunBatch(std::istream& in, RuleSet rules, std::ostream& out, std::ostream& err) {
  CsvReader reader(in);
  std::string_view record;
  if (!reader.NextRecord(record)) {
    err << "datumwerk-cli: Die Eingabe ist leer: erwartet eine Kopfzeile mit von, bis und region\n";
    return 2;
  }
  const char delimiter = HeaderDelimiter(record);
  const std::vector<std::string_view>& header = reader.Fields(record, delimiter);
  const Columns columns = FindColumns(header);
  if (const std::optional<std::string> error = HeaderError(columns)) {
    err << "datumwerk-cli: " << *error << "\n";
    return 2;
  }
  CsvWriter writer(out, delimiter);
  if (reader.byteOrderMark()) writer.Raw("\xEF\xBB\xBF");  // for the spreadsheet that reads the result
  for (const std::string_view name : header) writer.Field(name);
  for (const std::string_view name : kResultColumns) writer.Field(name);
  writer.EndRecord();

  // One counter serves all rows, so the region names it keeps are shared between them.
  RowCounter count(columns, rules);
  std::size_t rows = 0;
  std::size_t badRows = 0;
  std::string firstBad;
  // Once the output has failed, the rest of the input is not read.
  while (!writer.failed() && reader.NextRecord(record)) {
    ++rows;
    const std::vector<std::string_view>& fields = reader.Fields(record, delimiter);
    const RowResult result = count(fields);
    if (!result.error.empty() && badRows++ == 0)
      firstBad = "die erste ist Zeile " + std::to_string(rows + 1) + ": " + result.error;
    WriteRow(writer, fields, columns.count, result);
  }
  // Pushes out the writer's data first, then the stream's. A failure here is reported ahead of
  // read errors and bad rows.
  if (!writer.Flush() || !out.flush()) {
    err << "datumwerk-cli: Die Ausgabe konnte nicht geschrieben werden\n";
    return 1;
  }
  // Asked after the loop, which does not say why the records ended. The rows read until then have
  // already been written.
  if (reader.failed()) {
    err << "datumwerk-cli: Die Eingabe konnte nicht zu Ende gelesen werden\n";
    return 2;
  }
  if (badRows == 0) return 0;
  err << "datumwerk-cli: " << badRows << " von " << rows << (badRows == 1 ? " Zeilen ist" : " Zeilen sind")
      << " fehlerhaft, " << firstBad << "\n";
  return 2;
}

}  // namespace datumwerk
