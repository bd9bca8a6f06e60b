#include "date_picker.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <array>

namespace datumwerk {

namespace {

// Where day, month and year stand in dd.mm.yyyy.
constexpr std::array<int, 3> kFieldStart = {0, 3, 6};
constexpr std::array<int, 3> kFieldLength = {2, 2, 4};

// The day is cut to the month's length, as when a calendar changes month or year.
QDate DateOf(int year, int month, int day) {
  year = std::clamp(year, 1, 9999);
  return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

// Steps of one within 1 ... count, round the end.
int Wrapped(int value, int count) { return (value - 1 + count) % count + 1; }

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QComboBox(parent), calendar_(new QCalendarWidget(this)) {
  setEditable(true);
  setInsertPolicy(NoInsert);
  setCompleter(nullptr);
  lineEdit()->setReadOnly(true);
  // A click into the text chooses the field under the mouse.
  connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
    field_ = position < kFieldStart[1] ? Field::day : position < kFieldStart[2] ? Field::month : Field::year;
    typed_.clear();
    ShowDate();
  });

  calendar_->setWindowFlags(Qt::Popup);
  calendar_->setAttribute(Qt::WA_WindowPropagation);  // the window's font and colours
  calendar_->setAttribute(Qt::WA_NoMouseReplay);      // a click outside only closes it
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setMinimumDate(QDate(1, 1, 1));
  calendar_->setMaximumDate(QDate(9999, 12, 31));
  // Moving through the open calendar already changes the date.
  connect(calendar_, &QCalendarWidget::selectionChanged, this,
          [this] { ChangeDate(calendar_->selectedDate()); });
  connect(calendar_, &QCalendarWidget::clicked, calendar_, &QWidget::hide);
  connect(calendar_, &QCalendarWidget::activated, calendar_, &QWidget::hide);
}

void DatePicker::setDate(QDate date) {
  date_ = date;
  ShowDate();
}

void DatePicker::showPopup() {
  calendar_->setLocale(locale());
  calendar_->setSelectedDate(date_);
  // Qt's size hint elides the German day names ("Mo." became "...").
  const int dayColumn = calendar_->fontMetrics().horizontalAdvance(QStringLiteral("Mo.")) * 2;
  const QSize size = calendar_->sizeHint().expandedTo(QSize(7 * dayColumn, 0));
  const QRect screenArea = screen()->availableGeometry();
  QPoint place = mapToGlobal(QPoint(0, height()));
  if (place.y() + size.height() > screenArea.bottom()) place.ry() -= height() + size.height();
  place.setX(std::max(screenArea.left(), std::min(place.x(), screenArea.right() - size.width())));
  calendar_->setGeometry(QRect(place, size));
  calendar_->show();
  calendar_->setFocus(Qt::PopupFocusReason);
}

void DatePicker::hidePopup() { calendar_->hide(); }

void DatePicker::focusInEvent(QFocusEvent* event) {
  QComboBox::focusInEvent(event);
  typed_.clear();
  ShowDate();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
  typed_.clear();
  QComboBox::focusOutEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  switch (event->key()) {
    case Qt::Key_Left:
      MoveField(-1);
      return;
    case Qt::Key_Right:
      MoveField(1);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (alt)
        showPopup();
      else
        StepField(event->key() == Qt::Key_Up ? 1 : -1);
      return;
    case Qt::Key_F4:
      showPopup();
      return;
  }
  const QString text = event->text();
  if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9' &&
      !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    TypeDigit(text[0].unicode() - u'0');
    return;
  }
  event->ignore();  // Enter and Escape belong to the window
}

void DatePicker::ChangeDate(QDate date) {
  if (date != date_) {
    date_ = date;
    ShowDate();
    emit dateChanged(date_);
  } else {
    ShowDate();
  }
}

void DatePicker::ShowDate() {
  // Showing the date moves the cursor; that is no click into a field.
  const QSignalBlocker blocker(lineEdit());
  lineEdit()->setText(date_.toString(u"dd.MM.yyyy"));
  if (!hasFocus()) return;  // the field shows as chosen only while the picker has the focus
  const auto field = static_cast<std::size_t>(field_);
  lineEdit()->setSelection(kFieldStart[field], kFieldLength[field]);
}

void DatePicker::MoveField(int step) {
  field_ = static_cast<Field>(std::clamp(static_cast<int>(field_) + step, 0, 2));
  typed_.clear();
  ShowDate();
}

void DatePicker::StepField(int step) {
  int year = date_.year();
  int month = date_.month();
  int day = date_.day();
  switch (field_) {
    case Field::day:
      day = Wrapped(day + step, date_.daysInMonth());
      break;
    case Field::month:
      month = Wrapped(month + step, 12);
      break;
    case Field::year:
      year += step;
      break;
  }
  typed_.clear();
  ChangeDate(DateOf(year, month, day));
}

void DatePicker::TypeDigit(int digit) {
  // A day beyond the month's end is cut to it, as in ChangeDate.
  const int largest = field_ == Field::day ? 31 : field_ == Field::month ? 12 : 9999;
  typed_ += QString::number(digit);
  if (typed_.toInt() > largest) typed_ = QString::number(digit);  // starts the field afresh
  const int value = typed_.toInt();
  if (typed_.size() == kFieldLength[static_cast<std::size_t>(field_)]) typed_.clear();
  if (value == 0) return;  // a leading zero waits for the next digit
  switch (field_) {
    case Field::day:
      ChangeDate(DateOf(date_.year(), date_.month(), value));
      break;
    case Field::month:
      ChangeDate(DateOf(date_.year(), value, date_.day()));
      break;
    case Field::year:
      ChangeDate(DateOf(value, date_.month(), date_.day()));
      break;
  }
}

}  // namespace datumwerk
