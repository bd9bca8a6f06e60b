/*
 * Lets the user edit the rule set and the own calendar in one form. The constructor fills the
 * fields from the values it is given, and Import adds a file's days to a day field as text. OK
 * runs accept, which reads the calendar's fields through ReadOwnCalendar and replaces chosen_ only
 * when that succeeds; otherwise ShowProblem marks the field at fault and the dialog stays open.
 * ShowProblem and HideProblem share faulty_ and faultyDescription_: the marked field's own
 * description waits there until it is put back.
 */
#include "settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>

namespace datumwerk {

namespace {

void Describe(QWidget* control, const QString& name, const QString& description) {
  control->setAccessibleName(name);
  control->setAccessibleDescription(description);
}

// Below the fields, for those who do not know the command line.
const QString kDaysHint = QStringLiteral(
    "Tage durch Kommas getrennt: 24.12.2027, 27.12.2027..31.12.2027; jedes Jahr: 24.12., "
    "Rosenmontag; nur in manchen Jahren: 24.12.@2027..2030");

const QString kDaysSyntax = QStringLiteral(
    "Durch Kommas getrennt: Daten und Bereiche (24.12.2026..31.12.2026), Tage, die jedes Jahr "
    "wiederkehren (24.12., 24.12...31.12.), und Namen (Rosenmontag, Heiligabend), auf Jahre "
    "begrenzt mit @2025..2030.");

}  // namespace

// Gives an empty path when the user cancels, which Import takes as nothing to do.
QString PlatformOpenFileDialog(QWidget* parent, const QString& caption) {
  return QFileDialog::getOpenFileName(parent, caption, QString(),
                                      QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)"));
}

// chosen_ starts as the calendar passed in, so it holds a valid value even if accept never
// succeeds. parent must not be null, as its locale is read.
SettingsDialog::SettingsDialog(QWidget* parent, RuleSet rules, const OwnCalendar& calendar,
                               OpenFileDialog openFile)
    : QDialog(parent),
      RulesBox(new QComboBox(this)),
      WorkWeekDays{},
      DaysOffText(new QLineEdit(calendar.daysOffText, this)),
      DaysOffFile(new QPushButton(QStringLiteral("&Datei …"), this)),
      HalfDaysText(new QLineEdit(calendar.halfDaysText, this)),
      HalfDaysFile(new QPushButton(QStringLiteral("D&atei …"), this)),
      PlaceBox(new QComboBox(this)),
      Hint(new QLabel(kDaysHint, this)),
      Problem(new QLabel(this)),
      Reset(nullptr),
      openFile_(std::move(openFile)),
      chosen_(calendar) {
  setAttribute(Qt::WA_WindowPropagation);  // the window's font and colours
  setLocale(parent->locale());
  setWindowTitle(QStringLiteral("Einstellungen"));

  // The rows follow kAllRuleSets, since ChosenRules uses the row number as an index into it.
  for (const RuleSet each : kAllRuleSets) {
    RulesBox->addItem(Text(RuleSetName(each)));
    if (each == rules) RulesBox->setCurrentIndex(RulesBox->count() - 1);
  }
  Describe(RulesBox, QStringLiteral("Regeln"), QStringLiteral("Feiertagsregeln: klassisch oder gesetzlich."));
  auto* week = new QHBoxLayout;
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i) {
    WorkWeekDays[i] = new QCheckBox(Text(WeekdayAbbreviation(kWeekOrder[i])), this);
    WorkWeekDays[i]->setChecked(calendar.week.Contains(kWeekOrder[i]));
    WorkWeekDays[i]->setAccessibleDescription(QStringLiteral("Wird an diesem Wochentag gearbeitet?"));
    week->addWidget(WorkWeekDays[i]);
  }
  week->addStretch();
  Describe(DaysOffText, QStringLiteral("Eigene freie Tage"),
           QStringLiteral("Tage, an denen nicht gearbeitet wird, etwa Betriebsferien. ") + kDaysSyntax);
  DaysOffText->setPlaceholderText(QStringLiteral("z. B. 27.12.2027..31.12.2027, Rosenmontag"));
  DaysOffText->setToolTip(kDaysSyntax);
  Describe(DaysOffFile, QStringLiteral("Eigene freie Tage aus Datei"),
           QStringLiteral("Fügt die Tage einer Textdatei hinzu: ein Eintrag je Zeile, # beginnt einen "
                          "Kommentar."));
  Describe(HalfDaysText, QStringLiteral("Halbe Tage"),
           QStringLiteral("Arbeitstage, die halb zählen; auf einem Feiertag oder eigenen freien Tag "
                          "frei. ") +
               kDaysSyntax);
  HalfDaysText->setPlaceholderText(QStringLiteral("z. B. 24.12., 31.12."));
  HalfDaysText->setToolTip(kDaysSyntax);
  Describe(HalfDaysFile, QStringLiteral("Halbe Tage aus Datei"),
           QStringLiteral("Fügt die Tage einer Textdatei hinzu: ein Eintrag je Zeile, # beginnt einen "
                          "Kommentar."));
  // Row 0 stands for no place, so the places start at row 1; accept relies on this when it turns a
  // row into a Place.
  PlaceBox->addItem(QStringLiteral("kein Ort"));
  for (const Place place : kAllPlaces) {
    PlaceBox->addItem(Text(PlaceName(place)) + QStringLiteral(" (in ") + Text(RegionName(place.parent())) +
                      u')');
    // A calendar without a place equals none of them, and the box stays on row 0.
    if (calendar.place == place) PlaceBox->setCurrentIndex(PlaceBox->count() - 1);
  }
  Describe(PlaceBox, QStringLiteral("Ort"),
           QStringLiteral("Ein Ort mit eigenen Feiertagen in seiner Region: die Feiertagsliste und die "
                          "Frist der Region gelten dann für ihn."));
  Hint->setWordWrap(true);
  Problem->setWordWrap(true);
  // Read and copied like the rest; dark red at more than 4.5:1 on the dialog's grey.
  Problem->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  QPalette red = Problem->palette();
  red.setColor(QPalette::WindowText, QColor(0xA0, 0x00, 0x00));
  Problem->setPalette(red);

