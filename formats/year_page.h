// Datumwerk's year calendar page: one year plan on A4 landscape, twelve
// months side by side, drawn once with cairo. The same drawing gives the PDF,
// SVG and PNG files of the command line and the window, and the window's
// screen and printer images. It draws what the plan holds and decides nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "input.h"
#include "page_format.h"
#include "reports.h"

namespace datumwerk {

// A4 landscape, in PostScript points.
inline constexpr double kPageWidth = 841.89;
inline constexpr double kPageHeight = 595.28;
// The PNG file's resolution: 1754 × 1240 pixels.
inline constexpr int kPngDotsPerInch = 150;

// Where a day's cell lies on the page, in points from the top left corner.
struct PageBox {
  double x;
  double y;
  double width;
  double height;
};
PageBox DayCell(int month, int day);
// The day whose cell holds the point (in points); none outside the cells.
const PlanDay* DayAt(const YearPlan& plan, double x, double y);
// "Di 06.01.2026, KW 2: Heilige 3 Könige": a day with its week, holidays and
// own day off, as a tooltip over its cell names it.
std::string DayText(const YearPlan& plan, const PlanDay& day);

// "Jahreskalender 2026 Bayern": the page's title, also a name for its files.
std::string YearPageTitle(const YearPlan& plan);
// The page in words, for screen readers: the title and the footer's count in
// a line, then a line per holiday as ListingEntrySpoken says it.
std::string YearPageSpoken(const YearPlan& plan);

// The page as a whole file of the format. A PDF carries stampSeconds (see
// DtstampSeconds) as its creation date. Throws std::runtime_error with a
// German message when the fonts (DejaVu Sans) cannot be loaded.
std::string YearPageFile(const YearPlan& plan, PageFormat format, std::int64_t stampSeconds);

// Draws the page, scaled to fit and centred on white, into a 32-bit image of
// premultiplied ARGB pixels in native byte order (cairo's ARGB32 and Qt's
// ARGB32_Premultiplied); stride is the bytes from one row to the next.
// Throws as YearPageFile does.
void PaintYearPage(const YearPlan& plan, unsigned char* pixels, int width, int height, int stride);

}  // namespace datumwerk
