/*
 * Turns the outcome of ReadDate or ReadTypedDate into a day or one German error line. Both parsers
 * pass their text and result through Said, so the same fault reads the same whichever parser met
 * it. The text is repeated through Quoted, which keeps the message to one line.
 */
#include <string>

#include "input.h"

namespace datumwerk {

namespace {

// The forms are read by ReadDate and ReadTypedDate, which the window's paste
// calls too; here each reason becomes its German line.
Parsed<DayNumber> Said(std::string_view text, const DateRead& read) {
  const auto failure = [](std::string message) {
    return Parsed<DayNumber>{std::nullopt, std::move(message)};
  };
  switch (read.fault) {
    case DateFault::none:
      // The sole case that hands on the day; the failures leave value empty and set error.
      return {read.day, {}};
    case DateFault::yearOutOfRange:
      return failure("Das Datum " + Quoted(text) + " liegt nicht in den Jahren 1 bis 9999");
    case DateFault::noSuchDate:
      return failure("Das Datum " + Quoted(text) + " gibt es nicht");
    case DateFault::dayOutOfRange:
      return failure("Die Tageszahl " + Quoted(text) + " liegt nicht in den Jahren 1 bis 9999 (" +
                     NumberText(kFirstDay) + " bis " + NumberText(kLastDay) + ")");
    case DateFault::bareYear: {
      const std::string year(text);
      return failure("Das Datum " + Quoted(text) + " sieht aus wie ein Jahr (als Tageszahl #" + year +
                     " oder " + year + ".0): meinten Sie --jahr " + year + "?");
    }
    // Leaves the switch for the general message below, which names the accepted forms.
    case DateFault::form:
      break;
  }
  return failure("Ungültiges Datum " + Quoted(text) +
                 ": erwartet TT.MM.JJJJ, JJJJ-MM-TT oder eine Tageszahl wie 41640");
}

}  // namespace

Parsed<DayNumber> ParseDate(std::string_view text) { return Said(text, ReadDate(text)); }

Parsed<DayNumber> ParseTypedDate(std::string_view text, std::optional<DayNumber> today) {
  return Said(text, ReadTypedDate(text, today));
}

}  // namespace datumwerk
