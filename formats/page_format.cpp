/*
 * Matches a format name against pdf, svg and png in lower case, so "PDF" passes; other input, also
 * empty, gives no value and an error quoting it as given.
 */
#include "page_format.h"

#include <string>
#include <utility>

namespace datumwerk {

Parsed<PageFormat> ParsePageFormat(std::string_view given) {
  const std::string text = AsciiLower(given);
  if (text == "pdf") return {PageFormat::pdf, {}};
  if (text == "svg") return {PageFormat::svg, {}};
  if (text == "png") return {PageFormat::png, {}};
  std::string error = "Unbekanntes Format ";
  error += Quoted(given);
  error += " für --kalender: erwartet pdf, svg, png oder json";
  return {std::nullopt, std::move(error)};
}

}  // namespace datumwerk
