#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>

#include "batch_helper.h"
#include "csv_reader.h"
#include "csv_writer.h"
#include "messages.h"
#include "questions.h"
#include "text_encoding.h"
#include "working_day_engine.h"

namespace datumwerk {

namespace {

// A file counts working days (bis) or finds deadlines (frist), not both.
enum class Job { count, deadline };

constexpr std::array<std::string_view, 3> kCountColumns = {"arbeitstage", "feiertage_in_der_woche", "fehler"};
constexpr std::array<std::string_view, 3> kDeadlineColumns = {"datum", "wochentag", "fehler"};

const std::array<std::string_view, 3>& ResultColumns(Job job) {
  switch (job) {
    case Job::count:
      return kCountColumns;
    case Job::deadline:
      return kDeadlineColumns;
  }
  throw std::invalid_argument("unknown job");
}

// Where the columns the rows are read from stand in the header.
struct Columns {
  std::size_t count = 0;
  std::optional<std::size_t> start;
  std::optional<std::size_t> end;
  std::optional<std::size_t> deadline;
  std::optional<std::size_t> region;
  std::optional<std::size_t> rules;
  // A name read twice, and where: which of the two meant is not to be guessed.
  std::string twice;
  std::size_t firstAt = 0;
  std::size_t secondAt = 0;

  Job job() const { return deadline ? Job::deadline : Job::count; }
};

// A header name without surrounding spaces, in ASCII lower case.
std::string HeaderName(std::string_view field) {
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
    std::optional<std::size_t>* column = name == "von"      ? &columns.start
                                         : name == "bis"    ? &columns.end
                                         : name == "frist"  ? &columns.deadline
                                         : name == "region" ? &columns.region
                                         : name == "regeln" ? &columns.rules
                                                            : nullptr;
    if (column == nullptr) continue;
    if (!*column) {
      *column = i;
    } else if (columns.twice.empty()) {
      columns.twice = name;
      columns.firstAt = **column + 1;
      columns.secondAt = i + 1;
    }
  }
  return columns;
}

std::optional<std::string> HeaderError(const Columns& columns) {
  const std::string missing = "Die Kopfzeile der Eingabe hat keine Spalte ";
  const std::string expected = " (erwartet werden von, bis oder frist, und region)";
  if (!columns.twice.empty())
    return "Die Kopfzeile der Eingabe hat die Spalte " + columns.twice + " zweimal (Spalte " +
           std::to_string(columns.firstAt) + " und " + std::to_string(columns.secondAt) +
           "): erwartet jede einmal";
  if (!columns.start) return missing + "von" + expected;
  if (!columns.end && !columns.deadline) return missing + "bis oder frist" + expected;
  if (columns.end && columns.deadline)
    return "Die Kopfzeile der Eingabe hat die Spalten bis und frist: eine Datei zählt Arbeitstage oder "
           "rechnet Fristen, nicht beides";
  if (!columns.region) return missing + "region" + expected;
  return std::nullopt;
}

// Region names repeat from row to row; their parse is kept, up to a bound in
// number and length so that memory stays flat whatever the input holds.
class RegionParser {
 public:
  const Parsed<Area>& operator()(std::string_view text) {
    // Rows often come sorted or grouped by region.
    if (last_ != nullptr && text == lastText_) return *last_;
    const auto known = parsed_.find(text);
    if (known != parsed_.end()) {
      lastText_ = known->first;
      last_ = &known->second;
      return known->second;
    }
    last_ = nullptr;
    if (known != parsed_.end()) return known->second;
    scratch_ = ParseArea(text);
    if (parsed_.size() >= kMaxKept || text.size() > kMaxKeptLength) return scratch_;
    return parsed_.emplace(std::string(text), scratch_).first->second;
  }

 private:
  static constexpr std::size_t kMaxKept = 1024;
  static constexpr std::size_t kMaxKeptLength = 64;  // longer than any name
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Parsed<Area>, Hash, std::equal_to<>> parsed_;
  Parsed<Area> scratch_;
  // The last row's region, kept in parsed_, whose nodes stay where they are.
  std::string_view lastText_;
  const Parsed<Area>* last_ = nullptr;
};

struct RowResult {
  WorkingDays days{};    // of a count
  DayNumber deadline{};  // of a deadline
  std::string error;     // empty for a good row
};

class RowWorker {
 public:
  RowWorker(const Columns& columns, RuleSet rules, WorkingDayEngine engine)
      : columns_(columns), rules_(rules), engine_(std::move(engine)) {}
  // For another thread: a cache of its own, the own days' index shared.
  RowWorker Sibling() { return {columns_, rules_, engine_.Sibling()}; }

