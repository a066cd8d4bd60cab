#pragma once

#include <QLocale>

namespace kavrion {

// Qt's own texts (the save dialog, the print preview, the print dialog, context menus) in French
// whatever the user's locale: the program's interface is French. French becomes the default
// locale (QLocale()), which the names of file types follow too; QLocale::system() stays the
// user's. The translator belongs to the application object and is installed once. False when
// there is no application object or Qt's French translations are not installed; the texts then
// stay Qt's English ones.
bool installFrenchQtTranslations();

}  // namespace kavrion
