// Datumwerk: counts the working days between two dates in 43 regions.
#include <QApplication>
#include <QIcon>

#include "error_box.h"
#include "remembered.h"
#include "tform1.h"
#include "translations.h"
#include "window_placement.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  datumwerk::LoadGermanTranslations(application);
  // The name, not the display name: Qt would append a display name to the window's caption.
  QApplication::setApplicationName(QString::fromUtf8(datumwerk::kApplicationTitle));
  // Where QSettings keeps what the window remembers.
  QApplication::setOrganizationName(QString::fromUtf8(datumwerk::kApplicationTitle));
  QGuiApplication::setDesktopFileName(QStringLiteral("datumwerk"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/datumwerk.png")));

  datumwerk::TForm1 form;
  // Where the window was last closed, as large as it was; else centred.
  if (form.restoreGeometry(datumwerk::RememberedWindowGeometry()))
    form.show();
  else
    datumwerk::ShowCentred(&form);
  return QApplication::exec();
}
