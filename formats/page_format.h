// The formats of the year calendar page, apart from its drawing: the command
// line checks a format before it loads the drawing, and without cairo.
#pragma once

#include <string_view>

#include "input.h"

namespace datumwerk {

enum class PageFormat { pdf, svg, png };

// "pdf", "svg" or "png", in any case, as --kalender and /v1/kalender take it.
[[nodiscard]] Parsed<PageFormat> ParsePageFormat(std::string_view given);

}  // namespace datumwerk
