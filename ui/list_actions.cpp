/*
 * Gives a list its copy and save actions and carries out the saving. AddListActions() wires them
 * up; copying everything, copying as a table and saving call the offer function afresh, so they
 * work on what it returns at that moment. CountOffer() and ListingOffer() build offers from a
 * proposed name and writers that run only when asked. Saving goes from SaveAs() through the dialog
 * function and ChosenFormat() to SaveFile(); a failure there is thrown, shown by RunGuarded(), and
 * leaves the remembered folder and format as they were.
 */
#include "list_actions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "error_box.h"
#include "output_file.h"
#include "remembered.h"

namespace datumwerk {

namespace {

// Gives, for example, "CSV-Datei (*.csv)". ChosenFormat() compares this text to find the format
// again, and PlatformSaveFileDialog() cuts the suffix out of it, so a change of form affects both.
QString Filter(const SaveFormat& format) {
  return QStringLiteral("%1 (*.%2)").arg(format.label, format.suffix);
}

// Tells formats with the same suffix apart: plain CSV is remembered as "csv", the one for Excel as
// "csv-excel".
QString SavedKind(const SaveFormat& format) { return format.kind.isEmpty() ? format.suffix : format.kind; }

bool HasSuffix(const QString& path, const SaveFormat& format) {
  return path.endsWith(u'.' + format.suffix, Qt::CaseInsensitive);
}

// The chosen filter's format where the file's suffix is its, else the format
// the suffix names, else the chosen filter's, else the first: two formats may
// share a suffix.
const SaveFormat& ChosenFormat(const SaveOffer& offer, const QString& path, const QString& filter) {
  // With the Excel filter and "a.csv" this loop finds the Excel format, where the suffix alone
  // would lead to plain CSV. "a.ics" under the CSV filter is settled by the second loop, "a"
  // without a suffix by the third.
  for (const SaveFormat& format : offer.formats)
    if (Filter(format) == filter && HasSuffix(path, format)) return format;
  for (const SaveFormat& format : offer.formats)
    if (HasSuffix(path, format)) return format;
  for (const SaveFormat& format : offer.formats)
    if (Filter(format) == filter) return format;
  // Needs at least one format; SaveAs() returns early on an empty offer.
  return offer.formats.front();
}

void Copy(const FileWriter& write) {
  // An empty writer means that the offer lacks this form, as ListingOffer() does for the table.
  if (!write) return;
  std::ostringstream text;
  write(text);
  QGuiApplication::clipboard()->setText(QString::fromStdString(text.str()));
}

// The Menu key and Shift+F10 open the list's context menu at its current line.
class MenuKeys : public QObject {
 public:
  // The list is also the parent, so the filter is deleted with it.
  explicit MenuKeys(QAbstractItemView* list) : QObject(list), list_(list) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) return QObject::eventFilter(watched, event);
    const QModelIndex current = list_->currentIndex();
    // In viewport coordinates, because the slot that opens the menu maps the point from the
    // viewport. Without a current line the menu opens at the top left corner.
    const QPoint at = current.isValid() ? list_->visualRect(current).center() : QPoint(0, 0);
    emit list_->customContextMenuRequested(at);
    return true;
  }

 private:
  QAbstractItemView* list_;
};

QAction* AddAction(QAbstractItemView* list, const QString& text, const QKeySequence& keys) {
  auto* action = new QAction(text, list);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WidgetShortcut);  // the focused list only
  list->addAction(action);
  return action;
}

SaveFormat CsvFormat(FileWriter write) {
  return {QStringLiteral("CSV-Datei"), QStringLiteral("csv"), std::move(write)};
}

SaveFormat ExcelCsvFormat(FileWriter write) {
  return {QStringLiteral("CSV für Excel (;, mit BOM)"), QStringLiteral("csv"), std::move(write),
          QStringLiteral("csv-excel")};
}

}  // namespace

// The writers hold copies of the count, so the offer can outlive the caller's result.
SaveOffer CountOffer(const CountResult& count, Mentions mentions) {
  const QString name = QStringLiteral("Arbeitstage %1 bis %2")
                           .arg(QString::fromStdString(IsoDateText(count.start)),
                                QString::fromStdString(IsoDateText(count.end)));
  return {name,
          {CsvFormat(
               [count, mentions](std::ostream& out) { WriteCount(out, count, OutputFormat::csv, mentions); }),
           ExcelCsvFormat([count, mentions](std::ostream& out) {
             WriteCount(out, count, OutputFormat::csv, mentions, {.delimiter = ';', .byteOrderMark = true});
           })},
          [count, mentions](std::ostream& out) { WriteCount(out, count, OutputFormat::text, mentions); },
          [count](std::ostream& out) { WriteCountTable(out, count); }};
}

SaveOffer ListingOffer(const ListingSpan& listing) {
  const auto ics = [listing](std::ostream& out) {
    // Taken when the file is written, not when the offer is made.
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    WriteListingIcs(out, listing, DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), now));
  };
  return {QString::fromStdString(ListingTitle(listing)),
          {CsvFormat([listing](std::ostream& out) { WriteListing(out, listing, OutputFormat::csv); }),
           {QStringLiteral("iCalendar-Datei"), QStringLiteral("ics"), ics}},
          [listing](std::ostream& out) { WriteListing(out, listing, OutputFormat::text); },
          {}};
}

