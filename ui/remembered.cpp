#include "remembered.h"

#include <QSettings>

namespace datumwerk {

namespace {

// Keys as they appear in the INI file or the registry.
constexpr char kRules[] = "Regeln";
constexpr char kDeadlineRegion[] = "Frist/Region";
constexpr char kDeadlineStart[] = "Frist/ab";
constexpr char kDeadlineDays[] = "Frist/Arbeitstage";
constexpr char kDeadlineWeek[] = "Frist/Arbeitswoche";
constexpr char kSaveFolder[] = "Speichern/Ordner";
constexpr char kSaveSuffix[] = "Speichern/Endung";

constexpr unsigned kAllWeekdays = 0b1111111;

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

RuleSet RememberedRules() {
  const QString name = QSettings().value(kRules).toString();
  for (const RuleSet rules : kAllRuleSets)
    if (Text(RuleSetName(rules)) == name) return rules;
  return RuleSet::classic;
}

void RememberRules(RuleSet rules) { QSettings().setValue(kRules, Text(RuleSetName(rules))); }

std::optional<RememberedDeadline> RememberedDeadlineValues() {
  const QSettings settings;
  bool numbers = true;
  bool ok = false;
  const int region = settings.value(kDeadlineRegion).toInt(&ok);
  numbers = numbers && ok;
  const int days = settings.value(kDeadlineDays).toInt(&ok);
  numbers = numbers && ok;
  const unsigned weekBits = settings.value(kDeadlineWeek).toUInt(&ok);
  numbers = numbers && ok;
  const QDate start = QDate::fromString(settings.value(kDeadlineStart).toString(), Qt::ISODate);
  // A file edited by hand or from another version may hold anything.
  if (!numbers || region < 1 || region > kRegionCount || !start.isValid() || (weekBits & ~kAllWeekdays) != 0)
    return std::nullopt;
  WorkWeek week = WorkWeek::None();
  for (int day = 1; day <= 7; ++day)
    if ((weekBits & (1u << (day - 1))) != 0) week = week.With(static_cast<Weekday>(day));
  return RememberedDeadline{Region(region), start, days, week};
}

void RememberDeadline(const RememberedDeadline& values) {
  QSettings settings;
  settings.setValue(kDeadlineRegion, values.region.number());
  settings.setValue(kDeadlineStart, values.start.toString(Qt::ISODate));
  settings.setValue(kDeadlineDays, values.workingDays);
  settings.setValue(kDeadlineWeek, values.week.bits());
}

RememberedSave RememberedSaveValues() {
  const QSettings settings;
  return {settings.value(kSaveFolder).toString(), settings.value(kSaveSuffix).toString()};
}

void RememberSave(const RememberedSave& values) {
  QSettings settings;
  settings.setValue(kSaveFolder, values.folder);
  settings.setValue(kSaveSuffix, values.suffix);
}

void ForgetAll() { QSettings().clear(); }

}  // namespace datumwerk
