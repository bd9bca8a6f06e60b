// "Einstellungen …" driven by keys and mouse: the own calendar reaches the
// lists and the deadline dialog, copies and files are the command line's
// bytes for the same options, and everything stays until "Zurücksetzen".
#include "settings_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <sstream>
#include <string>
#include <vector>

#include "deadline_dialog.h"
#include "remembered.h"
#include "tform1.h"
#include "window_test_helpers.h"

namespace datumwerk {
namespace {

// The list's lines as a text output has them.
std::string Shown(const ListBox* list) {
  std::string text;
  for (int i = 0; i < list->Count(); ++i) text += list->Line(i).toStdString() + '\n';
  return text;
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QCoreApplication::processEvents();
}

void Tabs(int count) {
  for (int i = 0; i < count; ++i) Press(Qt::Key_Tab);
}

void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text)); }

// The result list line of a region or place: the one its name begins.
int LineOf(const ListBox* list, Area area) {
  const QString name = Text(AreaName(area)) + u'\t';
  for (int i = 0; i < list->Count(); ++i)
    if (list->Line(i).startsWith(name)) return i;
  return -1;
}

// The text without the line or row that begins with start.
std::string Without(const std::string& text, const std::string& start) {
  std::string kept;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.starts_with(start)) kept += line + '\n';
  return kept;
}

class Settings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory.isValid());
    Show(form);
    form.saveFileDialog = [this](QWidget*, const QString&, const QString&, QString*) { return saveTo; };
    form.openFileDialog = [this](QWidget*, const QString&) { return openFrom; };
  }

  static void Show(TForm1& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  // Opens the dialog by its key, wherever the focus is in the window.
  SettingsDialog* Open(TForm1& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    Press(Qt::Key_Comma, Qt::ControlModifier);
    auto* dialog = window.findChild<SettingsDialog*>();
    if (dialog) {
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
    }
    return dialog;
  }

  void SetSpan(QDate start, QDate end) const {
    form.DateTimePicker1->setDate(start);
    form.DateTimePicker2->setDate(end);
    form.Button1->click();
  }

  std::string SaveResultList() {
    saveTo = directory.filePath("arbeitstage.csv");
    Action(form.ListBox1, "Speichern unter …")->trigger();
    QFile file(saveTo);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll().toStdString();
  }

  std::string CopyAll(ListBox* list) {
    Action(list, "Alles kopieren")->trigger();
    return QApplication::clipboard()->text().toStdString();
  }

  QTemporaryDir directory;
  TForm1 form;
  QString saveTo;
  QString openFrom;
};

