// Errors a window action raises reach the user in one error box, and the
// program carries on.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace datumwerk {

// The program's name: the error box's title, and the application's name.
inline constexpr char kApplicationTitle[] = "Datumwerk";

// The error box's text: the error's own, with a full stop added when its
// last character's code lies above that of ".".
QString ErrorBoxText(const QString& message);

// Runs one event handler's body. An error it raises is shown in an error box
// and goes no further, so that the program carries on.
void RunGuarded(QWidget* window, const std::function<void()>& body);

}  // namespace datumwerk
