#include "window_placement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace datumwerk {

namespace {

// A window taller or wider than the screen's free area is made smaller, as far as it can be.
void Centre(QWidget* window) {
  const QSize frame = window->frameGeometry().size() - window->size();
  const QSize fitting = window->size().boundedTo(window->screen()->availableGeometry().size() - frame);
  if (fitting != window->size()) window->resize(fitting.expandedTo(window->minimumSize()));
  window->move(CentredTopLeft(window->frameGeometry().size(), window->screen()->geometry()));
}

bool FrameKnown(const QWidget* window) { return window->frameGeometry().size() != window->size(); }

class FramePlacement : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* window = static_cast<QWidget*>(watched);
    const bool framed = FrameKnown(window);
    if (framed) Centre(window);
    if (framed || event->type() == QEvent::WindowActivate) window->removeEventFilter(this);
    return false;
  }
};

}  // namespace

QPoint CentredTopLeft(QSize window, const QRect& screen) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - window.width()) / 2),
                                   std::max(0, (screen.height() - window.height()) / 2));
}

void ShowCentred(QWidget* window) {
  window->winId();  // some platforms know the frame as soon as the window exists
  Centre(window);
  if (!FrameKnown(window)) window->installEventFilter(new FramePlacement(window));
  window->show();
}

}  // namespace datumwerk
