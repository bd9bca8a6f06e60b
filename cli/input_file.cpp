/*
 * Connects the paths named on the command line with their bytes: days off come from files or
 * standard input, and finished output goes to a file or a stream. Reading failures return as
 * German text for the caller to report, whereas WriteOutput prints its own and returns an exit
 * code.
 */
#include "input_file.h"

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <system_error>

#include "cli.h"
#include "input.h"
#include "output_file.h"

namespace datumwerk {

std::optional<std::string> OpenInputFile(const std::string& path, std::ifstream& file) {
  const std::string cannot = "Die Datei " + Quoted(path) + " kann nicht gelesen werden";
  try {
    // As UTF-8, so that Windows opens it by its wide name, not in the ANSI code page.
    const std::filesystem::path name(std::u8string(path.begin(), path.end()));
    // With an error code, status reports trouble without throwing. A folder is ruled out before
    // opening, since some systems let one be opened for reading.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (status.type() == std::filesystem::file_type::not_found) return cannot + ": es gibt sie nicht";
    if (status.type() == std::filesystem::file_type::directory) return cannot + ": es ist ein Ordner";
    // Cleared first, so that an older EACCES is not taken for the reason of this failure.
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

// Covers only the two day files against each other; a clash with --batch shows up in Read.
std::optional<std::string> CommandLineDaysFiles::Conflict(const Options& options) const {
  if (options.daysOffFileGiven && options.halfDaysFileGiven && options.daysOffFile == "-" &&
      options.halfDaysFile == "-")
    return "--frei-datei - und --halb-datei - lesen beide die Standardeingabe: eine Datei muss anders heißen";
  return std::nullopt;
}

Parsed<DaysOff> CommandLineDaysFiles::Read(std::string_view option, const std::string& given) {
  if (given != "-") return ReadDaysOffFile(given);
  // Standard input can be consumed only once, so the batch keeps it and the day file is refused
  // before a byte is read.
  if (line_.batchGiven && line_.batch == "-")
    return {std::nullopt, "--batch - und " + std::string(option) +
                              " - lesen beide die Standardeingabe: eine Datei muss anders heißen"};
  return ReadDaysOff(in_, given);
}

int WriteOutput(const std::string& bytes, const std::optional<std::string>& path, std::ostream& out,
                std::ostream& err) {
  if (path && *path != "-") {
    const std::optional<std::string> reason = WriteOutputFile(*path, bytes);
    if (!reason) return 0;
    err << "datumwerk-cli: Die Datei " << Quoted(*path) << " konnte nicht geschrieben werden: " << *reason
        << "\n";
    return 1;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushed before the test, because a full disk may show only when buffered bytes leave the
  // stream.
  out.flush();
  if (out) return 0;
  err << "datumwerk-cli: Die Ausgabe konnte nicht geschrieben werden\n";
  return 1;
}

}  // namespace datumwerk
