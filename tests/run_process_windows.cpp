/*
 * Runs a program through CreateProcessW with stdout and stderr sent to files, waits for it, then
 * reads the files back. Arguments arrive as UTF-8 and are widened, quoted and joined, because
 * Windows hands a process one command line and not a list.
 */
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "run_process.h"

namespace datumwerk {
namespace {

std::wstring Wide(const std::string& utf8) {
  // The first call only measures and the second converts. An empty string makes both return 0 and
  // stays empty.
  const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// Quotes one argument so that CommandLineToArgvW and the C runtime read it
// back unchanged: backslashes double only before a quote.
std::wstring Quoted(const std::wstring& arg) {
  // An empty argument needs its quotes, or it would vanish from the command line.
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // A backslash followed by a quote becomes three backslashes and the quote: two stand for the
    // backslash, the third escapes the quote. Before other characters the count stays as it was.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted.push_back(c);
    backslashes = 0;
  }
  // Trailing backslashes double too, or the last would escape the closing quote.
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::wstring TempFile() {
  wchar_t directory[MAX_PATH + 1];
  wchar_t path[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, directory);
  // With 0 as the number, Windows picks an unused name and creates the file.
  GetTempFileNameW(directory, L"dwk", 0, path);
  return path;
}

HANDLE OpenForChild(const std::wstring& path) {
  // The child can use the handle only if it is inheritable here and CreateProcessW is told to
  // inherit handles.
  SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string Slurp(const std::wstring& path) {
  std::ifstream file(std::filesystem::path(path), std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

bool Passable(const std::string& arg) {
  // The empty string is let through first, because the conversion returns 0 for it just as it does
  // for invalid UTF-8.
  return arg.find('\0') == std::string::npos &&
         (arg.empty() || MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, arg.data(),
                                             static_cast<int>(arg.size()), nullptr, 0) > 0);
}

Outcome RunProcess(const std::string& program, const std::vector<std::string>& args,
                   const std::string& stdoutPath) {
  const std::wstring outPath = stdoutPath.empty() ? TempFile() : Wide(stdoutPath);
  const std::wstring errPath = TempFile();
  std::wstring commandLine = Quoted(Wide(program));
  for (const std::string& arg : args) commandLine += L" " + Quoted(Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = OpenForChild(outPath);
  startup.hStdError = OpenForChild(errPath);
  PROCESS_INFORMATION process{};
  Outcome run;
  // CreateProcessW may write into the command line, so it gets the string's own buffer.
  if (CreateProcessW(Wide(program).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                     &startup, &process)) {
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    // Codes above the int range turn negative: 0xC0000005 becomes -1073741819.
    run.code = static_cast<int>(code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  } else {
    run.err = "CreateProcessW failed with error " + std::to_string(GetLastError());
  }
  // Our handles do not share deletion, so DeleteFileW would fail while they are open.
  CloseHandle(startup.hStdOutput);
  CloseHandle(startup.hStdError);
  if (stdoutPath.empty()) {
    run.out = Slurp(outPath);
    DeleteFileW(outPath.c_str());
  }
  // Appended, so that a message about a failed start is kept.
  run.err += Slurp(errPath);
  DeleteFileW(errPath.c_str());
  return run;
}

}  // namespace datumwerk
