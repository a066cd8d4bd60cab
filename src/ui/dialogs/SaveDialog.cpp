#include "ui/dialogs/SaveDialog.h"

#include "ui/dialogs/Dialogs.h"
#include "ui/dialogs/FrenchFileList.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QWidget>

namespace kavrion {

namespace {

// Room enough for the dialog's French texts at first sight.
constexpr QSize kDialogSize(780, 460);

}  // namespace

SaveDialog::SaveDialog(Dialogs &dialogs, QWidget *parent) : QObject(parent), m_dialogs(dialogs), m_parent(parent)
{
    setObjectName(QStringLiteral("SaveDialog1"));
}
QString SaveDialog::nameFilter() const
{
    const qsizetype bar = Filter.indexOf(QLatin1Char('|'));
    if (bar < 0) return Filter;
    QString label = Filter.left(bar);
    const QString pattern = Filter.mid(bar + 1);
    // The toolkit reads the patterns from the parentheses of the label.
    if (label.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))) return label;
    return label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QString SaveDialog::withDefaultExt(const QString &name) const
{
    if (name.isEmpty() || DefaultExt.isEmpty()) return name;
    const QString file = QFileInfo(name).fileName();
    if (file.contains(QLatin1Char('.'))) return name;
    return name + QLatin1Char('.') + DefaultExt;
}

QString SaveDialog::startFolder(const QString &currentFolder)
{
    const QFileInfo current(currentFolder);
    if (current.isDir() && current.isWritable()) return currentFolder;
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

std::optional<QString> SaveDialog::askUser() const
{
    QFileDialog dialog(m_parent, Title);
    dialog.setObjectName(QStringLiteral("SaveDialog1Window"));
    dialog.setAccessibleName(Title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // An existing file is replaced without a question.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setNameFilter(nameFilter());
    dialog.setDefaultSuffix(DefaultExt);
    // Qt's own dialog, whose texts are French through the program's translations whatever the
    // user's locale, rather than the desktop's, which would speak the user's language; its file
    // list writes sizes, types and dates in French too.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setProxyModel(new FrenchFileList(&dialog));
    fitFileColumnsToTexts(dialog);
    dialog.resize(dialog.size().expandedTo(kDialogSize));
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    else
        dialog.setDirectory(startFolder(QDir::currentPath()));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return std::nullopt;
}

bool SaveDialog::Execute()
{
    const std::optional<QString> chosen = m_dialogs.saveFileName(*this);
    if (!chosen || chosen->isEmpty()) return false;
    FileName = withDefaultExt(*chosen);
    return true;
}

}  // namespace kavrion
