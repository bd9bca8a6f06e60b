#include "tform1.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTimer>
#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "accessible_combo_box.h"
#include "deadline_dialog.h"
#include "error_box.h"
#include "remembered.h"
#include "window_layout.h"
#include "year_calendar_dialog.h"

namespace datumwerk {

namespace {

// Verdana, or the nearest installed font, at a pixel height that no screen
// resolution scales.
QFont VerdanaFont(int pixels) {
  QFont font(QStringLiteral("Verdana"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

DayNumber DayOf(const DatePicker* picker) {
  const QDate date = picker->date();
  return DayNumberOf(date.year(), date.month(), date.day());
}

// Styles that draw the default button as if it had the focus draw nothing
// more when it has; the focus frame is drawn here then.
class DefaultButton : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPushButton::paintEvent(event);
    if (!hasFocus()) return;
    QStyleOptionButton button;
    initStyleOption(&button);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &button, this);
    QStylePainter(this).drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
};

void Describe(QWidget* control, const char* name, const char* description) {
  control->setAccessibleName(QString::fromUtf8(name));
  control->setAccessibleDescription(QString::fromUtf8(description));
}

}  // namespace

TForm1::TForm1()
    : DateTimePicker1(new DatePicker(this)),
      DateTimePicker2(new DatePicker(this)),
      Label1(new QLabel(QStringLiteral("ab"), this)),
      Label2(new QLabel(QStringLiteral("bis"), this)),
      Button1(new DefaultButton(QStringLiteral("Berechnen"), this)),
      ListBox1(new ListBox(this, kLayout.resultTabWidth)),
      ListBox3(new ListBox(this, kLayout.holidayTabWidth)),
      Label3(new QLabel(QStringLiteral("Feiertage:"), this)),
      Label5(new QLabel(QStringLiteral("Eintrag links mit der Maus auswählen"), this)),
      Label4(new QLabel(QStringLiteral("Regeln"), this)),
      ComboBox1(new QComboBox(this)),
      SettingsButton(new QPushButton(QStringLiteral("&Einstellungen …"), this)),
      DeadlineButton(new QPushButton(QStringLiteral("&Frist berechnen …"), this)),
      YearButton(new QPushButton(QStringLiteral("&Jahreskalender …"), this)),
      KeysButton(new QPushButton(QStringLiteral("?"), this)),
      listing_(new QTimer(this)),
      calendar_(RememberedCalendar()) {
  KeepComboBoxNames();
  setWindowTitle(QStringLiteral("Arbeitstage zwischen 2 Daten"));
  // A fixed frame with a close box, no minimise and no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // The layout's size at start; larger, the lists take the room, and smaller, they scroll.
  resize(kLayout.window);
  setMinimumSize(kLayout.window.width(), kLayout.minimumHeight);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);
  setFont(VerdanaFont(kLayout.fontPixels));
  setLocale(QLocale(QLocale::German, QLocale::Germany));

  Button1->setDefault(true);
  Button1->installEventFilter(this);
  // The items of ComboBox1 in rule set order; the one chosen last is chosen at start.
  for (const RuleSet rules : kAllRuleSets) {
    const std::string_view name = RuleSetName(rules);
    ComboBox1->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (rules == RememberedRules()) ComboBox1->setCurrentIndex(ComboBox1->count() - 1);
  }
  // The statutory rules rest on law checked for these years only.
  ComboBox1->setToolTip(
      QStringLiteral("gesetzlich: geprüft für 1991 bis 2035; "
                     "frühere Jahre zählen nach den Regeln von 1991"));
  Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ListBox1->setFont(VerdanaFont(kLayout.listFontPixels));
  ListBox3->setFont(VerdanaFont(kLayout.listFontPixels));
  Label5->setFont(VerdanaFont(kLayout.listFontPixels));
  setTabOrder(DateTimePicker1, DateTimePicker2);
  setTabOrder(DateTimePicker2, Button1);
  setTabOrder(Button1, ComboBox1);
  setTabOrder(ComboBox1, ListBox1);
  setTabOrder(ListBox1, ListBox3);
  setTabOrder(ListBox3, SettingsButton);
  setTabOrder(SettingsButton, DeadlineButton);
  setTabOrder(DeadlineButton, YearButton);
  setTabOrder(YearButton, KeysButton);
  for (QLabel* label : {Label1, Label2, Label3, Label5}) label->adjustSize();  // labels fit their text
  Arrange();
  for (QPushButton* button : {SettingsButton, DeadlineButton, YearButton, KeysButton})
    button->setAutoDefault(false);  // Enter stays "Berechnen"
  // The wheel over the box changes the rule set only once the box has the focus.
  ComboBox1->setFocusPolicy(Qt::StrongFocus);
  ComboBox1->installEventFilter(this);

