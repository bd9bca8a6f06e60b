/*
 * Words the message for a deadline beyond the calendar: a limit equal to kLastDay reads "nach
 * dem", any other "vor dem".
 */
#include "messages.h"

namespace datumwerk {

std::string DeadlineOutsideText(std::string_view n, DayNumber start, const DeadlineError& error) {
  return "Die Frist von " + Quoted(n) + " Arbeitstagen ab " + DateText(start) + " liegt in " +
         std::string(AreaName(error.region())) + (error.limit() == kLastDay ? " nach dem " : " vor dem ") +
         DateText(error.limit());
}

}  // namespace datumwerk
