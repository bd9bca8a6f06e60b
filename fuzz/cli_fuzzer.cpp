// libFuzzer target for the command line. The input is split at NUL bytes,
// as argv would be; every piece goes through the date, region and rule-set
// parsers, and the pieces together through RunCli. The whole input is also
// read as a --batch file, whose rows must all come out with their fields
// as they went in. A broken promise aborts, so that libFuzzer keeps
// the input.
//
// The command line runs in a scratch folder of its own, the current folder
// while it runs (libFuzzer's own files stay where they were named), so that the names it is given for
// --ausgabe, --batch and the days files are found there: a file, a read-only file, a link to the file, a
// folder and a named pipe, which a thread of the fuzzer keeps draining so that writing it never waits. After
// each run the folder must hold them as they were made, and no temporary file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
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

namespace fs = std::filesystem;

// The scratch folder's entries, made anew before each run.
constexpr std::string_view kPipe = "rohr";
constexpr std::string_view kFile = "datei";
constexpr std::string_view kReadOnly = "nurlesen";
constexpr std::string_view kLink = "link";
constexpr std::string_view kFolder = "ordner";
constexpr std::string_view kContent = "24.12.\n";
constexpr fs::perms kFilePermissions = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;

std::string Slurp(std::string_view name) {
  std::ifstream file{std::string(name), std::ios::binary};
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Made once: the folder, and the pipe with its reader, which holds it open
// for writing too, so that it never reports an end and never blocks a
// writer's open. Removed when the fuzzer ends.
class Scratch {
 public:
  Scratch() {
    std::string name = (fs::temp_directory_path() / "datumwerk-cli-fuzz-XXXXXX").string();
    Check(mkdtemp(name.data()) != nullptr);
    folder_ = name;
    const fs::path pipeName = folder_ / kPipe;
    Check(mkfifo(pipeName.c_str(), 0600) == 0);
    const int pipe = open(pipeName.c_str(), O_RDWR | O_CLOEXEC);
    Check(pipe >= 0);
    std::thread([pipe] {
      std::array<char, 1 << 16> drained{};
      while (read(pipe, drained.data(), drained.size()) >= 0 || errno == EINTR) {
      }
    }).detach();
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  [[nodiscard]] const fs::path& Folder() const { return folder_; }

 private:
  fs::path folder_;
};

const fs::path& ScratchFolder() {
  static const Scratch scratch;
  return scratch.Folder();
}

// The current folder for as long as it lives.
class InFolder {
 public:
  explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
  InFolder(const InFolder&) = delete;
  InFolder& operator=(const InFolder&) = delete;
  ~InFolder() { fs::current_path(before_); }

 private:
  fs::path before_;
};

// Everything but the pipe removed, the rest made as it was.
void ResetScratchFolder() {
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    if (entry.path().filename() == kPipe) continue;
    std::error_code ignored;  // a link has no permissions of its own
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add | fs::perm_options::nofollow,
                    ignored);
    fs::remove_all(entry.path());
  }
  std::ofstream(std::string(kFile), std::ios::binary) << kContent;
  fs::permissions(kFile, kFilePermissions);
  std::ofstream(std::string(kReadOnly), std::ios::binary) << kContent;
  fs::permissions(kReadOnly, fs::perms::owner_read);
  fs::create_symlink(kFile, kLink);
  fs::create_directory(kFolder);
}

// A run left the entries as files are written: the pipe, the link and the
// folder as they were, the files with their permissions, nothing else but
// new files (never the writer's temporary ones) and links not followed.
void CheckScratchFolder() {
  Check(fs::is_fifo(fs::symlink_status(kPipe)));
  Check(fs::is_symlink(kLink) && fs::read_symlink(kLink) == kFile);
  Check(fs::is_directory(fs::symlink_status(kFolder)) && fs::is_empty(kFolder));
  Check(fs::symlink_status(kFile).permissions() == kFilePermissions);
  Check(fs::symlink_status(kReadOnly).permissions() == fs::perms::owner_read);
  // Only the administrator may replace a read-only file.
  if (geteuid() != 0) Check(Slurp(kReadOnly) == kContent);
  for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
    Check(!entry.path().filename().string().starts_with(".datumwerk-"));
    Check(entry.path().filename() == kPipe || entry.path().filename() == kLink ||
          entry.path().filename() == kFolder || entry.is_regular_file());
  }
}

// Whether a run may read the pipe: nothing but --ausgabe names it, and a
// reader of it would wait for ever.
bool ReadsThePipe(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool named = arg == kPipe || (arg.ends_with(kPipe) && arg[arg.size() - kPipe.size() - 1] == '=');
    if (!named || arg == "--ausgabe=" + std::string(kPipe)) continue;
    if (arg == kPipe && i > 0 && args[i - 1] == "--ausgabe") continue;
    return true;
  }
  return false;
}

void CheckRun(const std::vector<std::string>& args) {
  // Names only, found in the scratch folder: --batch /dev/zero would read
  // forever, /dev/stdin wait for input, ../x write outside.
  if (std::any_of(args.begin(), args.end(), [](const std::string& arg) { return arg.find('/') != arg.npos; }))
    return;
  if (ReadsThePipe(args)) return;
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  int code = 0;
  {
    const InFolder scratch(ScratchFolder());
    ResetScratchFolder();
    code = RunCli(args, in, out, err);
    CheckScratchFolder();
  }
  const bool writesFile = std::any_of(args.begin(), args.end(),
                                      [](const std::string& arg) { return arg.starts_with("--ausgabe"); });
  if (code == 0) {
    Check(err.str().empty());
  } else {
    // 1: the file of --ausgabe could not be written.
    Check(code == 2 || (code == 1 && writesFile));
    Check(out.str().empty());
    // One line, however many line breaks the offending value holds.
    Check(err.str().starts_with("datumwerk-cli: ") && err.str().find('\n') == err.str().size() - 1);
  }
  // Two dates alone are the count, whatever they look like (-1.25 is no option),
  // read as typed dates with no today, as RunCli reads them here.
  if (args.size() != 2) return;
  const Parsed<DayNumber> start = ParseTypedDate(args[0], std::nullopt);
  const Parsed<DayNumber> end = ParseTypedDate(args[1], std::nullopt);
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
