// A plug-in made from the installed static libraries: linking it fails
// unless they were built position-independent.
#include <datumwerk/reports.h>

extern "C" int datumwerk_plugin_working_days(int year) {
  using namespace datumwerk;
  return WorkingDayCount({Region(2)}, DayNumberOf(year, 1, 1), DayNumberOf(year, 12, 31)).working;
}
