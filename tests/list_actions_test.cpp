// Copying and saving the window's lists: the clipboard holds the lines as
// shown, and a saved file holds the command line's bytes, or nothing at all.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings_dialog.h"
#include "tform1.h"
#include "window_test_helpers.h"

namespace datumwerk {
namespace {

// Drives a real TForm1 with clicks, keys and menu actions, then compares the clipboard, the names
// proposed and the files saved with what CommandLineOutput gives for the same dates and region.
// Button1 fills the result list, and a click on a region's line there fills the holiday list, so
// most window tests begin with these two steps. The fixture replaces the form's save dialog by a
// function that notes the question and returns a prepared answer. Menus and boxes run an event
// loop of their own, so the code that inspects and closes them is queued on a timer beforehand.
// The last tests call SaveFile and PlatformSaveFileDialog without the window.
void Press(QWidget* widget, const QKeySequence& keys) { QTest::keySequence(widget, keys); }

// The text of the error box the body raises; empty when none shows.
QString ErrorBoxDuring(const std::function<void()>& body) {
  QString text;
  // Queued before the body runs, because a modal box does not return until it is closed; the timer
  // fires inside the box's own event loop.
  QTimer::singleShot(0, [&text] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      text = box->text();
      // Ends the box's loop, so that the body can return.
      box->close();
    }
  });
  body();
  // If the body raised no box, the timer may still be pending. It must run now, while text, which
  // it holds by reference, still exists.
  QCoreApplication::processEvents();
  return text;
}

// One line of a context menu as the test compares it; a separator appears as an empty text that is
// enabled.
struct Entry {
  QString text;
  bool enabled;
  friend bool operator==(const Entry&, const Entry&) = default;
};

// Gives every test its own window and temporary directory. A test steers the next save through
// answer and answerFilter, and reads from asked what the form proposed.
class ListActions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory.isValid());
    // A value inherited from the caller's environment would end up in the calendars' stamps.
    // TearDown clears it again for the tests that set one.
    qunsetenv("SOURCE_DATE_EPOCH");
    form.show();
    form.activateWindow();
    // Key presses and shortcuts reach a list only in an active window; a failure here skips the
    // test body.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.saveFileDialog = [this](QWidget*, const QString& proposed, const QString& filters,
                                 QString* selected) {
      // Noted before answering, so a cancelled dialog is recorded too.
      asked.push_back({proposed, filters});
      // selected carries the form's proposed file type in and the chosen one out. With no
      // answerFilter the proposal stands, as if the user had not touched the type. An empty answer
      // means the dialog was cancelled.
      if (!answerFilter.isEmpty()) *selected = answerFilter;
      return answer;
    };
  }
  void TearDown() override { qunsetenv("SOURCE_DATE_EPOCH"); }

  // Saves the list to name in the temporary directory and gives the bytes
  // written to written, by default name.
  QByteArray Save(ListBox* list, const QString& name, const QString& filter = {},
                  const QString& written = {}) {
    answer = directory.filePath(name);
    answerFilter = filter;
    // The two names differ when the form is expected to add a suffix: "bayern" is answered, but
    // "bayern.ics" is read back.
    const QString path = directory.filePath(written.isEmpty() ? name : written);
    // Without this, a save that wrote nothing could pass on the bytes of an earlier one.
    QFile::remove(path);
    Action(list, "Speichern unter …")->trigger();
    return FileBytes(path);
  }

  QTemporaryDir directory;
  TForm1 form;
  QString answer;
  QString answerFilter;
  std::vector<std::pair<QString, QString>> asked;  // proposed name, filters
};

