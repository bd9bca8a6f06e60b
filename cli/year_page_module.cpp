// The year page's drawing as the module datumwerk-cli loads for --kalender.
#include "year_page.h"
#include "year_page_drawing.h"

extern "C" __attribute__((visibility("default"))) datumwerk::YearPageDrawing datumwerk_year_page_drawing() {
  return &datumwerk::YearPageFile;
}
