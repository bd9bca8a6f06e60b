// Internal to the command line: CSV written as a stream in large blocks, so
// that a file of any length needs the memory of one block.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace datumwerk {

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
