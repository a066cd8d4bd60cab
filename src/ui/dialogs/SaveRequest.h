#pragma once

#include <QString>

namespace kavrion {

// What the save dialog asks: a plain value that the dialogs seam receives, so that the seam knows
// no component and a test reads what was asked.
struct SaveRequest {
    QString title;
    // One file type, as "label|pattern".
    QString filter;
    // Added, with a dot, to a name chosen without an extension.
    QString defaultExt;
    // The name chosen last, offered again; empty at first.
    QString lastName;

    // The file type as the toolkit's dialog takes it: "Fichier texte (*.txt)".
    QString nameFilter() const;
    // The name with ".<defaultExt>" added when its file part has no extension.
    QString withDefaultExt(const QString &name) const;
    // The folder the dialog opens in before a name has been chosen: the given current folder,
    // unless the user cannot write there (the installed sample catalogue, say); then the user's
    // documents folder, or home when there is none.
    static QString startFolder(const QString &currentFolder);
};

}  // namespace kavrion