TEST_F(ListActions, KeysCopyTheSelectedLineOrTheWholeFocusedListAsShown) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  form.Button1->click();
  // A marker: finding it again shows that copying without a selection leaves the clipboard alone.
  clipboard->setText(QStringLiteral("vorher"));
  form.ListBox1->setFocus();
  Press(form.ListBox1, QKeySequence::Copy);
  EXPECT_EQ(clipboard->text(), "vorher");  // nothing selected
  // Copying everything needs the focus but no selected line.
  Press(form.ListBox1, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  EXPECT_EQ(clipboard->text().toUtf8(), CommandLineOutput({"01.01.2014", "31.12.2014"}));

  ClickLine(form.ListBox1, 6);
  Press(form.ListBox1, QKeySequence::Copy);
  EXPECT_EQ(clipboard->text(), "Bayern\t249   (12)");

  // The holiday list: its lines under the heading that names the region, as the command line prints them.
  ClickLine(form.ListBox3, 2);
  Press(form.ListBox3, QKeySequence::Copy);
  EXPECT_EQ(clipboard->text(), "2014/04/18  Fr\tKarfreitag");
  Press(form.ListBox3, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  const QByteArray listing = CommandLineOutput({"--region", "2", "01.01.2014", "31.12.2014"});
  // Makes sure the expected text itself begins with the heading, so that the comparison below
  // covers it.
  EXPECT_TRUE(listing.startsWith("Feiertage: Bayern\n"));
  EXPECT_EQ(clipboard->text().toUtf8(), listing);
}

// For a spreadsheet: a cell for the name, one for the working days and one for the holidays.
TEST_F(ListActions, AsATableTheResultListGivesARowPerRegionWithNumbersInCellsOfTheirOwn) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(QStringLiteral("vorher"));
  Action(form.ListBox1, "Als Tabelle kopieren")->trigger();
  EXPECT_EQ(clipboard->text(), "vorher");  // nothing computed yet
  form.Button1->click();
  Action(form.ListBox1, "Als Tabelle kopieren")->trigger();
  const QStringList rows = clipboard->text().split(u'\n');
  // The final line feed leaves an empty last element after the split, hence the second 1. The test
  // must stop on a mismatch, since the rows are indexed below.
  ASSERT_EQ(rows.size(), 1 + kRegionCount + 1);  // a heading row, the regions, the final line feed
  EXPECT_EQ(rows.front(), "Region\tArbeitstage\tFeiertage in der Woche");
  // The list shows the same line as "249   (12)"; the table splits it into two plain numbers.
  EXPECT_EQ(rows[2], "Bayern\t249\t12");
  EXPECT_EQ(rows.back(), "");
  const CountResult count = CountWorkingDays(DayNumberOf(2014, 1, 1), DayNumberOf(2014, 12, 31));
  for (const Region region : kAllRegions) {
    // The heading is row 0, so a region's number is also its row.
    const QStringList cells = rows[region.number()].split(u'\t');
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells[0].toStdString(), RegionName(region));
    // toInt gives 0 for text that is not purely a number, so a cell such as "249   (12)" would
    // fail.
    EXPECT_EQ(cells[1].toInt(), count[region].working);
    EXPECT_EQ(cells[2].toInt(), count[region].holidays);
  }
}

// The entries of the context menu that the keys open, and where it opens.
struct MenuSeen {
  // Stays empty when no menu opened.
  std::vector<QString> entries;
  QPoint at;
};

MenuSeen MenuAfterKeys(QWidget* list, const QKeySequence& keys) {
  MenuSeen seen;
  // Queued first, since the key press may not return until the menu has closed.
  QTimer::singleShot(0, [&seen] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const QAction* action : menu->actions()) seen.entries.push_back(action->text());
    // The position is in screen coordinates and is read while the menu is still open.
    seen.at = menu->pos();
    menu->close();
  });
  list->setFocus();
  Press(list, keys);
  return seen;
}

TEST_F(ListActions, TheMenuKeyAndShiftF10OpenTheContextMenuAtTheCurrentLine) {
  form.Button1->click();
  ClickLine(form.ListBox1, 20);
  // visualRect is relative to the viewport, so the line's centre is mapped to the screen before it
  // is compared with the menu's position.
  const QPoint line = form.ListBox1->viewport()->mapToGlobal(
      form.ListBox1->visualRect(form.ListBox1->model()->index(20, 0)).center());
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
    SCOPED_TRACE(keys.toString().toStdString());
    const MenuSeen result = MenuAfterKeys(form.ListBox1, keys);
    ASSERT_FALSE(result.entries.empty());
    // The first entry tells the two lists' menus apart, which shows that the key reached the
    // focused list.
    EXPECT_EQ(result.entries.front(), "Frist berechnen …");
    EXPECT_EQ(result.at, line);
    const MenuSeen holidays = MenuAfterKeys(form.ListBox3, keys);
    ASSERT_FALSE(holidays.entries.empty());
    EXPECT_EQ(holidays.entries.front(), "Jahreskalender …");
  }
  // F10 without Shift must not open the context menu.
  EXPECT_TRUE(MenuAfterKeys(form.ListBox1, QKeySequence(Qt::Key_F10)).entries.empty());
}

