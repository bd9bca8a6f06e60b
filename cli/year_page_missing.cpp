#include <ostream>

#include "cli.h"

namespace datumwerk {

// Builds without cairo, such as the one for Windows, have no page to draw.
int YearPageCommand(const YearPageRequest&, std::ostream&, std::ostream& err) {
  err << "datumwerk-cli: Diese Ausgabe von datumwerk-cli zeichnet keinen Jahreskalender\n";
  return 2;
}

}  // namespace datumwerk