// The payroll clerk: a four-day week, company closing days,
// Rosenmontag off, 24 December a half day, living in Augsburg.
TEST_F(Settings, ByKeysTheOwnCalendarReachesTheListsAsTheCommandLineWritesIt) {
  // Deleted once closed: only the guarded pointer may be asked afterwards.
  const QPointer<SettingsDialog> dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), dialog->RulesBox);
  Tabs(5);  // Monday to Friday
  ASSERT_EQ(QApplication::focusWidget(), dialog->WorkWeekDays[4]);
  Press(Qt::Key_Space);  // no Fridays
  Tabs(3);
  ASSERT_EQ(QApplication::focusWidget(), dialog->DaysOffText);
  Type("24.12.2026..31.12.2026, Rosenmontag");
  Tabs(2);
  ASSERT_EQ(QApplication::focusWidget(), dialog->HalfDaysText);
  Type("24.12.");
  Tabs(2);
  ASSERT_EQ(QApplication::focusWidget(), dialog->PlaceBox);
  Press(Qt::Key_Down);
  EXPECT_EQ(dialog->PlaceBox->currentText(), "Augsburg (in Bayern)");
  Press(Qt::Key_Return);
  ASSERT_TRUE(dialog.isNull() || !dialog->isVisible());
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

  SetSpan(QDate(2027, 1, 1), QDate(2027, 12, 31));
  const std::vector<std::string> options = {
      "--woche", "Mo-Do", "--frei", "24.12.2026..31.12.2026,Rosenmontag", "--halb", "24.12."};
  const auto withSpan = [&options](std::vector<std::string> more) {
    more.insert(more.begin(), options.begin(), options.end());
    more.insert(more.end(), {"01.01.2027", "31.12.2027"});
    return more;
  };
  const std::string text = CommandLineText(withSpan({}));
  ASSERT_NE(text.find("Arbeitswoche\tMo-Do\n"), std::string::npos);
  // Augsburg counts in a line of its own right below Bayern, the 8 August
  // (a Sunday in 2027, no weekday) as counted for the place alone.
  const Place augsburgPlace = kAllPlaces[0];
  const WorkingDays days = WorkingDayCount({augsburgPlace, SettingsOf(form.Calendar(), RuleSet::classic)},
                                           DayNumberOf(2027, 1, 1), DayNumberOf(2027, 12, 31));
  const std::string placeLine = "Augsburg\t" + HalvesText(WorkedHalves(days), ',') + "   (" +
                                HalvesText(TakenOutHalves(days), ',') + ")";
  const int bayern = LineOf(form.ListBox1, Region(2));
  EXPECT_EQ(form.ListBox1->Line(bayern + 1).toStdString(), placeLine);
  EXPECT_EQ(Without(Shown(form.ListBox1), "Augsburg\t"), text);
  EXPECT_EQ(Without(CopyAll(form.ListBox1), "Augsburg\t"), text);
  EXPECT_NE(CopyAll(form.ListBox1).find("\n" + placeLine + '\n'), std::string::npos);
  const std::string csv = SaveResultList();
  EXPECT_EQ(Without(csv, "klassisch,2027-01-01,2027-12-31,,Augsburg,"),
            CommandLineText(withSpan({"--format", "csv"})));
  const std::size_t afterBayern = csv.find('\n', csv.find(",Bayern,")) + 1;
  EXPECT_EQ(csv.find(",,Augsburg,"), afterBayern + std::string("klassisch,2027-01-01,2027-12-31").size());

  // Bayern's line lists Bayern; Augsburg's lists Augsburg, as the command line lists DE-BY-A.
  ClickLine(form.ListBox1, bayern);
  EXPECT_EQ(form.Label3->text(), "Feiertage: Bayern");
  ClickLine(form.ListBox1, bayern + 1);
  EXPECT_EQ(form.Label3->text(), "Feiertage: Augsburg");
  const std::string augsburg = CommandLineText({"--region", "DE-BY-A", "01.01.2027", "31.12.2027"});
  EXPECT_EQ(CopyAll(form.ListBox3), augsburg);
  EXPECT_EQ("Feiertage: Augsburg\n" + Shown(form.ListBox3), augsburg);
  ClickLine(form.ListBox1, LineOf(form.ListBox1, Region(3)));
  EXPECT_EQ(form.Label3->text(), "Feiertage: Berlin");

  // The deadline of Augsburg's line, over the own days off and in the four-day week.
  ClickLine(form.ListBox1, bayern + 1);
  Press(Qt::Key_F, Qt::ControlModifier);
  auto* deadline = form.findChild<DeadlineDialog*>();
  ASSERT_NE(deadline, nullptr);
  EXPECT_EQ(deadline->RegionBox->currentText(), "Augsburg");
  EXPECT_FALSE(deadline->WorkWeekDays[4]->isChecked());
  deadline->Start->setDate(QDate(2026, 12, 15));
  deadline->WorkingDays->setValue(14);
  const std::string cli = CommandLineText({"--frist", "14", "--region", "DE-BY-A", "--woche", "Mo-Do",
                                           "--frei", "24.12.2026..31.12.2026,Rosenmontag", "15.12.2026"});
  EXPECT_TRUE(cli.ends_with("Augsburg\t" + deadline->Result->text().toStdString() + '\n')) << cli;
  EXPECT_TRUE(deadline->Way->text().contains("eigene freie Tage übersprungen"))
      << deadline->Way->text().toStdString();
  // The copy names the place; switched off, the own days off no longer count: the statutory deadline.
  for (QPushButton* button : deadline->findChildren<QPushButton*>())
    if (button->text() == "&Kopieren") QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(),
            "Augsburg: " + deadline->Result->text() + '\n' + deadline->Way->text());
  ASSERT_TRUE(deadline->OwnDaysOff->isChecked());
  QTest::mouseClick(deadline->OwnDaysOff, Qt::LeftButton);
  const std::string statutory =
      CommandLineText({"--frist", "14", "--region", "DE-BY-A", "--woche", "Mo-Do", "15.12.2026"});
  EXPECT_TRUE(statutory.ends_with("Augsburg\t" + deadline->Result->text().toStdString() + '\n')) << statutory;
  EXPECT_NE(cli, statutory);
  EXPECT_FALSE(deadline->Way->text().contains("eigene")) << deadline->Way->text().toStdString();
  // "Heute" starts today; typing a region's name picks the region, not a place that begins so.
  QTest::mouseClick(deadline->Today, Qt::LeftButton);
  EXPECT_EQ(deadline->Start->date(), QDate::currentDate());
  deadline->RegionBox->setFocus();
  QTest::keyClicks(deadline->RegionBox, "Bay");
  EXPECT_EQ(deadline->RegionBox->currentText(), "Bayern");
  deadline->close();
}

