// Windows hands argv over in the ANSI code page and translates line ends on
// text-mode streams; the command line reads and writes UTF-8 bytes as on every
// other system.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "console.h"

namespace datumwerk {
namespace {

std::string Utf8(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

// How many bytes at the front of `text` are whole UTF-8 characters: a
// character cut at the end waits for its other bytes.
std::size_t WholeCharacters(std::string_view text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0U) == 0x80U) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0U ? 4 : byte >= 0xE0U ? 3 : byte >= 0xC0U ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

// A console shows UTF-8 only when each write holds whole characters, and the C
// runtime splits its writes anywhere; so text for a console is handed over as
// UTF-16, which every console shows.
class ConsoleBuffer final : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {
    setp(bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  int_type overflow(int_type c) override {
    if (WriteOut() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return WriteOut(); }

 private:
  int WriteOut() {
    const std::string_view pending(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    const std::size_t whole = WholeCharacters(pending);
    bool written = true;
    if (whole > 0) {
      const int size = static_cast<int>(whole);
      std::array<wchar_t, kBytes> wide{};
      const int length = MultiByteToWideChar(CP_UTF8, 0, pending.data(), size, wide.data(), kBytes);
      DWORD done = 0;
      written = WriteConsoleW(console_, wide.data(), static_cast<DWORD>(length), &done, nullptr) != 0;
    }
    // The cut character's first bytes move to the front.
    const std::string_view rest = pending.substr(whole);
    std::copy(rest.begin(), rest.end(), bytes_.begin());
    setp(bytes_.data(), bytes_.data() + bytes_.size());
    pbump(static_cast<int>(rest.size()));
    return written ? 0 : -1;
  }

  static constexpr int kBytes = 4096;
  HANDLE console_;
  std::array<char, kBytes> bytes_{};
};

// Lives until the process ends: the streams flush after every static is gone.
void WriteToConsoleAsUtf16(std::ostream& stream, DWORD handle) {
  DWORD mode = 0;
  HANDLE console = GetStdHandle(handle);
  if (GetConsoleMode(console, &mode)) stream.rdbuf(new ConsoleBuffer(console));
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  WriteToConsoleAsUtf16(std::cout, STD_OUTPUT_HANDLE);
  WriteToConsoleAsUtf16(std::cerr, STD_ERROR_HANDLE);
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

DayNumber Today() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return DayNumberOf(local.wYear, local.wMonth, local.wDay);
}

bool ExplainedToADoubleClick(const std::vector<std::string>& args) {
  // A console of its own has this process alone; one opened for a command
  // line has the shell too.
  DWORD processes[2];
  if (!args.empty() || GetConsoleProcessList(processes, 2) != 1) return false;
  std::cout << "datumwerk-cli zählt Arbeitstage, Feiertage und Fristen in 43 Regionen Deutschlands,\n"
               "Österreichs, der Schweiz und Liechtensteins. Es ist ein Programm für die\n"
               "Eingabeaufforderung: dort etwa\n\n"
               "  datumwerk-cli --jahr 2027 --nur bay\n"
               "  datumwerk-cli --help\n\n"
               "Weiter mit einer beliebigen Taste ...\n"
            << std::flush;
  _getwch();
  return true;
}

}  // namespace datumwerk
