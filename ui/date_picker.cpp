#include "date_picker.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>
#include <array>

#include "formats.h"
#include "input.h"

namespace datumwerk {

namespace {

constexpr std::array<int, 3> kPartLength = {2, 2, 4};
constexpr std::array<int, 3> kLargest = {31, 12, 9999};
constexpr qsizetype kShortYearDigits = 2;
constexpr int kShortYearCentury = 2000;
constexpr int kFaultShownMs = 10000;

// The day is cut to the month's length, as when a calendar changes month or year.
QDate DateOf(int year, int month, int day) {
  year = std::clamp(year, 1, 9999);
  return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}

// Steps of one within 1 ... count, round the end.
int Wrapped(int value, int count) { return (value - 1 + count) % count + 1; }

bool IsSeparator(const QString& text) { return text == u"." || text == u","; }

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QComboBox(parent), calendar_(new QCalendarWidget(this)) {
  setEditable(true);
  setInsertPolicy(NoInsert);
  setCompleter(nullptr);
  lineEdit()->setReadOnly(true);
  // A click into the text chooses the part under the mouse.
  connect(lineEdit(), &QLineEdit::cursorPositionChanged, this, [this](int, int position) {
    ChoosePart(static_cast<Part>(lineEdit()->text().left(position).count(u'.')));
  });

  calendar_->setWindowFlags(Qt::Popup);
  calendar_->setAttribute(Qt::WA_WindowPropagation);  // the window's font and colours
  calendar_->setAttribute(Qt::WA_NoMouseReplay);      // a click outside only closes it
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar_->setMinimumDate(QDate(1, 1, 1));
  calendar_->setMaximumDate(QDate(9999, 12, 31));
  // Moving through the open calendar already changes the date.
  connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] {
    wantedDay_ = calendar_->selectedDate().day();
    ChangeDate(calendar_->selectedDate());
  });
  connect(calendar_, &QCalendarWidget::clicked, calendar_, &QWidget::hide);
  connect(calendar_, &QCalendarWidget::activated, calendar_, &QWidget::hide);
}

void DatePicker::setDate(QDate date) {
  ClearFault();
  date_ = date;
  wantedDay_ = date.day();
  typed_.clear();
  ShowDate();
}

void DatePicker::showPopup() {
  Commit();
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
  // The line edit selects all of it on Tab, which would choose the year.
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) part_ = Part::day;
  typed_.clear();
  moved_ = false;
  ShowDate();
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
  Commit();
  QComboBox::focusOutEvent(event);
}

void DatePicker::keyPressEvent(QKeyEvent* event) {
  const bool alt = event->modifiers() & Qt::AltModifier;
  switch (event->key()) {
    case Qt::Key_Left:
      MovePart(-1);
      return;
    case Qt::Key_Right:
      MovePart(1);
      return;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (alt)
        showPopup();
      else
        StepPart(event->key() == Qt::Key_Up ? 1 : -1);
      return;
    case Qt::Key_F4:
      showPopup();
      return;
    case Qt::Key_Backspace:
      typed_.chop(1);
      ShowDate();
      return;
    case Qt::Key_Escape:
      typed_.clear();
      ClearFault();
      ShowDate();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit();
      break;
  }
  if (event->matches(QKeySequence::Paste)) {
    Paste();
    return;
  }
  const QString text = event->text();
  if (!(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
      TypeDigit(text[0].unicode() - u'0');
      return;
    }
    if (IsSeparator(text)) {
      Separator();
      return;
    }
  }
  event->ignore();  // Enter and Escape belong to the window
}

QString DatePicker::Fault() const {
  if (!impossible_) return {};
  return QStringLiteral("Das Datum „%1.%2.%3“ gibt es nicht")
      .arg(impossible_->day, 2, 10, QChar(u'0'))
      .arg(impossible_->month, 2, 10, QChar(u'0'))
      .arg(impossible_->year, 4, 10, QChar(u'0'));
}

DatePicker::Parts DatePicker::Shown() const {
  return impossible_.value_or(Parts{date_.day(), date_.month(), date_.year()});
}

void DatePicker::Refuse(Parts parts) {
  if (!impossible_) description_ = accessibleDescription();
  impossible_ = parts;
  ShowDate();
  QPalette red = lineEdit()->palette();
  red.setColor(QPalette::Text, Qt::darkRed);
  red.setColor(QPalette::HighlightedText, Qt::white);
  red.setColor(QPalette::Highlight, Qt::darkRed);
  lineEdit()->setPalette(red);
  const QString fault = Fault();
  setAccessibleDescription(fault);
  setToolTip(fault);
  QToolTip::showText(mapToGlobal(QPoint(0, height())), fault, this, {}, kFaultShownMs);
  emit faultChanged(fault);
}

