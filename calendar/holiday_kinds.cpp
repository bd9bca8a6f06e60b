#include <array>

#include "calendar.h"

namespace datumwerk {

namespace {

enum class DateRule { fixed, easter, repentance, naefels, genevaFast, federalFast, naefelsOutsideHolyWeek };

struct HolidayKind {
  std::string_view text;  // "dd.mm.Name" or "xx.xx.Name"
  DateRule rule;
  int offset;  // days added to the rule's date
};

// A fixed kind's date is read from its template prefix, so the two cannot disagree.
constexpr std::array<HolidayKind, kKindCount> kKinds = {{
    {"01.01.Neujahrstag", DateRule::fixed, 0},
    {"xx.xx.Ostersonntag", DateRule::easter, 0},
    {"xx.xx.Karfreitag", DateRule::easter, -2},
    {"xx.xx.Ostermontag", DateRule::easter, 1},
    {"xx.xx.Himmelfahrt", DateRule::easter, 39},
    {"xx.xx.Pfingstsonntag", DateRule::easter, 49},
    {"xx.xx.Pfingstmontag", DateRule::easter, 50},
    {"01.05.1.Mai", DateRule::fixed, 0},
    {"25.12.Weihnachtstag", DateRule::fixed, 0},
    {"26.12.2.Weihnachstag", DateRule::fixed, 0},
    {"03.10.Tag der deutschen Einheit", DateRule::fixed, 0},
    {"06.01.Heilige 3 Könige", DateRule::fixed, 0},
    {"xx.xx.Fronleichnam", DateRule::easter, 60},
    {"15.08.Maria Himmelfahrt", DateRule::fixed, 0},
    {"31.10.Reformationstag", DateRule::fixed, 0},
    {"01.11.Aller Heiligen", DateRule::fixed, 0},
    {"xx.xx.Buß- und Bettag", DateRule::repentance, 0},
    {"26.10.Nationalfeiertag Österreich", DateRule::fixed, 0},
    {"08.12.Maria Empfängnis", DateRule::fixed, 0},
    {"08.09.Maria Geburt", DateRule::fixed, 0},
    {"01.08.Nationalfeiertag Schweiz", DateRule::fixed, 0},
    {"02.01.Berchtholdstag", DateRule::fixed, 0},
    {"19.03.Josephstag", DateRule::fixed, 0},
    {"25.09.Bruderklausenfest", DateRule::fixed, 0},
    {"22.09.Mauritiustag", DateRule::fixed, 0},
    {"01.03.Instauration de la République", DateRule::fixed, 0},
    {"31.12.Restauration de la République", DateRule::fixed, 0},
    {"23.06.Plébiscite jurassien", DateRule::fixed, 0},
    {"xx.xx.Näfelserfahrt", DateRule::naefels, 0},
    {"xx.xx.Schweizer Buß- und Bettag", DateRule::federalFast, 0},
    {"xx.xx.Genfer Buß- und Bettag", DateRule::genevaFast, 0},
    {"29.06.San Pietro", DateRule::fixed, 0},
    // Statutory rule set only.
    {"xx.xx.Lundi du Jeûne fédéral", DateRule::federalFast, 1},
    {"08.03.Internationaler Frauentag", DateRule::fixed, 0},
    {"20.09.Weltkindertag", DateRule::fixed, 0},
    {"08.05.Tag der Befreiung", DateRule::fixed, 0},
    {"17.06.Jahrestag des Volksaufstandes 1953", DateRule::fixed, 0},
    {"xx.xx.Näfelser Fahrt", DateRule::naefelsOutsideHolyWeek, 0},
}};

constexpr int TwoDigits(std::string_view text, std::size_t at) {
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

constexpr bool PrefixesAgreeWithRules() {
  for (const HolidayKind& k : kKinds) {
    const bool movablePrefix = k.text.substr(0, 6) == "xx.xx.";
    if (movablePrefix == (k.rule == DateRule::fixed)) return false;
  }
  return true;
}
static_assert(PrefixesAgreeWithRules(), "a fixed kind needs a dd.mm. prefix, a movable one xx.xx.");

const HolidayKind& Kind(int kind) { return kKinds.at(static_cast<std::size_t>(kind - 1)); }

DayNumber NaefelsOutsideHolyWeek(int year) {
  const DayNumber naefels = NaefelsDay(year);
  return naefels == EasterSunday(year) - 3 ? naefels + 7 : naefels;
}

}  // namespace

std::string_view HolidayTemplate(int kind) { return Kind(kind).text; }

std::string_view HolidayName(int kind) { return Kind(kind).text.substr(6); }

bool IsMovable(int kind) { return Kind(kind).rule != DateRule::fixed; }

DayNumber KindDate(int kind, int year) {
  const HolidayKind& k = Kind(kind);
  switch (k.rule) {
    case DateRule::fixed:
      return DayNumberOf(year, TwoDigits(k.text, 3), TwoDigits(k.text, 0));
    case DateRule::easter:
      return EasterSunday(year) + k.offset;
    case DateRule::repentance:
      return RepentanceDay(year) + k.offset;
    case DateRule::naefels:
      return NaefelsDay(year) + k.offset;
    case DateRule::genevaFast:
      return GenevaFast(year) + k.offset;
    case DateRule::federalFast:
      return FederalFastSunday(year) + k.offset;
    case DateRule::naefelsOutsideHolyWeek:
      return NaefelsOutsideHolyWeek(year) + k.offset;
  }
  __builtin_unreachable();
}

}  // namespace datumwerk
