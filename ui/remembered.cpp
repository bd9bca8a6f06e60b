/*
 * Stores the window's state as keys and values through QSettings and checks it again on the way
 * back. A QSettings built without arguments finds its store by the organisation and application
 * names, so main sets both before the window is made. Each read allows for a missing entry and
 * answers with a default, an empty value or none. A calendar setting at its default is kept as a
 * missing key.
 */
#include "remembered.h"

#include <QSettings>
#include <utility>

namespace datumwerk {

namespace {

// Keys as they appear in the INI file or the registry.
constexpr char kRules[] = "Regeln";
constexpr char kWorkWeek[] = "Kalender/Arbeitswoche";
constexpr char kDaysOff[] = "Kalender/Frei";
constexpr char kHalfDays[] = "Kalender/Halb";
constexpr char kPlace[] = "Kalender/Ort";
constexpr char kDeadlineStart[] = "Frist/ab";
constexpr char kDeadlineDays[] = "Frist/Arbeitstage";
constexpr char kDeadlineWeek[] = "Frist/Arbeitswoche";
constexpr char kSaveFolder[] = "Speichern/Ordner";
constexpr char kSaveSuffix[] = "Speichern/Endung";
constexpr char kWindowGeometry[] = "Fenster/Geometrie";

// Bit 0 is weekday 1 and bit 6 weekday 7; a stored number with a higher bit, such as 128, is not
// taken as a week.
constexpr unsigned kAllWeekdays = 0b1111111;

}  // namespace

// A missing or unknown name gives classic, so renaming a rule set loses the choice stored under
// the old name.
RuleSet RememberedRules() {
  const QString name = QSettings().value(kRules).toString();
  for (const RuleSet rules : kAllRuleSets)
    if (Text(RuleSetName(rules)) == name) return rules;
  return RuleSet::classic;
}

void RememberRules(RuleSet rules) { QSettings().setValue(kRules, Text(RuleSetName(rules))); }

OwnCalendar RememberedCalendar() {
  const QSettings settings;
  WorkWeek week;
  const QString weekText = settings.value(kWorkWeek).toString();
  if (const Parsed<WorkWeek> read = ParseWorkWeek(weekText.toStdString()); read.value && !read.value->empty())
    week = *read.value;
  std::optional<Place> place;
  if (const Parsed<Area> read = ParseArea(settings.value(kPlace).toString().toStdString()); read.value)
    place = read.value->place();
  // A text that no longer reads is dropped, the others kept.
  QString daysOff = settings.value(kDaysOff).toString();
  QString halfDays = settings.value(kHalfDays).toString();
  // Each text is tried with the other left empty, so a fault can only come from the one under
  // test.
  if (!ReadOwnCalendar(week, daysOff, {}, place).value) daysOff.clear();
  if (!ReadOwnCalendar(week, {}, halfDays, place).value) halfDays.clear();
  // The value is there to take: a stored week without days was passed over above, and a text that
  // failed is now empty, which reads as no days.
  return *ReadOwnCalendar(week, daysOff, halfDays, place).value;
}

void RememberCalendar(const OwnCalendar& calendar) {
  QSettings settings;
  // Removing the key also drops an older value, which would otherwise come back at the next start.
  const auto keep = [&settings](const char* key, const QString& value, bool isDefault) {
    if (isDefault)
      settings.remove(key);
    else
      settings.setValue(key, value);
  };
  keep(kWorkWeek, QString::fromStdString(WorkWeekText(calendar.week)), calendar.week == kMondayToFriday);
  keep(kDaysOff, calendar.daysOffText, calendar.daysOffText.isEmpty());
  keep(kHalfDays, calendar.halfDaysText, calendar.halfDaysText.isEmpty());
  keep(kPlace, calendar.place ? Text(AreaCode(*calendar.place)) : QString(), !calendar.place);
}

std::optional<RememberedDeadline> RememberedDeadlineValues() {
  const QSettings settings;
  bool ok = false;
  const int days = settings.value(kDeadlineDays).toInt(&ok);
  const QDate start = QDate::fromString(settings.value(kDeadlineStart).toString(), Qt::ISODate);
  // A file edited by hand or from another version may hold anything.
  if (!ok || !start.isValid()) return std::nullopt;
  RememberedDeadline values{start, days, std::nullopt};
  // A missing or bad week leaves the start and the days valid. For example, 31 is 0b0011111 and
  // gives weekdays 1 to 5.
  const unsigned weekBits = settings.value(kDeadlineWeek).toUInt(&ok);
  if (ok && (weekBits & ~kAllWeekdays) == 0) {
    WorkWeek week = WorkWeek::None();
    for (int day = 1; day <= 7; ++day)
      if ((weekBits & (1u << (day - 1))) != 0) week = week.With(static_cast<Weekday>(day));
    values.week = week;
  }
  return values;
}

void RememberDeadline(const RememberedDeadline& values) {
  QSettings settings;
  settings.setValue(kDeadlineStart, values.start.toString(Qt::ISODate));
  settings.setValue(kDeadlineDays, values.workingDays);
  if (values.week)
    settings.setValue(kDeadlineWeek, values.week->bits());
  else
    settings.remove(kDeadlineWeek);
}

void ForgetDeadlineWeek() { QSettings().remove(kDeadlineWeek); }

RememberedSave RememberedSaveValues() {
  const QSettings settings;
  return {settings.value(kSaveFolder).toString(), settings.value(kSaveSuffix).toString()};
}

void RememberSave(const RememberedSave& values) {
  QSettings settings;
  settings.setValue(kSaveFolder, values.folder);
  settings.setValue(kSaveSuffix, values.suffix);
}

// restoreGeometry refuses an empty array, and main then centres the window.
QByteArray RememberedWindowGeometry() { return QSettings().value(kWindowGeometry).toByteArray(); }

void RememberWindowGeometry(const QByteArray& geometry) { QSettings().setValue(kWindowGeometry, geometry); }

void ForgetAll() { QSettings().clear(); }

}  // namespace datumwerk
