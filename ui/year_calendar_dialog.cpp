/*
 * Shows the calendar page of one year and sends it to the screen, a preview, a printer or a file,
 * all from one YearPlan. ShowYear is the single way to a new year: it replaces the dialog's plan
 * and hands its address to the view, which keeps a painted image until the plan or its pixel size
 * changes. Painting for the screen and the preview goes through PageImage, while saving and PDF
 * printing go through the bytes PageWriter produces.
 */
#include "year_calendar_dialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>
#include <exception>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "error_box.h"
#include "year_page.h"

namespace datumwerk {

namespace {

// The page's shape, in points.
QSizeF PageSize() { return {kPageWidth, kPageHeight}; }

// The page drawn into an image of the given size, in pixels.
QImage PageImage(const YearPlan& plan, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  // QImage leaves new pixels uninitialised, so the result relies on PaintYearPage writing them
  // all. The row length is passed in bytes, four per pixel in this format.
  PaintYearPage(plan, image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine()));
  return image;
}

// Printers are given the page at this resolution at most: sharp on paper,
// and an image of 35 MB rather than 140 MB at 600 dpi.
constexpr double kPrintDotsPerInch = 300;

// The writer holds its own copy of the plan, so it stays valid when the dialog moves on to another
// year.
FileWriter PageWriter(const YearPlan& plan, PageFormat format) {
  return [plan, format](std::ostream& out) {
    // Taken when the writer runs, not when it is made. getenv gives null if the variable is unset.
    const std::int64_t stamp =
        DtstampSeconds(std::getenv("SOURCE_DATE_EPOCH"), QDateTime::currentSecsSinceEpoch());
    // The whole file is built before the first byte goes out, so an exception here leaves the
    // stream untouched.
    const std::string bytes = YearPageFile(plan, format, stamp);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
}

void SetUpPrinter(QPrinter* printer) {
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(QPageLayout::Landscape);
}

}  // namespace

YearPageView::YearPageView(QWidget* parent) : QWidget(parent) {
  setMinimumSize((PageSize() / 2).toSize());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Keeps the pointer, not a copy: the plan must live as long as it is shown. The dialog passes the
// same address for each year, so the image is dropped without comparing pointers.
void YearPageView::SetPlan(const YearPlan* plan) {
  plan_ = plan;
  setAccessibleDescription(plan ? QString::fromStdString(YearPageSpoken(*plan)) : QString());
  image_ = QImage();
  update();
}

QSize YearPageView::sizeHint() const { return (PageSize() * 1.25).toSize(); }

QRectF YearPageView::PageRect() const {
  const QSizeF fitted = PageSize().scaled(QSizeF(size()), Qt::KeepAspectRatio);
  return {QPointF((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted};
}

bool YearPageView::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip || plan_ == nullptr) return QWidget::event(event);
  const QRectF page = PageRect();
  // From widget pixels to page points. One factor serves both axes because the fit keeps the
  // page's shape: drawn at twice its width in points, a spot 200 pixels from the left edge is at
  // 100.
  const QPointF at = (static_cast<QHelpEvent*>(event)->pos() - page.topLeft()) * (kPageWidth / page.width());
  if (const PlanDay* day = DayAt(*plan_, at.x(), at.y())) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                       QString::fromStdString(DayText(*plan_, *day)), this);
  } else {
    // Takes away a tip left from a neighbouring day; ignoring the event lets Qt offer it to the
    // parent widget.
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void YearPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  if (plan_ == nullptr) return;
  const QRectF page = PageRect();
  // Device pixels, so the page stays sharp on scaled screens: 800 x 566 at ratio 1.5 gives 1200 x
  // 849. An image emptied by SetPlan never matches this and is drawn anew.
  const QSize pixels = (page.size() * devicePixelRatioF()).toSize();
  if (image_.size() != pixels) {
    try {
      image_ = PageImage(*plan_, pixels);
    } catch (const std::exception& error) {  // no fonts: say so where the page would be
      // The image keeps its unfitting size, so the next paint event tries again.
      painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, QString::fromUtf8(error.what()));
      return;
    }
    // Without this, drawImage would take each image pixel for a logical one and draw the page too
    // large at ratio 1.5.
    image_.setDevicePixelRatio(devicePixelRatioF());
  }
  painter.drawImage(page.topLeft(), image_);
}

bool PlatformPrintDialog(QWidget* parent, QPrinter* printer) {
  QPrintDialog dialog(printer, parent);
  dialog.setWindowTitle(QStringLiteral("Drucken"));
  return dialog.exec() == QDialog::Accepted;
}

