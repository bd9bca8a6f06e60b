// The year calendar in the window: opened from the holiday list by menu or
// key, the year stepped with the arrows, the page on screen, printed, and
// saved byte for byte as the command line writes it.
#include "year_calendar_dialog.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QHelpEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>
#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tform1.h"
#include "window_test_helpers.h"
#include "year_page.h"

namespace datumwerk {
namespace {

// Pending events run first, so a dialog just asked for is there. Children are found whether
// visible or not, so a closed dialog counts until it is deleted. Two dialogs give nullptr just as
// none does, which lets a caller's null check catch an entry that opens twice.
YearCalendarDialog* OpenDialog(const QWidget* form) {
  QCoreApplication::processEvents();
  const auto dialogs = form->findChildren<YearCalendarDialog*>();
  return dialogs.size() == 1 ? dialogs.front() : nullptr;
}

// The colour the dialog shows a little right of the middle of a day's cell.
QColor ShownCellColour(YearCalendarDialog* dialog, int month, int day) {
  const QImage shown = dialog->Page->grab().toImage();
  // The page keeps its proportions, so the tighter direction sets the scale and the other has
  // space left over, halved on both sides. If the height decides, top is 0 and left is half the
  // spare width.
  const double scale = std::min(shown.width() / kPageWidth, shown.height() / kPageHeight);
  const PageBox cell = DayCell(month, day);
  const double left = (shown.width() - kPageWidth * scale) / 2;
  const double top = (shown.height() - kPageHeight * scale) / 2;
  return shown.pixelColor(static_cast<int>(left + (cell.x + cell.width * 0.66) * scale),
                          static_cast<int>(top + (cell.y + cell.height / 2) * scale));
}

// Gives each test a shown, active main window and a temporary directory. The form is declared
// after the directory and so destroyed before it, along with the dialogs that are its children.
class YearCalendar : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(directory.isValid());
    // By convention this variable replaces the current time in written files. The dialog and
    // RunCli run in this process and both see it; without it, times in their files could differ
    // and the comparison of bytes fail.
    qputenv("SOURCE_DATE_EPOCH", "1418478296");
    form.show();
    form.activateWindow();
    // Focus and shortcuts work only in an active window, so the tests wait for it before they send
    // keys.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // The environment belongs to the whole process, so the variable must not stay set for later
  // tests.
  void TearDown() override { qunsetenv("SOURCE_DATE_EPOCH"); }

  // Saves the dialog's page as name in the temporary directory.
  QByteArray Save(YearCalendarDialog* dialog, const QString& name) {
    const QString path = directory.filePath(name);
    // Stands in for the file dialog, which would wait for a user. It refers to this call's path,
    // so it holds only for the click below, and each Save sets it anew. The chosen filter is left
    // untouched, so the ending of the path alone tells which format is wanted.
    dialog->saveFileDialog = [&](QWidget*, const QString& proposed, const QString& filters, QString*) {
      asked.push_back({proposed, filters});
      return path;
    };
    // The click returns only after its handlers have run, so the file has to be complete by then:
    // it is read straight away.
    dialog->Save->click();
    return FileBytes(path);
  }

  QTemporaryDir directory;
  TForm1 form;
  // The proposed file name and the filters of each save, in the order asked.
  std::vector<std::pair<QString, QString>> asked;
};

TEST_F(YearCalendar, OpensFromTheHolidayListByKeyOrMenuForTheYearOfAb) {
  QAction* entry = nullptr;
  for (QAction* action : form.ListBox3->actions())
    if (action->text() == QStringLiteral("Jahreskalender …")) entry = action;
  ASSERT_NE(entry, nullptr);
  EXPECT_FALSE(entry->isEnabled());  // no region listed yet
  EXPECT_EQ(entry->shortcut(), QKeySequence(kYearCalendarKey));

  form.DateTimePicker1->setDate(QDate(2026, 3, 1));
  form.DateTimePicker2->setDate(QDate(2026, 12, 31));
  form.Button1->click();
  ClickLine(form.ListBox1, 6);  // Bayern
  EXPECT_TRUE(entry->isEnabled());
  form.ListBox3->setFocus();
  QTest::keyClick(form.ListBox3, Qt::Key_K, Qt::ControlModifier);
  YearCalendarDialog* dialog = OpenDialog(&form);
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(dialog->windowTitle(), "Jahreskalender 2026 Bayern");
  EXPECT_EQ(dialog->Plan().area, Area(Region(2)));
  EXPECT_EQ(dialog->Plan().settings.rules, RuleSet::classic);
  // With the focus on the year, the arrow keys step it without a click first.
  EXPECT_EQ(QApplication::focusWidget(), dialog->Year);
  dialog->close();
  QCoreApplication::processEvents();
  // Outside a running event loop, processEvents leaves deferred deletions waiting, so they are
  // sent here by hand. Otherwise the closed dialog would still be found as a child of the form.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(OpenDialog(&form), nullptr);  // deleted once closed

  // The rule set chosen in the window; the menu entry does the same as the key.
  form.ComboBox1->setCurrentIndex(1);
  ClickLine(form.ListBox1, 7);  // Berlin
  entry->trigger();
  dialog = OpenDialog(&form);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Plan().area, Area(Region(3)));
  EXPECT_EQ(dialog->Plan().settings.rules, RuleSet::statutory);
}