// What leaves the window carries the list's numbers: half days, and the place in a row of its own.
TEST_F(Settings, CopiesCarryHalfDaysAndThePlace) {
  SettingsDialog* dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  dialog->HalfDaysText->setText("24.12.");
  dialog->PlaceBox->setCurrentIndex(1);  // Augsburg
  dialog->accept();
  form.Button1->click();
  const int bayern = LineOf(form.ListBox1, Region(2));
  EXPECT_EQ(form.ListBox1->Line(bayern), "Bayern\t248,5   (12,5)");
  EXPECT_EQ(form.ListBox1->Line(bayern + 1), "Augsburg\t247,5   (13,5)");
  Action(form.ListBox1, "Als Tabelle kopieren")->trigger();
  const QStringList rows = QApplication::clipboard()->text().split(u'\n');
  ASSERT_EQ(rows.size(), 1 + kRegionCount + 1 + 1);
  EXPECT_EQ(rows[2], "Bayern\t248,5\t12,5");
  EXPECT_EQ(rows[3], "Augsburg\t247,5\t13,5");
  EXPECT_EQ(rows[4], "Berlin\t251,5\t9,5");
}

// With the mouse: the menu of the window's free space, boxes and buttons clicked.
TEST_F(Settings, TheMouseReachesThemFromTheMenuOfTheWindowsFreeSpace) {
  const QPoint free(400, 100);  // beside "ab" and "bis", on the white ground
  ASSERT_EQ(form.childAt(free), nullptr);
  QTimer::singleShot(0, [] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* action : menu->actions())
      if (action->text() == "Einstellungen …")
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, free, form.mapToGlobal(free));
  QApplication::sendEvent(&form, &menuEvent);
  QCoreApplication::processEvents();
  auto* dialog = form.findChild<SettingsDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QTest::mouseClick(dialog->WorkWeekDays[5], Qt::LeftButton);  // Saturday too
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == "OK") QTest::mouseClick(button, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(Shown(form.ListBox1), CommandLineText({"--woche", "Mo-Sa", "01.01.2014", "31.12.2014"}));
}

// Bad input stays in the dialog with the command line's message; nothing is taken.
TEST_F(Settings, WhatDoesNotReadIsNamedAndNothingIsTaken) {
  form.Button1->click();
  const std::string before = Shown(form.ListBox1);
  SettingsDialog* dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  dialog->DaysOffText->setFocus();
  Type("24.12.,30.02.2026");
  Press(Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->Problem->text().toStdString(),
            ParseDaysOff("24.12.,30.02.2026", "Eigene freie Tage").error);
  EXPECT_EQ(dialog->DaysOffText->text(), "24.12.,30.02.2026");
  // Screen readers: the fault line is read by its text, tied to its field, which says it too.
  const QString problem = dialog->Problem->text();
  EXPECT_EQ(QApplication::focusWidget(), dialog->DaysOffText);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->Problem)->text(QAccessible::Name), problem);
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(dialog->DaysOffText);
  EXPECT_EQ(field->text(QAccessible::Description), problem);
  EXPECT_EQ(field->text(QAccessible::Name), "Eigene freie Tage");
  bool tied = false;
  for (const auto& [other, relation] : field->relations(QAccessible::Label))
    tied = tied || other->object() == dialog->Problem;
  EXPECT_TRUE(tied);
  dialog->DaysOffText->setText("24.12.");
  dialog->HalfDaysText->setText("Osterdienstag");
  Press(Qt::Key_Return);
  EXPECT_TRUE(dialog->Problem->text().startsWith("Halbe Tage: Ungültiger Eintrag „Osterdienstag“"))
      << dialog->Problem->text().toStdString();
  EXPECT_NE(field->text(QAccessible::Description), problem);  // the days off read now: their own again
  EXPECT_EQ(QApplication::focusWidget(), dialog->HalfDaysText);
  dialog->HalfDaysText->clear();
  for (QCheckBox* day : dialog->WorkWeekDays) day->setChecked(false);
  Press(Qt::Key_Return);
  EXPECT_EQ(dialog->Problem->text(), "Die Arbeitswoche hat keinen Arbeitstag");
  EXPECT_TRUE(dialog->isVisible());
  Press(Qt::Key_Escape);
  EXPECT_EQ(Shown(form.ListBox1), before);
  EXPECT_EQ(form.Calendar(), OwnCalendar());
}

