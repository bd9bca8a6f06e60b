// The window's fixed layout in one table: sizes and places in 96-dpi pixels,
// which Qt scales to the screen.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace datumwerk {

struct WindowLayout {
  QSize window;
  int minimumHeight;   // the holiday list keeps a few lines
  int fontPixels;      // Verdana, or the nearest installed font
  int listFontPixels;  // the lists and the hint below them
  QRect startPicker;   // "ab"
  QRect endPicker;     // "bis"
  QRect button;        // "Berechnen"
  QRect rules;         // "Regeln"
  QRect rulesLabel;    // right-aligned beside its box
  QRect resultList;
  QRect holidayList;
  // In the free space left of the dates, one beside each row.
  QRect settingsButton;
  QRect deadlineButton;
  QRect yearButton;
  QRect keysButton;    // "?"
  int resultTabWidth;  // in dialog units
  int holidayTabWidth;
  // Labels size themselves to their text from these corners.
  QPoint startLabel;
  QPoint endLabel;
  QPoint holidayHeading;
  QPoint hint;
};

inline constexpr WindowLayout kLayout{
    .window = {629, 676},
    .minimumHeight = 320,
    .fontPixels = 13,
    .listFontPixels = 11,
    .startPicker = {480, 32, 121, 24},
    .endPicker = {480, 72, 121, 24},
    .button = {480, 112, 121, 25},
    .rules = {480, 144, 121, 24},
    .rulesLabel = {400, 144, 66, 24},
    .resultList = {16, 24, 281, 633},
    .holidayList = {312, 204, 297, 433},
    .settingsButton = {312, 32, 124, 25},
    .deadlineButton = {312, 72, 124, 25},
    .yearButton = {312, 112, 124, 25},
    .keysButton = {312, 144, 25, 24},
    .resultTabWidth = 110,
    .holidayTabWidth = 65,
    .startLabel = {448, 36},
    .endLabel = {448, 76},
    .holidayHeading = {316, 176},
    .hint = {316, 644},
};

}  // namespace datumwerk
