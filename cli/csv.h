// Internal to the command line: CSV (RFC 4180) read and written as a stream
// in large blocks, so that a file of any length needs the memory of its
// longest record only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace datumwerk {

// Records of a CSV stream. Quoted fields may hold the delimiter, doubled
// quotes and line breaks; LF and CRLF both end a record; a UTF-8 byte-order
// mark at the very start is skipped. The delimiter is chosen once the first
// record has been read, so it can be taken from that record's text.
class CsvReader {
 public:
  explicit CsvReader(std::istream& in);

  // The raw text of the next record without its line end; false at the end
  // of the input. Valid until the next call.
  bool NextRecord(std::string_view& record);
  // The fields of a raw record, unquoted. Valid until the next call.
  const std::vector<std::string_view>& Fields(std::string_view record, char delimiter);

  bool byteOrderMark() const { return byteOrderMark_; }
  // True when reading stopped on an error of the stream, not at its end.
  bool failed() const;

 private:
  bool Refill();

  std::istream& in_;
  std::string block_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  std::string pending_;  // a record that crosses blocks
  std::string unquoted_;
  std::vector<std::size_t> fieldEnds_;
  std::vector<std::string_view> fields_;
  bool byteOrderMark_ = false;
};

// , or ;, whichever occurs more often outside quotes in the header record; ,
// when neither does.
char HeaderDelimiter(std::string_view record);

// CSV written into a large block that goes to the stream when full, with
// fields quoted only where they hold the delimiter, a quote or a line break.
class CsvWriter {
 public:
  // Writes only on Flush and when a block is full, never on destruction.
  CsvWriter(std::ostream& out, char delimiter);
  CsvWriter(const CsvWriter&) = delete;
  CsvWriter& operator=(const CsvWriter&) = delete;

  void Raw(std::string_view bytes) { block_ += bytes; }
  void Field(std::string_view text);
  void Number(std::int32_t value);
  void EndRecord();
  // Writes the block out; false when the stream failed.
  bool Flush();
  bool failed() const { return failed_; }

 private:
  std::ostream& out_;
  char delimiter_;
  bool firstField_ = true;
  bool failed_ = false;
  std::string block_;
};

}  // namespace datumwerk
