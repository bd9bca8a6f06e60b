/*
 * Tries the folders in order and stops at the first catalogue that both loads and installs.
 */
#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace datumwerk {

void LoadGermanTranslations(QCoreApplication& application) {
  const QLocale german(QLocale::German, QLocale::Germany);
  for (const QString& folder : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                QCoreApplication::applicationDirPath() + QStringLiteral("/translations")}) {
    // Installing takes no ownership, so the application as parent keeps the catalogue alive after
    // the return.
    auto* catalogue = new QTranslator(&application);
    if (catalogue->load(german, QStringLiteral("qtbase"), QStringLiteral("_"), folder) &&
        QCoreApplication::installTranslator(catalogue))
      return;
    // A failed one would otherwise stay until the application ends.
    delete catalogue;
  }
}

}  // namespace datumwerk