  // Screen readers on Linux name the boxes by their labels.
  Label1->setBuddy(DateTimePicker1);
  Label2->setBuddy(DateTimePicker2);
  Label4->setBuddy(ComboBox1);
  Describe(DateTimePicker1, "Startdatum",
           "Erster Tag des Zeitraums (ab). Tag, Monat und Jahr eintippen oder mit Pfeiltasten ändern; "
           "F4 öffnet den Kalender.");
  Describe(DateTimePicker2, "Enddatum",
           "Letzter Tag des Zeitraums (bis einschließlich). Tag, Monat und Jahr eintippen oder mit "
           "Pfeiltasten ändern; F4 öffnet den Kalender.");
  Describe(Button1, "Berechnen", "Zählt die Arbeitstage aller Regionen im Zeitraum neu.");
  Describe(ComboBox1, "Regeln", "Feiertagsregeln: klassisch oder gesetzlich.");
  Describe(ListBox1, "Arbeitstage je Region",
           "Zeitraum, Wochentage und je Region die Arbeitstage, in Klammern die Feiertage von Montag bis "
           "Freitag. Eine Region wählen, um ihre Feiertage aufzulisten.");
  Describe(ListBox3, "Feiertage der gewählten Region",
           "Datum, Wochentag und Name jedes Feiertags der gewählten Region im Zeitraum.");
  Describe(SettingsButton, "Einstellungen",
           "Arbeitswoche, eigene freie Tage, halbe Tage und Ort. Alt+E oder Strg+Komma.");
  Describe(DeadlineButton, "Frist berechnen",
           "Frist ab einem Datum für die gewählte Region. Alt+F, in der Ergebnisliste auch Strg+F.");
  Describe(
      YearButton, "Jahreskalender",
      "Kalenderseite des Jahres von „ab“ für die gewählte Region. Alt+J, in der Feiertagsliste auch Strg+K.");
  Describe(KeysButton, "Tasten", "Zeigt die Tasten des Fensters. F1.");
  KeysButton->setToolTip(QStringLiteral("Tasten (F1)"));
  setAccessibleDescription(QStringLiteral("Strg+Komma öffnet die Einstellungen, F1 zeigt die Tasten."));

