/*
 * Runs window actions so that an exception ends in a message box instead of leaving the event
 * handler.
 */
#include "error_box.h"

#include <QMessageBox>
#include <exception>

namespace datumwerk {

QString ErrorBoxText(const QString& message) {
  if (!message.isEmpty() && message.back() > u'.') return message + u'.';
  return message;
}

void RunGuarded(QWidget* window, const std::function<void()>& body) {
  QString message;
  try {
    body();
    return;
  } catch (const std::exception& error) {
    // Copied now, because the exception is gone when the box opens.
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("Unbekannter Fehler");
  }
  QMessageBox::critical(window, QString::fromUtf8(kApplicationTitle), ErrorBoxText(message));
}

}  // namespace datumwerk