// A file of own days off, as --frei-datei reads it, joins what the field holds.
TEST_F(Settings, AFileIsReadAsTheCommandLineReadsIt) {
  SettingsDialog* dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  openFrom = QStringLiteral(DATUMWERK_TEST_DATA "/frei-falsch.txt");
  QTest::mouseClick(dialog->DaysOffFile, Qt::LeftButton);
  EXPECT_TRUE(dialog->Problem->text().contains("frei-falsch.txt")) << dialog->Problem->text().toStdString();
  EXPECT_TRUE(dialog->DaysOffText->text().isEmpty());

  dialog->DaysOffText->setText("Rosenmontag");
  openFrom = QStringLiteral(DATUMWERK_TEST_DATA "/frei.txt");
  QTest::mouseClick(dialog->DaysOffFile, Qt::LeftButton);
  EXPECT_TRUE(dialog->DaysOffText->text().startsWith("Rosenmontag,"));
  openFrom.clear();  // cancelled
  QTest::mouseClick(dialog->HalfDaysFile, Qt::LeftButton);
  EXPECT_TRUE(dialog->HalfDaysText->text().isEmpty());
  dialog->accept();
  form.Button1->click();
  const std::string file = DATUMWERK_TEST_DATA "/frei.txt";
  EXPECT_EQ(CopyAll(form.ListBox1),
            CommandLineText({"--frei", "Rosenmontag", "--frei-datei", file, "01.01.2014", "31.12.2014"}));
}

// Set and reset, the window shows every pixel as one that never had settings.
TEST_F(Settings, AfterZuruecksetzenTheWindowLooksAsOneWithoutSettings) {
  const auto look = [](TForm1& window) {
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Button1->click();
    ClickLine(window.ListBox1, 6);
    window.DateTimePicker1->setFocus();
    QCoreApplication::processEvents();
    return window.grab().toImage();
  };
  const QImage plain = look(form);
  SettingsDialog* dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  dialog->WorkWeekDays[5]->setChecked(true);
  dialog->DaysOffText->setText("Rosenmontag");
  dialog->PlaceBox->setCurrentIndex(1);
  dialog->accept();
  ASSERT_NE(look(form), plain);
  dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->Reset, Qt::LeftButton);
  dialog->accept();
  EXPECT_EQ(look(form), plain);
}

// More or fewer heading lines move the regions' lines; the selected region stays selected and listed.
TEST_F(Settings, TheSelectedRegionStaysSelectedWhenTheHeadingGrowsOrShrinks) {
  form.Button1->click();
  ClickLine(form.ListBox1, LineOf(form.ListBox1, Region(16)));
  ASSERT_EQ(form.Label3->text(), "Feiertage: Thüringen");
  for (const char* week : {"Mo-Do", ""}) {
    SCOPED_TRACE(week);
    SettingsDialog* dialog = Open(form);
    ASSERT_NE(dialog, nullptr);
    if (*week != '\0')
      dialog->WorkWeekDays[4]->setChecked(false);
    else
      QTest::mouseClick(dialog->Reset, Qt::LeftButton);
    dialog->PlaceBox->setCurrentIndex(*week != '\0' ? 3 : 0);  // Thüringen mit Fronleichnam
    dialog->accept();
    EXPECT_EQ(form.ListBox1->SelectedIndex(), LineOf(form.ListBox1, Region(16)));
    EXPECT_EQ(form.Label3->text(), "Feiertage: Thüringen");
    // The place's line, right below, and only while it is chosen.
    EXPECT_EQ(LineOf(form.ListBox1, kAllPlaces[2]),
              *week != '\0' ? LineOf(form.ListBox1, Region(16)) + 1 : -1);
  }
}

