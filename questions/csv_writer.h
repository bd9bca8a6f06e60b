// Internal to the questions: CSV fields appended to a string, which the
// batch hands to its stream a chunk of rows at a time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace datumwerk {

// Fields quoted only where they hold the delimiter, a quote or a line break.
class CsvWriter {
 public:
  CsvWriter(std::string& text, char delimiter) : text_(text), delimiter_(delimiter) {}

  void Raw(std::string_view bytes) { text_ += bytes; }
  void Field(std::string_view text);
  void EmptyField() {
    if (!firstField_) text_ += delimiter_;
    firstField_ = false;
  }
  // Fields already written as CSV with this delimiter, such as an input
  // record that needs no quotes, copied as they are.
  void WrittenFields(std::string_view csv) {
    if (!firstField_) text_ += delimiter_;
    firstField_ = false;
    text_ += csv;
  }
  void Number(std::int32_t value);
  // Two numbers, in one append.
  void Numbers(std::int32_t first, std::int32_t second);
  void EndRecord() {
    text_ += '\n';
    firstField_ = true;
  }

 private:
  std::string& text_;
  char delimiter_;
  bool firstField_ = true;
};

}  // namespace datumwerk
