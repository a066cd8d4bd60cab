/*
 * Stands between a file dialog and its file system model and gives the size, type and date cells
 * French texts, while names and other roles pass through unchanged. The column fitting looks for
 * the views that show this proxy, so the dialog must have been given it first.
 */
#include "ui/dialogs/FrenchFileList.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace kavrion {

FrenchFileList::FrenchFileList(QObject *parent)
    : QIdentityProxyModel(parent), m_french(QLocale::French, QLocale::France)
{
}

QVariant FrenchFileList::data(const QModelIndex &index, int role) const
{
    auto *files = qobject_cast<QFileSystemModel *>(sourceModel());
    if (!files || role != Qt::DisplayRole || index.column() == Name) return QIdentityProxyModel::data(index, role);
    // The file system model understands only its own indexes, so the proxy's index is translated
    // before isDir, size or lastModified is asked.
    const QModelIndex source = mapToSource(index);
    const bool folder = files->isDir(source);
    switch (index.column()) {
        case Size:
            // A folder has no size to show.
            if (folder) return QIdentityProxyModel::data(index, role);
            return m_french.formattedDataSize(files->size(source));
        case Type:
            if (folder) return QStringLiteral("Dossier");
            return QIdentityProxyModel::data(index, role);
        case Modified: return m_french.toString(files->lastModified(source), QLocale::ShortFormat);
        default: return QIdentityProxyModel::data(index, role);
    }
}

bool fitFileColumnsToTexts(QFileDialog &dialog)
{
    QAbstractProxyModel *shown = dialog.proxyModel();
    if (!shown) return false;
    bool fitted = false;
    for (QTreeView *view : dialog.findChildren<QTreeView *>()) {
        if (view->model() != shown) continue;
        QHeaderView *header = view->header();
        // Starting at Size leaves the name column's resize mode as it was.
        for (int column = FrenchFileList::Size; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        fitted = true;
    }
    return fitted;
}

}  // namespace kavrion
