// The drawing linked into the program, where no module is built.
#include "year_page.h"
#include "year_page_drawing.h"

namespace datumwerk {

Parsed<YearPageDrawing> FindYearPageDrawing() { return {&YearPageFile, {}}; }

}  // namespace datumwerk
