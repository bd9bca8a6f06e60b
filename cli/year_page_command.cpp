/*
 * Draws the year page and hands its bytes to WriteOutput. Format, time stamp and drawing are
 * checked in that order: a bad format or SOURCE_DATE_EPOCH ends with 2, a missing drawing or a
 * failed page with 1.
 */
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <stdexcept>

#include "cli.h"
#include "input_file.h"
#include "year_page_drawing.h"

namespace datumwerk {

namespace {

std::int64_t SecondsNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int YearPageCommand(const YearPageRequest& request, std::ostream& out, std::ostream& err) {
  const auto fail = [&err](const std::string& message, int code) {
    err << "datumwerk-cli: " << message << "\n";
    return code;
  };
  // Without a format the page is a PDF.
  const Parsed<PageFormat> format = ParsePageFormat(request.format.value_or("pdf"));
  if (!format.value) return fail(format.error, 2);
  std::int64_t stamp = 0;
  try {
    stamp = DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), SecondsNow());
  } catch (const std::invalid_argument& error) {
    return fail(error.what(), 2);
  }
  // A missing drawing is a missing part of the installation, as missing fonts are.
  const Parsed<YearPageDrawing> draw = FindYearPageDrawing();
  if (!draw.value) return fail(draw.error, 1);
  // The page is complete in memory before WriteOutput runs, so a drawing that throws leaves no
  // partial output.
  std::string bytes;
  try {
    bytes = (*draw.value)(request.plan, *format.value, stamp);
  } catch (const std::runtime_error& error) {
    return fail(error.what(), 1);
  }
  return WriteOutput(bytes, request.output, out, err);
}

}  // namespace datumwerk