TEST_F(ListActions, CtrlSSavesTheFocusedList) {
  form.Button1->click();
  ClickLine(form.ListBox1, 6);
  // Answered without a suffix, so the file is expected under "liste.csv".
  answer = directory.filePath(QStringLiteral("liste"));
  form.ListBox1->setFocus();
  Press(form.ListBox1, QKeySequence::Save);
  ASSERT_EQ(asked.size(), 1u);
  // Before the first save the proposal is a bare name; the second one below carries the folder
  // just used.
  EXPECT_EQ(asked.back().first, "Arbeitstage 2014-01-01 bis 2014-12-31.csv");
  EXPECT_EQ(FileBytes(answer + ".csv"), CommandLineOutput({"--format", "csv", "01.01.2014", "31.12.2014"}));
  form.ListBox3->setFocus();
  Press(form.ListBox3, QKeySequence::Save);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked.back().first, directory.filePath("Feiertage Bayern 2014.csv"));
}

TEST_F(ListActions, ContextMenuOffersWhatTheListCanDo) {
  const auto menuOf = [](ListBox* list) {
    std::vector<Entry> entries;
    QTimer::singleShot(0, [&entries] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (const QAction* action : menu->actions()) entries.push_back({action->text(), action->isEnabled()});
      menu->close();
    });
    // Sends the list's own signal instead of simulating a right click. The menu opens and closes
    // within this call, so entries is complete when it returns.
    emit list->customContextMenuRequested(list->rect().center());
    return entries;
  };
  const QString copy = QStringLiteral("Kopieren");
  const QString copyAll = QStringLiteral("Alles kopieren");
  const QString table = QStringLiteral("Als Tabelle kopieren");
  const QString save = QStringLiteral("Speichern unter …");
  const QString yearCalendar = QStringLiteral("Jahreskalender …");
  const QString settings = QStringLiteral("Einstellungen …");
  // Before anything is computed, the settings are the one entry that can be used.
  EXPECT_EQ(menuOf(form.ListBox3), (std::vector<Entry>{{yearCalendar, false},
                                                       {"", true},
                                                       {copy, false},
                                                       {copyAll, false},
                                                       {save, false},
                                                       {"", true},
                                                       {settings, true}}));
  const QString deadline = QStringLiteral("Frist berechnen …");
  form.Button1->click();
  // With results but no selected line, whatever works on the whole list is enabled, while the
  // deadline and the single-line copy stay disabled.
  EXPECT_EQ(menuOf(form.ListBox1), (std::vector<Entry>{{deadline, false},
                                                       {"", true},
                                                       {copy, false},
                                                       {copyAll, true},
                                                       {table, true},
                                                       {save, true},
                                                       {"", true},
                                                       {settings, true}}));
  ClickLine(form.ListBox1, 6);
  EXPECT_EQ(menuOf(form.ListBox1), (std::vector<Entry>{{deadline, true},
                                                       {"", true},
                                                       {copy, true},
                                                       {copyAll, true},
                                                       {table, true},
                                                       {save, true},
                                                       {"", true},
                                                       {settings, true}}));
  // The shortcuts show in the menu and keep working after it closed with entries disabled.
  EXPECT_EQ(Action(form.ListBox1, "Alles kopieren")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  EXPECT_EQ(Action(form.ListBox3, "Speichern unter …")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
  // This entry was disabled in the menu above. It must be enabled again once the menu has closed,
  // because Qt does not trigger the shortcut of a disabled action.
  EXPECT_TRUE(Action(form.ListBox3, "Kopieren")->isEnabled());
}

TEST_F(ListActions, SavingWritesTheCommandLinesBytes) {
  // Fixes DTSTAMP; otherwise the window and the command line could stamp their calendars with
  // different seconds.
  qputenv("SOURCE_DATE_EPOCH", "1418478296");
  form.Button1->click();
  EXPECT_EQ(Save(form.ListBox1, "arbeitstage.csv"),
            CommandLineOutput({"--format", "csv", "01.01.2014", "31.12.2014"}));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "Arbeitstage 2014-01-01 bis 2014-12-31.csv");
  // The result list offers no iCalendar type, unlike the holiday list below.
  EXPECT_EQ(asked[0].second, "CSV-Datei (*.csv);;CSV für Excel (;, mit BOM) (*.csv)");

  ClickLine(form.ListBox1, 6);
  const std::vector<std::string> bayern = {"--region", "2", "01.01.2014", "31.12.2014"};
  const QByteArray csv = CommandLineOutput({"--format", "csv", "--region", "2", "01.01.2014", "31.12.2014"});
  const QByteArray ics = CommandLineOutput({"--format", "ics", "--region", "2", "01.01.2014", "31.12.2014"});
  EXPECT_EQ(Save(form.ListBox3, "bayern.ics"), ics);
  EXPECT_EQ(asked.back().first, directory.filePath("Feiertage Bayern 2014.csv"));
  EXPECT_EQ(asked.back().second, "CSV-Datei (*.csv);;iCalendar-Datei (*.ics)");
  // The upper-case suffix wins over the iCalendar filter chosen along with it.
  EXPECT_EQ(Save(form.ListBox3, "bayern.CSV", "iCalendar-Datei (*.ics)"), csv);  // the suffix decides
  // else the filter, whose suffix a name without one gets
  EXPECT_EQ(Save(form.ListBox3, "bayern", "iCalendar-Datei (*.ics)", "bayern.ics"), ics);
  EXPECT_EQ(Save(form.ListBox3, "bayern-text", "CSV-Datei (*.csv)", "bayern-text.csv"), csv);
  // Depends on the save just before, which made CSV the last type; moving this line behind an
  // iCalendar save would change the expected bytes.
  EXPECT_EQ(Save(form.ListBox3, "bayern.txt"), csv);  // a suffix of its own stays; the type saved last
  // The name without a suffix must not have been created beside "bayern.ics".
  EXPECT_FALSE(QFile::exists(directory.filePath("bayern")));

  // The holiday list follows the dates, and so does what is saved.
  form.DateTimePicker2->setDate(QDate(2015, 12, 31));
  form.Button1->click();
  // Bayern is not clicked again: the selection survives the new computation.
  EXPECT_EQ(Save(form.ListBox3, "bayern.ics"),
            CommandLineOutput({"--format", "ics", "--region", "2", "01.01.2014", "31.12.2015"}));
  EXPECT_EQ(Save(form.ListBox1, "arbeitstage.csv"),
            CommandLineOutput({"--format", "csv", "01.01.2014", "31.12.2015"}));

  // Selects the statutory rules. Button1 is not clicked again, yet the holiday list saved below
  // already follows them.
  form.ComboBox1->setCurrentIndex(1);
  ClickLine(form.ListBox1, 7);
  EXPECT_EQ(Save(form.ListBox3, "berlin.ics"),
            CommandLineOutput(
                {"--format", "ics", "--regeln", "gesetzlich", "--region", "3", "01.01.2014", "31.12.2015"}));
  EXPECT_EQ(asked.back().first, directory.filePath("Feiertage Berlin 2014–2015 (gesetzlich).csv"));
}

