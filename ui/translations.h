// Qt's own texts in German: file dialogs, the overwrite question, message box
// buttons, context menus of text fields and Qt's file error messages.
#pragma once

class QCoreApplication;

namespace datumwerk {

// Loads Qt's German catalogue from Qt's translations folder, or from a
// "translations" folder beside the program as a Windows build ships it.
// Without the catalogue Qt's texts stay English; the window works all the same.
void LoadGermanTranslations(QCoreApplication& application);

}  // namespace datumwerk
