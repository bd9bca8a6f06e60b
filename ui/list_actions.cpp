#include "list_actions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSaveFile>
#include <QStringList>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <utility>

#include "error_box.h"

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

std::runtime_error SaveError(const QString& path, const QString& reason) {
  return std::runtime_error(
      QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2").arg(path, reason).toStdString());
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

void SaveAs(QAbstractItemView* list, const SaveOffer& offer, const SaveFileDialog& dialog) {
  if (offer.formats.empty()) return;
  QStringList filters;
  for (const SaveFormat& format : offer.formats) filters.append(Filter(format));
  QString filter = filters.front();
  const QString path = dialog(list->window(), offer.proposedName + u'.' + offer.formats.front().suffix,
                              filters.join(";;"), &filter);
  if (path.isEmpty()) return;
  SaveFile(path, ChosenFormat(offer, path, filter).write);
}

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

SaveOffer CountOffer(const CountResult& count) {
  const QString name = QStringLiteral("Arbeitstage %1 bis %2")
                           .arg(QString::fromStdString(IsoDateText(count.start)),
                                QString::fromStdString(IsoDateText(count.end)));
  return {name, {CsvFormat([count](std::ostream& out) { WriteCount(out, count, OutputFormat::csv); })}};
}

SaveOffer ListingOffer(const ListingSpan& listing) {
  const auto ics = [listing](std::ostream& out) {
    const std::int64_t now = QDateTime::currentSecsSinceEpoch();
    WriteListingIcs(out, listing, DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), now));
  };
  return {QString::fromStdString(ListingTitle(listing)),
          {CsvFormat([listing](std::ostream& out) { WriteListing(out, listing, OutputFormat::csv); }),
           {QStringLiteral("iCalendar-Datei"), QStringLiteral("ics"), ics}}};
}

QString PlatformSaveFileDialog(QWidget* parent, const QString& proposedPath, const QString& filters,
                               QString* selectedFilter) {
  return QFileDialog::getSaveFileName(parent, QStringLiteral("Speichern unter"), proposedPath, filters,
                                      selectedFilter);
}

QString AllLinesText(const QAbstractItemView* list) {
  const QAbstractItemModel* model = list->model();
  QString text;
  for (int row = 0; row < model->rowCount(); ++row) text += model->index(row, 0).data().toString() + u'\n';
  return text;
}

QString SelectedLineText(const QAbstractItemView* list) {
  const QModelIndexList selected = list->selectionModel()->selectedRows();
  return selected.isEmpty() ? QString() : selected.first().data().toString();
}

void SaveFile(const QString& path, const FileWriter& write) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) throw SaveError(path, file.errorString());
  DeviceBuffer buffer(file);
  std::ostream out(&buffer);
  write(out);  // an error leaves file uncommitted, and so removes the temporary file
  out.flush();
  if (!out) throw SaveError(path, file.errorString());
  if (!file.commit()) throw SaveError(path, file.errorString());
}

void AddListActions(QAbstractItemView* list, std::function<SaveOffer()> offer, SaveFileDialog dialog) {
  QAction* copy = AddAction(list, QStringLiteral("Kopieren"), QKeySequence::Copy);
  QAction* copyAll =
      AddAction(list, QStringLiteral("Alles kopieren"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
  QAction* save = AddAction(list, QStringLiteral("Speichern unter …"), QKeySequence());
  QObject::connect(copy, &QAction::triggered, list, [list] {
    if (list->selectionModel()->hasSelection()) QGuiApplication::clipboard()->setText(SelectedLineText(list));
  });
  QObject::connect(copyAll, &QAction::triggered, list, [list] {
    if (list->model()->rowCount() > 0) QGuiApplication::clipboard()->setText(AllLinesText(list));
  });
  QObject::connect(save, &QAction::triggered, list,
                   [list, offer = std::move(offer), dialog = std::move(dialog)] {
                     RunGuarded(list->window(), [&] { SaveAs(list, offer(), dialog); });
                   });
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(list, &QWidget::customContextMenuRequested, list, [list, copy, copyAll, save](QPoint at) {
    const bool hasLines = list->model()->rowCount() > 0;
    copy->setEnabled(list->selectionModel()->hasSelection());
    copyAll->setEnabled(hasLines);
    save->setEnabled(hasLines);
    QMenu menu(list);
    menu.addActions(list->actions());  // with those the window adds, such as the deadline
    menu.exec(list->viewport()->mapToGlobal(at));
    for (QAction* action : {copy, copyAll, save}) action->setEnabled(true);  // the keys stay live
  });
}

}  // namespace datumwerk
