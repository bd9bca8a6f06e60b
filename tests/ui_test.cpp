/*
 * Drives the real main window and its deadline dialog with synthetic keys, clicks, wheel turns and
 * pastes, then reads back lists, labels, accessible texts and settings. Expected lists come from
 * the same calculation functions the program uses, with a few literal lines and numbers as
 * anchors. Keys go to whichever widget has the focus, so a window must be shown and active before
 * keys are sent to it. Tests share the application, the clipboard and the settings store; the
 * settings are cleared before a test builds its window. Modal boxes and menus block their caller,
 * so a zero timer queued beforehand reads and dismisses them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "deadline_dialog.h"
#include "error_box.h"
#include "formats.h"
#include "remembered.h"
#include "tform1.h"
#include "translations.h"
#include "window_placement.h"

// Readable failure messages.
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace datumwerk {
namespace {

// Turns the library's UTF-8 strings into Qt strings, so that expected lines can be compared
// directly with what Lines reads from a list.
QStringList Texts(const std::vector<std::string>& lines) {
  QStringList texts;
  for (const std::string& line : lines) texts.append(QString::fromStdString(line));
  return texts;
}

QStringList Lines(const ListBox* list) {
  QStringList lines;
  for (int i = 0; i < list->Count(); ++i) lines.append(list->Line(i));
  return lines;
}

DayNumber DayOf(QDate date) { return DayNumberOf(date.year(), date.month(), date.day()); }

// The expected result list comes from the calculation itself, so a comparison shows that the
// window passes the right span and rules and displays them unchanged. Whether the numbers are
// right is checked only where a test spells one out.
QStringList ResultLines(QDate start, QDate end, RuleSet rules = RuleSet::classic) {
  return Texts(ResultListLines(CountWorkingDays(DayOf(start), DayOf(end), {.rules = rules})));
}

// Takes a row of the result list, not a region number. Five header lines come first, so row 5 is
// Region(1) and row 6 is Region(2), Bayern; rows 0 to 4 have no region and must not be passed. The
// offset of 4 also holds only while no place is inserted among the regions.
QStringList ListingLines(int line, QDate start, QDate end, RuleSet rules = RuleSet::classic) {
  QStringList lines;
  for (const HolidayOccurrence& occurrence :
       HolidayListing(Region(line - 4), DayOf(start), DayOf(end), rules).occurrences)
    lines.append(QString::fromStdString(ListingEntryText(occurrence)));
  return lines;
}

// Qt reports no focus widget while no window is active, so waiting here is what gives Press and
// Type a target. A failed ASSERT leaves only this function, not the test that called it.
void Show(TForm1& form) {
  form.show();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// Keys go where the user's keys go: to the widget with the focus. What a
// key starts is done before the next key, as for a user's keys.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  // The target is looked up afresh at every press, so after a Tab the next key reaches the newly
  // focused control.
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QCoreApplication::processEvents();
}

// The text is read as Latin-1, so only characters of that set can be typed. Unlike Press this
// handles no pending events afterwards; a check on deferred work needs a Press or processEvents
// first.
void Type(const char* text) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text)); }

// Lists lay out their lines, and so their scroll bars, after the events in hand.
bool ShowsScrollBar(const ListBox* list) {
  QCoreApplication::processEvents();
  return list->verticalScrollBar()->isVisible();
}

// The rectangle is in viewport coordinates, and item views take mouse events on their viewport, so
// the click goes there and not to the list itself. The line must be scrolled into view. Handling
// events afterwards lets the deferred holiday listing finish before a test reads it.
void ClickLine(ListBox* list, int line) {
  const QPoint middle = list->visualRect(list->model()->index(line, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, middle);
  QCoreApplication::processEvents();
}

// Googletest builds a new fixture for each test, so tests never see each other's window. The form
// is constructed after the settings were cleared, and therefore with the start-up values.
class Window : public ::testing::Test {
 protected:
  // If the window does not become active, the fatal failure in SetUp makes googletest skip the
  // test body, so no keys are sent without a focus.
  void SetUp() override { Show(form); }

  TForm1 form;
};

TEST_F(Window, StartsWithTheFirstDatesShownAndNothingComputed) {
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2014, 1, 1));
  EXPECT_EQ(form.DateTimePicker1->currentText(), "01.01.2014");
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2014, 12, 31));
  EXPECT_EQ(form.DateTimePicker2->currentText(), "31.12.2014");
  EXPECT_EQ(form.ListBox1->Count(), 0);
  EXPECT_EQ(form.ListBox3->Count(), 0);
  EXPECT_EQ(form.Label3->text(), "Feiertage:");
  EXPECT_EQ(form.Label5->text(), "Eintrag links mit der Maus auswählen");
  EXPECT_EQ(form.Label4->text(), "Regeln");
  ASSERT_EQ(form.ComboBox1->count(), 2);
  EXPECT_EQ(form.ComboBox1->itemText(0), "klassisch");
  EXPECT_EQ(form.ComboBox1->itemText(1), "gesetzlich");
  EXPECT_EQ(form.ComboBox1->currentText(), "klassisch");
  // Many tests below send keys without setting a focus first; they depend on the start date having
  // it, with its day part chosen.
  EXPECT_EQ(QApplication::focusWidget(), form.DateTimePicker1);
}

TEST_F(Window, EnterRightAfterStartComputesTheYear2014WithNoLineSelected) {
  Press(Qt::Key_Return);
  const QStringList lines = Lines(form.ListBox1);
  EXPECT_EQ(lines, ResultLines(QDate(2014, 1, 1), QDate(2014, 12, 31)));
  // Five header lines and 43 regions make 48.
  ASSERT_EQ(lines.size(), 48);
  // The bracket counts holidays that fall on working days: 249 + 12 = 261, the number of Mondays
  // to Fridays in 2014.
  EXPECT_EQ(lines[6], "Bayern\t249   (12)");
  EXPECT_EQ(form.ListBox1->SelectedIndex(), -1);
}

TEST_F(Window, EnterPressesBerechnenWhereverTheFocusIsButNotWithModifiers) {
  const QStringList year2014 = ResultLines(QDate(2014, 1, 1), QDate(2014, 12, 31));
  for (QWidget* control : std::vector<QWidget*>{form.DateTimePicker1, form.DateTimePicker2, form.Button1,
                                                form.ComboBox1, form.ListBox1, form.ListBox3}) {
    SCOPED_TRACE(control->metaObject()->className());
    control->setFocus();
    for (const Qt::KeyboardModifiers modifiers : {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier}) {
      // Emptying the list before each press makes the following check speak for that press alone;
      // otherwise lines from an earlier Enter would pass for new ones.
      form.ListBox1->SetLines({});
      Press(Qt::Key_Return, modifiers);
      EXPECT_EQ(form.ListBox1->Count(), 0);
    }
    form.ListBox1->SetLines({});
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(form.ListBox1), year2014);
    form.ListBox1->SetLines({});
    // The Enter key of the number pad always arrives with KeypadModifier, so that modifier must
    // not count as one that blocks the computation.
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(Lines(form.ListBox1), year2014);
  }
}

TEST_F(Window, EscapeLeavesTheWindowOpenAndUnchanged) {
  // An empty result list at the end shows that Escape did not trigger a computation from any of
  // these controls either.
  for (QWidget* control :
       std::vector<QWidget*>{form.DateTimePicker1, form.Button1, form.ComboBox1, form.ListBox1}) {
    control->setFocus();
    Press(Qt::Key_Escape);
  }
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.ListBox1->Count(), 0);
}

// Presses keys as the user would: "<" and ">" are Left and Right, "+" and "-"
// Up and Down, "|" Tab, "~" Shift+Tab, "!" Enter, "^" Backspace; any other
// character is typed.
void Keys(const char* keys) {
  // Since "-" stands for Down, a minus sign cannot be typed through this function; tests that need
  // a negative number call Type instead.
  for (const char* key = keys; *key; ++key) {
    switch (*key) {
      case '<':
        Press(Qt::Key_Left);
        break;
      case '>':
        Press(Qt::Key_Right);
        break;
      case '+':
        Press(Qt::Key_Up);
        break;
      case '-':
        Press(Qt::Key_Down);
        break;
      case '|':
        Press(Qt::Key_Tab);
        break;
      case '~':
        // Qt delivers Shift+Tab as its own key, Backtab, together with the Shift modifier.
        Press(Qt::Key_Backtab, Qt::ShiftModifier);
        break;
      case '!':
        Press(Qt::Key_Return);
        break;
      case '^':
        Press(Qt::Key_Backspace);
        break;
      default:
        // Type expects a terminated string, so the single character is wrapped in one; the
        // temporary lives until the call returns.
        Type(std::string(1, *key).c_str());
    }
  }
}

TEST(DatePicker, KeyboardEditsChangeTheDateAndRebuildTheResultListAtOnce) {
  struct Case {
    const char* keys;
    // Chooses the picker under test: the end date starts at 31.12.2014, the start date at
    // 01.01.2014.
    bool endPicker;
    QDate expected;
  };
  // Left and Right stop at the outer parts: in ">>>>9999+" four presses from the day still end on
  // the year, and Up cannot pass 9999. In the last case the month 2 first gives 31.02.2016, which
  // is no date; typing 29 as the day then makes it one.
  const Case cases[] = {
      {"+", false, QDate(2014, 1, 2)},
      {"-", false, QDate(2014, 1, 31)},  // the day goes round within its month
      {"+", true, QDate(2014, 12, 1)},
      {">+", false, QDate(2014, 2, 1)},
      {">-", true, QDate(2014, 11, 30)},   // 31 November does not exist
      {">-+", true, QDate(2014, 12, 31)},  // but the 31st is kept in mind
      {">>-", false, QDate(2013, 1, 1)},
      {">><+", true, QDate(2014, 1, 31)},  // the month goes round, the year stays
      {"15", true, QDate(2014, 12, 15)},
      {"4", false, QDate(2014, 1, 4)},
      {">>2015", true, QDate(2015, 12, 31)},
      {">>0001", false, QDate(1, 1, 1)},
      {">>9999", true, QDate(9999, 12, 31)},
      {">>>>9999+", true, QDate(9999, 12, 31)},
      {">>2016<2>+", false, QDate(2017, 2, 1)},
      {">>2016<2<<29", true, QDate(2016, 2, 29)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + (c.endPicker ? " in the end date" : " in the start date"));
    // A new window per case, because the date and the chosen part would otherwise carry over into
    // the next one.
    TForm1 form;
    Show(form);
    DatePicker* picker = c.endPicker ? form.DateTimePicker2 : form.DateTimePicker1;
    picker->setFocus();
    Keys(c.keys);
    EXPECT_EQ(picker->date(), c.expected);
    EXPECT_EQ(picker->currentText(), c.expected.toString("dd.MM.yyyy"));
    // Both dates are read back from the window, so one check serves edits of either picker. No
    // Enter was pressed: the change itself must have rebuilt the list.
    EXPECT_EQ(Lines(form.ListBox1), ResultLines(form.DateTimePicker1->date(), form.DateTimePicker2->date()));
  }
}

// Typing a date as in any date field: a part moves on when it is complete or
// at "." or ","; nothing is computed for a part still being typed.
TEST(DatePicker, TypedDatesMoveOnPartByPartAndComputeOnlyWhatIsComplete) {
  struct Case {
    const char* keys;  // typed into the start date, 01.01.2014, from its day part
    QDate expected;
    int changes;        // dates the window computed
    const char* shown;  // the field's text after the keys
  };
  // The change counts follow from the dates passed through. "25122014" gives 25.01.2014, then
  // 25.12.2014, and the year is the same again: 2 changes. "29022016" gives 29.01.2014, then waits
  // at 29.02.2014, which does not exist, until 2016 makes it a date: also 2. In ">>20155" the
  // fifth digit starts the year afresh, so the field shows 5 while the date stays in 2015.
  const Case cases[] = {
      {"25.12.2014", QDate(2014, 12, 25), 2, "25.12.2014"},
      {"25122014", QDate(2014, 12, 25), 2, "25.12.2014"},
      {"25,12,2014", QDate(2014, 12, 25), 2, "25.12.2014"},
      {"5.3.2014", QDate(2014, 3, 5), 2, "05.03.2014"},
      {"7.8.1999", QDate(1999, 8, 7), 3, "07.08.1999"},  // one digit that cannot start two moves on
      {"1.1.2015", QDate(2015, 1, 1), 1, "01.01.2015"},
      {"29022016", QDate(2016, 2, 29), 2, "29.02.2016"},  // the 29th waits for a leap year
      {"31122015", QDate(2015, 12, 31), 3, "31.12.2015"},
      {"1", QDate(2014, 1, 1), 0, "1.01.2014"},  // may still become 10 to 19
      {"3", QDate(2014, 1, 1), 0, "3.01.2014"},
      {"12.", QDate(2014, 1, 12), 1, "12.01.2014"},
      {">>2", QDate(2014, 1, 1), 0, "01.01.2"},
      {">>201", QDate(2014, 1, 1), 0, "01.01.201"},
      {">>2015", QDate(2015, 1, 1), 1, "01.01.2015"},
      {">>20155", QDate(2015, 1, 1), 1, "01.01.5"},
      {">>0000", QDate(2014, 1, 1), 0, "01.01.2014"},  // no year 0: the field keeps its year
      {">>000", QDate(2014, 1, 1), 0, "01.01.000"},
      {">>00", QDate(2014, 1, 1), 0, "01.01.00"},
      {"00", QDate(2014, 1, 1), 0, "01.01.2014"},
      {">00", QDate(2014, 1, 1), 0, "01.01.2014"},
      {">>15!", QDate(2015, 1, 1), 1, "01.01.2015"},  // Enter takes two digits as 20xx
      {">>15<", QDate(2015, 1, 1), 1, "01.01.2015"},  // so does leaving the part
      {">>15|", QDate(2015, 1, 1), 1, "01.01.2015"},  // or the field
      {"15.12.26|", QDate(2026, 12, 15), 3, "15.12.2026"},
      {">>5|", QDate(2005, 1, 1), 1, "01.01.2005"},
      {">>00|", QDate(2000, 1, 1), 1, "01.01.2000"},
      {">>0026", QDate(26, 1, 1), 1, "01.01.0026"},  // four digits stay as typed
      {">>015|", QDate(15, 1, 1), 1, "01.01.0015"},
      {">>201|", QDate(201, 1, 1), 1, "01.01.0201"},
      {">>201^^", QDate(2014, 1, 1), 0, "01.01.2"},
      {"39", QDate(2014, 1, 9), 1, "09.01.2014"},  // no day 39: the 9 starts afresh
      {">13", QDate(2014, 3, 1), 1, "01.03.2014"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TForm1 form;
    Show(form);
    int changes = 0;
    // Counting the signal catches intermediate dates that the final date would hide, such as a
    // computation after the first digit of a day.
    QObject::connect(form.DateTimePicker1, &DatePicker::dateChanged, [&changes] { ++changes; });
    Keys(c.keys);
    EXPECT_EQ(form.DateTimePicker1->date(), c.expected);
    EXPECT_EQ(changes, c.changes);
    EXPECT_EQ(form.DateTimePicker1->currentText(), c.shown);
    // Without a change of date the list must still be empty, as at the start; that proves a
    // half-typed part computes nothing.
    if (changes > 0)
      EXPECT_EQ(Lines(form.ListBox1), ResultLines(c.expected, QDate(2014, 12, 31)));
    else
      EXPECT_EQ(form.ListBox1->Count(), 0);
  }
}

// A day the month lacks is refused where it is typed, not moved to the month's end.
TEST_F(Window, AnImpossibleTypedDateIsRefusedVisiblyAndNotCounted) {
  // 31 is taken at once as 31.01.2014. The month 02 then makes an impossible date, and the year
  // 2026 does not mend it, so the field shows the typed text while date() keeps the last valid
  // value.
  Type("31.02.2026");
  DatePicker* picker = form.DateTimePicker1;
  EXPECT_EQ(picker->currentText(), "31.02.2026");
  EXPECT_EQ(picker->date(), QDate(2014, 1, 31));  // the day typed first did exist
  EXPECT_EQ(picker->Fault(), "Das Datum „31.02.2026“ gibt es nicht");
  EXPECT_EQ(QToolTip::text(), picker->Fault());
  // The fault takes the place of the control's usual accessible description, so screen readers
  // hear what sighted users see in the tooltip.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Description), picker->Fault());
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(QDate(2014, 1, 31), QDate(2014, 12, 31)));
  // Enter counts nothing and says why.
  QString box;
  // Must be queued before Enter: the box runs its own event loop inside the key press, and only a
  // timer already waiting there can read and close it. If no box appears, the text stays empty and
  // the comparison below fails.
  QTimer::singleShot(0, [&box] {
    if (auto* shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      box = shown->text();
      shown->close();
    }
  });
  Press(Qt::Key_Return);
  // The same words as Fault(), with the full stop the error box adds.
  EXPECT_EQ(box, "Das Datum „31.02.2026“ gibt es nicht.");
  form.activateWindow();  // the offscreen platform gives the window back no activation of its own
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  // Closing the box must lead back to the picker, so that the user can mend the date right away;
  // the keys below rely on it.
  ASSERT_EQ(QApplication::focusWidget(), picker);
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(QDate(2014, 1, 31), QDate(2014, 12, 31)));
  // Mending the day makes the date: 28.02.2026.
  Keys("<<28");
  // The typed month and year were kept in the field, so two steps left from the year and a new day
  // are enough.
  EXPECT_EQ(picker->date(), QDate(2026, 2, 28));
  EXPECT_TRUE(picker->Fault().isEmpty());
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(QDate(2026, 2, 28), QDate(2014, 12, 31)));
  // Escape brings back the date shown before.
  Keys("<29");
  ASSERT_EQ(picker->Fault(), "Das Datum „29.02.2026“ gibt es nicht");
  Press(Qt::Key_Escape);
  EXPECT_EQ(picker->currentText(), "28.02.2026");
  EXPECT_TRUE(picker->Fault().isEmpty());
  // With the fault gone, the description is not left blank: the usual one is back.
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(picker)->text(QAccessible::Description).isEmpty());
}

TEST_F(Window, PastingADateInAnyFormTheCommandLineTakesSetsIt) {
  // The rows run in order on one window. A refused text leaves the date of the row before it, so
  // the last two expect 05.06.2007 and depend on their position. Plain numbers are day numbers:
  // 41640 is 01.01.2014 and 42004, 364 days later, is 31.12.2014; the fraction .37 is dropped.
  // Blanks and line ends around the text do not matter.
  const std::pair<const char*, QDate> cases[] = {
      {"24.12.2020", QDate(2020, 12, 24)},
      {"1.2.2003", QDate(2003, 2, 1)},
      {"2020-12-25", QDate(2020, 12, 25)},
      {"41640", QDate(2014, 1, 1)},
      {"42004.37", QDate(2014, 12, 31)},
      {"#41640", QDate(2014, 1, 1)},
      {"Morgen", QDate::currentDate().addDays(1)},
      {" 05.06.2007\n", QDate(2007, 6, 5)},
      {"31.02.2020", QDate(2007, 6, 5)},  // no such day: the date stays
      {"2027", QDate(2007, 6, 5)},        // a year, not 19.07.1905
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(text);
    QApplication::clipboard()->setText(QString::fromLatin1(text));
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form.DateTimePicker1->date(), expected);
    EXPECT_EQ(form.DateTimePicker1->currentText(), expected.toString("dd.MM.yyyy"));
  }
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(QDate(2007, 6, 5), QDate(2014, 12, 31)));
  QApplication::clipboard()->setText("29.02.2016");
  Keys("|");
  // Shift+Insert is the second key combination for pasting, here tried on the end date.
  Press(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2016, 2, 29));
}

TEST_F(Window, TabOrShiftTabIntoAPickerChoosesTheDay) {
  // Ten Tabs pass all ten stops and return to the start date. If the year were still chosen, 15
  // would be typed into it.
  Keys(">>||||||||||15");  // the year chosen, then a full round
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2014, 1, 15));
  // Leaves the end date with its year chosen, goes on to the button and comes back with Shift+Tab;
  // 07 must land in the day.
  Keys("|>>|~07");
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2014, 12, 7));
  Keys("|~~20");
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2014, 1, 20));
}

TEST_F(Window, TheCalendarChangesTheDateWhileOpenAndClosesOnEnter) {
  form.DateTimePicker2->setFocus();
  Press(Qt::Key_F4);
  auto* calendar = form.DateTimePicker2->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible());
  EXPECT_EQ(calendar->selectedDate(), QDate(2014, 12, 31));

  Press(Qt::Key_Right);
  // The highlighted day counts at once, before the calendar is closed, and may cross into the next
  // year.
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2015, 1, 1));
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(QDate(2014, 1, 1), QDate(2015, 1, 1)));
  // Here Enter only closes the calendar; the date was already set by the arrow key.
  Press(Qt::Key_Return);
  EXPECT_FALSE(calendar->isVisible());
  EXPECT_EQ(form.DateTimePicker2->currentText(), "01.01.2015");

  // Alt+Down opens the calendar like F4.
  Press(Qt::Key_Down, Qt::AltModifier);
  ASSERT_TRUE(calendar->isVisible());
  Press(Qt::Key_Escape);
  EXPECT_FALSE(calendar->isVisible());
  // Escape is used up by the calendar and must not reach the window behind it.
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.DateTimePicker2->date(), QDate(2015, 1, 1));
}

TEST_F(Window, SelectingTheBayernLineListsItsFifteenHolidays) {
  Press(Qt::Key_Return);
  ClickLine(form.ListBox1, 6);
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 6);
  EXPECT_EQ(form.Label3->text(), "Feiertage: Bayern");
  const QStringList entries = Lines(form.ListBox3);
  // Fifteen entries against 12 in the result line's bracket: the listing also holds the three
  // holidays that fall on a weekend.
  ASSERT_EQ(entries.size(), 15);
  EXPECT_EQ(entries.front(), "2014/01/01  Mi\tNeujahrstag");
  EXPECT_EQ(entries.back(), "2014/12/26  Fr\t2.Weihnachstag");
  EXPECT_EQ(entries, ListingLines(6, QDate(2014, 1, 1), QDate(2014, 12, 31)));
  EXPECT_FALSE(ShowsScrollBar(form.ListBox1));
  EXPECT_FALSE(ShowsScrollBar(form.ListBox3));
}

TEST_F(Window, ArrowKeysListEveryRegionReachedAndLeaveHeaderLinesAlone) {
  Press(Qt::Key_Return);
  ClickLine(form.ListBox1, 0);
  for (int line = 1; line <= 4; ++line) {
    Press(Qt::Key_Down);
    EXPECT_EQ(form.ListBox1->SelectedIndex(), line);
  }
  EXPECT_EQ(form.Label3->text(), "Feiertage:");
  EXPECT_EQ(form.ListBox3->Count(), 0);

  for (int line = 5; line < 48; ++line) {
    SCOPED_TRACE(line);
    Press(Qt::Key_Down);
    EXPECT_EQ(form.Label3->text(), "Feiertage: " + QString::fromUtf8(RegionName(Region(line - 4)).data()));
    EXPECT_EQ(Lines(form.ListBox3), ListingLines(line, QDate(2014, 1, 1), QDate(2014, 12, 31)));
  }
  for (int line = 46; line >= 4; --line) Press(Qt::Key_Up);
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 4);
  EXPECT_EQ(form.Label3->text(), "Feiertage: Baden-Württemberg");
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(5, QDate(2014, 1, 1), QDate(2014, 12, 31)));
}

// Keys held down arrive faster than a long span is listed; only the line
// reached when they are handled is listed.
TEST_F(Window, HoldingDownListsOnlyTheLineReachedLast) {
  // The longest span the pickers allow makes a listing slow enough that building one per key would
  // be felt.
  Keys(">>0001|>>9999!");  // 01.01.0001 to 31.12.9999
  ClickLine(form.ListBox1, 5);
  // Filling the holiday list resets its model, so the number of resets is the number of listings
  // made.
  QSignalSpy listings(form.ListBox3->model(), &QAbstractItemModel::modelReset);
  for (int repeat = 0; repeat < 10; ++repeat) {
    // Posting puts all ten keys into the queue before the first is handled, as when the user's
    // keys outrun the window; Press would let the listing run after each one. The queue takes
    // ownership of the events, so they are allocated with new and not deleted here. Those after
    // the first are marked as auto-repeats.
    QCoreApplication::postEvent(
        form.ListBox1, new QKeyEvent(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier, QString(), repeat > 0));
  }
  QTest::qWait(20);
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 15);
  EXPECT_EQ(listings.count(), 1);
  EXPECT_EQ(form.Label3->text(), "Feiertage: " + QString::fromUtf8(RegionName(Region(11)).data()));
  EXPECT_EQ(
      form.ListBox3->Count(),
      static_cast<int>(
          HolidayListing(Region(11), DayNumberOf(1, 1, 1), DayNumberOf(9999, 12, 31)).occurrences.size()));
}

// Every recompute, by key, paste, click or rule set, keeps the selected line
// and lists its region for the new span.
TEST_F(Window, EveryRecomputeKeepsTheSelectedLineAndListsItsRegionAgain) {
  Keys(">>2028|>>2028!");  // 2028
  ClickLine(form.ListBox1, 6);
  ASSERT_EQ(Lines(form.ListBox3), ListingLines(6, QDate(2028, 1, 1), QDate(2028, 12, 31)));

  form.DateTimePicker1->setFocus();
  QApplication::clipboard()->setText("01.06.2028");
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(QDate(2028, 6, 1), QDate(2028, 12, 31)));
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 6);
  // The current line and the highlighted line are separate states in a Qt view; both must survive
  // when the list is filled again.
  EXPECT_TRUE(form.ListBox1->selectionModel()->isRowSelected(6));
  EXPECT_EQ(form.Label3->text(), "Feiertage: Bayern");
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(6, QDate(2028, 6, 1), QDate(2028, 12, 31)));

  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 6);
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(6, QDate(2028, 6, 1), QDate(2028, 12, 31)));

  form.DateTimePicker2->setFocus();
  Keys(">>+");  // 31.12.2029
  EXPECT_EQ(form.ListBox1->Line(2), "bis einschließlich\t31.12.2029");
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 6);
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(6, QDate(2028, 6, 1), QDate(2029, 12, 31)));
  // 23 entries from June 2028 to the end of 2029 still fit the 33 visible lines. One more year
  // brings fifteen more, which makes 38 and calls for the scroll bar.
  EXPECT_EQ(form.ListBox3->Count(), 23);
  EXPECT_FALSE(ShowsScrollBar(form.ListBox3));
  Keys("+");
  EXPECT_EQ(form.ListBox3->Count(), 38);
  EXPECT_TRUE(ShowsScrollBar(form.ListBox3));  // more than 33 entries

  // A header line stays selected too; the region listed last follows the span.
  ClickLine(form.ListBox1, 2);
  // Focus set this way keeps the part chosen before, unlike Tab, which chooses the day. The year
  // is therefore still chosen, and Down goes from 2030 back to 2029.
  form.DateTimePicker2->setFocus();
  Keys("-");
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 2);
  EXPECT_EQ(form.Label3->text(), "Feiertage: Bayern");
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(6, QDate(2028, 6, 1), QDate(2029, 12, 31)));
}

TEST_F(Window, ChoosingTheRuleSetRecomputesAndListsTheListedRegionAgain) {
  const QDate start(2014, 1, 1);
  const QDate end(2014, 12, 31);
  // Glarus: the pilgrimage has a name of its own in each rule set.
  const int glarus = 29;
  // Guards the test itself: if both rule sets gave the same lines, the checks below would pass
  // even if the choice had no effect.
  ASSERT_NE(ResultLines(start, end, RuleSet::statutory), ResultLines(start, end));
  ASSERT_NE(ListingLines(glarus, start, end, RuleSet::statutory), ListingLines(glarus, start, end));
  Press(Qt::Key_Return);
  ClickLine(form.ListBox1, glarus);
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(glarus, start, end));

  form.ComboBox1->setFocus();
  Press(Qt::Key_Down);
  EXPECT_EQ(form.ComboBox1->currentText(), "gesetzlich");
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(start, end, RuleSet::statutory));
  EXPECT_EQ(form.ListBox1->SelectedIndex(), glarus);
  EXPECT_TRUE(form.ListBox1->selectionModel()->isRowSelected(glarus));
  EXPECT_EQ(form.Label3->text(), "Feiertage: " + QString::fromUtf8(RegionName(Region(glarus - 4)).data()));
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(glarus, start, end, RuleSet::statutory));

  for (const int line : {6, 22, 42}) {
    ClickLine(form.ListBox1, line);
    EXPECT_EQ(Lines(form.ListBox3), ListingLines(line, start, end, RuleSet::statutory));
  }
  // A recompute by Enter must use the chosen rule set and not fall back to the first one.
  Press(Qt::Key_Return);
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(start, end, RuleSet::statutory));

  form.ComboBox1->setFocus();
  Press(Qt::Key_Up);
  EXPECT_EQ(form.ComboBox1->currentText(), "klassisch");
  EXPECT_EQ(Lines(form.ListBox1), ResultLines(start, end));
  EXPECT_EQ(form.ListBox1->SelectedIndex(), 42);
  EXPECT_EQ(Lines(form.ListBox3), ListingLines(42, start, end));
}

// The next start shows the rule set chosen last, with the start-up span and empty lists.
TEST_F(Window, TheRuleSetChosenLastIsChosenAtTheNextStart) {
  form.ComboBox1->setFocus();
  Press(Qt::Key_Down);
  ASSERT_EQ(form.ComboBox1->currentText(), "gesetzlich");
  {
    // The first window is still open here, so the choice must have been stored when it was made,
    // not when the window closes.
    TForm1 again;
    Show(again);
    EXPECT_EQ(again.ComboBox1->currentText(), "gesetzlich");
    EXPECT_EQ(again.DateTimePicker1->date(), QDate(2014, 1, 1));
    EXPECT_EQ(again.ListBox1->Count(), 0);
    EXPECT_EQ(again.ListBox3->Count(), 0);
    Press(Qt::Key_Return);
    EXPECT_EQ(Lines(again.ListBox1), ResultLines(QDate(2014, 1, 1), QDate(2014, 12, 31), RuleSet::statutory));
  }
  // An unknown stored value must not leave the box without a choice; the first rule set is used
  // instead.
  QSettings().setValue("Regeln", "erfunden");  // a file edited by hand
  TForm1 third;
  EXPECT_EQ(third.ComboBox1->currentText(), "klassisch");
}

// The wheel as the user turns it over the box: nothing until the box has the focus.
TEST_F(Window, TheWheelOverRegelnActsOnlyWhenTheBoxHasTheFocus) {
  const auto turnWheel = [this] {
    const QPoint middle = form.ComboBox1->rect().center();
    // An angle of -120 is one notch of an ordinary wheel towards the user, which moves a focused
    // box to its next entry. The event may live on the stack because sendEvent handles it before
    // returning and does not take ownership.
    QWheelEvent wheel(middle, form.ComboBox1->mapToGlobal(middle), {}, {0, -120}, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.ComboBox1, &wheel);
  };
  turnWheel();
  EXPECT_EQ(form.ComboBox1->currentText(), "klassisch");
  // The wheel must not pull the focus over either, or a second notch would change the rules.
  EXPECT_EQ(QApplication::focusWidget(), form.DateTimePicker1);
  EXPECT_EQ(form.ListBox1->Count(), 0);

  // End date, button, rule box: three stops from the start date.
  Keys("|||");
  ASSERT_EQ(QApplication::focusWidget(), form.ComboBox1);
  turnWheel();
  EXPECT_EQ(form.ComboBox1->currentText(), "gesetzlich");
  EXPECT_EQ(form.ListBox1->Count(), 48);
}

TEST_F(Window, HasItsCaptionItsFirstSizeAndOnlyACloseBox) {
  EXPECT_EQ(form.windowTitle(), "Arbeitstage zwischen 2 Daten");
  // The caption must also have reached the native window, which the system shows in its title bar
  // and task list.
  EXPECT_EQ(form.windowHandle()->title(), "Arbeitstage zwischen 2 Daten");
  EXPECT_EQ(form.size(), QSize(629, 676));
  EXPECT_EQ(form.minimumWidth(), 629);  // only as low as a small screen needs
  EXPECT_LT(form.minimumHeight(), 600);
  const Qt::WindowFlags flags = form.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(Window, ControlsKeepTheirPlaces) {
  // Positions and sizes are in pixels of the window at its first size, so this test holds only
  // while that size is unchanged.
  const std::pair<QWidget*, QRect> controls[] = {
      {form.DateTimePicker1, {480, 32, 121, 24}}, {form.DateTimePicker2, {480, 72, 121, 24}},
      {form.Button1, {480, 112, 121, 25}},        {form.ComboBox1, {480, 144, 121, 24}},
      {form.ListBox1, {16, 24, 281, 633}},        {form.ListBox3, {312, 204, 297, 433}},
  };
  for (const auto& [control, place] : controls) EXPECT_EQ(control->geometry(), place);
  const std::pair<QLabel*, QPoint> labels[] = {
      {form.Label1, {448, 36}},
      {form.Label2, {448, 76}},
      {form.Label3, {316, 176}},
      {form.Label5, {316, 644}},
  };
  for (const auto& [label, place] : labels) EXPECT_EQ(label->pos(), place);
  // The rule set lives in the free band below the button, its label beside it.
  const QRect band(316, 140, 313, 32);
  EXPECT_TRUE(band.contains(form.Label4->geometry()));
  EXPECT_TRUE(band.contains(form.ComboBox1->geometry()));
  EXPECT_FALSE(form.Label4->geometry().intersects(form.ComboBox1->geometry()));
  // 48 lines fit the result list, 33 whole lines the holiday list.
  EXPECT_GE(form.ListBox1->viewport()->height(), 48 * ListBox::kItemHeight);
  // Exactly equal, unlike the result list above: a taller or lower view would show a holiday line
  // cut in half.
  EXPECT_EQ(form.ListBox3->viewport()->height(), 33 * ListBox::kItemHeight);
}

// Larger, the lists take the room; smaller, as on a small screen, they scroll.
TEST_F(Window, TheListsTakeTheRoomOfALargerWindowAndScrollInASmallerOne) {
  Press(Qt::Key_Return);
  // 200 pixels more each way. The two lists share the width, 100 each (281 to 381 and 297 to 397),
  // while both gain the full 200 in height. The pickers keep their size and move right by 100 with
  // the right-hand column; the label below the holiday list moves down with its bottom edge.
  form.resize(829, 876);
  QCoreApplication::processEvents();
  EXPECT_EQ(form.ListBox1->geometry(), QRect(16, 24, 381, 833));
  EXPECT_EQ(form.ListBox3->geometry(), QRect(412, 204, 397, 633));
  EXPECT_EQ(form.DateTimePicker1->geometry(), QRect(580, 32, 121, 24));
  EXPECT_EQ(form.SettingsButton->geometry(), QRect(412, 32, 124, 25));
  EXPECT_EQ(form.Label5->pos(), QPoint(416, 844));
  EXPECT_FALSE(ShowsScrollBar(form.ListBox1));
  form.resize(form.minimumSize());
  // What the window loses in height, counted from its first 676 pixels, the result list loses too;
  // its width stays.
  EXPECT_EQ(form.ListBox1->geometry(), QRect(16, 24, 281, 633 - (676 - form.height())));
  EXPECT_TRUE(ShowsScrollBar(form.ListBox1));
  EXPECT_GE(form.ListBox3->viewport()->height(), 5 * ListBox::kItemHeight);
  // However low the window gets, the hint below the holiday list must be neither covered nor cut
  // off.
  EXPECT_LT(form.ListBox3->geometry().bottom(), form.Label5->y());
  EXPECT_LE(form.Label5->geometry().bottom(), form.height());
  // The size is kept for the next start.
  form.resize(700, 700);
  form.close();
  // The geometry is read back and applied by the test itself, which proves that closing stored it
  // in a form Qt can restore.
  TForm1 again;
  ASSERT_TRUE(again.restoreGeometry(RememberedWindowGeometry()));
  EXPECT_EQ(again.size(), QSize(700, 700));
}

TEST_F(Window, TabVisitsTheControlsInOrder) {
  // The focus starts on the start date, so that control stands last: reaching it again closes the
  // round.
  const std::vector<QWidget*> order = {
      form.DateTimePicker2, form.Button1,        form.ComboBox1,  form.ListBox1,   form.ListBox3,
      form.SettingsButton,  form.DeadlineButton, form.YearButton, form.KeysButton, form.DateTimePicker1};
  for (QWidget* next : order) {
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next);
  }
}

// Every Tab stop looks different with the focus than without it.
TEST_F(Window, TabShowsWhereTheFocusIs) {
  const std::vector<QWidget*> order = {
      form.DateTimePicker2, form.Button1,        form.ComboBox1,  form.ListBox1,   form.ListBox3,
      form.SettingsButton,  form.DeadlineButton, form.YearButton, form.KeysButton, form.DateTimePicker1};
  std::vector<QImage> focused;
  for (QWidget* control : order) {
    Press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), control);
    focused.push_back(control->grab().toImage());
  }
  // Takes the focus off the last control of the round, so that it too can be compared without it.
  Press(Qt::Key_Tab);
  for (std::size_t i = 0; i < order.size(); ++i) {
    SCOPED_TRACE(order[i]->accessibleName().toStdString());
    // The control that holds the focus now would look the same as its stored picture, so it is
    // left out of the comparison.
    if (order[i] != QApplication::focusWidget()) {
      EXPECT_NE(order[i]->grab().toImage(), focused[i]);
    }
  }
}

// WCAG's relative luminance of an sRGB colour, and the contrast of two.
double Luminance(QColor colour) {
  // Undoes the gamma curve of one sRGB channel, given from 0 to 1; very dark values lie on the
  // curve's straight piece.
  const auto linear = [](double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
  };
  // The weights add up to 1, so black gives 0 and white gives 1.
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

double Contrast(QColor a, QColor b) {
  // The braces matter: minmax of a list returns copies, while minmax of two arguments would return
  // references to temporaries already gone.
  const auto [dark, light] = std::minmax({Luminance(a), Luminance(b)});
  // Ranges from 1 for equal luminance to 21 for black on white, as 1.05 / 0.05.
  return (light + 0.05) / (dark + 0.05);
}

// The strongest change the focus makes to any pixel of the control.
double FocusContrast(QWidget* control, QWidget* elsewhere) {
  control->setFocus();
  QCoreApplication::processEvents();
  const QImage focused = control->grab().toImage();
  elsewhere->setFocus();
  QCoreApplication::processEvents();
  const QImage unfocused = control->grab().toImage();
  // A ratio of 1 means no difference, which is the result if the focus leaves no mark.
  double strongest = 1;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x)
      strongest = std::max(strongest, Contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
  return strongest;
}

TEST_F(Window, TheListsFocusOutlineHasAContrastOfAtLeastThreeToOne) {
  EXPECT_GE(FocusContrast(form.ListBox3, form.Button1), 3.0);  // empty
  // The focus is on the button since the call above; Enter fills both the result list and the
  // cases that follow.
  Press(Qt::Key_Return);
  EXPECT_GE(FocusContrast(form.ListBox1, form.Button1), 3.0);  // no line selected
  ClickLine(form.ListBox1, 6);
  EXPECT_GE(FocusContrast(form.ListBox1, form.Button1), 3.0);  // on the selected line
  EXPECT_GE(FocusContrast(form.ListBox3, form.Button1), 3.0);
}

TEST_F(Window, ACutOffHolidayLineShowsWholeAsATooltip) {
  // Two Tabs after the end year lead past the button to the rule box, and Down chooses the second
  // entry. Every change of date or rules computes by itself, so no Enter is needed.
  Keys(">>2028|>>2028||-");  // the year 2028 under gesetzlich
  ClickLine(form.ListBox1, 7);
  ASSERT_EQ(form.Label3->text(), "Feiertage: Berlin");
  const QStringList entries = Lines(form.ListBox3);
  // Searching by a word of the entry keeps the test independent of its row, which shifts with the
  // holidays before it.
  const auto cut = std::find_if(entries.begin(), entries.end(),
                                [](const QString& entry) { return entry.contains("Volksaufstand"); });
  ASSERT_NE(cut, entries.end());
  const auto hover = [this](int row) {
    const QPoint middle = form.ListBox3->visualRect(form.ListBox3->model()->index(row, 0)).center();
    QTest::mouseMove(form.ListBox3->viewport(), middle);
    // The tooltip request is sent by hand, so the test does not have to wait for the delay Qt puts
    // before it.
    QHelpEvent help(QEvent::ToolTip, middle, form.ListBox3->viewport()->mapToGlobal(middle));
    QApplication::sendEvent(form.ListBox3->viewport(), &help);
  };
  hover(static_cast<int>(cut - entries.begin()));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), *cut);
  hover(0);  // Neujahrstag fits
  // Qt may take a moment to hide a tooltip, so the one from the cut-off line may still be visible;
  // what must not appear is one with this line's text.
  EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == entries.front());
}

TEST_F(Window, ControlsAndListLinesSpeakToScreenReaders) {
  const std::pair<QWidget*, const char*> controls[] = {
      {form.DateTimePicker1, "Startdatum"},
      {form.DateTimePicker2, "Enddatum"},
      {form.Button1, "Berechnen"},
      {form.ComboBox1, "Regeln"},
      {form.ListBox1, "Arbeitstage je Region"},
      {form.ListBox3, "Feiertage der gewählten Region"},
  };
  for (const auto& [control, name] : controls) {
    SCOPED_TRACE(name);
    QAccessibleInterface* speaker = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(control->accessibleName(), QString::fromUtf8(name));
    // The name set here, also for the boxes, whose text is their value.
    EXPECT_EQ(speaker->text(QAccessible::Name), QString::fromUtf8(name));
    EXPECT_FALSE(speaker->text(QAccessible::Description).isEmpty());
  }
  const std::pair<QWidget*, QLabel*> labelled[] = {{form.DateTimePicker1, form.Label1},
                                                   {form.DateTimePicker2, form.Label2},
                                                   {form.ComboBox1, form.Label4}};
  for (const auto& [control, label] : labelled) {
    // The relation lets a screen reader name the box after its visible label. Exactly one is
    // expected, pointing at that label.
    const auto relations = QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations.front().first->object(), label);
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.DateTimePicker1)->text(QAccessible::Value),
            "01.01.2014");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.ComboBox1)->text(QAccessible::Value), "klassisch");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.ComboBox1)->role(), QAccessible::ComboBox);
  form.DateTimePicker1->setFocus();
  // No day of two digits starts with 5, so the single digit is complete at once: 05.01.2014. The
  // name must stay while the value changes.
  Keys("5");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.DateTimePicker1)->text(QAccessible::Name),
            "Startdatum");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.DateTimePicker1)->text(QAccessible::Value),
            "05.01.2014");

  Press(Qt::Key_Return);
  ClickLine(form.ListBox1, 6);
  // Lines are read in words, not as tab stops and brackets.
  const CountResult count = CountWorkingDays(DayNumberOf(2014, 1, 5), DayNumberOf(2014, 12, 31));
  QStringList listing;
  for (const HolidayOccurrence& occurrence :
       HolidayListing(Region(2), DayNumberOf(2014, 1, 5), DayNumberOf(2014, 12, 31)).occurrences)
    listing.append(QString::fromStdString(ListingEntrySpoken(occurrence)));
  for (const auto& [list, spoken] :
       {std::pair{form.ListBox1, Texts(CountSpokenLines(count, {}))}, std::pair{form.ListBox3, listing}}) {
    QAccessibleTableInterface* table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), list->Count());
    // Checked with ASSERT because the loop below indexes the spoken lines by row and would
    // otherwise run past their end.
    ASSERT_EQ(spoken.size(), list->Count());
    for (int row = 0; row < list->Count(); ++row)
      EXPECT_EQ(table->cellAt(row, 0)->text(QAccessible::Name), spoken[row]);
  }
  QAccessibleTableInterface* results = QAccessible::queryAccessibleInterface(form.ListBox1)->tableInterface();
  // Two working days fewer than the 249 of the whole year, 2 and 3 January, and one holiday fewer
  // than 12, 1 January.
  EXPECT_EQ(results->cellAt(6, 0)->text(QAccessible::Name),
            "Bayern: 247 Arbeitstage, 11 Feiertage in der Woche");
}

// Builds what the result field should show: the date, two blanks and the weekday's abbreviation.
// The count may be zero or negative; a negative one goes back from the start.
QString DeadlineText(Region region, QDate start, int n, RuleSet rules, const WorkWeek& week = {}) {
  const DayNumber day = Deadline({region, {.rules = rules, .week = week}}, DayOf(start), n);
  return QString::fromStdString(DateText(day) + "  " + std::string(WeekdayAbbreviation(WeekdayOf(day))));
}

// By keyboard alone: to the Bayern line, the deadline key, then the dialog's fields.
TEST_F(Window, TheDeadlineDialogOpensFromARegionLineAndFollowsEveryChange) {
  // Enter computes, then four Tabs pass the end date, the button and the rule box and reach the
  // result list.
  Keys("!||||");
  ASSERT_EQ(QApplication::focusWidget(), form.ListBox1);
  while (form.ListBox1->SelectedIndex() < 6) Press(Qt::Key_Down);
  Press(Qt::Key_F, Qt::ControlModifier);
  auto* dialog = form.findChild<DeadlineDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
  EXPECT_EQ(dialog->windowTitle(), "Frist berechnen – Bayern");
  EXPECT_EQ(dialog->Start->date(), QDate(2014, 1, 1));
  ASSERT_EQ(QApplication::focusWidget(), dialog->WorkingDays);
  EXPECT_EQ(dialog->Result->text(), DeadlineText(Region(2), QDate(2014, 1, 1), 0, RuleSet::classic));

  Type("10");
  // The start day itself is not counted: 2 and 3 January make 2, 7 to 10 January make 6, and 13 to
  // 16 January make 10.
  EXPECT_EQ(dialog->Result->text(), "16.01.2014  Do");  // 6 January is a holiday in Bayern
  // Selecting the field's text first lets the new number replace the 10 instead of being added to
  // it.
  Press(Qt::Key_A, Qt::ControlModifier);
  Type("-5");
  EXPECT_EQ(dialog->Result->text(), DeadlineText(Region(2), QDate(2014, 1, 1), -5, RuleSet::classic));
  Keys("~~15");  // back past "Heute" to the start date: 15.01.2014
  EXPECT_EQ(dialog->Result->text(), DeadlineText(Region(2), QDate(2014, 1, 15), -5, RuleSet::classic));
  // Eight Tabs from the start date: "Heute", the number of days, then Monday to Saturday, which
  // the blank toggles.
  Keys("|||||||| ");  // Saturday is worked too
  const WorkWeek withSaturday = WorkWeek().With(Weekday::saturday);
  EXPECT_EQ(dialog->Result->text(),
            DeadlineText(Region(2), QDate(2014, 1, 15), -5, RuleSet::classic, withSaturday));
  // Without a working day in the week no deadline could ever be reached, so the dialog must report
  // this instead of searching on; the way is then empty.
  for (QCheckBox* day : dialog->WorkWeekDays) day->setChecked(false);
  EXPECT_EQ(dialog->Result->text(), "Die Arbeitswoche hat keinen Arbeitstag");
  EXPECT_EQ(dialog->Way->text(), "");
  // The pointer clears itself when the dialog is deleted, so the check after Escape works whether
  // the deletion has already happened or the dialog is only hidden.
  const QPointer<DeadlineDialog> closing(dialog);  // deletes itself once closed
  Press(Qt::Key_Escape);
  EXPECT_TRUE(closing.isNull() || !closing->isVisible());
  EXPECT_EQ(form.DateTimePicker1->date(), QDate(2014, 1, 1));
}

// Returns null if no dialog opened, so callers check it with ASSERT. The window is activated again
// because it may not be active after an earlier dialog closed. Finding the dialog by type needs
// the previous one to be gone, which is why CloseDeadline must come first.
DeadlineDialog* OpenDeadline(TForm1& form, int line) {
  form.activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
  form.ListBox1->setFocus();
  ClickLine(form.ListBox1, line);
  Press(Qt::Key_F, Qt::ControlModifier);
  auto* dialog = form.findChild<DeadlineDialog*>();
  if (dialog) {
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
  }
  return dialog;
}

void CloseDeadline(DeadlineDialog* dialog) {
  dialog->close();
  // Ordinary event handling may leave a deferred deletion waiting for an outer loop, so it is
  // carried out here explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The case: 14 working days from 15.12.2026 in Bayern, then Berlin.
TEST_F(Window, TheDeadlineDialogChoosesItsRegionShowsItsWayAndKeepsItsValues) {
  Press(Qt::Key_Return);
  DeadlineDialog* dialog = OpenDeadline(form, 6);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(QApplication::focusWidget(), dialog->WorkingDays);
  Type("14");
  Keys("~~15122026");
  // Counted from 16 December: 7 days up to the 24th, 4 from the 28th to the 31st, then 4, 5 and 7
  // January. The three holidays skipped are 25 December, 1 January and 6 January; 26 December is a
  // Saturday and counts among the six weekend days.
  EXPECT_EQ(dialog->Result->text(), "07.01.2027  Do");
  EXPECT_EQ(dialog->Way->text(), "14 Arbeitstage ab 15.12.2026: 3 Feiertage, 6 Wochenendtage übersprungen");

  // Shift+Tab leads from the start date back to the region box. In Berlin 6 January is the 14th
  // day, so the deadline is one day earlier and one holiday fewer is skipped.
  Keys("~-");  // the region box, one down: Berlin, where 6 January is worked
  ASSERT_EQ(QApplication::focusWidget(), dialog->RegionBox);
  EXPECT_EQ(dialog->windowTitle(), "Frist berechnen – Berlin");
  EXPECT_EQ(dialog->Result->text(), "06.01.2027  Mi");
  const QString way = "14 Arbeitstage ab 15.12.2026: 2 Feiertage, 6 Wochenendtage übersprungen";
  EXPECT_EQ(dialog->Way->text(), way);

  // Screen readers hear the field's name, the deadline as its value and the way as its description.
  QAccessibleInterface* result = QAccessible::queryAccessibleInterface(dialog->Result);
  EXPECT_EQ(result->text(QAccessible::Name), "Fristende");
  EXPECT_EQ(result->text(QAccessible::Value), "06.01.2027  Mi");
  EXPECT_EQ(result->text(QAccessible::Description), way);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->RegionBox)->text(QAccessible::Name), "Region");

  // Selected and copied with the keyboard, or copied whole with the button.
  Keys(
      "|||||||||||");  // Start, "Heute", days, seven weekdays (the switch waits for own days off), the result
  ASSERT_EQ(QApplication::focusWidget(), dialog->Result);
  Press(Qt::Key_A, Qt::ControlModifier);
  Press(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "06.01.2027  Mi");
  for (QPushButton* button : dialog->findChildren<QPushButton*>())
    if (button->text() == "&Kopieren") QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(QApplication::clipboard()->text(), "Berlin: 06.01.2027  Mi\n" + way);

  // The seven boxes run from Monday at index 0, so 4 is Friday and 3 Thursday.
  dialog->WorkWeekDays[4]->setChecked(false);  // no Fridays
  CloseDeadline(dialog);

  // Opened again, here or after a new start: the values used last, the line's region.
  for (const bool restart : {false, true}) {
    SCOPED_TRACE(restart ? "after a new start" : "in the same run");
    TForm1 again;
    TForm1& window = restart ? again : form;
    if (restart) {
      Show(again);
      // A new window has an empty result list; it must be computed before a region line can be
      // clicked.
      Press(Qt::Key_Return);
    }
    dialog = OpenDeadline(window, 6);
    ASSERT_NE(dialog, nullptr);
    // The region comes from the clicked line, not from the Berlin chosen last; start date, number
    // and work week are the remembered values.
    EXPECT_EQ(dialog->RegionBox->currentText(), "Bayern");
    EXPECT_EQ(dialog->Start->date(), QDate(2026, 12, 15));
    EXPECT_EQ(dialog->WorkingDays->value(), 14);
    EXPECT_FALSE(dialog->WorkWeekDays[4]->isChecked());
    EXPECT_TRUE(dialog->WorkWeekDays[3]->isChecked());
    // With Friday off, the skipped days are no longer just weekend days, so the wording changes.
    EXPECT_TRUE(dialog->Way->text().contains("Tage außerhalb der Arbeitswoche"));
    CloseDeadline(dialog);
  }
}

TEST_F(Window, TheResultListsContextMenuOffersTheDeadlineOfTheLineUnderTheMouse) {
  Keys(">>2015|>>2015!||-");  // 2015 under gesetzlich
  const QPoint berlin = form.ListBox1->visualRect(form.ListBox1->model()->index(7, 0)).center();
  // The right click and the request for a menu are two events, both sent here as a user's click
  // would bring them.
  QTest::mouseClick(form.ListBox1->viewport(), Qt::RightButton, {}, berlin);
  // The menu runs its own event loop; the user's keys reach it from there.
  QStringList offered;
  // Queued before the menu opens, because sending the request returns only after the menu has
  // closed. Down highlights the first entry and Enter chooses it. Without a menu the list of
  // entries stays empty and the ASSERT below fails.
  QTimer::singleShot(0, [&offered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (const QAction* action : menu->actions()) offered.append(action->text());
    QTest::keyClick(menu, Qt::Key_Down);
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, berlin,
                              form.ListBox1->viewport()->mapToGlobal(berlin));
  QApplication::sendEvent(form.ListBox1->viewport(), &menuEvent);
  ASSERT_FALSE(offered.isEmpty());
  EXPECT_EQ(offered.front(), "Frist berechnen …");
  auto* dialog = form.findChild<DeadlineDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), "Frist berechnen – Berlin");
  // With nothing remembered from an earlier dialog, the start date comes from the window; the rule
  // set in the check below does as well.
  EXPECT_EQ(dialog->Start->date(), QDate(2015, 1, 1));
  QTest::keyClicks(dialog->WorkingDays, "20");
  EXPECT_EQ(dialog->Result->text(), DeadlineText(Region(3), QDate(2015, 1, 1), 20, RuleSet::statutory));
  dialog->close();
}

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
  // The last character's code is compared with that of the full stop, 46. "/" (47), "?" (63) and
  // "ä" lie above and get one; "-" (45), "!" (33) and the full stop itself do not. An empty text
  // stays empty.
  const std::pair<const char*, const char*> cases[] = {
      {"Invalid argument to date encode", "Invalid argument to date encode."},
      {"Ende.", "Ende."},
      {"Bindestrich-", "Bindestrich-"},  // '-' lies below '.'
      {"Schrägstrich/", "Schrägstrich/."},
      {"Fehler!", "Fehler!"},
      {"Wirklich?", "Wirklich?."},
      {"Zähler ä", "Zähler ä."},
      {"", ""},
  };
  for (const auto& [message, shown] : cases)
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(message)), QString::fromUtf8(shown));
}

// What a message box showed.
struct BoxSeen {
  QString title;
  QString text;
  // The starting values match no expected box, so a box that never appears fails the comparisons.
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

TEST(RunGuarded, ShowsAnEscapingErrorInAnErrorBoxAndCarriesOn) {
  TForm1 form;
  Show(form);
  struct Case {
    std::function<void()> body;
    const char* text;
  };
  // The three ways an error can arrive: the program's own exception, one from the standard library
  // with its own text, and a thrown value that carries no text and gets a general message.
  const Case cases[] = {
      {[] { throw DateEncodeError(); }, "Invalid argument to date encode."},
      {[] { throw std::out_of_range("Zeile fehlt"); }, "Zeile fehlt."},
      {[] { throw 42; }, "Unbekannter Fehler."},
  };
  for (const Case& c : cases) {
    BoxSeen seen;
    QTimer::singleShot(0, [&seen] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        // The values are copied before closing, since the box may be gone afterwards. Closing it
        // is what lets RunGuarded return.
        seen = {box->windowTitle(), box->text(), box->icon()};
        box->close();
      }
    });
    RunGuarded(&form, c.body);
    EXPECT_EQ(seen.title, "Datumwerk");
    EXPECT_EQ(seen.text, c.text);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
  }
  EXPECT_TRUE(form.isVisible());
}

TEST(RunGuarded, RunsABodyThatSucceedsWithoutABox) {
  bool ran = false;
  bool boxShown = false;
  // If a box did appear, this would close it, so the test would fail instead of hanging.
  QTimer::singleShot(0, [&boxShown] {
    if (QWidget* box = QApplication::activeModalWidget()) {
      boxShown = true;
      box->close();
    }
  });
  RunGuarded(nullptr, [&ran] { ran = true; });
  // Lets the timer fire even though no box ran an event loop; otherwise the check for a box would
  // never have been made.
  QTest::qWait(10);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(boxShown);
}

TEST(AreaOfLine, OnlyTheLastLinesNameAnArea) {
  const std::vector<Area> regions(kAllRegions.begin(), kAllRegions.end());
  // Values on either side of the region lines: no selection, the five header lines, and lines past
  // the end of a list of 48.
  for (const int line : {-1, 0, 1, 2, 3, 4, 48, 100})
    EXPECT_FALSE(AreaOfLine(line, regions, kResultLineCount)) << "line " << line;
  EXPECT_FALSE(AreaOfLine(-1, regions, 0));  // an empty list
  // The regions fill the end of the list, so the first of them stands at 48 - 43 = 5.
  EXPECT_EQ(AreaOfLine(5, regions, kResultLineCount), Area(Region(1)));
  EXPECT_EQ(AreaOfLine(47, regions, kResultLineCount), Area(Region(43)));
  // Augsburg below Bayern moves the regions after it one line down.
  const std::vector<Area> withPlace =
      ResultListAreas(CountWorkingDays(DayNumberOf(2014, 1, 1), DayNumberOf(2014, 1, 1), {}, kAllPlaces[0]));
  EXPECT_EQ(AreaOfLine(6, withPlace, kResultLineCount + 1), Area(Region(2)));
  EXPECT_EQ(AreaOfLine(7, withPlace, kResultLineCount + 1), Area(kAllPlaces[0]));
  EXPECT_EQ(AreaOfLine(8, withPlace, kResultLineCount + 1), Area(Region(3)));
  EXPECT_EQ(LineOfArea(kAllPlaces[0], withPlace, kResultLineCount + 1), 7);
  // A place that is not in the list has no line, which is given as -1, the same value as for no
  // selection.
  EXPECT_EQ(LineOfArea(kAllPlaces[0], regions, kResultLineCount), -1);
}

TEST(ShowCentred, CentresTheFrameOnTheScreen) {
  TForm1 form;
  ShowCentred(&form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const QRect screen = form.screen()->geometry();
  const QRect frame = form.frameGeometry();
  // Without a frame, centring the frame and centring the inner area would give the same position,
  // and the test could not tell them apart.
  ASSERT_NE(frame.size(), form.size());  // the offscreen platform draws a frame too
  EXPECT_EQ(frame.topLeft(), CentredTopLeft(frame.size(), screen));
}

// A screen too low for the window, as at 200 % on 1200 pixels: the window is made to fit.
TEST(ShowCentred, MakesAWindowFitAScreenTooSmallForIt) {
  TForm1 form;
  const QRect screen = form.screen()->availableGeometry();
  // Starts 100 pixels higher than the usable screen, before counting the frame, so ShowCentred has
  // to shrink the window and not just move it.
  form.resize(form.width(), screen.height() + 100);
  ShowCentred(&form);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_LE(form.frameGeometry().height(), screen.height());
  EXPECT_TRUE(screen.contains(form.frameGeometry()));
  EXPECT_TRUE(form.ListBox3->isVisible());
}

TEST(CentredTopLeft, CentresOnTheScreenButKeepsTheTopLeftCornerOnIt) {
  const QSize window(639, 705);
  // Halves are rounded down: (1024 - 639) / 2 = 192 and (768 - 705) / 2 = 31. At a height of 600
  // the result would be negative, so the top edge stays at 0 and the title bar can be reached. On
  // the second screen its left edge is added: 1920 + 192 = 2112.
  const std::pair<QRect, QPoint> cases[] = {
      {{0, 0, 1024, 768}, {192, 31}}, {{0, 0, 1920, 1080}, {640, 187}},   {{0, 0, 800, 600}, {80, 0}},
      {{0, 0, 640, 480}, {0, 0}},     {{1920, 0, 1024, 768}, {2112, 31}},  // a second screen
  };
  for (const auto& [screen, topLeft] : cases) EXPECT_EQ(CentredTopLeft(window, screen), topLeft);
}

}  // namespace
}  // namespace datumwerk

// Every test starts as the program's first start: nothing remembered.
class ForgetBetweenTests : public ::testing::EmptyTestEventListener {
  // Googletest calls this before it constructs the fixture, so a window that is a fixture member
  // already finds the settings empty.
  void OnTestStart(const ::testing::TestInfo&) override { QSettings().clear(); }
};

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Headless unless a platform is asked for.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Qt picks its platform while constructing the application, so the variable must be set before
  // this. Googletest has already taken its own options out of the arguments.
  QApplication application(argc, argv);
  datumwerk::LoadGermanTranslations(application);
  // Settings in a folder of their own, never the user's, as an INI file on every system.
  const QTemporaryDir settings;
  // A QSettings made without arguments finds its file through this name, the default format and
  // the path, so all three must be set before the first one is made. The temporary folder deletes
  // itself at the end of main, after the last test.
  QApplication::setOrganizationName(QStringLiteral("Datumwerk"));
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
  ::testing::UnitTest::GetInstance()->listeners().Append(new ForgetBetweenTests);
  return RUN_ALL_TESTS();
}
