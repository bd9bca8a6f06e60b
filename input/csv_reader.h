// CSV (RFC 4180) read as a stream in large blocks, so that a file of any
// length needs the memory of its longest record only.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "text_encoding.h"

namespace datumwerk {

// The longest record the reader keeps; a longer one is skipped whole and
// reported, so that one runaway field cannot take all memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{1} << 20;

// What is wrong with a record as a whole, apart from its fields' values.
enum class RecordFault {
  none,
  tooLong,    // longer than kMaxRecordBytes: its text is not kept
  openQuote,  // the input ends inside a quoted field
};

// The fields of raw records, unquoted: one quoted field ends at the quote
// that is not doubled, and anything between that and the next delimiter is
// kept as written, quotes included, as spreadsheets do. One per thread.
class CsvFields {
 public:
  // Both , and ; until the header's delimiter is known.
  void SetDelimiter(char delimiter) { delimiters_ = {delimiter, delimiter}; }
  // Views of the record where it holds no quote; valid until the next call
  // and as long as the record.
  const std::vector<std::string_view>& operator()(std::string_view record);
  // The first record of run (records as CsvReader::NextRecords gives them)
  // without its line feed, found and split in one pass where it holds no
  // quote; run then starts after it. Its fields, as operator() gives them,
  // in fields().
  std::string_view NextOfRun(std::string_view& run);
  const std::vector<std::string_view>& fields() const { return fields_; }
  // The last record NextOfRun gave held a quote.
  bool quoted() const { return quoted_; }

 private:
  bool IsDelimiter(char c) const { return c == delimiters_[0] || c == delimiters_[1]; }

  std::array<char, 2> delimiters_ = {',', ';'};
  bool quoted_ = false;
  std::string unquoted_;
  std::vector<std::size_t> fieldEnds_;
  std::vector<std::string_view> fields_;
};

// Records of a CSV stream, with one quoting rule for finding a record's end
// and for its fields: a quote opens a quoted field only as the field's first
// character; anywhere else it is data. Quoted fields may hold the delimiter,
// doubled quotes and line breaks. LF, CRLF and CR alone end a record. A UTF-8
// byte-order mark at the very start is skipped.
//
// Until SetDelimiter, both , and ; start a field, so that the header record
// can be read before its delimiter is known.
class CsvReader {
 public:
  explicit CsvReader(std::istream& in);

  // The raw text of the next record without its line end; false at the end
  // of the input. Valid until the next call.
  bool NextRecord(std::string_view& record);
  // Whole records straight from the block, each with its line feed, appended
  // to text, at most room bytes of them: records that hold no CR and whose
  // quoted fields close before their line feed. False, with nothing appended,
  // where the next record needs NextRecord (a CR, a record that crosses
  // blocks, the input's end). The records' fields are then the caller's to
  // find, by the quote rule CsvFields keeps.
  bool NextRecords(std::string& text, std::size_t room);
  RecordFault fault() const { return fault_; }
  // The line of the input (from 1) where the quote that stays open opened.
  std::size_t openQuoteLine() const { return openQuoteLine_; }

  void SetDelimiter(char delimiter) {
    delimiters_ = {delimiter, delimiter};
    fields_.SetDelimiter(delimiter);
  }
  // The fields of a raw record, as CsvFields gives them.
  const std::vector<std::string_view>& Fields(std::string_view record) { return fields_(record); }

  bool byteOrderMark() const { return byteOrderMark_; }
  // Detected from the first block (see DetectEncoding); UTF-8 with a mark.
  TextEncoding encoding() const { return encoding_; }
  // The input starts with a UTF-16 byte-order mark.
  bool utf16() const { return utf16_; }
  // True when reading stopped on an error of the stream, not at its end.
  bool failed() const;

 private:
  bool Refill();
  // How many bytes from position_ on, up to size, end in a line feed outside
  // quotes; 0 if none do.
  std::size_t WholeRecords(std::size_t size) const;
  // Where c next occurs in the block from position_ on, end_ if nowhere;
  // cached, so that each byte of a block is searched once for each of them.
  std::size_t NextInBlock(char c, std::size_t& cached);
  bool IsDelimiter(char c) const { return c == delimiters_[0] || c == delimiters_[1]; }

  std::istream& in_;
  std::string block_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  static constexpr std::size_t kUnknown = static_cast<std::size_t>(-1);
  std::size_t nextLineFeed_ = kUnknown;
  std::size_t nextCarriageReturn_ = kUnknown;
  std::size_t nextQuote_ = kUnknown;
  std::string pending_;  // a record that crosses blocks
  CsvFields fields_;
  std::array<char, 2> delimiters_ = {',', ';'};
  bool skipLineFeed_ = false;  // the last record ended on CR
  bool lastWasCarriageReturn_ = false;
  std::size_t line_ = 1;
  std::size_t openQuoteLine_ = 0;
  RecordFault fault_ = RecordFault::none;
  bool byteOrderMark_ = false;
  bool utf16_ = false;
  TextEncoding encoding_ = TextEncoding::utf8;
};

// , or ;, whichever occurs more often outside quotes in the header record; ,
// when neither does.
char HeaderDelimiter(std::string_view record);

}  // namespace datumwerk
