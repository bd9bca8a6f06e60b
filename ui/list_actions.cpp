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
#include <QSaveFile>
#include <QStorageInfo>
#include <QStringList>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <utility>

#include "error_box.h"
#include "remembered.h"

namespace datumwerk {

namespace {

// An output stream's buffer that hands its bytes to a Qt device.
class DeviceBuffer : public std::streambuf {
 public:
  explicit DeviceBuffer(QIODevice& device) : device_(device) { Reset(); }

 protected:
  int_type overflow(int_type c) override {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }

  int sync() override { return Drain() ? 0 : -1; }

 private:
  void Reset() { setp(buffer_.data(), buffer_.data() + buffer_.size()); }

  bool Drain() {
    const qint64 size = pptr() - pbase();
    const bool written = size == 0 || device_.write(pbase(), size) == size;
    Reset();
    return written;
  }

  QIODevice& device_;
  std::array<char, 1 << 16> buffer_;
};

struct SystemReasonText {
  int error;
  const char* text;
};

constexpr std::array kSystemReasons = {
    SystemReasonText{ENOSPC, "kein Speicherplatz mehr auf dem Datenträger"},
    SystemReasonText{EDQUOT, "das Speicherkontingent ist ausgeschöpft"},
    SystemReasonText{EFBIG, "die Datei überschreitet die erlaubte Größe"},
    SystemReasonText{EACCES, "keine Berechtigung"},
    SystemReasonText{EPERM, "keine Berechtigung"},
    SystemReasonText{EROFS, "der Datenträger ist schreibgeschützt"},
    SystemReasonText{ENOENT, "der Ordner existiert nicht"},
    SystemReasonText{ENOTDIR, "der Ordner existiert nicht"},
    SystemReasonText{EISDIR, "der Name gehört einem Ordner"},
    SystemReasonText{ENAMETOOLONG, "der Name ist zu lang"},
    SystemReasonText{EIO, "Ein-/Ausgabefehler des Datenträgers"},
};

// Why path could not be written: what the file system shows first, as the
// system's error number is not always the failing call's; else Qt's text,
// which Qt's German translation covers.
QString Reason(const QString& path, const QFileDevice& file, int error) {
  const QFileInfo target(path);
  const QFileInfo folder(target.absolutePath());
  if (!folder.isDir()) return QStringLiteral("der Ordner „%1“ existiert nicht").arg(folder.filePath());
  if (QStorageInfo(folder.absoluteFilePath()).isReadOnly())
    return QStringLiteral("der Datenträger ist schreibgeschützt");
  if (target.isDir()) return QStringLiteral("der Name gehört einem Ordner");
  if (target.exists() && !target.isWritable()) return QStringLiteral("die Datei ist schreibgeschützt");
  if (!folder.isWritable()) return QStringLiteral("keine Berechtigung, in diesen Ordner zu schreiben");
  if (file.error() == QFileDevice::ResourceError) return SystemReason(ENOSPC);
  const QString known = SystemReason(error);
  return known.isEmpty() ? file.errorString() : known;
}

std::runtime_error SaveError(const QString& path, const QFileDevice& file, int error) {
  return std::runtime_error(QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
                                .arg(path, Reason(path, file, error))
                                .toStdString());
}

QString Filter(const SaveFormat& format) {
  return QStringLiteral("%1 (*.%2)").arg(format.label, format.suffix);
}

// The format named by the file's suffix, else by the chosen filter, else the first.
const SaveFormat& ChosenFormat(const SaveOffer& offer, const QString& path, const QString& filter) {
  for (const SaveFormat& format : offer.formats)
    if (path.endsWith(u'.' + format.suffix, Qt::CaseInsensitive)) return format;
  for (const SaveFormat& format : offer.formats)
    if (Filter(format) == filter) return format;
  return offer.formats.front();
}

void Copy(const FileWriter& write) {
  if (!write) return;
  std::ostringstream text;
  write(text);
  QGuiApplication::clipboard()->setText(QString::fromStdString(text.str()));
}

// The Menu key and Shift+F10 open the list's context menu at its current line.
class MenuKeys : public QObject {
 public:
  explicit MenuKeys(QAbstractItemView* list) : QObject(list), list_(list) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
    const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
    if (!menuKey && !shiftF10) return QObject::eventFilter(watched, event);
    const QModelIndex current = list_->currentIndex();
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

}  // namespace

SaveOffer CountOffer(const CountResult& count, Mentions mentions) {
  const QString name = QStringLiteral("Arbeitstage %1 bis %2")
                           .arg(QString::fromStdString(IsoDateText(count.start)),
                                QString::fromStdString(IsoDateText(count.end)));
  return {name,
          {CsvFormat(
              [count, mentions](std::ostream& out) { WriteCount(out, count, OutputFormat::csv, mentions); })},
          [count, mentions](std::ostream& out) { WriteCount(out, count, OutputFormat::text, mentions); },
          [count](std::ostream& out) { WriteCountTable(out, count); }};
}

SaveOffer ListingOffer(const ListingSpan& listing) {
  const auto ics = [listing](std::ostream& out) {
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
    if (format.suffix == last.suffix) proposed = &format;
  }
  QString filter = Filter(*proposed);
  const QString name = offer.proposedName + u'.' + proposed->suffix;
  QString path = dialog(parent, last.folder.isEmpty() ? name : QDir(last.folder).filePath(name),
                        filters.join(";;"), &filter);
  if (path.isEmpty()) return;
  const SaveFormat& format = ChosenFormat(offer, path, filter);
  if (QFileInfo(path).suffix().isEmpty()) path += u'.' + format.suffix;
  SaveFile(path, format.write);
  RememberSave({QFileInfo(path).absolutePath(), format.suffix});
}

QString PlatformSaveFileDialog(QWidget* parent, const QString& proposedPath, const QString& filters,
                               QString* selectedFilter) {
  QFileDialog dialog(parent, QStringLiteral("Speichern unter"), proposedPath, filters);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.selectNameFilter(*selectedFilter);
  // The dialog appends the file type's suffix, and asks before overwriting that file.
  const auto suffixOf = [](const QString& filter) {
    return filter.section(QStringLiteral("*."), 1).chopped(1);
  };
  dialog.setDefaultSuffix(suffixOf(*selectedFilter));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, suffixOf](const QString& filter) { dialog.setDefaultSuffix(suffixOf(filter)); });
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  *selectedFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().front();
}