// Proposes the folder and the file type used last, where the offer has that type.
void SaveAs(QWidget* parent, const SaveOffer& offer, const SaveFileDialog& dialog) {
  if (offer.formats.empty()) return;
  const RememberedSave last = RememberedSaveValues();
  QStringList filters;
  const SaveFormat* proposed = &offer.formats.front();
  for (const SaveFormat& format : offer.formats) {
    filters.append(Filter(format));
    // The second test keeps the first match. If none matches, as with "csv-excel" remembered and a
    // listing to save, the first format stays proposed.
    if (SavedKind(format) == last.suffix && SavedKind(*proposed) != last.suffix) proposed = &format;
  }
  QString filter = Filter(*proposed);
  const QString name = offer.proposedName + u'.' + proposed->suffix;
  // filter goes in as the proposal and comes back as the user's choice.
  QString path = dialog(parent, last.folder.isEmpty() ? name : QDir(last.folder).filePath(name),
                        filters.join(";;"), &filter);
  if (path.isEmpty()) return;
  const SaveFormat& format = ChosenFormat(offer, path, filter);
  // "a" becomes "a.csv" under a CSV filter. Another suffix stays as typed: "a.txt" then holds CSV.
  if (QFileInfo(path).suffix().isEmpty()) path += u'.' + format.suffix;
  SaveFile(path, format.write);
  RememberSave({QFileInfo(path).absolutePath(), SavedKind(format)});
}

QString PlatformSaveFileDialog(QWidget* parent, const QString& proposedPath, const QString& filters,
                               QString* selectedFilter) {
  QFileDialog dialog(parent, QStringLiteral("Speichern unter"), proposedPath, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectNameFilter(*selectedFilter);
  // The dialog appends the file type's suffix, and asks before overwriting that file.
  const auto suffixOf = [](const QString& filter) {
    // From "CSV-Datei (*.csv)" section() leaves "csv)", and chopped() drops the bracket. A label
    // containing "*." itself would upset this.
    return filter.section(QStringLiteral("*."), 1).chopped(1);
  };
  dialog.setDefaultSuffix(suffixOf(*selectedFilter));
  // Keeps the appended suffix in step when the user changes the filter in the open dialog.
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  // The empty path tells SaveAs() that the user cancelled; *selectedFilter is then unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().front();
}

QString SelectedLineText(const QAbstractItemView* list) {
  // selectedRows() lists only rows selected in full, by their index in column 0.
  const QModelIndexList selected = list->selectionModel()->selectedRows();
  return selected.isEmpty() ? QString() : selected.first().data().toString();
}

void SaveFile(const QString& path, const FileWriter& write) {
  // A returned value is the reason for a failure. Path and reason go into one arg() call, so a
  // "%2" within the path is not taken for the placeholder.
  if (const std::optional<std::string> reason = WriteOutputFile(path.toStdString(), write))
    throw std::runtime_error(QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
                                 .arg(path, QString::fromStdString(*reason))
                                 .toStdString());
}

void AddListActions(QAbstractItemView* list, std::function<SaveOffer()> offer, SaveFileDialog dialog,
                    bool withTable) {
  QAction* copy = AddAction(list, QStringLiteral("Kopieren"), QKeySequence::Copy);
  QAction* copyAll =
      AddAction(list, QStringLiteral("Alles kopieren"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  QAction* copyTable =
      withTable ? AddAction(list, QStringLiteral("Als Tabelle kopieren"), QKeySequence()) : nullptr;
  QAction* save = AddAction(list, QStringLiteral("Speichern unter …"), QKeySequence::Save);
  // The shortcut also works with nothing selected, so the slot checks for itself and leaves the
  // clipboard alone.
  QObject::connect(copy, &QAction::triggered, list, [list] {
    if (list->selectionModel()->hasSelection()) QGuiApplication::clipboard()->setText(SelectedLineText(list));
  });
  QObject::connect(copyAll, &QAction::triggered, list, [list, offer] {
    if (list->model()->rowCount() > 0) Copy(offer().text);
  });
  if (copyTable) {
    QObject::connect(copyTable, &QAction::triggered, list, [list, offer] {
      if (list->model()->rowCount() > 0) Copy(offer().table);
    });
  }
  // This has to stay the last use of offer, which is moved from here; the slots above hold copies.
  QObject::connect(save, &QAction::triggered, list,
                   [list, offer = std::move(offer), dialog = std::move(dialog)] {
                     RunGuarded(list->window(), [&] { SaveAs(list->window(), offer(), dialog); });
                   });
  list->installEventFilter(new MenuKeys(list));
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(
      list, &QWidget::customContextMenuRequested, list, [list, copy, copyAll, copyTable, save](QPoint at) {
        const bool hasLines = list->model()->rowCount() > 0;
        const std::array<QAction*, 4> own = {copy, copyAll, copyTable, save};
        // Greys the entries for this menu only: copying one line needs a selection, the others
        // need lines. copyTable is null without a table.
        for (QAction* action : own)
          if (action) action->setEnabled(action == copy ? list->selectionModel()->hasSelection() : hasLines);
        QMenu menu(list);
        menu.addActions(list->actions());  // with those the window adds, such as the deadline
        menu.exec(list->viewport()->mapToGlobal(at));
        // A disabled action's shortcut is dead too, so its key would fail until the next menu,
        // even once the list had filled.
        for (QAction* action : own)
          if (action) action->setEnabled(true);  // the keys stay live
      });
}

}  // namespace datumwerk
