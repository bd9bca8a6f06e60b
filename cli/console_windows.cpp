// Windows hands argv over in the ANSI code page and translates line ends on
// text-mode streams; the command line reads and writes UTF-8 bytes as on every
// other system.
#include <conio.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "console.h"

namespace datumwerk {
namespace {

std::string Utf8(const wchar_t* wide) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
  return text;
}

}  // namespace

std::vector<std::string> ProgramArguments(int, char**) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
      GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
    SetConsoleOutputCP(CP_UTF8);
  }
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
