/*
 * Appends fields to the caller's string, with the delimiter before each one except a record's
 * first. Text goes through AppendCsvField, while numbers are formatted in a local buffer and
 * copied unquoted.
 */
#include "csv_writer.h"

#include <charconv>

#include "formats.h"

namespace datumwerk {

void CsvWriter::Field(std::string_view text) {
  if (!firstField_) text_ += delimiter_;
  firstField_ = false;
  AppendCsvField(text_, text, delimiter_);
}

void CsvWriter::Number(std::int32_t value) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, value);
  // Digits and a minus sign never need quotes.
  WrittenFields(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
}

}  // namespace datumwerk

namespace datumwerk {

void CsvWriter::Numbers(std::int32_t first, std::int32_t second) {
  // At most 11 + 1 + 11 = 23 characters, as -2147483648 takes 11.
  char digits[32];
  char* const end = digits + sizeof digits;
  char* at = std::to_chars(digits, end, first).ptr;
  *at++ = delimiter_;
  at = std::to_chars(at, end, second).ptr;
  WrittenFields(std::string_view(digits, static_cast<std::size_t>(at - digits)));
}

}  // namespace datumwerk