  DateTimePicker1->setDate(QDate(2014, 1, 1));
  DateTimePicker2->setDate(QDate(2014, 12, 31));
  connect(DateTimePicker1, &DatePicker::dateChanged, this, &TForm1::Button1Click);
  connect(DateTimePicker2, &DatePicker::dateChanged, this, &TForm1::Button1Click);
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] {
    RememberRules(ChosenRules());
    Button1Click();
  });
  // The deadline of the selected region: from the line's context menu or by key.
  auto* deadline = new QAction(QStringLiteral("Frist berechnen …"), ListBox1);
  deadline->setShortcut(kDeadlineKey);
  deadline->setShortcutContext(Qt::WidgetShortcut);
  deadline->setEnabled(false);
  ListBox1->addAction(deadline);
  auto* apart = new QAction(ListBox1);
  apart->setSeparator(true);
  ListBox1->addAction(apart);
  connect(deadline, &QAction::triggered, this, [this] {
    if (const std::optional<Area> area = SelectedArea()) Frist(*area);
  });
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, deadline,
          [this, deadline] { deadline->setEnabled(SelectedArea().has_value()); });

  // The year calendar of the listed region, for the year of "ab": from the
  // holiday list's context menu or by key.
  auto* yearCalendar = new QAction(QStringLiteral("Jahreskalender …"), ListBox3);
  yearCalendar->setShortcut(kYearCalendarKey);
  yearCalendar->setShortcutContext(Qt::WidgetShortcut);
  yearCalendar->setEnabled(false);
  ListBox3->addAction(yearCalendar);
  auto* apartFromCopies = new QAction(ListBox3);
  apartFromCopies->setSeparator(true);
  ListBox3->addAction(apartFromCopies);
  connect(yearCalendar, &QAction::triggered, this, [this] {
    if (const RegionListing* shown = ListBox3->Listing()) OpenYearCalendar(shown->region);
  });
  connect(YearButton, &QPushButton::clicked, this, [this] { OpenYearCalendar(CurrentArea()); });
  connect(DeadlineButton, &QPushButton::clicked, this, [this] { Frist(CurrentArea()); });
  connect(ListBox3->model(), &QAbstractItemModel::modelReset, yearCalendar,
          [this, yearCalendar] { yearCalendar->setEnabled(ListBox3->Listing() != nullptr); });

  // A key held down moves the selection faster than regions are listed: only
  // the line reached when the events in hand are done is listed.
  listing_->setSingleShot(true);
  listing_->setInterval(0);
  connect(listing_, &QTimer::timeout, this, &TForm1::auswahl);
  connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, listing_,
          qOverload<>(&QTimer::start));

  const SaveFileDialog ask = [this](QWidget* parent, const QString& proposed, const QString& filters,
                                    QString* selected) {
    return saveFileDialog(parent, proposed, filters, selected);
  };
  AddListActions(
      ListBox1, [this] { return counted_ ? CountOffer(*counted_, mentioned_) : SaveOffer{}; }, ask, true);
  AddListActions(
      ListBox3,
      [this] {
        const RegionListing* shown = ListBox3->Listing();
        return shown ? ListingOffer({shown->region, shown->start, shown->end, shown->rules}) : SaveOffer{};
      },
      ask);

  // The settings: by key anywhere in the window, from the lists' menus and
  // from the menu of the window's free space, so that the layout stays as it is.
  auto* settings = new QAction(QStringLiteral("Einstellungen …"), this);
  settings->setShortcut(kSettingsKey);
  settings->setShortcutContext(Qt::WindowShortcut);
  connect(settings, &QAction::triggered, this, &TForm1::Einstellungen);
  addAction(settings);
  connect(SettingsButton, &QPushButton::clicked, this, &TForm1::Einstellungen);
  auto* keys = new QAction(QStringLiteral("Tasten …"), this);
  keys->setShortcut(kKeysKey);
  keys->setShortcutContext(Qt::WindowShortcut);
  connect(keys, &QAction::triggered, this, &TForm1::ShowKeys);
  connect(KeysButton, &QPushButton::clicked, this, &TForm1::ShowKeys);
  addAction(keys);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  for (ListBox* list : {ListBox1, ListBox3}) {
    auto* apartFromSettings = new QAction(list);
    apartFromSettings->setSeparator(true);
    list->addAction(apartFromSettings);
    list->addAction(settings);
  }
}