YearCalendarDialog::YearCalendarDialog(QWidget* parent, const WorkingCalendar& calendar, int year)
    : QDialog(parent),
      Year(new QSpinBox(this)),
      Page(new YearPageView(this)),
      Print(new QPushButton(QStringLiteral("&Drucken …"), this)),
      Preview(new QPushButton(QStringLiteral("Druck&vorschau …"), this)),
      Save(new QPushButton(QStringLiteral("&Speichern unter …"), this)),
      calendar_(calendar),
      plan_(YearPlanOf(calendar, year)) {
  setAttribute(Qt::WA_WindowPropagation);
  if (parent != nullptr) setLocale(parent->locale());
  // The range comes before the value: a spin box ends at 99 by default and would cut 2025 down to
  // that.
  Year->setRange(kFirstYear, kLastYear);
  Year->setValue(year);
  Year->setAccelerated(true);
  Year->setAccessibleName(QStringLiteral("Jahr"));
  Year->setAccessibleDescription(
      QStringLiteral("Das Jahr des Kalenders; Pfeiltasten blättern ein Jahr weiter."));
  Page->setAccessibleName(QStringLiteral("Kalenderseite"));
  auto* yearLabel = new QLabel(QStringLiteral("&Jahr"), this);
  yearLabel->setBuddy(Year);

  auto* bar = new QHBoxLayout;
  bar->addWidget(yearLabel);
  bar->addWidget(Year);
  bar->addStretch();
  bar->addWidget(Print);
  bar->addWidget(Preview);
  bar->addWidget(Save);
  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  close->button(QDialogButtonBox::Close)->setText(QStringLiteral("Schließen"));
  bar->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Page, 1);
  layout->addLayout(bar);

  // Enter in the year field prints nothing.
  for (QPushButton* button : {Print, Preview, Save}) button->setAutoDefault(false);
  connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Year, &QSpinBox::valueChanged, this, &YearCalendarDialog::ShowYear);
  connect(Print, &QPushButton::clicked, this, [this] {
    RunGuarded(this, [this] {
      QPrinter printer(QPrinter::HighResolution);
      SetUpPrinter(&printer);
      if (printDialog(this, &printer)) PrintOn(&printer);
    });
  });
  connect(Preview, &QPushButton::clicked, this, [this] {
    // On the heap because open() returns at once, while the preview asks PaintOn for the page
    // later and as often as its settings change.
    auto* preview = new QPrintPreviewDialog(this);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(QStringLiteral("Druckvorschau – ") + windowTitle());
    SetUpPrinter(preview->printer());
    connect(preview, &QPrintPreviewDialog::paintRequested, this, &YearCalendarDialog::PaintOn);
    preview->open();
  });
  connect(Save, &QPushButton::clicked, this,
          [this] { RunGuarded(this, [this] { SaveAs(this, Offer(), saveFileDialog); }); });
  new QShortcut(QKeySequence::Print, this, [this] { Print->click(); });
  new QShortcut(QKeySequence::Save, this, [this] { Save->click(); });
  // The value was set before valueChanged was connected, so the first page has to be shown by
  // hand.
  ShowYear(year);
  Year->setFocus();
}

void YearCalendarDialog::ShowYear(int year) {
  RunGuarded(this, [this, year] {
    // If YearPlanOf throws, the assignment does not happen, and the previous plan, title and page
    // stay together.
    plan_ = YearPlanOf(calendar_, year);
    setWindowTitle(QString::fromStdString(YearPageTitle(plan_)));
    Page->SetPlan(&plan_);
  });
}

void YearCalendarDialog::PrintOn(QPrinter* printer) const {
  const FileWriter pdf = PageWriter(plan_, PageFormat::pdf);
  if (printer->outputFormat() == QPrinter::PdfFormat) {
    SaveFile(printer->outputFileName(), pdf);
    return;
  }
#ifdef Q_OS_UNIX
  std::ostringstream bytes;
  pdf(bytes);
  QProcess lp;
  // The arguments go to lp as a list without a shell, so spaces or quotes in a printer name or
  // title need no escaping. The final "-" makes it read the PDF from standard input.
  lp.start(QStringLiteral("lp"), {QStringLiteral("-d"), printer->printerName(), QStringLiteral("-n"),
                                  QString::number(printer->copyCount()), QStringLiteral("-t"), windowTitle(),
                                  QStringLiteral("-o"), QStringLiteral("fit-to-page"), QStringLiteral("-")});
  const auto failed = [&](const QString& why) {
    return std::runtime_error(QStringLiteral("Der Druck auf „%1“ ist fehlgeschlagen: %2")
                                  .arg(printer->printerName(), why)
                                  .toStdString());
  };
  if (!lp.waitForStarted()) throw failed(QStringLiteral("das Druckprogramm lp fehlt"));
  lp.write(QByteArray::fromStdString(bytes.str()));
  // Ends lp's input once the bytes are written; without it lp would wait for more and never
  // finish.
  lp.closeWriteChannel();
  // Waiting ends after 30 seconds by default and then counts as failure. The exit code only means
  // something after a normal exit, hence the order.
  if (!lp.waitForFinished() || lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0)
    throw failed(QString::fromLocal8Bit(lp.readAllStandardError()).trimmed());
#else
  PaintOn(printer);
#endif
}

void YearCalendarDialog::PaintOn(QPrinter* printer) const {
  QPainter painter(printer);
  const QRect area = painter.viewport();
  const QSize fitted = PageSize().scaled(QSizeF(area.size()), Qt::KeepAspectRatio).toSize();
  const QSize sharp = (PageSize() * (kPrintDotsPerInch / 72)).toSize();
  // The smaller size wins: at 600 dots per inch the image is made at 300 and enlarged, a quarter
  // of the pixels; a coarser printer gets its own size.
  const QImage image = PageImage(plan_, fitted.width() > sharp.width() ? sharp : fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  // Centred across the paper but kept at its top edge.
  painter.drawImage(QRect(area.topLeft() + QPoint((area.width() - fitted.width()) / 2, 0), fitted), image);
}

SaveOffer YearCalendarDialog::Offer() const {
  return {QString::fromStdString(YearPageTitle(plan_)),
          {{QStringLiteral("PDF-Datei"), QStringLiteral("pdf"), PageWriter(plan_, PageFormat::pdf)},
           {QStringLiteral("PNG-Bild"), QStringLiteral("png"), PageWriter(plan_, PageFormat::png)},
           {QStringLiteral("SVG-Grafik"), QStringLiteral("svg"), PageWriter(plan_, PageFormat::svg)}},
          {},
          {}};
}

// The returned pointer is good only until the dialog closes; open() does not wait for that.
YearCalendarDialog* OpenYearCalendar(QWidget* parent, const WorkingCalendar& calendar, int year) {
  auto* dialog = new YearCalendarDialog(parent, calendar, year);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->open();
  return dialog;
}

}  // namespace datumwerk
