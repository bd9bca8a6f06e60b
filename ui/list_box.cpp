#include "list_box.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTextOption>
#include <QToolTip>
#include <algorithm>
#include <limits>
#include <utility>
#include <variant>

namespace datumwerk {

// Keeps the report's lines, or a region's holidays, as they come and turns
// only the lines shown into Qt text, so that a list of many thousand lines is
// filled at once and holds little.
class LinesModel : public QAbstractListModel {
 public:
  // Lines as shown, and as a screen reader says them where they differ.
  struct Lines {
    std::vector<std::string> shown;
    std::vector<std::string> spoken;
  };
  using Content = std::variant<Lines, RegionListing>;

  using QAbstractListModel::QAbstractListModel;

  void Replace(Content content) {
    beginResetModel();
    content_ = std::move(content);
    endResetModel();
  }

  const RegionListing* Listing() const { return std::get_if<RegionListing>(&content_); }

  int rowCount(const QModelIndex& parent = {}) const override {
    if (parent.isValid()) return 0;
    if (const RegionListing* listing = Listing()) return static_cast<int>(listing->occurrences.size());
    return static_cast<int>(std::get<Lines>(content_).shown.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if ((role != Qt::DisplayRole && role != Qt::AccessibleTextRole) ||
        !checkIndex(index, CheckIndexOption::IndexIsValid))
      return {};
    const bool spoken = role == Qt::AccessibleTextRole;
    const auto row = static_cast<std::size_t>(index.row());
    if (const RegionListing* listing = Listing()) {
      const HolidayOccurrence& occurrence = listing->occurrences[row];
      return QString::fromStdString(spoken ? ListingEntrySpoken(occurrence) : ListingEntryText(occurrence));
    }
    const Lines& lines = std::get<Lines>(content_);
    return QString::fromStdString(spoken && row < lines.spoken.size() ? lines.spoken[row] : lines.shown[row]);
  }

 private:
  Content content_;
};

namespace {

constexpr int kTextMargin = 2;

// The style's focus frame is too faint to find (about 1.7:1 on white); this
// one has the text's colour, at least 3:1 on the list and on a selected line.
void DrawFocusOutline(QPainter* painter, const QRect& line, const QPalette& palette, bool selected) {
  painter->save();
  QPen pen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  pen.setWidth(0);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(line.adjusted(0, 0, -1, -1));
  painter->restore();
}

// Draws a line as one text, its tabs expanded to the list's tab stops.
class TabStopDelegate : public QStyledItemDelegate {
 public:
  TabStopDelegate(int tabWidth, QObject* parent) : QStyledItemDelegate(parent), tabWidth_(tabWidth) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear();
    item.features &= ~QStyleOptionViewItem::HasDisplay;
    const bool focused = item.state & QStyle::State_HasFocus;
    item.state &= ~QStyle::State_HasFocus;
    const QWidget* view = item.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, view);
    if (focused) DrawFocusOutline(painter, item.rect, item.palette, item.state & QStyle::State_Selected);

    const QTextOption layout = Layout(item.font);
    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    const QPalette::ColorRole role =
        (item.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(item.rect);
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, role));
    painter->drawText(QRectF(item.rect.adjusted(kTextMargin, 0, 0, 0)), text, layout);
    painter->restore();
  }

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {1, ListBox::kItemHeight};  // the view gives each line its full width
  }

  // A line cut off at the list's edge shows whole as a tooltip.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = index.data().toString();
    QTextLayout line(text, option.font);
    line.setTextOption(Layout(option.font));
    line.beginLayout();
    QTextLine whole = line.createLine();
    whole.setLineWidth(std::numeric_limits<int>::max());
    const qreal width = whole.naturalTextWidth();
    line.endLayout();
    if (kTextMargin + width > option.rect.width())
      QToolTip::showText(event->globalPos(), text, view, option.rect);
    else
      QToolTip::hideText();
    return true;
  }

 private:
  QTextOption Layout(const QFont& font) const {
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(tabWidth_ * QFontMetrics(font).averageCharWidth() / 4.0);
    return layout;
  }

  int tabWidth_;
};

}  // namespace

ListBox::ListBox(QWidget* parent, int tabWidth) : QListView(parent), lines_(new LinesModel(this)) {
  setModel(lines_);
  setItemDelegate(new TabStopDelegate(tabWidth, this));
  setUniformItemSizes(true);  // keeps lists of many thousand lines quick
  setSelectionMode(SingleSelection);
  setEditTriggers(NoEditTriggers);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setTextElideMode(Qt::ElideNone);
  // Styles draw thinner frames; the rest of the border is the list's own colour.
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  const int blank = std::max(0, kBorder - frameWidth());
  setViewportMargins(blank, blank, blank, blank);
}

void ListBox::focusInEvent(QFocusEvent* event) {
  QListView::focusInEvent(event);
  viewport()->update();
}

void ListBox::focusOutEvent(QFocusEvent* event) {
  QListView::focusOutEvent(event);
  viewport()->update();
}

void ListBox::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  // An empty list has no line to draw the focus on; it goes where the first would be.
  if (!hasFocus() || Count() > 0) return;
  QPainter painter(viewport());
  DrawFocusOutline(&painter, QRect(0, 0, viewport()->width(), kItemHeight), palette(), false);
}

void ListBox::SetLines(std::vector<std::string> lines, std::vector<std::string> spoken) {
  lines_->Replace(LinesModel::Lines{std::move(lines), std::move(spoken)});
  scrollToTop();
}

void ListBox::SetListing(RegionListing listing) {
  lines_->Replace(std::move(listing));
  scrollToTop();
}

const RegionListing* ListBox::Listing() const { return lines_->Listing(); }

int ListBox::Count() const { return lines_->rowCount(); }

QString ListBox::Line(int index) const { return lines_->index(index).data().toString(); }

int ListBox::SelectedIndex() const {
  const QModelIndexList selected = selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::Select(int index) { setCurrentIndex(lines_->index(index)); }

}  // namespace datumwerk
