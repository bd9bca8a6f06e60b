// Screen readers on Linux get a combo box's text as its name from Qt, so a
// date field or "Regeln" would be announced as "01.01.2014" or "klassisch".
// The window's boxes keep the name set in code and give their text as the value.
#pragma once

namespace datumwerk {

// Installs the accessible interface for every combo box; once is enough, more is harmless.
void KeepComboBoxNames();

}  // namespace datumwerk
