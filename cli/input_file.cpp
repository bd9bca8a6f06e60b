#include "input_file.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "cli.h"
#include "input.h"

namespace datumwerk {

std::optional<std::string> OpenInputFile(const std::string& path, std::ifstream& file) {
  const std::string cannot = "Die Datei " + Quoted(path) + " kann nicht gelesen werden";
  try {
    // As UTF-8, so that Windows opens it by its wide name, not in the ANSI code page.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (status.type() == std::filesystem::file_type::not_found) return cannot + ": es gibt sie nicht";
    if (status.type() == std::filesystem::file_type::directory) return cannot + ": es ist ein Ordner";
    errno = 0;
    file.open(name, std::ios::binary);
    if (file) return std::nullopt;
    if (errno == EACCES || errno == EPERM) return cannot + ": keine Berechtigung";
  } catch (const std::exception&) {
    // A name that is no valid UTF-8 on a system that needs it converted.
  }
  return cannot;
}

Parsed<DaysOff> ReadDaysOffFile(const std::string& path) {
  std::ifstream file;
  if (std::optional<std::string> error = OpenInputFile(path, file)) return {std::nullopt, std::move(*error)};
  return ReadDaysOff(file, path);
}

}  // namespace datumwerk
