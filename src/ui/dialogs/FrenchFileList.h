#pragma once

#include <QIdentityProxyModel>
#include <QLocale>

class QFileDialog;

namespace kavrion {

// The save dialog's list of files in French whatever the system's locale. Qt's file model writes
// sizes and dates in the system's locale ("622 bytes", "17.12.26 00:34") and names a folder
// "Folder"; this proxy over it, given to the dialog through QFileDialog::setProxyModel, writes
// them as the program speaks: "622 octets", "1,39 Kio", "17/12/2026 00:34", "Dossier". The names
// of file types ("document texte brut") come from the MIME database in the program's own locale.
class FrenchFileList : public QIdentityProxyModel {
    Q_OBJECT
public:
    // The columns of Qt's file model.
    enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

    explicit FrenchFileList(QObject *parent = nullptr);

    QVariant data(const QModelIndex &index, int role) const override;

private:
    QLocale m_french;
};

// Qt's file dialog sizes the columns of its detail view for English texts ("mp3Folder",
// "10/29/81 02:02PM") and offers no call to size them otherwise, so that a French type such as
// "document texte brut" would be cut. The dialog's file views are found through the proxy they
// show, not by name; the detail view's size, type and date columns then take the width of their
// texts. False when no view of the dialog shows its proxy: a Qt that builds its dialog otherwise,
// which the save dialog's test reports.
bool fitFileColumnsToTexts(QFileDialog &dialog);

}  // namespace kavrion
