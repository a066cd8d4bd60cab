/*
 * Asks for the name of a file to save under. Execute gets the name through dialogs(), completes it
 * with the default extension and keeps it in FileName; askUser is the question put with Qt's own
 * file dialog, filled from the same public fields.
 */
#include "ui/SaveDialog.h"

#include "ui/Dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>

SaveDialog::SaveDialog(QWidget *parent) : QObject(parent), m_parent(parent)
{
    setObjectName(QStringLiteral("SaveDialog1"));
}

// Turns a "label|pattern" filter into Qt's form: "Text|*.txt" becomes "Text (*.txt)", while "Text
// (*.txt)|*.txt" keeps its label as it is.
QString SaveDialog::nameFilter() const
{
    const qsizetype bar = Filter.indexOf(QLatin1Char('|'));
    if (bar < 0) return Filter;
    const QString label = Filter.left(bar);
    const QString pattern = Filter.mid(bar + 1);
    // The toolkit reads the patterns from the parentheses of the label.
    if (label.contains(QLatin1Char('(') + pattern + QLatin1Char(')'))) return label;
    return label + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

QString SaveDialog::withDefaultExt(const QString &name) const
{
    if (name.isEmpty() || DefaultExt.isEmpty()) return name;
    // Only the last path part is searched for a dot: with "txt", "/a.b/list" becomes
    // "/a.b/list.txt", but "list.v2" stays.
    const QString file = QFileInfo(name).fileName();
    if (file.contains(QLatin1Char('.'))) return name;
    return name + QLatin1Char('.') + DefaultExt;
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
    if (!FileName.isEmpty()) dialog.selectFile(FileName);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        return dialog.selectedFiles().constFirst();
    return std::nullopt;
}

bool SaveDialog::Execute()
{
    const std::optional<QString> chosen = dialogs().saveFileName(*this);
    // A cancelled dialog leaves FileName unchanged.
    if (!chosen || chosen->isEmpty()) return false;
    FileName = withDefaultExt(*chosen);
    return true;
}