  RowResult operator()(const std::vector<std::string_view>& fields) {
    if (fields.size() == 1 && fields.front().empty()) return Bad("Die Zeile ist leer");
    if (fields.size() != columns_.count)
      return Bad("Die Zeile hat " + std::to_string(fields.size()) +
                 (fields.size() == 1 ? " Feld" : " Felder") + " statt " + std::to_string(columns_.count) +
                 " wie die Kopfzeile");
    // ReadDate, and its German line only for a date it cannot read.
    const std::optional<DayNumber> start = ReadDate(fields[*columns_.start]).day;
    if (!start) return Bad("von: " + ParseDate(fields[*columns_.start]).error);
    std::optional<DayNumber> end;
    Parsed<std::int64_t> n;
    if (columns_.job() == Job::count) {
      end = ReadDate(fields[*columns_.end]).day;
      if (!end) return Bad("bis: " + ParseDate(fields[*columns_.end]).error);
    } else {
      n = ParseWorkingDays(fields[*columns_.deadline]);
      if (!n.value) return Bad("frist: " + n.error);
    }
    const Parsed<Area>& region = regions_(fields[*columns_.region]);
    if (!region.value) return Bad("region: " + region.error);
    RuleSet rules = rules_;
    if (columns_.rules && !fields[*columns_.rules].empty()) {
      const Parsed<RuleSet> named = ParseRuleSet(fields[*columns_.rules]);
      if (!named.value) return Bad("regeln: " + named.error);
      rules = *named.value;
    }
    if (columns_.job() == Job::count) return {engine_.Count(*region.value, rules, *start, *end), {}, {}};
    std::optional<DayNumber> deadline;
    try {
      deadline = engine_.DeadlineWithin(*region.value, rules, *start, *n.value);
    } catch (const WorkWeekError& error) {
      // Only a library caller can hand in a week without a day: the parsers refuse it.
      return Bad(error.what());
    }
    if (!deadline)
      return Bad("frist: " + DeadlineOutsideText(fields[*columns_.deadline], *start,
                                                 DeadlineError(*region.value, DeadlineLimit(*n.value))));
    return {{}, *deadline, {}};
  }

 private:
  static RowResult Bad(std::string error) { return {{}, {}, std::move(error)}; }

  Columns columns_;
  RuleSet rules_;
  RegionParser regions_;
  // One for all rows: the holidays of the years they ask, the own days indexed once.
  WorkingDayEngine engine_;
};

// Where a cell that a spreadsheet would take for a formula starts.
bool StartsLikeAFormula(std::string_view cell) {
  return !cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos;
}

// How the rows are written: in the input's encoding, cells guarded or not.
class RowWriter {
 public:
  RowWriter(CsvWriter& writer, const Columns& columns, TextEncoding encoding, bool formulaGuard,
            bool sameDelimiter, char decimalPoint)
      : writer_(writer),
        columns_(columns),
        encoding_(encoding),
        formulaGuard_(formulaGuard),
        copiesRecords_(sameDelimiter && !formulaGuard),
        decimalPoint_(decimalPoint) {}

  // A cell of the input, written back; with --formelschutz, one that starts
  // like a formula gets a ' before it, which spreadsheets show as text.
  void PassThrough(std::string_view cell) {
    if (!formulaGuard_ || !StartsLikeAFormula(cell)) return writer_.Field(cell);
    guarded_.assign(1, '\'');
    guarded_ += cell;
    writer_.Field(guarded_);
  }

  // The header's names, passed through like cells.
  void Names(const std::vector<std::string_view>& header) {
    for (const std::string_view name : header) PassThrough(name);
  }

