/*
 * Streams CSV both ways through blocks of 1 MiB. On the reading side NextRecord scans the current
 * block and calls Refill when it is used up, and Fields then splits the record into a buffer of
 * its own, so a record and its fields can be used together until the next NextRecord. On the
 * writing side fields gather in a block that EndRecord passes on at record ends, and a last Flush
 * by the caller delivers the remainder.
 */
#include "csv.h"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>

#include "formats.h"

namespace datumwerk {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutCarriageReturn(std::string_view record) {
  if (!record.empty() && record.back() == '\r') record.remove_suffix(1);
  return record;
}

}  // namespace

// The first block is read here already. A byte-order mark at the start is stepped over once and
// remembered, so it cannot end up in the first header name.
CsvReader::CsvReader(std::istream& in) : in_(in), block_(kBlockSize, '\0') {
  Refill();
  const std::string_view start(block_.data(), end_);
  if (start.starts_with(kByteOrderMark)) {
    byteOrderMark_ = true;
    position_ = kByteOrderMark.size();
  }
}

// Overwrites the block and so ends every view into it. The short last read sets the stream's fail
// state but still counts through gcount; the call after it returns false at the first test.
bool CsvReader::Refill() {
  if (!in_) return false;
  in_.read(block_.data(), static_cast<std::streamsize>(block_.size()));
  position_ = 0;
  end_ = static_cast<std::size_t>(in_.gcount());
  return end_ > 0;
}

bool CsvReader::failed() const { return in_.bad(); }

// A line break ends the record only outside quotes; a doubled quote inside a
// quoted field flips the state twice, so counting quotes is enough.
bool CsvReader::NextRecord(std::string_view& record) {
  pending_.clear();
  bool quoted = false;
  bool started = false;
  for (;;) {
    // A last record without a line end still counts, while input that ends right after a line end
    // gives no extra empty one. A quote left open runs to the end of the input as one record.
    if (position_ == end_ && !Refill()) {
      record = WithoutCarriageReturn(pending_);
      return started;
    }
    started = true;
    const char* const begin = block_.data() + position_;
    const char* const stop = block_.data() + end_;
    const char* at = begin;
    for (; at != stop; ++at) {
      if (*at == '"')
        quoted = !quoted;
      else if (*at == '\n' && !quoted)
        break;
    }
    const std::string_view piece(begin, static_cast<std::size_t>(at - begin));
    position_ = static_cast<std::size_t>(at - block_.data());
    // The piece has to be copied before Refill overwrites it; quoted keeps its value across the
    // blocks.
    if (at == stop) {
      pending_ += piece;
      continue;
    }
    ++position_;  // past the line end
    if (pending_.empty()) {
      record = WithoutCarriageReturn(piece);
    } else {
      pending_ += piece;
      // The carriage return is removed after joining, because CRLF may be split, with \r ending
      // one block and \n opening the next.
      record = WithoutCarriageReturn(pending_);
    }
    return true;
  }
}

// A quoted field ends at the quote that is not doubled; anything between that
// and the next delimiter is kept as written, as spreadsheets do.
const std::vector<std::string_view>& CsvReader::Fields(std::string_view record, char delimiter) {
  unquoted_.clear();
  fieldEnds_.clear();
  std::size_t i = 0;
  for (;;) {
    if (i < record.size() && record[i] == '"') {
      for (++i; i < record.size(); ++i) {
        if (record[i] != '"') {
          unquoted_ += record[i];
        } else if (i + 1 < record.size() && record[i + 1] == '"') {
          unquoted_ += '"';
          ++i;
        } else {
          ++i;
          break;
        }
      }
    }
    // Without a further delimiter the field runs to the record's end. An empty record gives one
    // empty field, and "a;" gives "a" and an empty one.
    const std::size_t next = std::min(record.find(delimiter, i), record.size());
    unquoted_.append(record, i, next - i);
    fieldEnds_.push_back(unquoted_.size());
    if (next == record.size()) break;
    i = next + 1;
  }
  // Views are made only now, since unquoted_ may move while it grows. For "x;y";z split at ; it
  // holds x;yz with the ends 3 and 4.
  fields_.clear();
  std::size_t from = 0;
  for (const std::size_t to : fieldEnds_) {
    fields_.emplace_back(unquoted_.data() + from, to - from);
    from = to;
  }
  return fields_;
}

char HeaderDelimiter(std::string_view record) {
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  bool quoted = false;
  for (const char c : record) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    commas += c == ',';
    semicolons += c == ';';
  }
  return semicolons > commas ? ';' : ',';
}

CsvWriter::CsvWriter(std::ostream& out, char delimiter) : out_(out), delimiter_(delimiter) {
  // Flushing waits for a record end, so the block may grow past 1 MiB; the extra quarter takes
  // that without a reallocation.
  block_.reserve(kBlockSize + kBlockSize / 4);
}

void CsvWriter::Field(std::string_view text) {
  if (!firstField_) block_ += delimiter_;
  firstField_ = false;
  AppendCsvField(block_, text, delimiter_);
}

void CsvWriter::Number(std::int32_t value) {
  // The longest value, -2147483648, has 11 characters, so to_chars always finds room.
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  Field(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

void CsvWriter::EndRecord() {
  block_ += '\n';
  firstField_ = true;
  if (block_.size() >= kBlockSize) Flush();
}

bool CsvWriter::Flush() {
  // After a failure blocks are dropped rather than written, so memory stays bounded and the
  // failure stays set.
  if (!block_.empty() && !failed_) out_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
  block_.clear();
  failed_ = failed_ || !out_;
  return !failed_;
}

}  // namespace datumwerk
