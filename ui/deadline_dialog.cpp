/*
 * Builds the form for a deadline counted in working days and works the result out again as the
 * fields change. The constructor gives each field its value before connecting it to Update(), and
 * calls Update() itself at the end, so no half-built form is read. Update() reads the fields
 * through ChosenArea() and ChosenWeek(), stores them for the next dialog and shows either the
 * deadline with its explanation or the error text. The copy button takes what Update() last left
 * on show.
 */
#include "deadline_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>

#include "remembered.h"

namespace datumwerk {

namespace {

DayNumber DayOf(QDate date) { return DayNumberOf(date.year(), date.month(), date.day()); }

// Typing a name chooses the first item it begins, from the top: "Bay" is
// Bayern, not a place further down that also begins so.
class RegionComboBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // Collects printable keys into a search text; arrow keys and shortcuts with Ctrl or Alt stay
  // with QComboBox. A space is printable too, so it goes into the name and does not open the list.
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = event->text();
    if (text.isEmpty() || !text.front().isPrint() ||
        (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QComboBox::keyPressEvent(event);
      return;
    }
    // The time runs from the previous key, not the first, so a long name can be typed to its end.
    if (!typing_.isValid() || typing_.elapsed() > QApplication::keyboardInputInterval()) typed_.clear();
    typing_.start();
    typed_ += text;
    // Without Qt::MatchCaseSensitive the case is ignored: "bay" finds Bayern as well. A letter
    // that fits no item leaves the choice alone but stays in typed_ until the next pause.
    const int found = findText(typed_, Qt::MatchStartsWith);
    if (found >= 0) setCurrentIndex(found);
  }

 private:
  QString typed_;
  QElapsedTimer typing_;
};

}  // namespace

