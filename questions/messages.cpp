/*
 * Joins the count's text, the start date and the error's where() into one sentence.
 */
#include "messages.h"

namespace datumwerk {

std::string DeadlineOutsideText(std::string_view n, DayNumber start, const DeadlineError& error) {
  return "Die Frist von " + Quoted(n) + " Arbeitstagen ab " + DateText(start) + " " + error.where();
}

}  // namespace datumwerk
