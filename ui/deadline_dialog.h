// The deadline of one region: from a start date, a number of working days
// forward or back, in a chosen work week, under the window's rule set.
#pragma once

#include <QDate>
#include <QDialog>
#include <array>

#include "date_picker.h"
#include "formats.h"

class QCheckBox;
class QLabel;
class QSpinBox;

namespace datumwerk {

class DeadlineDialog : public QDialog {
  Q_OBJECT

 public:
  DeadlineDialog(QWidget* parent, Region region, QDate start, RuleSet rules);

  DatePicker* Start;
  QSpinBox* WorkingDays;
  std::array<QCheckBox*, 7> WorkWeekDays;  // Monday to Sunday
  QLabel* Result;

 private:
  // Shows the deadline for what the fields hold now.
  void Update();

  Region region_;
  RuleSet rules_;
};

}  // namespace datumwerk