DeadlineDialog::DeadlineDialog(QWidget* parent, Area area, QDate start, RuleSet rules,
                               const OwnCalendar& calendar)
    : QDialog(parent),
      RegionBox(new RegionComboBox(this)),
      Start(new DatePicker(this)),
      Today(new QPushButton(QStringLiteral("&Heute"), this)),
      WorkingDays(new QSpinBox(this)),
      WorkWeekDays{},
      OwnDaysOff(new QCheckBox(QStringLiteral("&eigene freie Tage beachten"), this)),
      Result(new QLineEdit(this)),
      Way(new QLabel(this)),
      rules_(rules),
      daysOff_(calendar.daysOff) {
  setAttribute(Qt::WA_WindowPropagation);  // the window's font and colours
  setLocale(parent->locale());
  const std::optional<RememberedDeadline> last = RememberedDeadlineValues();

  // The row numbers serve as area indexes: area.index() picks the row below, and ChosenArea()
  // turns the row back with AreaOfIndex(). Sorting the box or inserting an entry would make the
  // dialog calculate for another area.
  for (const Region each : kAllRegions) RegionBox->addItem(Text(RegionName(each)));
  for (const Place each : kAllPlaces) RegionBox->addItem(Text(PlaceName(each)));
  RegionBox->setCurrentIndex(static_cast<int>(area.index()));
  RegionBox->setAccessibleName(QStringLiteral("Region"));
  RegionBox->setAccessibleDescription(
      QStringLiteral("Die Region oder der Ort, deren Feiertage die Frist überspringt."));
  Start->setDate(last ? last->start : start);
  Start->setAccessibleName(QStringLiteral("Startdatum der Frist"));
  Start->setAccessibleDescription(QStringLiteral("Die Frist zählt ab diesem Tag, der Tag selbst nicht."));
  // Far enough for any deadline in the calendar, either way.
  WorkingDays->setRange(-3'000'000, 3'000'000);
  // The range has to be set first: a new spin box goes from 0 to 99 and would turn a remembered
  // -250 into 0.
  WorkingDays->setValue(last ? last->workingDays : 0);
  WorkingDays->setAccessibleName(QStringLiteral("Arbeitstage"));
  WorkingDays->setAccessibleDescription(
      QStringLiteral("Anzahl Arbeitstage bis zur Frist; negativ zählt zurück."));
  auto* week = new QHBoxLayout;
  const WorkWeek lastWeek = last && last->week ? *last->week : calendar.week;
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i) {
    WorkWeekDays[i] = new QCheckBox(Text(WeekdayAbbreviation(kWeekOrder[i])), this);
    // Set before toggled is connected: Update() reads all seven boxes, and the later ones are
    // still null during this loop.
    WorkWeekDays[i]->setChecked(lastWeek.Contains(kWeekOrder[i]));
    WorkWeekDays[i]->setAccessibleDescription(QStringLiteral("Wird an diesem Wochentag gearbeitet?"));
    week->addWidget(WorkWeekDays[i]);
    connect(WorkWeekDays[i], &QCheckBox::toggled, this, &DeadlineDialog::Update);
  }
  OwnDaysOff->setChecked(true);
  // Without own days off the box is greyed but stays ticked; daysOff_ is empty then, so the tick
  // changes nothing.
  OwnDaysOff->setEnabled(!daysOff_.empty());
  OwnDaysOff->setAccessibleDescription(QStringLiteral(
      "An: die eigenen freien Tage zählen nicht als Arbeitstage. Aus: die gesetzliche Frist."));
  Today->setAccessibleDescription(QStringLiteral("Setzt das Startdatum auf heute."));
  Result->setReadOnly(true);
  Result->setAccessibleName(QStringLiteral("Fristende"));
  Way->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Way->setWordWrap(true);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("&Region"), RegionBox);
  form->addRow(QStringLiteral("Regeln"), new QLabel(Text(RuleSetName(rules)), this));
  auto* startRow = new QHBoxLayout;
  startRow->addWidget(Start, 1);
  startRow->addWidget(Today);
  auto* startLabel = new QLabel(QStringLiteral("&ab"), this);
  startLabel->setBuddy(Start);
  form->addRow(startLabel, startRow);
  form->addRow(QStringLiteral("Arbeits&tage"), WorkingDays);
  form->addRow(QStringLiteral("Arbeitswoche"), week);
  form->addRow(QString(), OwnDaysOff);
  form->addRow(QStringLiteral("&Fristende"), Result);
  form->addRow(QString(), Way);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  QPushButton* copy = buttons->addButton(QStringLiteral("&Kopieren"), QDialogButtonBox::ActionRole);
  copy->setAccessibleDescription(
      QStringLiteral("Kopiert das Fristende mit der Region und wie es erreicht wurde."));
  connect(copy, &QPushButton::clicked, this, [this] {
    const QString deadline = Text(AreaName(ChosenArea())) + QStringLiteral(": ") + Result->text();
    QGuiApplication::clipboard()->setText(Way->text().isEmpty() ? deadline : deadline + u'\n' + Way->text());
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  // Tab goes down the form as it is read.
  QWidget* previous = RegionBox;
  // Each setTabOrder() call joins one pair, so previous has to carry over from one loop to the
  // next.
  for (QWidget* next : std::initializer_list<QWidget*>{Start, Today, WorkingDays}) {
    setTabOrder(previous, next);
    previous = next;
  }
  for (QCheckBox* day : WorkWeekDays) {
    setTabOrder(previous, day);
    previous = day;
  }
  for (QWidget* next : std::initializer_list<QWidget*>{OwnDaysOff, Result, Way, copy,
                                                       buttons->button(QDialogButtonBox::Close)}) {
    setTabOrder(previous, next);
    previous = next;
  }

  connect(RegionBox, &QComboBox::currentIndexChanged, this, &DeadlineDialog::Update);
  connect(Start, &DatePicker::dateChanged, this, &DeadlineDialog::Update);
  connect(WorkingDays, &QSpinBox::valueChanged, this, &DeadlineDialog::Update);
  connect(OwnDaysOff, &QCheckBox::toggled, this, &DeadlineDialog::Update);
  // setDate() does not emit dateChanged, so Update() has to be called here.
  connect(Today, &QPushButton::clicked, this, [this] {
    Start->setDate(QDate::currentDate());
    Update();
  });
  WorkingDays->setFocus();
  WorkingDays->selectAll();  // typing replaces the number
  Update();
}

Area DeadlineDialog::ChosenArea() const {
  return AreaOfIndex(static_cast<std::size_t>(RegionBox->currentIndex()));
}

// With() returns the enlarged week, so its result must be assigned. With no box ticked, the empty
// week goes on to Update().
WorkWeek DeadlineDialog::ChosenWeek() const {
  WorkWeek week = WorkWeek::None();
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i)
    if (WorkWeekDays[i]->isChecked()) week = week.With(kWeekOrder[i]);
  return week;
}

// While the picker shows a refused date, date() still gives the last valid one, and the
// calculation uses that.
void DeadlineDialog::Update() {
  const Area area = ChosenArea();
  const WorkWeek week = ChosenWeek();
  const DayNumber start = DayOf(Start->date());
  const int n = WorkingDays->value();
  setWindowTitle(QStringLiteral("Frist berechnen – ") + Text(AreaName(area)));
  // Stored before the calculation, so values that lead to an error are remembered too.
  RememberDeadline({Start->date(), n, week});
  try {
    const WorkingCalendar calendar{
        area, {.rules = rules_, .week = week, .daysOff = OwnDaysOff->isChecked() ? daysOff_ : DaysOff()}};
    const DayNumber day = Deadline(calendar, start, n);
    Result->setText(Text(DateText(day) + "  " + std::string(WeekdayAbbreviation(WeekdayOf(day)))));
    // If this throws, the catch below also replaces the deadline already written to Result.
    Way->setText(Text(DeadlineWayText(start, n, week, SkippedDays(calendar, start, n, day))));
  } catch (const std::exception& error) {
    // Outside the calendar, or no working day in the week at all.
    Result->setText(QString::fromUtf8(error.what()));
    Way->clear();
  }
  // setText() leaves the cursor at the end, where a text longer than the field would show only its
  // tail.
  Result->setCursorPosition(0);
  Result->setAccessibleDescription(Way->text());
}

}  // namespace datumwerk
