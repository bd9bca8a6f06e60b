// "Einstellungen …": the rule set and the user's own calendar (work week, own
// days off, half days, a place within a region), in the command line's
// syntax. The window takes what the dialog accepted and remembers it.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "own_calendar.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace datumwerk {

// Opens the settings dialog from the window and from the lists' menus.
inline constexpr QKeyCombination kSettingsKey = Qt::CTRL | Qt::Key_Comma;

// Asks for a file to read; empty when the user cancels.
using OpenFileDialog = std::function<QString(QWidget* parent, const QString& caption)>;

// The platform's open dialog, for text files.
QString PlatformOpenFileDialog(QWidget* parent, const QString& caption);

class SettingsDialog : public QDialog {
  Q_OBJECT

 public:
  SettingsDialog(QWidget* parent, RuleSet rules, const OwnCalendar& calendar, OpenFileDialog openFile);

  QComboBox* RulesBox;
  std::array<QCheckBox*, 7> WorkWeekDays;  // Monday to Sunday
  QLineEdit* DaysOffText;
  QPushButton* DaysOffFile;  // adds the days of a file
  QLineEdit* HalfDaysText;
  QPushButton* HalfDaysFile;
  QComboBox* PlaceBox;  // "kein Ort", then the places
  QLabel* Hint;         // how days are written
  QLabel* Problem;      // why the dialog did not close, one German line
  QPushButton* Reset;

  // What was accepted.
  RuleSet ChosenRules() const;
  const OwnCalendar& Chosen() const { return chosen_; }
  // "Zurücksetzen" was pressed: everything remembered goes, not only these settings.
  bool ForgetsAll() const { return forget_; }

  // Closes only when every field reads; else names the fault and stays.
  void accept() override;

 private:
  void ShowDefaults();
  // Shows why the dialog stays, as the description of the field at fault,
  // which gets the focus; and takes it away again.
  void ShowProblem(const QString& problem, QWidget* field);
  void HideProblem();
  // Adds the days of a file, read as --frei-datei reads it, to field.
  void Import(QLineEdit* field);

  OpenFileDialog openFile_;
  OwnCalendar chosen_;
  bool forget_ = false;
  QWidget* faulty_ = nullptr;  // the field the problem shown lies in
  QString faultyDescription_;  // its own description
};

}  // namespace datumwerk