TEST_F(YearCalendar, ArrowsStepTheYearWithinTheCalendar) {
  YearCalendarDialog* dialog = OpenYearCalendar(&form, {Region(2)}, 2026);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  QTest::keyClick(dialog->Year, Qt::Key_Up);
  EXPECT_EQ(dialog->Plan().year, 2027);
  EXPECT_EQ(dialog->windowTitle(), "Jahreskalender 2027 Bayern");
  QTest::keyClick(dialog->Year, Qt::Key_Down);
  // One step up and two down: 2026, 2027, 2026, 2025.
  QTest::keyClick(dialog->Year, Qt::Key_Down);
  EXPECT_EQ(dialog->Plan().year, 2025);
  // At either end a further step leaves the year as it is; it neither wraps round nor leaves 1 to
  // 9999.
  dialog->Year->setValue(9999);
  QTest::keyClick(dialog->Year, Qt::Key_Up);
  EXPECT_EQ(dialog->Plan().year, 9999);
  dialog->Year->setValue(1);
  QTest::keyClick(dialog->Year, Qt::Key_Down);
  EXPECT_EQ(dialog->Plan().year, 1);
  EXPECT_EQ(dialog->windowTitle(), "Jahreskalender 1 Bayern");
}

// The page on screen is the command line's drawing: weekend grey, holiday
// red, a working day white, for the year shown.
TEST_F(YearCalendar, ShowsThePageOfTheYear) {
  YearCalendarDialog* dialog = OpenYearCalendar(&form, {Region(2)}, 2026);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  // In 2026, 2 January is a Friday, the 3rd a Saturday and the 6th, a holiday in Bayern, a
  // Tuesday.
  const QColor workday = ShownCellColour(dialog, 1, 2);
  const QColor saturday = ShownCellColour(dialog, 1, 3);
  const QColor holiday = ShownCellColour(dialog, 1, 6);
  EXPECT_EQ(workday, QColor(Qt::white));
  EXPECT_LT(saturday.red(), 240);
  // Equal red and blue mean grey, and a clear surplus of red means a holiday, so the exact shades
  // may change without breaking the test.
  EXPECT_EQ(saturday.red(), saturday.blue());
  EXPECT_GT(holiday.red(), holiday.blue() + 40);
  // A holiday's tooltip names it.
  const QImage shown = dialog->Page->grab().toImage();
  const double scale = std::min(shown.width() / kPageWidth, shown.height() / kPageHeight);
  const PageBox cell = DayCell(1, 6);
  // A point 5 page units inside the cell's top left corner, turned into widget coordinates with
  // the same scale and margins as in ShownCellColour.
  const QPoint at(static_cast<int>((shown.width() - kPageWidth * scale) / 2 + (cell.x + 5) * scale),
                  static_cast<int>((shown.height() - kPageHeight * scale) / 2 + (cell.y + 5) * scale));
  // Sent directly, so the test need not move the mouse and wait for the tooltip's delay.
  QHelpEvent help(QEvent::ToolTip, at, dialog->Page->mapToGlobal(at));
  QApplication::sendEvent(dialog->Page, &help);
  EXPECT_EQ(QToolTip::text(), "Di 06.01.2026, KW 2: Heilige 3 Könige");
  // In 2027, 02.01. is a Saturday and 06.01. still Heilige 3 Könige.
  dialog->Year->setValue(2027);
  // The colours taken from 2026 serve as the measure, so this also shows that the page is redrawn
  // when the year changes: 2 January was white before.
  EXPECT_EQ(ShownCellColour(dialog, 1, 2), saturday);
  EXPECT_EQ(ShownCellColour(dialog, 1, 6), holiday);
  EXPECT_EQ(ShownCellColour(dialog, 1, 5), workday);
  // For screen readers, the page in words: title, count and the holidays.
  const QString spoken = QAccessible::queryAccessibleInterface(dialog->Page)->text(QAccessible::Description);
  EXPECT_TRUE(spoken.startsWith("Jahreskalender 2027 Bayern. Arbeitstage 2027: ")) << spoken.toStdString();
  // The line breaks on both sides make sure the holiday has a line to itself.
  EXPECT_TRUE(spoken.contains("\nMittwoch, 6. Januar 2027: Heilige 3 Könige\n")) << spoken.toStdString();
}

