/*
 * Turns the settings of a save request into what a file dialog needs: a filter text, a completed
 * file name and a folder to start in.
 */
#include "ui/dialogs/SaveRequest.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kavrion {

// "Fichier texte|*.txt" becomes "Fichier texte (*.txt)"; a filter without a bar is returned
// unchanged.
QString SaveRequest::nameFilter() const
{
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    if (bar < 0) return filter;
    QString label = filter.left(bar);
    const QString pattern = filter.mid(bar + 1);
    // The toolkit reads the patterns from the parentheses of the label.
    if (label.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))) return label;
    return label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QString SaveRequest::withDefaultExt(const QString &name) const
{
    if (name.isEmpty() || defaultExt.isEmpty()) return name;
    // Only the file part counts, so a dot in a folder's name does not pass for an extension:
    // "/a.b/liste" becomes "/a.b/liste.txt".
    const QString file = QFileInfo(name).fileName();
    if (file.contains(QLatin1Char('.'))) return name;
    return name + QLatin1Char('.') + defaultExt;
}

QString SaveRequest::startFolder(const QString &currentFolder)
{
    const QFileInfo current(currentFolder);
    if (current.isDir() && current.isWritable()) return currentFolder;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace kavrion