void DatePicker::ClearFault() {
  if (!impossible_) return;
  impossible_.reset();
  lineEdit()->setPalette(QPalette());
  setAccessibleDescription(description_);
  setToolTip({});
  QToolTip::hideText();
  emit faultChanged({});
}

void DatePicker::ChangeDate(QDate date) {
  ClearFault();
  if (date != date_) {
    date_ = date;
    ShowDate();
    emit dateChanged(date_);
  } else {
    ShowDate();
  }
}

void DatePicker::ShowDate() {
  const Parts shown = Shown();
  QString day = QStringLiteral("%1").arg(shown.day, 2, 10, QChar(u'0'));
  QString month = QStringLiteral("%1").arg(shown.month, 2, 10, QChar(u'0'));
  QString year = QStringLiteral("%1").arg(shown.year, 4, 10, QChar(u'0'));
  QString& current = part_ == Part::day ? day : part_ == Part::month ? month : year;
  if (!typed_.isEmpty()) current = typed_;
  // Showing the date moves the cursor; that is no click into a part.
  const QSignalBlocker blocker(lineEdit());
  lineEdit()->setText(day + u'.' + month + u'.' + year);
  if (!hasFocus()) return;  // the part shows as chosen only while the picker has the focus
  const qsizetype start = part_ == Part::day     ? 0
                          : part_ == Part::month ? day.size() + 1
                                                 : day.size() + month.size() + 2;
  lineEdit()->setSelection(static_cast<int>(start), static_cast<int>(current.size()));
}

void DatePicker::ChoosePart(Part part) {
  Commit();
  part_ = part;
  moved_ = false;
  ShowDate();
}

void DatePicker::MovePart(int step) {
  ChoosePart(static_cast<Part>(std::clamp(static_cast<int>(part_) + step, 0, 2)));
}

void DatePicker::StepPart(int step) {
  Commit();
  moved_ = false;
  // From a refused date, as from the nearest there is.
  const Parts shown = Shown();
  const QDate from = DateOf(shown.year, shown.month, shown.day);
  int year = from.year();
  int month = from.month();
  if (impossible_) wantedDay_ = from.day();
  switch (part_) {
    case Part::day:
      wantedDay_ = Wrapped(from.day() + step, from.daysInMonth());
      break;
    case Part::month:
      month = Wrapped(month + step, 12);
      break;
    case Part::year:
      year += step;
      break;
  }
  ChangeDate(DateOf(year, month, wantedDay_));
}

void DatePicker::TypeDigit(int digit) {
  moved_ = false;
  const auto part = static_cast<std::size_t>(part_);
  typed_ += QString::number(digit);
  if (typed_.toInt() > kLargest[part]) typed_ = QString::number(digit);  // starts the part afresh
  const int value = typed_.toInt();
  // A part is complete when no further digit could belong to it.
  if (typed_.size() < kPartLength[part] && value * 10 <= kLargest[part]) {
    ShowDate();
    return;
  }
  if (value == 0) {  // "00" or "0000" is no day, month or year
    typed_.clear();
    ShowDate();
    return;
  }
  Commit();
  if (part_ == Part::year) return;
  ChoosePart(static_cast<Part>(part + 1));
  moved_ = true;
}

void DatePicker::Separator() {
  // "25." moves on once: the two digits already did.
  if (moved_) {
    moved_ = false;
    return;
  }
  MovePart(1);
}

void DatePicker::Paste() {
  const QDate today = QDate::currentDate();
  const DateRead read = ReadTypedDate(QGuiApplication::clipboard()->text().trimmed().toStdString(),
                                      DayNumberOf(today.year(), today.month(), today.day()));
  if (!read.day) {
    QApplication::beep();
    return;
  }
  const CalendarDate date = DecodeDayNumber(*read.day);
  typed_.clear();
  wantedDay_ = date.day;
  ChangeDate(QDate(date.year, date.month, date.day));
}

void DatePicker::Commit() {
  if (typed_.isEmpty()) return;
  int value = typed_.toInt();
  // "26" left as a year means 2026; "0026" is typed in full and stays.
  if (part_ == Part::year && typed_.size() <= kShortYearDigits) value += kShortYearCentury;
  typed_.clear();
  if (value == 0) {
    ShowDate();
    return;
  }
  // A typed part meets the others as shown: a day the month lacks is refused, not moved.
  Parts parts = Shown();
  switch (part_) {
    case Part::day:
      parts.day = value;
      break;
    case Part::month:
      parts.month = value;
      break;
    case Part::year:
      parts.year = value;
      break;
  }
  if (!QDate::isValid(parts.year, parts.month, parts.day)) {
    Refuse(parts);
    return;
  }
  wantedDay_ = parts.day;
  ChangeDate(QDate(parts.year, parts.month, parts.day));
}

}  // namespace datumwerk