// Screen readers hear each field by the name set here, the boxes with their text as the value.
TEST_F(Settings, FieldsSpeakToScreenReaders) {
  SettingsDialog* dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  const std::pair<QWidget*, const char*> fields[] = {
      {dialog->RulesBox, "Regeln"},
      {dialog->DaysOffText, "Eigene freie Tage"},
      {dialog->HalfDaysText, "Halbe Tage"},
      {dialog->DaysOffFile, "Eigene freie Tage aus Datei"},
      {dialog->PlaceBox, "Ort"},
  };
  for (const auto& [field, name] : fields) {
    SCOPED_TRACE(name);
    QAccessibleInterface* speaker = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->text(QAccessible::Name).toStdString(), name);
    EXPECT_FALSE(speaker->text(QAccessible::Description).isEmpty());
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->PlaceBox)->text(QAccessible::Value), "kein Ort");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->WorkWeekDays[0])->text(QAccessible::Name), "Mo");
  dialog->reject();
}

// A settings file edited by hand: what no longer reads is left out, the rest kept.
TEST_F(Settings, WhatNoLongerReadsIsLeftOutAtStart) {
  QSettings settings;
  settings.setValue("Kalender/Arbeitswoche", "Mo-Mi,Xy");
  settings.setValue("Kalender/Frei", "30.02.2026");
  settings.setValue("Kalender/Halb", "24.12., 31.12.");
  settings.setValue("Kalender/Ort", "Atlantis");
  settings.sync();
  const TForm1 again;
  EXPECT_EQ(again.Calendar().week, WorkWeek());
  EXPECT_TRUE(again.Calendar().daysOff.empty());
  EXPECT_EQ(again.Calendar().halfDaysText, "24.12., 31.12.");
  EXPECT_EQ(again.Calendar().halfDays, *ParseDaysOff("24.12.,31.12.").value);
  EXPECT_FALSE(again.Calendar().place);
}

// Kept for the next start; "Zurücksetzen" brings back the first start.
TEST_F(Settings, StayForTheNextStartUntilZuruecksetzen) {
  SettingsDialog* dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  dialog->RulesBox->setCurrentIndex(1);
  dialog->WorkWeekDays[0]->setChecked(false);
  dialog->HalfDaysText->setText("Silvester");
  dialog->PlaceBox->setCurrentIndex(3);
  dialog->accept();
  EXPECT_EQ(form.ComboBox1->currentText(), "gesetzlich");
  const std::vector<std::string> options = {"--regeln", "gesetzlich", "--woche",    "Di-Fr",
                                            "--halb",   "Silvester",  "01.01.2014", "31.12.2014"};
  const std::string place = "Thüringen mit Fronleichnam\t";
  EXPECT_EQ(Without(Shown(form.ListBox1), place), CommandLineText(options));
  form.DateTimePicker1->setDate(QDate(2020, 1, 1));
  RememberSave({directory.path(), "csv"});
  {
    TForm1 again;
    Show(again);
    // The start-up span and empty lists, as on every start.
    EXPECT_EQ(again.DateTimePicker1->date(), QDate(2014, 1, 1));
    EXPECT_EQ(again.ListBox1->Count(), 0);
    EXPECT_EQ(again.Calendar(), form.Calendar());
    again.Button1->click();
    EXPECT_EQ(Without(Shown(again.ListBox1), place), CommandLineText(options));
    EXPECT_NE(LineOf(again.ListBox1, kAllPlaces[2]), -1);
    SettingsDialog* shown = Open(again);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->HalfDaysText->text(), "Silvester");
    EXPECT_EQ(shown->PlaceBox->currentText(), "Thüringen mit Fronleichnam (in Thüringen)");
    EXPECT_FALSE(shown->WorkWeekDays[0]->isChecked());
    shown->reject();
  }
  dialog = Open(form);
  ASSERT_NE(dialog, nullptr);
  QTest::mouseClick(dialog->Reset, Qt::LeftButton);
  EXPECT_TRUE(dialog->HalfDaysText->text().isEmpty());
  dialog->accept();
  EXPECT_EQ(form.Calendar(), OwnCalendar());
  EXPECT_EQ(Shown(form.ListBox1), CommandLineText({"01.01.2020", "31.12.2014"}));
  EXPECT_EQ(RememberedSaveValues().folder, QString());
  EXPECT_FALSE(RememberedDeadlineValues().has_value());
  TForm1 third;
  EXPECT_EQ(third.ComboBox1->currentText(), "klassisch");
  EXPECT_EQ(third.Calendar(), OwnCalendar());
}

}  // namespace
}  // namespace datumwerk