TEST_F(YearCalendar, SavesTheCommandLinesBytes) {
  YearCalendarDialog* dialog = OpenYearCalendar(&form, {Region(40), {.rules = RuleSet::statutory}}, 2026);
  const std::vector<std::string> neuchatel = {"--kalender", "2026",     "--region",
                                              "40",         "--regeln", "gesetzlich"};
  // Without --format the command line writes a PDF, so these arguments match the .pdf name; the
  // loop below adds the format for the other two.
  EXPECT_EQ(Save(dialog, "kalender.pdf"), CommandLineOutput(neuchatel));
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, "Jahreskalender 2026 Canton du Neuchâtel.pdf");
  EXPECT_EQ(asked[0].second, "PDF-Datei (*.pdf);;PNG-Bild (*.png);;SVG-Grafik (*.svg)");
  for (const char* format : {"png", "svg"}) {
    std::vector<std::string> args = neuchatel;
    args.insert(args.end(), {"--format", format});
    EXPECT_EQ(Save(dialog, QStringLiteral("kalender.") + QString::fromLatin1(format)),
              CommandLineOutput(args))
        << format;
  }
  // What the window's settings will pass: a work week and own days off.
  const WorkingCalendar own = {
      Region(2),
      {.week = WorkWeek{Weekday::monday, Weekday::tuesday, Weekday::wednesday, Weekday::thursday},
       .daysOff = DaysOff({{DayNumberOf(2026, 12, 24), DayNumberOf(2026, 12, 31)}})}};
  // The same calendar in the command line's words: bay is Region(2), Mo-Do the four weekdays, and
  // the range includes both its dates. The dialog opened first still exists, which does not matter
  // as Save is handed the one it is to use.
  EXPECT_EQ(Save(OpenYearCalendar(&form, own, 2026), "eigen.pdf"),
            CommandLineOutput({"--kalender", "2026", "--region", "bay", "--woche", "Mo-Do", "--frei",
                               "24.12.2026..31.12.2026"}));
}

TEST_F(YearCalendar, PrintsOnePageAndOpensThePreview) {
  YearCalendarDialog* dialog = OpenYearCalendar(&form, {Region(34)}, 2025);
  const QString path = directory.filePath("gedruckt.pdf");
  bool asked = false;
  // Takes the place of the print dialog: it sends the output to a PDF file, and returning true
  // accepts the print. The orientation is checked here because it must be set before the user sees
  // the dialog.
  dialog->printDialog = [&](QWidget*, QPrinter* printer) {
    asked = true;
    EXPECT_EQ(printer->pageLayout().orientation(), QPageLayout::Landscape);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return true;
  };
  dialog->Print->click();
  EXPECT_TRUE(asked);
  EXPECT_EQ(FileBytes(path).left(5), "%PDF-");
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {path});
  // Fails too if pdfinfo cannot be started, so the test needs it, and pdftotext below, installed.
  ASSERT_TRUE(info.waitForFinished());
  const QString text = QString::fromUtf8(info.readAllStandardOutput());
  // The line break after the 1 keeps a count such as 12 from matching.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Pages: +1\n")))) << text.toStdString();
  // A4 lying on its side, in points of 1/72 inch: 297 mm / 25.4 * 72 = 841.89 and 210 mm / 25.4 *
  // 72 = 595.28.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Page size: +841.89 x 595.28 pts \\(A4\\)"))))
      << text.toStdString();
  // Drawn as vectors, its text stays text: the holidays can be found in it.
  QProcess words;
  // The dash makes pdftotext write to standard output instead of a file.
  words.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  ASSERT_TRUE(words.waitForFinished());
  const QString printed = QString::fromUtf8(words.readAllStandardOutput());
  for (const HolidayOccurrence& holiday : dialog->Plan().holidays) {
    const QString name = QString::fromStdString(std::string(HolidayName(holiday.kind)));
    EXPECT_TRUE(printed.contains(name)) << name.toStdString();
  }
  EXPECT_TRUE(printed.contains("Jahreskalender 2025")) << printed.toStdString();

  dialog->Preview->click();
  QCoreApplication::processEvents();
  auto* preview = dialog->findChild<QPrintPreviewDialog*>();
  ASSERT_NE(preview, nullptr);
  // The click has returned and the preview is still open, so it does not hold up its caller; the
  // test has to close it itself.
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->printer()->pageLayout().orientation(), QPageLayout::Landscape);
  preview->close();
}

}  // namespace
}  // namespace datumwerk