  const auto withButton = [this](QLineEdit* field, QPushButton* button) {
    auto* row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    // Room for 36 digits: with a digit 7 pixels wide, the field is at least 252 pixels.
    field->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 36);
    return row;
  };
  auto* form = new QFormLayout;
  auto* rulesLabel = new QLabel(QStringLiteral("&Regeln"), this);
  auto* daysOffLabel = new QLabel(QStringLiteral("&Eigene freie Tage"), this);
  auto* halfDaysLabel = new QLabel(QStringLiteral("&Halbe Tage"), this);
  auto* placeLabel = new QLabel(QStringLiteral("&Ort"), this);
  rulesLabel->setBuddy(RulesBox);
  daysOffLabel->setBuddy(DaysOffText);
  halfDaysLabel->setBuddy(HalfDaysText);
  placeLabel->setBuddy(PlaceBox);
  form->addRow(rulesLabel, RulesBox);
  form->addRow(QStringLiteral("Arbeitswoche"), week);
  form->addRow(daysOffLabel, withButton(DaysOffText, DaysOffFile));
  form->addRow(halfDaysLabel, withButton(HalfDaysText, HalfDaysFile));
  form->addRow(placeLabel, PlaceBox);

  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Reset, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
  Reset = buttons->button(QDialogButtonBox::Reset);
  Reset->setText(QStringLiteral("&Zurücksetzen"));
  Reset->setAccessibleDescription(QStringLiteral(
      "Setzt alle Einstellungen zurück und vergisst mit OK, was sich das Fenster gemerkt hat."));
  connect(buttons, &QDialogButtonBox::accepted, this, &SettingsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // The reset button neither accepts nor rejects the dialog: it changes the fields, and the user
  // still has to confirm with OK.
  connect(Reset, &QPushButton::clicked, this, &SettingsDialog::ShowDefaults);
  connect(DaysOffFile, &QPushButton::clicked, this, [this] { Import(DaysOffText); });
  connect(HalfDaysFile, &QPushButton::clicked, this, [this] { Import(HalfDaysText); });
  auto* layout = new QVBoxLayout(this);
  // The fixed size follows the layout's size hint, so the dialog also grows and shrinks as the
  // problem line is shown and hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // no maximise box
  layout->addLayout(form);
  layout->addWidget(Hint);
  layout->addWidget(Problem);
  layout->addWidget(buttons);
  Problem->hide();

  // By default the tab key follows the order in which widgets were created, and the check boxes
  // were made after the text fields and the place box. Chaining each widget to the one before
  // restores the order seen on screen.
  QWidget* previous = RulesBox;
  const auto next = [&previous](QWidget* widget) {
    setTabOrder(previous, widget);
    previous = widget;
  };
  for (QCheckBox* day : WorkWeekDays) next(day);
  for (QWidget* widget : std::initializer_list<QWidget*>{DaysOffText, DaysOffFile, HalfDaysText, HalfDaysFile,
                                                         PlaceBox, Problem})
    next(widget);
  RulesBox->setFocus();
}

