// The deadline in one region or place: from a start date, a number of
// working days forward or back, in a chosen work week, under the window's
// rule set and, unless switched off, its own days off. The dialog keeps its values for the next time,
// in this run and the next.
#pragma once

#include <QDate>
#include <QDialog>
#include <array>

#include "date_picker.h"
#include "formats.h"
#include "own_calendar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace datumwerk {

class DeadlineDialog : public QDialog {
  Q_OBJECT

 public:
  // Opens for area; start, working days and work week are those used last,
  // or start, none and the own calendar's the first time.
  DeadlineDialog(QWidget* parent, Area area, QDate start, RuleSet rules, const OwnCalendar& calendar);

  QComboBox* RegionBox;  // the regions, then the places
  DatePicker* Start;
  QPushButton* Today;  // "Heute": today as the start
  QSpinBox* WorkingDays;
  std::array<QCheckBox*, 7> WorkWeekDays;  // Monday to Sunday
  // On, the own days off are skipped as the company's; off, the deadline is
  // the statutory one. Only with own days off to skip.
  QCheckBox* OwnDaysOff;
  // The deadline, or why there is none: read-only, selectable and copyable,
  // read by screen readers as "Fristende" with the deadline as its value.
  QLineEdit* Result;
  QLabel* Way;  // how the deadline was reached, in one line

 private:
  Area ChosenArea() const;
  WorkWeek ChosenWeek() const;
  // Shows the deadline for what the fields hold now, and remembers them.
  void Update();

  RuleSet rules_;
  DaysOff daysOff_;
};

}  // namespace datumwerk