// For a German Excel: a byte-order mark, ';' between the cells and halves with
// a decimal comma, as the command line writes them; the type is proposed again.
TEST_F(ListActions, TheResultListSavesACsvForExcelWithHalfDays) {
  form.activateWindow();
  // Ctrl and comma open the settings; the dialog is then found as a child of the form.
  QTest::keyClick(&form, Qt::Key_Comma, Qt::ControlModifier);
  auto* settings = form.findChild<SettingsDialog*>();
  ASSERT_NE(settings, nullptr);
  // 14 October is also made the last day of the range below, so the half day lies just inside it.
  settings->HalfDaysText->setText(QStringLiteral("14.10."));
  settings->accept();
  form.DateTimePicker1->setDate(QDate(2014, 1, 1));
  form.DateTimePicker2->setDate(QDate(2014, 10, 14));
  form.Button1->click();
  const QString excel = QStringLiteral("CSV für Excel (;, mit BOM) (*.csv)");
  const QByteArray saved = Save(form.ListBox1, "excel", excel, "excel.csv");
  // The three octets of the UTF-8 byte-order mark must come before the heading.
  EXPECT_TRUE(saved.startsWith("\xEF\xBB\xBFRegeln;Von;Bis;Nummer;Region;Arbeitstage;"))
      << saved.left(80).toStdString();
  // 1 January to 14 October 2014 is 287 days or 41 weeks, which makes 205 weekdays. Ten full
  // holidays and the half day give 10,5, and 194,5 remain.
  EXPECT_TRUE(saved.contains("\nklassisch;2014-01-01;2014-10-14;2;Bayern;194,5;10,5;14.10...14.10.\n"));
  EXPECT_EQ(saved, CommandLineOutput({"--format", "csv", "--trennzeichen", ";", "--bom", "--halb", "14.10.",
                                      "01.01.2014", "14.10.2014"}));
  // Proposed again, where it shares its suffix with the plain CSV, which keeps its point.
  const SaveFileDialog answering = form.saveFileDialog;
  // Notes the file type handed in, here in the first field of asked, and cancels by returning an
  // empty name.
  form.saveFileDialog = [this](QWidget*, const QString&, const QString&, QString* filter) {
    asked.push_back({*filter, {}});
    return QString();
  };
  Action(form.ListBox1, "Speichern unter …")->trigger();
  // Both CSV types end in .csv, so the suffix cannot tell them apart; the chosen type itself has
  // to be remembered.
  EXPECT_EQ(asked.back().first, excel);
  form.saveFileDialog = answering;
  const QByteArray plain = Save(form.ListBox1, "plain.csv", QStringLiteral("CSV-Datei (*.csv)"));
  EXPECT_TRUE(plain.contains(",Bayern,194.5,10.5,")) << plain.toStdString();
}

