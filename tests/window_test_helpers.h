// What the window's tests do again and again: run the command line for the
// bytes to compare with, read a saved file, find a menu entry, click a line.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "list_box.h"

namespace datumwerk {

// Text, so that a failure shows it.
inline std::string CommandLineText(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunCli(args, in, out, err), 0) << err.str();
  return out.str();
}

inline QByteArray CommandLineOutput(const std::vector<std::string>& args) {
  return QByteArray::fromStdString(CommandLineText(args));
}

inline QByteArray FileBytes(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return file.readAll();
}

inline QAction* Action(const QWidget* widget, const char* text) {
  for (QAction* action : widget->actions())
    if (action->text() == QString::fromUtf8(text)) return action;
  ADD_FAILURE() << "no action " << text;
  return nullptr;
}

inline void ClickLine(ListBox* list, int line) {
  list->setFocus();
  const QPoint middle = list->visualRect(list->model()->index(line, 0)).center();
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, middle);
  QCoreApplication::processEvents();  // the holiday list follows the selection then
}

}  // namespace datumwerk
