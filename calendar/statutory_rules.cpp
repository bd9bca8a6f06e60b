#include "statutory_rules.h"

namespace datumwerk {

// Placeholder until the statutory table lands.
bool ObservesStatutory(int, int, int) { return false; }

}  // namespace datumwerk
