// libFuzzer target for the command line. The input is split at NUL bytes,
// as argv would be; every piece goes through the date, region and rule-set
// parsers, and the pieces together through RunCli. The whole input is also
// read as a --batch file, whose rows must all come out with their fields
// as they went in. A broken promise aborts, so that libFuzzer keeps
// the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "csv_reader.h"

namespace datumwerk {
namespace {

void Check(bool promise) {
  if (!promise) std::abort();
}

template <typename T>
void CheckParsed(const Parsed<T>& parsed) {
  Check(parsed.value.has_value() == parsed.error.empty());
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

void CheckDate(std::string_view text) {
  const Parsed<DayNumber> date = ParseDate(text);
  CheckParsed(date);
  if (!date.value) return;
  Check(*date.value >= kFirstDay && *date.value <= kLastDay);
  Check(ParseDate(DateText(*date.value)).value == date.value);
}

void CheckRegion(std::string_view text) {
  // An Area cannot hold a bad number, so order and uniqueness are what is left to check.
  const std::vector<Area> candidates = AreaCandidates(text);
  const auto order = [](Area area) {
    return area.place() ? kRegionCount + area.place()->number() : area.region().number();
  };
  Check(std::is_sorted(candidates.begin(), candidates.end(),
                       [&](Area a, Area b) { return order(a) < order(b); }));
  Check(std::adjacent_find(candidates.begin(), candidates.end()) == candidates.end());
  const Parsed<Area> area = ParseArea(text);
  CheckParsed(area);
  // Names and codes match regardless of case.
  Check(ParseArea(AsciiUpper(text)).value == area.value);
}

void CheckRun(const std::vector<std::string>& args) {
  // No paths: --batch /dev/zero would read forever, /dev/stdin wait for input.
  if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg.find('/') != arg.npos; }))
    return;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunCli(args, in, out, err);
  if (code == 0) {
    Check(err.str().empty());
  } else {
    Check(code == 2);
    Check(out.str().empty());
    // One line, however many line breaks the offending value holds.
    Check(err.str().starts_with("datumwerk-cli: ") && err.str().find('\n') == err.str().size() - 1);
  }
  // Two dates alone are the count, whatever they look like (-1.25 is no option).
  if (args.size() != 2) return;
  const Parsed<DayNumber> start = ParseDate(args[0]);
  const Parsed<DayNumber> end = ParseDate(args[1]);
  if (!start.value || !end.value) return;
  Check(code == 0);
  std::string lines;
  for (const std::string& line : ResultListLines(CountWorkingDays(*start.value, *end.value)))
    lines += line + "\n";
  Check(out.str() == lines);
}

// The reader's quoting rule, written plainly over the whole text: a quote
// opens a quoted field only as its first character; LF, CRLF or CR end a
// record. Gives the record's fields and where its text ends and the next
// record starts.
struct Split {
  std::vector<std::string> fields{""};
  std::size_t end = 0;
  std::size_t next = 0;
};

Split SplitRecord(std::string_view text, std::size_t at, std::string_view delimiters) {
  Split split;
  bool fieldStart = true;
  bool quoted = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    std::string& field = split.fields.back();
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (at + 1 < text.size() && text[at + 1] == '"') {
        field += '"';
        ++at;
      } else {
        quoted = false;
      }
    } else if (fieldStart && c == '"') {
      quoted = true;
      fieldStart = false;
    } else if (c == '\n' || c == '\r') {
      split.end = at;
      split.next = at + (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
      return split;
    } else if (delimiters.find(c) != std::string_view::npos) {
      split.fields.emplace_back();
      fieldStart = true;
    } else {
      field += c;
      fieldStart = false;
    }
  }
  split.end = split.next = text.size();
  return split;
}

// Every record of text after the first, split at delimiter.
std::vector<std::vector<std::string>> Records(std::string_view text, std::size_t at, char delimiter) {
  std::vector<std::vector<std::string>> records;
  while (at < text.size()) {
    Split split = SplitRecord(text, at, std::string_view(&delimiter, 1));
    records.push_back(std::move(split.fields));
    at = split.next;
  }
  return records;
}

// The whole input as a --batch file: however bad the rows, stderr gets at
// most one line; and every row is kept: one output row per input row, its
// fields as they were read, those past the header's after the results.
void CheckBatch(std::string_view input) {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunBatch(in, {}, out, err);
  if (code == 0) {
    Check(err.str().empty());
  } else {
    Check(code == 2);
    Check(err.str().starts_with("datumwerk-cli: ") && err.str().find('\n') == err.str().size() - 1);
  }
  if (out.str().empty() || input.size() > kMaxRecordBytes) return;  // no usable header; no row too long
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const std::size_t start = input.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const Split headerRecord = SplitRecord(input, start, ",;");
  const std::string_view headerText = input.substr(start, headerRecord.end - start);
  const char delimiter = HeaderDelimiter(headerText);
  std::vector<std::vector<std::string>> given = Records(input, headerRecord.next, delimiter);
  given.insert(given.begin(), SplitRecord(headerText, 0, std::string_view(&delimiter, 1)).fields);
  const std::string written = out.str();
  const std::vector<std::vector<std::string>> kept =
      Records(written, written.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0, delimiter);
  Check(kept.size() == given.size());
  const std::size_t columns = given.front().size();
  for (std::size_t row = 0; row < given.size(); ++row) {
    const std::vector<std::string>& fields = given[row];
    Check(kept[row].size() == std::max(columns, fields.size()) + 3);
    for (std::size_t i = 0; i < kept[row].size(); ++i) {
      if (i >= columns && i < columns + 3) continue;  // the results
      const std::size_t from = i < columns ? i : i - 3;
      Check(kept[row][i] == (from < fields.size() ? fields[from] : ""));
    }
  }
}

}  // namespace
}  // namespace datumwerk

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace datumwerk;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> args;
  for (std::size_t from = 0;;) {
    const std::size_t nul = input.find('\0', from);
    args.emplace_back(input.substr(from, nul - from));
    if (nul == std::string_view::npos) break;
    from = nul + 1;
  }
  for (const std::string& arg : args) {
    CheckDate(arg);
    CheckRegion(arg);
    CheckParsed(ParseRuleSet(arg));
  }
  CheckRun(args);
  CheckBatch(input);
  return 0;
}
