// The export of the selection to a text file, and what the printout shares with it: the question
// before a long action and the selection line.
#include "ui/UMain.h"

#include "catalogue/SelectionExport.h"
#include "catalogue/UDatas.h"
#include "ui/Cp1252Text.h"
#include "ui/MessageBoxes.h"
#include "ui/SaveDialog.h"
#include "ui/SelectionReport.h"

#include <QFile>

#include <algorithm>

#include <exception>
#include <filesystem>

void TFMain::createOutputComponents()
{
    if (!SaveDialog1) {
        SaveDialog1 = new SaveDialog(this);
        SaveDialog1->Title = QStringLiteral("Enregistrement de la sélection");
        SaveDialog1->Filter = QStringLiteral("Fichier texte (*.txt)|*.txt");
        SaveDialog1->DefaultExt = QStringLiteral("txt");
    }
    if (!ppReport1 && m_datas) ppReport1 = new SelectionReport(m_datas->tdm, m_datas->dstdm, this);
}

QString TFMain::PadRight(const QString &text, int width)
{
    // The width is a byte: 0 to 255.
    width = std::clamp(width, 0, 255);
    return text.size() >= width ? text : text + QString(width - text.size(), QLatin1Char(' '));
}

QString TFMain::selectionLine() const
{
    return PadRight(statusText(0), 24) + statusText(1);
}

bool TFMain::ConfirmLongAction()
{
    if (!m_datas) return false;
    ArticleTable &tdm = m_datas->tdm;
    if (!tdm.filtered() &&
        !messageBoxes().Confirm(QStringLiteral(
            "[Action longue] Il n'y a pas de filtre actif, voulez-vraiment exécuter la sauvegarde"))) {
        return false;
    }
    if (tdm.RecordCount() > 1000) {
        return messageBoxes().Confirm(
            QStringLiteral("[Action longue] Il y a plus de 1000 articles, voulez-vraiment exécuter la sauvegarde"));
    }
    return true;
}

void TFMain::Act_SaveExecute()
{
    if (!m_datas) return;
    createOutputComponents();
    if (!ConfirmLongAction()) return;
    if (!SaveDialog1->Execute()) return;

    const std::string line = toCp1252(selectionLine());
    setStatusText(1, QStringLiteral("Enregistrement de la sélection en cours ..."), true);

    ArticleTable &tdm = m_datas->tdm;
    std::exception_ptr failure;
    tdm.suspendViewUpdates();
    try {
        const SelectionExport exporter(tdm);
        const QByteArray path = QFile::encodeName(SaveDialog1->FileName);
        exporter.writeFile(std::filesystem::path(path.toStdString()), toCp1252(windowTitle()), line,
                           m_datas->catalogueFiles());
    } catch (...) {
        failure = std::current_exception();
    }
    // Both passes end on the last article of the selection, whether or not the file was written.
    if (const std::size_t count = tdm.RecordCount(); count > 0) tdm.moveToRow(count - 1);
    tdm.resumeViewUpdates();
    ShowStatus();
    if (failure) std::rethrow_exception(failure);
}
