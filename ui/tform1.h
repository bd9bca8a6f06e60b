// Datumwerk's one window: two date pickers and the rule set, the working-day
// counts of all regions and the holiday listing of the selected one. The window reads its
// controls, asks the reports and writes their lines; it computes nothing.
#pragma once

#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "date_picker.h"
#include "formats.h"
#include "list_actions.h"
#include "list_box.h"
#include "own_calendar.h"
#include "settings_dialog.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace datumwerk {

// Opens the deadline dialog for the region line selected in the result list.
inline constexpr QKeyCombination kDeadlineKey = Qt::CTRL | Qt::Key_F;
// Opens the year calendar of the region the holiday list shows.
inline constexpr QKeyCombination kYearCalendarKey = Qt::CTRL | Qt::Key_K;
// Shows the window's keys.
inline constexpr QKeyCombination kKeysKey = QKeyCombination(Qt::Key_F1);

// The keys of the window and its lists, as "?" and F1 show them.
QString KeysText();

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  TForm1();
  ~TForm1() override;

  DatePicker* DateTimePicker1;  // start, "ab"
  DatePicker* DateTimePicker2;  // end, "bis"
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button1;
  ListBox* ListBox1;  // result list
  ListBox* ListBox3;  // holiday list
  QLabel* Label3;     // heading of the holiday list
  QLabel* Label5;
  QLabel* Label4;
  QComboBox* ComboBox1;  // rule set
  // The functions that the menus and keys also reach, in the free space.
  QPushButton* SettingsButton;
  QPushButton* DeadlineButton;
  QPushButton* YearButton;
  QPushButton* KeysButton;  // "?"

  // How "Speichern unter …" asks for a file; tests answer in its place.
  SaveFileDialog saveFileDialog = PlatformSaveFileDialog;
  // How "Einstellungen …" asks for a file to import; tests answer in its place.
  OpenFileDialog openFileDialog = PlatformOpenFileDialog;

  // Rebuilds the result list from both dates and the rule set.
  void Button1Click();
  // Gives the focus to the start date when the window first becomes active.
  void FormActivate();
  // Lists the holidays of the selected region line.
  void auswahl();
  // Opens "Einstellungen …"; what it accepts is taken, remembered and shown.
  void Einstellungen();
  // Shows the keys in a box of their own.
  void ShowKeys();
  const OwnCalendar& Calendar() const { return calendar_; }

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Remembers the window's size and place for the next start.
  void closeEvent(QCloseEvent* event) override;
  // Enter presses the default button, as in a dialog; Escape does nothing.
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Places the controls for the window's size.
  void Arrange();
  RuleSet ChosenRules() const;
  // After a recompute: selects the line selected before, and lists its
  // region, or the region listed before, for the new span and rules.
  void Relist(int selected);
  void List(Area region);
  // The area of the selected result line; none for a header line.
  std::optional<Area> SelectedArea() const;
  // For the buttons: the selected line's area, else the listed one, else the first region.
  Area CurrentArea() const;
  void OpenYearCalendar(Area area);
  // Opens the deadline dialog for a region or place.
  void Frist(Area area);

  QTimer* listing_;                     // runs auswahl once for any number of selection changes
  std::optional<CountResult> counted_;  // what the result list shows, for saving it
  std::vector<Area> areas_;             // the areas of its last lines
  Mentions mentioned_;                  // the settings its heading names
  OwnCalendar calendar_;
};

// The area of a result list line; none for a header line or no selection.
// areas are those of the list's last lines, as ResultListAreas gives them;
// lineCount is the list's.
std::optional<Area> AreaOfLine(int lineIndex, const std::vector<Area>& areas, int lineCount);
// The result list line of an area; -1 when the list has none.
int LineOfArea(Area area, const std::vector<Area>& areas, int lineCount);

}  // namespace datumwerk
