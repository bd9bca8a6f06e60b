// A date field with a drop-down month calendar that reaches every date from
// 01.01.0001 to 31.12.9999; QDateEdit stops at the year 100.
#pragma once

#include <QComboBox>
#include <QDate>
#include <QString>
#include <optional>

class QCalendarWidget;

namespace datumwerk {

// Shows dd.mm.yyyy and edits one part at a time: Left and Right choose day,
// month or year, Up and Down step it, digits type it, F4 or Alt+Down opens
// the calendar, Ctrl+V pastes a whole date. Typed digits take effect when
// their part is complete, and then move on to the next part, as "." and ","
// do. A year of one or two digits means 20xx once the part is left ("26" is
// 2026); "0026" stays the year 26. Free text cannot be entered. A typed
// day the month does not have is refused: the field keeps the text, says
// why, and the date stays as it was until the text is mended or Escape
// brings the date back.
class DatePicker : public QComboBox {
  Q_OBJECT

 public:
  explicit DatePicker(QWidget* parent);

  QDate date() const { return date_; }
  // "Das Datum „31.02.2026“ gibt es nicht" while the field shows such a
  // date; empty otherwise.
  QString Fault() const;
  // A date set by the program is shown, not reported.
  void setDate(QDate date);

  void showPopup() override;
  void hidePopup() override;

 signals:
  // Every change of the date by the user, in the field or in the calendar.
  void dateChanged(QDate date);
  // The field came to show a date that does not exist, or no longer does.
  void faultChanged(const QString& fault);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  enum class Part { day, month, year };
  // Day, month and year as the field shows them.
  struct Parts {
    int day;
    int month;
    int year;
  };

  void ChangeDate(QDate date);
  Parts Shown() const;
  // Shows parts, which make no date, and says so.
  void Refuse(Parts parts);
  void ClearFault();
  void ShowDate();
  void ChoosePart(Part part);
  void MovePart(int step);
  void StepPart(int step);
  void TypeDigit(int digit);
  void Separator();
  // A date copied from elsewhere, in any form the command line takes.
  void Paste();
  // Gives the digits typed into the current part their effect, if they make
  // a value; an impossible value is dropped.
  void Commit();

  QDate date_;
  std::optional<Parts> impossible_;  // shown in place of date_
  QString description_;              // the accessible description without a fault
  Part part_ = Part::day;
  QString typed_;       // digits typed into the current part, not yet in effect
  bool moved_ = false;  // the last digit completed a part and moved on
  int wantedDay_ = 1;   // the day last chosen, kept through shorter months
  QCalendarWidget* calendar_;
};

}  // namespace datumwerk