// The folder and the file type saved last are proposed again, also after a new start.
TEST_F(ListActions, SavingRemembersTheFolderAndTheFileType) {
  form.Button1->click();
  ClickLine(form.ListBox1, 6);
  // Leaves filter as it came, so the second field of asked holds the type the form proposes, not
  // the list of types.
  form.saveFileDialog = [&](QWidget*, const QString& proposed, const QString&, QString* filter) {
    asked.push_back({proposed, *filter});
    return answer;
  };
  // A folder other than the fixture's, so that its return in a proposal can only come from the
  // save.
  const QTemporaryDir elsewhere;
  answer = elsewhere.filePath(QStringLiteral("bayern.ics"));
  Action(form.ListBox3, "Speichern unter …")->trigger();
  ASSERT_TRUE(QFile::exists(answer));

  // A second window stands for the new start: what it proposes cannot come from the members of the
  // first.
  TForm1 again;
  again.saveFileDialog = form.saveFileDialog;
  again.show();
  again.Button1->click();
  ClickLine(again.ListBox1, 7);
  // From here on the dialogs are cancelled; the proposals are checked without saving anything
  // more.
  answer.clear();
  Action(again.ListBox3, "Speichern unter …")->trigger();
  EXPECT_EQ(asked.back().first, elsewhere.filePath("Feiertage Berlin 2014.ics"));
  EXPECT_EQ(asked.back().second, "iCalendar-Datei (*.ics)");
  // The type saved last was iCalendar, which this list cannot write, so it falls back to CSV but
  // keeps the folder.
  Action(again.ListBox1, "Speichern unter …")->trigger();  // no calendar here
  EXPECT_EQ(asked.back().first, elsewhere.filePath("Arbeitstage 2014-01-01 bis 2014-12-31.csv"));
  EXPECT_EQ(asked.back().second, "CSV-Datei (*.csv)");
}

TEST_F(ListActions, CancellingTheDialogWritesNothing) {
  form.Button1->click();
  answer.clear();
  EXPECT_EQ(ErrorBoxDuring([this] { Action(form.ListBox1, "Speichern unter …")->trigger(); }), "");
  // Hidden files are listed too, so a temporary file left behind would show.
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(ListActions, AFailedSaveShowsTheErrorAndLeavesNoFile) {
  form.Button1->click();
  ClickLine(form.ListBox1, 6);
  // The subfolder is never created, so there is nowhere to put the file.
  const QString missing = directory.filePath(QStringLiteral("fehlt/arbeitstage.csv"));
  answer = missing;
  const QString text = ErrorBoxDuring([this] { Action(form.ListBox1, "Speichern unter …")->trigger(); });
  EXPECT_EQ(text,
            QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: der Ordner fehlt.").arg(missing));

  // A calendar that cannot be stamped leaves an existing file as it was.
  const QString old = directory.filePath(QStringLiteral("bayern.ics"));
  {
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
  }
  // Not a number, so the calendar's stamp is refused.
  qputenv("SOURCE_DATE_EPOCH", "gestern");
  answer = old;
  EXPECT_EQ(ErrorBoxDuring([this] { Action(form.ListBox3, "Speichern unter …")->trigger(); }),
            QStringLiteral("Ungültiges SOURCE_DATE_EPOCH „gestern“: erwartet die Sekunden seit 1970-01-01 "
                           "00:00:00 UTC, 0 bis 253402300799."));
  EXPECT_EQ(FileBytes(old), "alt");
  // The old file must be the only entry: neither a partial calendar nor a temporary file may
  // remain beside it.
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"bayern.ics"});
}

