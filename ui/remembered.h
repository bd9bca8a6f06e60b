// What the window keeps between runs: the rule set, the own calendar, the
// deadline dialog's last values and where the last file was saved. Read and written here only,
// through QSettings (an INI file on Linux, the registry on Windows).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

#include "formats.h"
#include "own_calendar.h"

namespace datumwerk {

struct RememberedDeadline {
  QDate start;
  int workingDays = 0;
  std::optional<WorkWeek> week;  // none: the own calendar's
};

struct RememberedSave {
  QString folder;  // empty: the current folder
  QString suffix;  // "csv", "csv-excel", "ics": SaveFormat's kind; empty: the list's first format
};

RuleSet RememberedRules();
void RememberRules(RuleSet rules);

// The defaults when nothing is remembered; what no longer reads is left out.
OwnCalendar RememberedCalendar();
void RememberCalendar(const OwnCalendar& calendar);

std::optional<RememberedDeadline> RememberedDeadlineValues();
void RememberDeadline(const RememberedDeadline& values);
// The next deadline dialog starts with the own calendar's work week.
void ForgetDeadlineWeek();

RememberedSave RememberedSaveValues();
void RememberSave(const RememberedSave& values);

// The window's size and place as QWidget::saveGeometry gives them; empty when none.
QByteArray RememberedWindowGeometry();
void RememberWindowGeometry(const QByteArray& geometry);

// Forgets everything, so that the next start is the first.
void ForgetAll();

}  // namespace datumwerk
