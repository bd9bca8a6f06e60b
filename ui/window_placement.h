// Where the window goes on the screen when it opens.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace datumwerk {

// Where a window of the given outer size goes: centred on the screen, but
// never above or left of the screen's top-left corner.
QPoint CentredTopLeft(QSize window, const QRect& screen);

// Shows a window centred by its frame, made smaller to fit the screen where
// it does not. A window manager that frames the
// window only once it is mapped reports the frame later; the window is
// centred again then, but not after it was first activated.
void ShowCentred(QWidget* window);

}  // namespace datumwerk
