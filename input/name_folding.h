// Internal: the forms in which typed names are compared with the catalogue's.
#pragma once

#include <string>
#include <string_view>

namespace datumwerk {

// A Latin letter followed by a combining grave, acute, circumflex, tilde,
// diaeresis, ring or cedilla, as macOS and some keyboards write "Zürich",
// becomes the one precomposed character (NFC) for the letters of Latin-1.
std::string ComposedLatin(std::string_view text);

// Lower case for ASCII and for the Latin-1 capitals À to Þ; other bytes stay.
std::string Folded(std::string_view text);

// A folded name written in ASCII: umlauts as two letters (zuerich) or
// without their dots (zurich), other accented letters without their accent.
// Equal to the name when it holds no letter with an accent.
std::string AsciiExpanded(std::string_view folded);
std::string AsciiStripped(std::string_view folded);

}  // namespace datumwerk