// at() throws for a row outside the array, as for -1 when no row is current.
RuleSet SettingsDialog::ChosenRules() const {
  return kAllRuleSets.at(static_cast<std::size_t>(RulesBox->currentIndex()));
}

void SettingsDialog::accept() {
  // Starts from no days, so that only ticked boxes count. With none ticked the week is empty, and
  // ReadOwnCalendar refuses it.
  WorkWeek week = WorkWeek::None();
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i)
    if (WorkWeekDays[i]->isChecked()) week = week.With(kWeekOrder[i]);
  const int place = PlaceBox->currentIndex();
  OwnCalendarField faulty = OwnCalendarField::workWeek;
  // Row 0 gives no place, and row 3 gives Place(3), so the numbers of Place have to run from 1 in
  // the order of kAllPlaces.
  Parsed<OwnCalendar> read =
      ReadOwnCalendar(week, DaysOffText->text(), HalfDaysText->text(),
                      place > 0 ? std::optional<Place>(Place(place)) : std::nullopt, &faulty);
  if (!read.value) {
    // A fault in the work week belongs to no single box, so the first one is marked.
    QWidget* field = faulty == OwnCalendarField::daysOff    ? static_cast<QWidget*>(DaysOffText)
                     : faulty == OwnCalendarField::halfDays ? static_cast<QWidget*>(HalfDaysText)
                                                            : WorkWeekDays.front();
    ShowProblem(QString::fromStdString(read.error), field);
    return;
  }
  chosen_ = std::move(*read.value);
  QDialog::accept();
}

// Changes the fields but not chosen_, which keeps its calendar until accept reads them.
void SettingsDialog::ShowDefaults() {
  // Row 0 is the first of kAllRuleSets; it has to remain classic to agree with what
  // RememberedRules falls back to.
  RulesBox->setCurrentIndex(0);
  const WorkWeek standard;
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i)
    WorkWeekDays[i]->setChecked(standard.Contains(kWeekOrder[i]));
  DaysOffText->clear();
  HalfDaysText->clear();
  PlaceBox->setCurrentIndex(0);
  // A problem still shown would concern text that has just been cleared.
  HideProblem();
  forget_ = true;
}

// Adds to the field and never replaces its text; when the file cannot be opened or read as days,
// the field stays as it was. The joined text is read again by accept.
void SettingsDialog::Import(QLineEdit* field) {
  const QString path = openFile_(this, QStringLiteral("Tage aus Datei hinzufügen"));
  if (path.isEmpty()) return;
  QFile file(path);
  const std::string name = QDir::toNativeSeparators(path).toStdString();
  Parsed<DaysOff> read;
  if (file.open(QIODevice::ReadOnly)) {
    // One byte more than the limit, so that the reader sees a file too large.
    std::istringstream in(file.read(static_cast<qint64>(kMaxDaysOffFileBytes) + 1).toStdString());
    read = ReadDaysOff(in, name);
  } else {
    // read.value stays empty here, so the check below reports this error as it does a parser's.
    read.error = "Die Datei " + Quoted(name) + " kann nicht gelesen werden";
  }
  if (!read.value) {
    ShowProblem(QString::fromStdString(read.error), field);
    return;
  }
  const QString days = QString::fromStdString(DaysText(*read.value));
  const QString before = field->text().trimmed();
  // The comma goes in only between two texts that both hold something: "24.12." and "31.12."
  // become "24.12.,31.12.", while an empty field simply takes the new days.
  field->setText(before.isEmpty() || days.isEmpty() ? before + days : before + u',' + days);
  HideProblem();
  field->setFocus();
}

void SettingsDialog::ShowProblem(const QString& problem, QWidget* field) {
  // Has to come before the description is saved: if the same field fails twice, the first
  // problem's text would otherwise be kept as the field's own description.
  HideProblem();
  faulty_ = field;
  faultyDescription_ = field->accessibleDescription();
  // The line is read by its text, as the label of the field it concerns; the field says it too.
  Problem->setText(QString(problem).replace(u'&', QStringLiteral("&&")));  // no mnemonic in a buddy's text
  Problem->setAccessibleName(problem);
  Problem->setBuddy(field);
  field->setAccessibleDescription(problem);
  Problem->show();
  // The focus moves last, when the field's description already holds the problem for a screen
  // reader to say.
  field->setFocus();
}

// Does no harm when no problem is shown: faulty_ is then null and no description is written back.
// Clearing it here keeps a second call from overwriting a description set in the meantime.
void SettingsDialog::HideProblem() {
  if (faulty_) faulty_->setAccessibleDescription(faultyDescription_);
  faulty_ = nullptr;
  Problem->setBuddy(nullptr);
  Problem->hide();
}

}  // namespace datumwerk
