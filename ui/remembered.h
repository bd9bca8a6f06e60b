// What the window keeps between runs: the rule set, the deadline dialog's
// last values and where the last file was saved. Read and written here only,
// through QSettings (an INI file on Linux, the registry on Windows).
#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "formats.h"

namespace datumwerk {

struct RememberedDeadline {
  Region region;
  QDate start;
  int workingDays = 0;
  WorkWeek week;
};

struct RememberedSave {
  QString folder;  // empty: the current folder
  QString suffix;  // "csv", "ics"; empty: the list's first format
};

RuleSet RememberedRules();
void RememberRules(RuleSet rules);

std::optional<RememberedDeadline> RememberedDeadlineValues();
void RememberDeadline(const RememberedDeadline& values);

RememberedSave RememberedSaveValues();
void RememberSave(const RememberedSave& values);

// Forgets everything, so that the next start is the first.
void ForgetAll();

}  // namespace datumwerk