QString SelectedLineText(const QAbstractItemView* list) {
  const QModelIndexList selected = list->selectionModel()->selectedRows();
  return selected.isEmpty() ? QString() : selected.first().data().toString();
}

void SaveFile(const QString& path, const FileWriter& write) {
  QSaveFile file(path);
  errno = 0;
  if (!file.open(QIODevice::WriteOnly)) throw SaveError(path, file, errno);
  DeviceBuffer buffer(file);
  std::ostream out(&buffer);
  write(out);  // an error leaves file uncommitted, and so removes the temporary file
  out.flush();
  if (!out) throw SaveError(path, file, errno);
  if (!file.commit()) throw SaveError(path, file, errno);
}

QString SystemReason(int error) {
  for (const SystemReasonText& reason : kSystemReasons)
    if (reason.error == error) return QString::fromUtf8(reason.text);
  return {};
}

void AddListActions(QAbstractItemView* list, std::function<SaveOffer()> offer, SaveFileDialog dialog,
                    bool withTable) {
  QAction* copy = AddAction(list, QStringLiteral("Kopieren"), QKeySequence::Copy);
  QAction* copyAll =
      AddAction(list, QStringLiteral("Alles kopieren"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  QAction* copyTable =
      withTable ? AddAction(list, QStringLiteral("Als Tabelle kopieren"), QKeySequence()) : nullptr;
  QAction* save = AddAction(list, QStringLiteral("Speichern unter …"), QKeySequence::Save);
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
        for (QAction* action : own)
          if (action) action->setEnabled(action == copy ? list->selectionModel()->hasSelection() : hasLines);
        QMenu menu(list);
        menu.addActions(list->actions());  // with those the window adds, such as the deadline
        menu.exec(list->viewport()->mapToGlobal(at));
        for (QAction* action : own)
          if (action) action->setEnabled(true);  // the keys stay live
      });
}

}  // namespace datumwerk
