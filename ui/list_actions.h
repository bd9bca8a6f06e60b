// Copying and saving the window's lists, as desktop programs do: a context
// menu with "Kopieren" (Ctrl+C, the selected line), "Alles kopieren"
// (Ctrl+Shift+C, every line, tab-separated as shown, for a spreadsheet) and
// "Speichern unter …" (the report the list shows, through a file dialog).
#pragma once

#include <QString>
#include <functional>
#include <iosfwd>
#include <vector>

#include "formats.h"

class QAbstractItemView;
class QWidget;

namespace datumwerk {

using FileWriter = std::function<void(std::ostream&)>;

// One file type "Speichern unter …" offers.
struct SaveFormat {
  QString label;   // "CSV-Datei"
  QString suffix;  // "csv"
  FileWriter write;
};

// What a list can save at the moment: nothing when formats is empty.
struct SaveOffer {
  QString proposedName;  // without suffix
  std::vector<SaveFormat> formats;
};

// The result list: CSV, as the command line writes it.
SaveOffer CountOffer(const CountResult& count);
// The holiday list: CSV or iCalendar, as the command line writes them; the
// calendar stamped as there, with SOURCE_DATE_EPOCH or the current time.
SaveOffer ListingOffer(const ListingSpan& listing);

// Asks for the file to save to; empty when the user cancels. filters are
// joined by ";;", and selectedFilter receives the one chosen.
using SaveFileDialog = std::function<QString(QWidget* parent, const QString& proposedPath,
                                             const QString& filters, QString* selectedFilter)>;

// The platform's save dialog, asking before it overwrites a file.
QString PlatformSaveFileDialog(QWidget* parent, const QString& proposedPath, const QString& filters,
                               QString* selectedFilter);

// The list's lines as the model shows them, each followed by a line feed.
QString AllLinesText(const QAbstractItemView* list);
// The selected line, without a line feed; empty when none is selected.
QString SelectedLineText(const QAbstractItemView* list);

// Writes path as a whole or not at all: into a temporary file that replaces
// path only once everything is written. Throws std::runtime_error with a
// German message naming the file when that fails.
void SaveFile(const QString& path, const FileWriter& write);

// Gives list the context menu and the keys. offer is asked when the user
// saves; dialog asks for the file; an error shows in the window's error box.
void AddListActions(QAbstractItemView* list, std::function<SaveOffer()> offer, SaveFileDialog dialog);

}  // namespace datumwerk
