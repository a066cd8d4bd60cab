// French whatever the system's locale, and the user's own forms where the program follows the
// system: registered to run under the C locale, under German (whose interface language would also
// name the file types) and under Swedish (whose alphabet puts "Ö" after "Z").
#include "WindowFixture.h"

#include "ui/dialogs/FrenchFileList.h"
#include "ui/report/SelectionReport.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTreeView>

namespace {

QString catalogue()
{
    return QStringLiteral(KAVRION_TEST_DATA "/complete");
}

QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool swedish()
{
    return QLocale::system().collation().language() == QLocale::Swedish;
}

}  // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    // The system's locale is the one the test was registered with; the program's is French.
    void locales()
    {
        const QString lang = qEnvironmentVariable("LANG");
        const QString expected =
            lang.isEmpty() || lang.startsWith(QLatin1Char('C')) ? QStringLiteral("C") : lang.left(5);
        QCOMPARE(QLocale::system().name(), expected);
        QCOMPARE(QLocale().name(), QStringLiteral("fr_FR"));
    }

    // The save dialog is Qt's own, and its list of files writes sizes, types and dates in French,
    // in columns wide enough for them.
    void saveDialogListsFilesInFrench()
    {
        WindowFixture f;
        f.fill(2, true);
        f.folder.write(QStringLiteral("sélection.txt"), QByteArray(622, 'x'));
        f.folder.write(QStringLiteral("grand.txt"), QByteArray(1424, 'x'));
        QVERIFY(QDir(f.folder.path()).mkdir(QStringLiteral("dossier")));

        bool native = true, fitted = false;
        QStringList headers, cut;
        QHash<QString, QStringList> rows;  // name -> size, type, date
        ModalAnswer::Watcher<QFileDialog> watcher([&](QFileDialog *dialog) {
            native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->setDirectory(f.folder.path());
            QAbstractProxyModel *list = dialog->proxyModel();
            auto *files = list ? qobject_cast<QFileSystemModel *>(list->sourceModel()) : nullptr;
            if (!files) return;
            const QModelIndex root = list->mapFromSource(files->index(f.folder.path()));
            // The file model reads the folder and the files' details on a thread of its own.
            QTRY_COMPARE(list->rowCount(root), 3);
            QTRY_VERIFY(!list->index(0, FrenchFileList::Type, root).data().toString().isEmpty());
            for (int row = 0; row < list->rowCount(root); ++row) {
                QStringList texts;
                for (int column = FrenchFileList::Size; column <= FrenchFileList::Modified; ++column)
                    texts << list->index(row, column, root).data().toString();
                rows.insert(list->index(row, FrenchFileList::Name, root).data().toString(), texts);
            }
            for (int column = FrenchFileList::Size; column <= FrenchFileList::Modified; ++column)
                headers << list->headerData(column, Qt::Horizontal).toString();
            // The detail view, found as the adapter finds it: no column narrower than its texts.
            fitted = fitFileColumnsToTexts(*dialog);
            for (QTreeView *view : dialog->findChildren<QTreeView *>()) {
                if (view->model() != list) continue;
                dialog->show();
                QHeaderView *header = view->header();
                const QAbstractItemView *items = view;
                for (int column = FrenchFileList::Size; column < header->count(); ++column) {
                    const int needed = std::max(header->sectionSizeHint(column), items->sizeHintForColumn(column));
                    if (!header->isSectionHidden(column) && header->sectionSize(column) < needed)
                        cut << header->model()->headerData(column, Qt::Horizontal).toString();
                }
            }
        });
        child<QAction>(f.main(), "Act_Save")->trigger();
        QVERIFY(watcher.seen());
        QVERIFY(!native);
        QVERIFY2(fitted, "no view of Qt's file dialog shows the French list: its columns keep their English widths");
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
        QCOMPARE(headers, (QStringList{"Taille", "Type", "Dernière modification"}));
        const QRegularExpression frenchDate(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
        QCOMPARE(rows.value(QStringLiteral("sélection.txt")).mid(0, 2),
                 (QStringList{"622 octets", "document texte brut"}));
        QCOMPARE(rows.value(QStringLiteral("grand.txt")).mid(0, 2), (QStringList{"1,39 Kio", "document texte brut"}));
        QCOMPARE(rows.value(QStringLiteral("dossier")).mid(0, 2), (QStringList{"", "Dossier"}));
        for (const QStringList &row : std::as_const(rows))
            QVERIFY2(frenchDate.match(row.value(2)).hasMatch(), qPrintable(row.value(2)));
    }

    // The printout's date is written in the user's own short form, the system's; a system without
    // a language (C, C.UTF-8) gets French forms, as the program speaks, not the C locale's English.
    void printoutDateFollowsTheSystem()
    {
        WindowFixture f;
        f.fill(3, true);
        SelectionReport report(f.datas()->tdm, f.datas()->dstdm, f.dialogs, f.main());
        report.setSelectionLine(selectionLine(f.main()));
        report.setCaption(f.main()->windowTitle());
        const QString pdf = f.folder.filePath(QStringLiteral("report.pdf"));
        printThroughPreview(f.dialogs, report, pdf);
        const QString text = pdfText(pdf);
        const QDate today = QDate::currentDate();
        const bool noLanguage = QLocale::system().language() == QLocale::C;
        const QLocale french(QLocale::French, QLocale::France);
        const QString expected = (noLanguage ? french : QLocale::system()).toString(today, QLocale::ShortFormat);
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text.right(200)));
        if (noLanguage) {
            const QString english = QLocale::c().toString(today, QLocale::ShortFormat);
            QVERIFY2(!text.contains(english), qPrintable(english));
        } else if (QLocale::system().language() == QLocale::German) {
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\d\\d\\.\\d\\d\\.\\d\\d"))),
                     qPrintable(text.right(200)));
        }
    }

    // The search history is in the system's alphabetical order: "Öl" with the O's, or after "Zoo"
    // in Swedish.
    void historyFollowsTheSystem()
    {
        WindowFixture f;
        f.start(catalogue());
        for (const QString &search :
             {QStringLiteral("Zoo"), QStringLiteral("Öl"), QStringLiteral("ane"), QStringLiteral("Ost")}) {
            f.type(search);
            f.pressEnter();
        }
        const QStringList expected =
            swedish() ? QStringList{"ane", "Ost", "Zoo", "Öl"} : QStringList{"ane", "Öl", "Ost", "Zoo"};
        QCOMPARE(f.history(), expected);
    }
};

KAVRION_TEST_MAIN(LocaleTest)
#include "LocaleTest.moc"
