/*
 * Collects CSV records in memory and passes them to the stream in large pieces. Field and Number
 * extend the open record, EndRecord closes it and flushes from 1 MiB on, and the caller's own
 * Flush must follow the last record.
 */
#include "csv_writer.h"

#include <charconv>
#include <ostream>

#include "formats.h"

namespace datumwerk {

namespace {

constexpr std::size_t kBlockSize = 1 << 20;

}  // namespace

CsvWriter::CsvWriter(std::ostream& out, char delimiter) : out_(out), delimiter_(delimiter) {
  block_.reserve(kBlockSize + kBlockSize / 4);
}

void CsvWriter::Field(std::string_view text) {
  if (!firstField_) block_ += delimiter_;
  firstField_ = false;
  AppendCsvField(block_, text, delimiter_);
}

void CsvWriter::Number(std::int32_t value) {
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
  if (!block_.empty() && !failed_) out_.write(block_.data(), static_cast<std::streamsize>(block_.size()));
  block_.clear();
  // Once set, the failure stays, and later blocks are discarded unwritten.
  failed_ = failed_ || !out_;
  return !failed_;
}

}  // namespace datumwerk