  // The row's columns, the results, and after them the fields a too-long
  // row has beyond the header's, so that nothing is lost and fehler stays in
  // its column.
  void Row(std::string_view record, const std::vector<std::string_view>& fields, bool quoted,
           const RowResult& result) {
    // A record without quotes holds no field that needs them: written, its
    // fields are the record itself.
    if (copiesRecords_ && fields.size() == columns_.count && !quoted)
      writer_.WrittenFields(record);
    else
      for (std::size_t i = 0; i < columns_.count; ++i) PassThrough(i < fields.size() ? fields[i] : "");
    if (!result.error.empty()) {
      writer_.EmptyField();
      writer_.EmptyField();
      writer_.Field(encoding_ == TextEncoding::utf8 ? result.error : Utf8ToWindows1252(result.error));
    } else if (columns_.job() == Job::count) {
      if (result.days.halfDays == 0) {
        writer_.Numbers(result.days.working, result.days.holidays);
      } else {
        writer_.Field(HalvesText(WorkedHalves(result.days), decimalPoint_));
        writer_.Field(HalvesText(TakenOutHalves(result.days), decimalPoint_));
      }
      writer_.EmptyField();
    } else {
      writer_.Field(IsoDateText(result.deadline));
      writer_.Field(WeekdayAbbreviation(WeekdayOf(result.deadline)));
      writer_.EmptyField();
    }
    Rest(fields);
  }

 private:
  void Rest(const std::vector<std::string_view>& fields) {
    for (std::size_t i = columns_.count; i < fields.size(); ++i) PassThrough(fields[i]);
    writer_.EndRecord();
  }

  CsvWriter& writer_;
  const Columns& columns_;
  TextEncoding encoding_;
  bool formulaGuard_;
  bool copiesRecords_;  // unquoted records go out as they came in
  char decimalPoint_;
  std::string guarded_;
};

// The fields the rows are read from as they are read: each as UTF-8 where
// it is valid UTF-8, else as Windows-1252, whatever the file's encoding (a
// row typed in another program may be in the other); without the spaces and
// tabs around it, as a spreadsheet's export leaves them ("Bayern ").
class ReadFields {
  static bool Space(char c) { return c == ' ' || c == '\t'; }
  static bool Ascii(std::string_view field) {
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= field.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, field.data() + i, sizeof word);
      any |= word;
    }
    for (; i < field.size(); ++i) any |= static_cast<unsigned char>(field[i]);
    return (any & 0x8080808080808080) == 0;
  }

 public:
  explicit ReadFields(const Columns& columns) {
    for (const std::optional<std::size_t>& column :
         {columns.start, columns.end, columns.deadline, columns.region, columns.rules})
      if (column) read_.push_back(*column);
    decoded_.resize(read_.size());
  }

  const std::vector<std::string_view>& operator()(const std::vector<std::string_view>& fields) {
    fields_ = fields;
    for (std::size_t i = 0; i < read_.size(); ++i) {
      if (read_[i] >= fields.size()) continue;
      std::string_view field = fields[read_[i]];
      if (!field.empty() && (Space(field.front()) || Space(field.back()))) {
        const std::size_t first = field.find_first_not_of(" \t");
        field = first == std::string_view::npos
                    ? std::string_view()
                    : field.substr(first, field.find_last_not_of(" \t") - first + 1);
      }
      if (!Ascii(field) && !IsUtf8(field)) {
        decoded_[i] = Windows1252ToUtf8(field);
        field = decoded_[i];
      }
      fields_[read_[i]] = field;
    }
    return fields_;
  }

 private:
  std::vector<std::size_t> read_;
  std::vector<std::string> decoded_;
  std::vector<std::string_view> fields_;
};

const std::string kReadable = "erwartet wird Text in UTF-8 oder Windows-1252";

// What keeps the header from being read, if anything.
std::optional<std::string> HeaderRecordError(const CsvReader& reader, std::string_view record) {
  if (reader.utf16()) return "Die Eingabe ist UTF-16-kodiert: " + kReadable;
  if (record.find('\0') != std::string_view::npos)
    return "Die Kopfzeile der Eingabe enthält Null-Bytes, wohl UTF-16: " + kReadable;
  switch (reader.fault()) {
    case RecordFault::none:
      return std::nullopt;
    case RecordFault::tooLong:
      return "Die Kopfzeile der Eingabe ist länger als 1 MiB";
    case RecordFault::openQuote:
      return std::string(
                 "Die Kopfzeile der Eingabe öffnet ein Anführungszeichen, das bis zum Ende der Eingabe ") +
             "nicht geschlossen wird";
  }
  return std::nullopt;
}

