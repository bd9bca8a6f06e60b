#include "deadline_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <exception>
#include <string>

namespace datumwerk {

namespace {

constexpr std::array<Weekday, 7> kWeekOrder = {Weekday::monday,   Weekday::tuesday, Weekday::wednesday,
                                               Weekday::thursday, Weekday::friday,  Weekday::saturday,
                                               Weekday::sunday};

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

DeadlineDialog::DeadlineDialog(QWidget* parent, Region region, QDate start, RuleSet rules)
    : QDialog(parent),
      Start(new DatePicker(this)),
      WorkingDays(new QSpinBox(this)),
      WorkWeekDays{},
      Result(new QLabel(this)),
      region_(region),
      rules_(rules) {
  setWindowTitle(QStringLiteral("Frist berechnen – ") + Text(RegionName(region)));
  setAttribute(Qt::WA_WindowPropagation);  // the window's font and colours
  setLocale(parent->locale());

  Start->setDate(start);
  Start->setAccessibleName(QStringLiteral("Startdatum der Frist"));
  Start->setAccessibleDescription(QStringLiteral("Die Frist zählt ab diesem Tag, der Tag selbst nicht."));
  // Far enough for any deadline in the calendar, either way.
  WorkingDays->setRange(-3'000'000, 3'000'000);
  WorkingDays->setAccessibleName(QStringLiteral("Arbeitstage"));
  WorkingDays->setAccessibleDescription(
      QStringLiteral("Anzahl Arbeitstage bis zur Frist; negativ zählt zurück."));
  auto* week = new QHBoxLayout;
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i) {
    WorkWeekDays[i] = new QCheckBox(Text(WeekdayAbbreviation(kWeekOrder[i])), this);
    WorkWeekDays[i]->setChecked(WorkWeek().Contains(kWeekOrder[i]));
    WorkWeekDays[i]->setAccessibleDescription(QStringLiteral("Wird an diesem Wochentag gearbeitet?"));
    week->addWidget(WorkWeekDays[i]);
    connect(WorkWeekDays[i], &QCheckBox::toggled, this, &DeadlineDialog::Update);
  }
  Result->setAccessibleName(QStringLiteral("Fristende"));
  Result->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* form = new QFormLayout;
  form->addRow(
      QStringLiteral("Region"),
      new QLabel(Text(RegionName(region)) + QStringLiteral(", Regeln ") + Text(RuleSetName(rules)), this));
  form->addRow(QStringLiteral("&ab"), Start);
  form->addRow(QStringLiteral("Arbeits&tage"), WorkingDays);
  form->addRow(QStringLiteral("Arbeitswoche"), week);
  form->addRow(QStringLiteral("Fristende"), Result);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  connect(Start, &DatePicker::dateChanged, this, &DeadlineDialog::Update);
  connect(WorkingDays, &QSpinBox::valueChanged, this, &DeadlineDialog::Update);
  WorkingDays->setFocus();
  Update();
}

void DeadlineDialog::Update() {
  WorkWeek week = WorkWeek::None();
  for (std::size_t i = 0; i < kWeekOrder.size(); ++i)
    if (WorkWeekDays[i]->isChecked()) week = week.With(kWeekOrder[i]);
  const QDate start = Start->date();
  try {
    const DayNumber day = Deadline(region_, DayNumberOf(start.year(), start.month(), start.day()),
                                   WorkingDays->value(), rules_, week);
    Result->setText(Text(DateText(day) + "  " + std::string(WeekdayAbbreviation(WeekdayOf(day)))));
  } catch (const std::exception& error) {
    // Outside the calendar, or no working day in the week at all.
    Result->setText(QString::fromUtf8(error.what()));
  }
}

}  // namespace datumwerk
