// Where --kalender finds the page's drawing. On Linux it is a module of its
// own that datumwerk-cli loads only for a page, so that cairo and the X11
// libraries it brings are mapped by no count, listing or batch; elsewhere,
// and in programs that have the drawing anyway, it is linked in.
#pragma once

#include <cstdint>
#include <string>

#include "input.h"
#include "page_format.h"
#include "reports.h"

namespace datumwerk {

// YearPageFile: the page as a whole file of the format; throws
// std::runtime_error with a German message when the fonts are missing.
using YearPageDrawing = std::string (*)(const YearPlan& plan, PageFormat format, std::int64_t stampSeconds);

// The drawing, or a German line saying why there is none.
[[nodiscard]] Parsed<YearPageDrawing> FindYearPageDrawing();

}  // namespace datumwerk

// What the module exports, its only symbol: module and program come from one
// build and share the plan's layout.
extern "C" datumwerk::YearPageDrawing datumwerk_year_page_drawing();