TForm1::~TForm1() {
  // Qt tears the children down after this body; a picker that loses the focus
  // then would call back into a window that is no longer whole.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

void TForm1::Arrange() {
  // Beyond the layout's size the result list and the right column share the
  // width, and both lists take the height.
  const QSize extra = size() - kLayout.window;
  const int left = extra.width() / 2;
  const QPoint right(left, 0);
  const QPoint down(0, extra.height());
  DateTimePicker1->setGeometry(kLayout.startPicker.translated(right));
  DateTimePicker2->setGeometry(kLayout.endPicker.translated(right));
  Button1->setGeometry(kLayout.button.translated(right));
  ComboBox1->setGeometry(kLayout.rules.translated(right));
  Label4->setGeometry(kLayout.rulesLabel.translated(right));
  SettingsButton->setGeometry(kLayout.settingsButton.translated(right));
  DeadlineButton->setGeometry(kLayout.deadlineButton.translated(right));
  YearButton->setGeometry(kLayout.yearButton.translated(right));
  KeysButton->setGeometry(kLayout.keysButton.translated(right));
  ListBox1->setGeometry(kLayout.resultList.adjusted(0, 0, left, extra.height()));
  ListBox3->setGeometry(
      kLayout.holidayList.translated(right).adjusted(0, 0, extra.width() - left, extra.height()));
  Label1->move(kLayout.startLabel + right);
  Label2->move(kLayout.endLabel + right);
  Label3->move(kLayout.holidayHeading + right);
  Label5->move(kLayout.hint + right + down);
}

void TForm1::Button1Click() {
  RunGuarded(this, [this] {
    // A date the field refused is not counted in its place.
    for (const DatePicker* picker : {DateTimePicker1, DateTimePicker2})
      if (!picker->Fault().isEmpty()) throw std::invalid_argument(picker->Fault().toStdString());
    const int selected = ListBox1->SelectedIndex();
    // The settings' heading lines and the place's line may come or go: a region's line moves with them.
    const std::optional<Area> area = SelectedArea();
    const CountResult count = CountWorkingDays(DayOf(DateTimePicker1), DayOf(DateTimePicker2),
                                               SettingsOf(calendar_, ChosenRules()), calendar_.place);
    mentioned_ = MentionsOf(calendar_);
    ListBox1->SetLines(CountTextLines(count, mentioned_), CountSpokenLines(count, mentioned_));
    counted_ = count;
    areas_ = ResultListAreas(count);
    int line = selected;
    if (area) {
      line = LineOfArea(*area, areas_, ListBox1->Count());
      if (line < 0) line = LineOfArea(area->region(), areas_, ListBox1->Count());  // the place is gone
    }
    Relist(line);
  });
}

void TForm1::FormActivate() {
  // Qt paints every widget double-buffered already; what is left is the focus.
  if (!focusWidget()) DateTimePicker1->setFocus(Qt::ActiveWindowFocusReason);
}

void TForm1::auswahl() {
  if (const std::optional<Area> area = SelectedArea()) List(*area);
}

void TForm1::Einstellungen() {
  auto* dialog = new SettingsDialog(this, ChosenRules(), calendar_, openFileDialog);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  connect(dialog, &QDialog::accepted, this, [this, dialog] {
    if (dialog->ForgetsAll()) ForgetAll();
    if (dialog->Chosen().week != calendar_.week) ForgetDeadlineWeek();
    calendar_ = dialog->Chosen();
    RememberCalendar(calendar_);
    RememberRules(dialog->ChosenRules());
    const QSignalBlocker quiet(ComboBox1);  // one recompute for all that changed
    ComboBox1->setCurrentIndex(
        static_cast<int>(std::ranges::find(kAllRuleSets, dialog->ChosenRules()) - kAllRuleSets.begin()));
    Button1Click();
  });
  dialog->open();
}

void TForm1::Relist(int selected) {
  if (selected >= 0) ListBox1->Select(selected);
  listing_->stop();  // listed here and now, so that a copy or save right after sees the new span
  // The holiday list would go on showing the last span's or rule set's holidays.
  if (const std::optional<Area> area = AreaOfLine(selected, areas_, ListBox1->Count()))
    List(*area);
  else if (const RegionListing* listing = ListBox3->Listing())
    List(listing->region.place() == calendar_.place ? listing->region : Area(listing->region.region()));
}

void TForm1::List(Area region) {
  RunGuarded(this, [this, region] {
    ListBox3->SetListing(
        HolidayListing(region, DayOf(DateTimePicker1), DayOf(DateTimePicker2), ChosenRules()));
    Label3->setText(QString::fromStdString(ListingHeading(region)));
    Label3->adjustSize();
  });
}

void TForm1::ShowKeys() {
  auto* box =
      new QMessageBox(QMessageBox::Information, QStringLiteral("Tasten"), KeysText(), QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setTextFormat(Qt::RichText);
  box->open();
}

Area TForm1::CurrentArea() const {
  if (const std::optional<Area> selected = SelectedArea()) return *selected;
  if (const RegionListing* shown = ListBox3->Listing()) return shown->region;
  return kAllRegions.front();
}

void TForm1::OpenYearCalendar(Area area) {
  datumwerk::OpenYearCalendar(this, {area, SettingsOf(calendar_, ChosenRules())},
                              DateTimePicker1->date().year());
}

std::optional<Area> TForm1::SelectedArea() const {
  return AreaOfLine(ListBox1->SelectedIndex(), areas_, ListBox1->Count());
}

void TForm1::Frist(Area area) {
  auto* dialog = new DeadlineDialog(this, area, DateTimePicker1->date(), ChosenRules(), calendar_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
}

RuleSet TForm1::ChosenRules() const {
  return kAllRuleSets.at(static_cast<std::size_t>(ComboBox1->currentIndex()));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Arrange();
}

void TForm1::closeEvent(QCloseEvent* event) {
  RememberWindowGeometry(saveGeometry());
  QWidget::closeEvent(event);
}

void TForm1::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormActivate();
  QWidget::changeEvent(event);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
    Button1->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ComboBox1 && event->type() == QEvent::Wheel) return !ComboBox1->hasFocus();
  // A default button would take Enter with Shift, Ctrl or Alt as well.
  if (watched == Button1 && IsEnter(event)) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

QString KeysText() {
  struct Key {
    const char* keys;
    const char* does;
  };
  static constexpr std::array kKeys = {
      Key{"Eingabe", "Berechnen"},
      Key{"Tab, Umschalt+Tab", "zum nächsten, vorigen Feld"},
      Key{"Alt+E, Strg+Komma", "Einstellungen"},
      Key{"Alt+F; Strg+F in der Ergebnisliste", "Frist berechnen"},
      Key{"Alt+J; Strg+K in der Feiertagsliste", "Jahreskalender"},
      Key{"F1", "diese Übersicht"},
      Key{"Im Datum: Links, Rechts", "Tag, Monat oder Jahr wählen"},
      Key{"Im Datum: Auf, Ab, Ziffern", "ändern, eintippen"},
      Key{"Im Datum: F4, Alt+Ab", "Kalender öffnen"},
      Key{"Im Datum: Strg+V", "ein Datum einfügen"},
      Key{"Im Datum: Esc", "ein unmögliches Datum verwerfen"},
      Key{"In Listen: Strg+C", "Zeile kopieren"},
      Key{"In Listen: Strg+Umschalt+C", "alles kopieren"},
      Key{"In Listen: Strg+S", "speichern unter"},
      Key{"In Listen: Menütaste, Umschalt+F10", "Kontextmenü"},
  };
  QString text = QStringLiteral("<table cellspacing=\"2\">");
  for (const Key& key : kKeys)
    text +=
        QStringLiteral("<tr><td><b>%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
            .arg(QString::fromUtf8(key.keys).toHtmlEscaped(), QString::fromUtf8(key.does).toHtmlEscaped());
  return text + QStringLiteral("</table>");
}

int LineOfArea(Area area, const std::vector<Area>& areas, int lineCount) {
  const auto found = std::ranges::find(areas, area);
  if (found == areas.end()) return -1;
  return lineCount - static_cast<int>(areas.size()) + static_cast<int>(found - areas.begin());
}

std::optional<Area> AreaOfLine(int lineIndex, const std::vector<Area>& areas, int lineCount) {
  const int headerLines = lineCount - static_cast<int>(areas.size());
  // An empty list has no area lines.
  if (headerLines < 0 || lineIndex < headerLines || lineIndex >= lineCount) return std::nullopt;
  return areas[static_cast<std::size_t>(lineIndex - headerLines)];
}

}  // namespace datumwerk
