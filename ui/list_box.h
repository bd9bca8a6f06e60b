// A list of text lines, each drawn as one text with tab stops, in the manner
// of a Windows list box: 13-pixel lines, a 2-pixel border, no horizontal
// scroll bar; a line wider than the list is cut off at its right edge.
#pragma once

#include <QListView>
#include <QString>
#include <string>
#include <vector>

#include "formats.h"

namespace datumwerk {

class LinesModel;

class ListBox : public QListView {
 public:
  static constexpr int kItemHeight = 13;
  static constexpr int kBorder = 2;

  // Tab stops lie at every multiple of tabWidth dialog units, a unit being a
  // quarter of the font's average character width.
  ListBox(QWidget* parent, int tabWidth);

  // Replaces all lines; none is selected afterwards. spoken, where given,
  // holds what a screen reader says for each line.
  void SetLines(std::vector<std::string> lines, std::vector<std::string> spoken = {});
  // Shows a region's holidays, a line for each; none is selected afterwards.
  void SetListing(RegionListing listing);
  // The listing shown; none while the list shows other lines.
  const RegionListing* Listing() const;
  int Count() const;
  QString Line(int index) const;
  // -1 when no line is selected.
  int SelectedIndex() const;
  // Selects the line and makes it the current one, as a click does.
  void Select(int index);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  LinesModel* lines_;
};

}  // namespace datumwerk
