// Copying and saving the window's lists, as desktop programs do: a context
// menu (right click, the Menu key or Shift+F10) with "Kopieren" (Ctrl+C, the
// selected line), "Alles kopieren" (Ctrl+Shift+C, the report as the command
// line prints it), "Als Tabelle kopieren" where the list has a table, and
// "Speichern unter …" (Ctrl+S, the report the list shows, through a file dialog).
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
  QString kind{};  // remembered as the type saved last; empty: the suffix, for the one format that has it
};

// What a list can copy and save at the moment: nothing when formats is empty.
struct SaveOffer {
  QString proposedName;  // without suffix
  std::vector<SaveFormat> formats;
  FileWriter text;   // "Alles kopieren"
  FileWriter table;  // "Als Tabelle kopieren"; none for a list without a table
};

// The result list: CSV, as the command line writes it, plain or for a German
// Excel (as with --trennzeichen ';' --bom: halves with a decimal comma), and a
// table of regions.
// mentions are the settings its heading names.
SaveOffer CountOffer(const CountResult& count, Mentions mentions = {});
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

// Asks for the file and saves the offer in the format its suffix or the
// chosen file type names, adding the suffix to a name without one; nothing
// when the user cancels. Throws as SaveFile.
void SaveAs(QWidget* parent, const SaveOffer& offer, const SaveFileDialog& dialog);

// The selected line, without a line feed; empty when none is selected.
QString SelectedLineText(const QAbstractItemView* list);

// Writes path as WriteOutputFile does: a file as a whole or not at all.
// Throws std::runtime_error with a German message naming the file and the
// reason when that fails.
void SaveFile(const QString& path, const FileWriter& write);

// Gives list the context menu and the keys. offer is asked when the user
// copies or saves; dialog asks for the file; an error shows in the window's
// error box. A name without a suffix gets the chosen format's.
// withTable adds "Als Tabelle kopieren", which copies offer's table.
void AddListActions(QAbstractItemView* list, std::function<SaveOffer()> offer, SaveFileDialog dialog,
                    bool withTable = false);

}  // namespace datumwerk
