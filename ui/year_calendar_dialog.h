// The year calendar page of one region in a dialog: the year chosen with
// arrows, printed, or saved as PDF, PNG or SVG byte for byte as
// `datumwerk-cli --kalender` writes it. The page is the command line's
// drawing, painted into an image.
#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

#include "list_actions.h"
#include "reports.h"

class QPrinter;
class QPushButton;
class QSpinBox;

namespace datumwerk {

// The page, scaled to the widget and drawn again only when its size or the
// plan changes.
class YearPageView : public QWidget {
 public:
  explicit YearPageView(QWidget* parent);
  void SetPlan(const YearPlan* plan);
  QSize sizeHint() const override;

 protected:
  // A day's tooltip names its date, week and holidays.
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where the page lies in the widget, as large as fits.
  QRectF PageRect() const;

  const YearPlan* plan_ = nullptr;
  QImage image_;
};

// Asks which printer to print on; false when the user cancels.
using PrintDialog = std::function<bool(QWidget* parent, QPrinter* printer)>;
bool PlatformPrintDialog(QWidget* parent, QPrinter* printer);

class YearCalendarDialog : public QDialog {
  Q_OBJECT

 public:
  YearCalendarDialog(QWidget* parent, const WorkingCalendar& calendar, int year);

  QSpinBox* Year;
  YearPageView* Page;
  QPushButton* Print;
  QPushButton* Preview;
  QPushButton* Save;

  // How "Drucken …" and "Speichern unter …" ask; tests answer in their place.
  PrintDialog printDialog = PlatformPrintDialog;
  SaveFileDialog saveFileDialog = PlatformSaveFileDialog;

  const YearPlan& Plan() const { return plan_; }
  // Prints the page as the PDF file it is saved as, so that its text stays
  // text: into the file of a printer that prints to PDF, else handed to the
  // print system (CUPS' lp); where there is none, as PaintOn paints it.
  // Throws std::runtime_error with a German message when that fails.
  void PrintOn(QPrinter* printer) const;
  // The page painted on the printer's page, as large as fits: the preview.
  void PaintOn(QPrinter* printer) const;
  // PDF, PNG and SVG, as the command line writes them.
  SaveOffer Offer() const;

 private:
  void ShowYear(int year);

  WorkingCalendar calendar_;  // whose years it shows
  YearPlan plan_;
};

// Opens the dialog, which deletes itself when closed: for the holiday list's
// menu and for any other place of the window that offers the calendar.
YearCalendarDialog* OpenYearCalendar(QWidget* parent, const WorkingCalendar& calendar, int year);

}  // namespace datumwerk
