#pragma once

#include <QObject>
#include <QString>

#include <optional>

class QWidget;

namespace kavrion {

class Dialogs;

// The main window's file save dialog, a component with fixed settings that keeps the name chosen
// last during the run and offers it again.
class SaveDialog : public QObject {
    Q_OBJECT
public:
    SaveDialog(Dialogs &dialogs, QWidget *parent);

    QString Title;
    // One file type, as "label|pattern".
    QString Filter;
    // Added, with a dot, to a name chosen without an extension.
    QString DefaultExt;
    // Empty at first; afterwards the name chosen last.
    QString FileName;

    // Shows the dialog modally. True when the user chose a name, which is then in FileName; a
    // cancel leaves FileName as it was.
    bool Execute();

    // The file type as the toolkit's dialog takes it: "Fichier texte (*.txt)".
    QString nameFilter() const;
    // The name with ".<DefaultExt>" added when its file part has no extension.
    QString withDefaultExt(const QString &name) const;
    // The folder the dialog opens in before a name has been chosen: the given current folder,
    // unless the user cannot write there (the installed sample catalogue, say); then the user's
    // documents folder, or home when there is none.
    static QString startFolder(const QString &currentFolder);

    // The toolkit's dialog with these settings, modal: the name chosen, or none for a cancel.
    // Execute asks through the dialogs seam, whose real implementation calls this.
    std::optional<QString> askUser() const;

private:
    Dialogs &m_dialogs;
    QWidget *m_parent;
};

}  // namespace kavrion