// A full disk, as the file size limit makes one: the write fails part way.
TEST(SaveFile, AWriteThatFailsPartWayKeepsTheOldFile) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("voll.csv"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("alt");
  }
  // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
  // write fail with an error that SaveFile can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Lowers just the soft limit, to 65536 bytes. The hard limit stays, because an ordinary process
  // could not raise it again afterwards.
  const rlimit small{1 << 16, limit.rlim_max};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    SaveFile(path, [](std::ostream& out) {
      // 100000 lines of 23 bytes are 2.3 million bytes, far past the limit, so part of the file is
      // accepted before the write fails.
      for (int i = 0; i < 100000; ++i) out << "2014-01-01,Neujahrstag\n";
    });
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  // Limit and handler are put back before the checks, so the rest of the test program runs without
  // them.
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(message, "Die Datei „" + path.toStdString() +
                         "“ konnte nicht gespeichert werden: die Datei überschreitet die erlaubte Größe");
  EXPECT_EQ(FileBytes(path), "alt");
  EXPECT_EQ(QDir(directory.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"voll.csv"});

  // With the limit lifted, the same path can be replaced, so the failed attempt left nothing in
  // the way.
  SaveFile(path, [](std::ostream& out) { out << "neu\n"; });
  EXPECT_EQ(FileBytes(path), "neu\n");
}

TEST(SaveFile, AReadOnlyFileOrFolderIsNamedAsTheReason) {
  QTemporaryDir directory;
  const QString path = directory.filePath(QStringLiteral("alt.csv"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // Gives the message of the failed save, or an empty string when the save went through.
  const auto failure = [](const QString& target) {
    try {
      SaveFile(target, [](std::ostream& out) { out << "neu\n"; });
    } catch (const std::runtime_error& error) {
      return QString::fromUtf8(error.what());
    }
    return QString();
  };
  QFile::setPermissions(path, QFile::ReadOwner);
  // Without write permission on the folder no new file can be created in it; the execute bit keeps
  // its entries reachable.
  QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::ExeOwner);
  // Permission bits do not bind the superuser, for whom both saves would succeed.
  if (QFileInfo(path).isWritable()) GTEST_SKIP() << "the administrator may write anything";
  EXPECT_EQ(failure(path),
            QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: schreibgeschützt").arg(path));
  // This file does not exist, so the reason lies with the folder, and the message differs from the
  // one for the write-protected file.
  const QString fresh = directory.filePath(QStringLiteral("neu.csv"));
  EXPECT_EQ(failure(fresh),
            QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: keine Berechtigung").arg(fresh));
  // Lets QTemporaryDir delete the folder's contents when the test ends.
  QFile::setPermissions(directory.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Qt's own dialogs speak German: the save dialog, with the suffix of the chosen file type.
TEST(PlatformSaveFileDialog, IsGermanAndAppendsTheSuffixOfTheFileType) {
  QStringList buttons;
  QString suffix;
  // Runs inside the dialog's modal loop and collects what is needed before closing it; the checks
  // follow once the call has returned.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    for (const QPushButton* button : dialog->findChildren<QPushButton*>())
      if (button->isVisible()) buttons.append(button->text().remove(u'&'));
    suffix = dialog->defaultSuffix();
    // Cancels, which is why the call below must return an empty string.
    dialog->reject();
  });
  // The proposed name ends in .csv while the chosen type is iCalendar, so the "ics" expected at
  // the end can only come from the type.
  QString filter = QStringLiteral("iCalendar-Datei (*.ics)");
  EXPECT_EQ(PlatformSaveFileDialog(nullptr, QStringLiteral("Feiertage.csv"),
                                   QStringLiteral("CSV-Datei (*.csv);;iCalendar-Datei (*.ics)"), &filter),
            QString());
  EXPECT_TRUE(buttons.contains("Speichern")) << buttons.join(", ").toStdString();
  EXPECT_TRUE(buttons.contains("Abbrechen")) << buttons.join(", ").toStdString();
  EXPECT_EQ(suffix, "ics");
}

}  // namespace
}  // namespace datumwerk
