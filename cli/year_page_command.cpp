#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "cli.h"
#include "messages.h"
#include "year_page.h"

namespace datumwerk {

namespace {

Parsed<int> ParseYear(std::string_view text) {
  int year = 0;
  bool digits = !text.empty() && text.size() <= 4;
  for (const char c : text) {
    digits = digits && c >= '0' && c <= '9';
    year = year * 10 + (c - '0');
  }
  if (!digits || year < kFirstYear || year > kLastYear)
    return {std::nullopt, "Ungültiges Jahr " + Quoted(text) + ": erwartet eine Zahl von 1 bis 9999"};
  return {year, {}};
}

Parsed<PageFormat> ParsePageFormat(std::string_view given) {
  const std::string text = AsciiLower(given);
  if (text == "pdf") return {PageFormat::pdf, {}};
  if (text == "svg") return {PageFormat::svg, {}};
  if (text == "png") return {PageFormat::png, {}};
  return {std::nullopt,
          "Unbekanntes Format " + Quoted(given) + " für --kalender: erwartet pdf, svg oder png"};
}

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Written under a temporary name beside the file, which takes the file's
// name only once complete: a failed write leaves an earlier file as it was.
bool WriteWhole(const std::string& path, const std::string& bytes) {
  const std::filesystem::path target(
      std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
  std::filesystem::path temporary = target;
  temporary += ".tmp" + std::to_string(std::random_device()() % 1000000);
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, target, renamed);
  if (!renamed) return true;
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

}  // namespace

int YearPageCommand(const YearPageRequest& request, const CalendarSettings& settings, std::ostream& out,
                    std::ostream& err) {
  const auto fail = [&err](const std::string& message, int code) {
    err << "datumwerk-cli: " << message << "\n";
    return code;
  };
  const Parsed<int> year = ParseYear(request.year);
  if (!year.value) return fail(year.error, 2);
  if (!request.region) return fail("Der Jahreskalender braucht eine Region (--region R)", 2);
  const Parsed<Area> region = ParseArea(*request.region);
  if (!region.value) return fail(region.error, 2);
  const Parsed<PageFormat> format = ParsePageFormat(request.format.value_or("pdf"));
  if (!format.value) return fail(format.error, 2);
  std::int64_t stamp = 0;
  try {
    stamp = DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), SecondsNow());
  } catch (const std::invalid_argument& error) {
    return fail(error.what(), 2);
  }
  std::string bytes;
  try {
    bytes = YearPageFile(YearPlanOf({*region.value, settings}, *year.value), *format.value, stamp);
  } catch (const std::runtime_error& error) {
    return fail(error.what(), 1);
  }
  if (request.output) {
    if (!WriteWhole(*request.output, bytes))
      return fail("Die Datei " + Quoted(*request.output) + " konnte nicht geschrieben werden", 1);
    return 0;
  }
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) return fail("Die Ausgabe konnte nicht geschrieben werden", 1);
  return 0;
}

}  // namespace datumwerk
