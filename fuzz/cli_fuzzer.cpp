// libFuzzer target for the command line. The input is split at NUL bytes,
// as argv would be; every piece goes through the date, region and rule-set
// parsers, and the pieces together through RunCli. The whole input is also
// read as a --batch file. A broken promise aborts, so that libFuzzer keeps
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
  // A Region cannot hold a bad number, so order and uniqueness are what is left to check.
  const std::vector<Region> candidates = RegionCandidates(text);
  Check(std::is_sorted(candidates.begin(), candidates.end()));
  Check(std::adjacent_find(candidates.begin(), candidates.end()) == candidates.end());
  const Parsed<Region> region = ParseRegion(text);
  CheckParsed(region);
  // Names match regardless of case.
  Check(ParseRegion(AsciiUpper(text)).value == region.value);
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

// The whole input as a --batch file: every row is kept, and however bad the
// rows, stderr gets at most one line.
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
