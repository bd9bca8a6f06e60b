// Internal to the questions: German messages that cite the user's input.
#pragma once

#include <string>
#include <string_view>

#include "input.h"

namespace datumwerk {

// "Die Frist von „n“ Arbeitstagen ab start liegt in Region nach dem 31.12.9999".
std::string DeadlineOutsideText(std::string_view n, DayNumber start, const DeadlineError& error);

}  // namespace datumwerk