std::string RecordFaultText(const CsvReader& reader) {
  if (reader.fault() == RecordFault::tooLong) return "Die Zeile ist länger als 1 MiB und wurde nicht gelesen";
  return "Das Anführungszeichen in Zeile " + std::to_string(reader.openQuoteLine()) +
         " der Eingabe wird bis zu ihrem Ende nicht geschlossen";
}

// Whole records of the input, read by either thread in its turn, counted
// and written by the thread that read them.
struct Chunk {
  // Runs of records as CsvReader::NextRecords gives them, and records one by
  // one where the reader needed more care, one after the other.
  std::string text;
  struct Piece {
    std::size_t end;  // in text
    bool run;
  };
  std::vector<Piece> pieces;
  // The records read with a fault, by piece: rare.
  std::vector<std::pair<std::size_t, std::string>> faults;
  std::size_t rows = 0;
  std::string written;  // the chunk's rows as CSV
  std::size_t badRows = 0;
  std::size_t firstBadRow = 0;  // of the chunk, from 0
  std::string firstBad;
};

// Large enough that handing a chunk over costs nothing, small enough that
// memory stays that of a few chunks.
constexpr std::size_t kChunkBytes = std::size_t{256} * 1024;

// Fills chunk with the next records, up to kChunkBytes; false when the input
// had none left.
bool ReadChunk(CsvReader& reader, Chunk& chunk) {
  chunk.text.clear();
  chunk.pieces.clear();
  chunk.faults.clear();
  std::string_view record;
  while (chunk.text.size() < kChunkBytes) {
    if (reader.NextRecords(chunk.text, kChunkBytes - chunk.text.size())) {
      chunk.pieces.push_back({chunk.text.size(), true});
      continue;
    }
    if (!reader.NextRecord(record)) break;
    if (reader.fault() != RecordFault::none)
      chunk.faults.emplace_back(chunk.pieces.size(), RecordFaultText(reader));
    chunk.text += record;
    chunk.pieces.push_back({chunk.text.size(), false});
  }
  return !chunk.pieces.empty();
}

// What a thread needs to count and write chunks; each thread has its own.
class ChunkWorker {
 public:
  ChunkWorker(const Columns& columns, RowWorker work, TextEncoding encoding, char delimiter,
              char outputDelimiter, bool formulaGuard)
      : columns_(columns),
        encoding_(encoding),
        delimiter_(delimiter),
        outputDelimiter_(outputDelimiter),
        formulaGuard_(formulaGuard),
        sameDelimiter_(delimiter == outputDelimiter),
        work_(std::move(work)),
        read_(columns) {
    split_.SetDelimiter(delimiter);
  }
  ChunkWorker Sibling() {
    return {columns_, work_.Sibling(), encoding_, delimiter_, outputDelimiter_, formulaGuard_};
  }

  void operator()(Chunk& chunk) {
    chunk.written.clear();
    chunk.rows = 0;
    chunk.badRows = 0;
    CsvWriter writer(chunk.written, outputDelimiter_);
    RowWriter rows(writer, columns_, encoding_, formulaGuard_, sameDelimiter_,
                   DecimalPoint(outputDelimiter_));
    const auto row = [&](std::string_view record, const std::vector<std::string_view>& fields, bool quoted,
                         const RowResult& result) {
      if (!result.error.empty() && chunk.badRows++ == 0) {
        chunk.firstBadRow = chunk.rows;
        chunk.firstBad = result.error;
      }
      ++chunk.rows;
      rows.Row(record, fields, quoted, result);
    };
    const std::vector<std::string_view> noFields;
    auto fault = chunk.faults.begin();
    std::size_t begin = 0;
    for (std::size_t i = 0; i < chunk.pieces.size(); ++i) {
      std::string_view piece = std::string_view(chunk.text).substr(begin, chunk.pieces[i].end - begin);
      begin = chunk.pieces[i].end;
      if (chunk.pieces[i].run) {
        while (!piece.empty()) {
          const std::string_view record = split_.NextOfRun(piece);
          row(record, split_.fields(), split_.quoted(), work_(read_(split_.fields())));
        }
      } else if (fault != chunk.faults.end() && fault->first == i) {
        // A record too long to keep has no text and no fields.
        const std::vector<std::string_view>& fields = piece.empty() ? noFields : split_(piece);
        row(piece, fields, true, RowResult{{}, {}, (fault++)->second});
      } else {
        const std::vector<std::string_view>& fields = split_(piece);
        row(piece, fields, piece.find('"') != std::string_view::npos, work_(read_(fields)));
      }
    }
  }

 private:
  const Columns& columns_;
  TextEncoding encoding_;
  char delimiter_;
  char outputDelimiter_;
  bool formulaGuard_;
  bool sameDelimiter_;
  CsvFields split_;
  RowWorker work_;
  ReadFields read_;
};

}  // namespace

BatchEnd CountBatch(std::istream& in, const CalendarSettings& settings, std::ostream& out,
                    const BatchOutput& output) {
  CsvReader reader(in);
  std::string_view record;
  if (!reader.NextRecord(record)) {
    if (reader.utf16()) return {2, "Die Eingabe ist UTF-16-kodiert: " + kReadable};
    return {2, "Die Eingabe ist leer: erwartet eine Kopfzeile mit von, bis oder frist, und region"};
  }
  if (std::optional<std::string> error = HeaderRecordError(reader, record)) return {2, std::move(*error)};
  const char delimiter = HeaderDelimiter(record);
  reader.SetDelimiter(delimiter);
  const TextEncoding encoding = reader.encoding();
  const std::vector<std::string_view>& header = reader.Fields(record);
  const Columns columns = FindColumns(header);
  if (std::optional<std::string> error = HeaderError(columns)) return {2, std::move(*error)};
  const char outputDelimiter = output.delimiter.value_or(delimiter);
  std::string headerRow;
  CsvWriter writer(headerRow, outputDelimiter);
  // For the spreadsheet that reads the result; Windows-1252 has no mark.
  if (encoding == TextEncoding::utf8 && (reader.byteOrderMark() || output.byteOrderMark))
    writer.Raw("\xEF\xBB\xBF");
  RowWriter(writer, columns, encoding, output.formulaGuard, false, DecimalPoint(outputDelimiter))
      .Names(header);
  for (const std::string_view name : ResultColumns(columns.job())) writer.Field(name);
  writer.EndRecord();
  out.write(headerRow.data(), static_cast<std::streamsize>(headerRow.size()));

  ChunkWorker work(columns,
                   RowWorker(columns, settings.rules, WorkingDayEngine(settings, {kFirstDay, kLastDay})),
                   encoding, delimiter, outputDelimiter, output.formulaGuard);
  BatchLanes lanes;
  std::size_t rows = 0;
  std::size_t badRows = 0;
  std::string firstBad;
  const auto write = [&](const Chunk& chunk) {
    out.write(chunk.written.data(), static_cast<std::streamsize>(chunk.written.size()));
    if (badRows == 0 && chunk.badRows > 0)
      firstBad =
          "die erste ist Zeile " + std::to_string(rows + chunk.firstBadRow + 2) + ": " + chunk.firstBad;
    rows += chunk.rows;
    badRows += chunk.badRows;
    return static_cast<bool>(out);
  };
  // The first chunk on the caller's thread: an input of one chunk stays on it.
  Chunk first;
  std::size_t firstTicket = 0;
  if (lanes.Read([&] { return ReadChunk(reader, first); }, firstTicket)) {
    const bool helper = first.text.size() >= kChunkBytes;
    std::optional<ChunkWorker> helperWork;
    if (helper) helperWork.emplace(work.Sibling());
    lanes.Run(helper, [&](bool isHelper) {
      ChunkWorker& worker = isHelper ? *helperWork : work;
      Chunk helperChunk;
      Chunk& chunk = isHelper ? helperChunk : first;
      std::size_t ticket = firstTicket;
      bool read = !isHelper;
      while (read || lanes.Read([&] { return ReadChunk(reader, chunk); }, ticket)) {
        read = false;
        worker(chunk);
        if (!lanes.Write(ticket, [&] { return write(chunk); })) break;
      }
    });
  }
  if (!out.flush()) return {1, "Die Ausgabe konnte nicht geschrieben werden", true};
  if (reader.failed()) return {2, "Die Eingabe konnte nicht zu Ende gelesen werden", true};
  if (badRows == 0) return {0, {}, true};
  return {2,
          std::to_string(badRows) + " von " + std::to_string(rows) +
              (badRows == 1 ? " Zeilen ist" : " Zeilen sind") + " fehlerhaft, " + firstBad,
          true, badRows};
}

}  // namespace datumwerk
