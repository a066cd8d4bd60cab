// Inputs that hold very long texts or very many faults, through the real windows: every text
// reaches the screen cut past 10,000 characters with a mark that says how many were left out,
// while the report, the filter description and the export keep it whole; a report of many lines
// is shown a page at a time.
#include "ListViewRows.h"
#include "WindowFixture.h"

#include "catalogue/TextCut.h"
#include "ui/model/Cp1252Text.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <functional>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The text as a window shows it when it is longer than 10,000 characters.
QString cutText(const QString &whole)
{
    return whole.left(10000) + QStringLiteral(" [... %1 caractères non affichés]").arg(whole.size() - 10000);
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) lines << block.text();
    return lines;
}

}  // namespace

class HostileInputWindowsTest : public QObject {
    Q_OBJECT
private slots:
    void longRubriqueNumberInTheErrorBox();
    void longFaultyLineInTheReport();
    void longSeriesTitleInTheListAndTheStatusBar();
    void manyFaultyLinesArePaged();
    void faultyLinesQuoteTheirArticleLines();
    void manyRubriquesInTheirDropDown();
};

void HostileInputWindowsTest::longRubriqueNumberInTheErrorBox()
{
    TempDir dir;
    const QByteArray field = QByteArray(20000, '1') + 'x';
    writeFile(dir.filePath(QStringLiteral("rub.txt")), field + "\tHistoire\r\n");
    writeFile(dir.filePath(QStringLiteral("tdm.txt")), "Id\tTitre\r\n1\tA\t1\t1990\t3\t12\r\n");
    WindowFixture program;
    program.dialogs.realBoxes = true;
    QString shown;
    bool seen = false;
    std::function<void()> answer = [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, qApp, answer);
            return;
        }
        seen = true;
        shown = box->text();
        box->done(QMessageBox::Ok);
    };
    QTimer::singleShot(10, qApp, answer);
    program.start(dir.path());
    QVERIFY(seen);
    const QString whole =
        QLatin1Char('\'') + QString::fromLatin1(field) + QStringLiteral("' is not a valid integer value.");
    QCOMPARE(shown, cutText(whole));
}

void HostileInputWindowsTest::longFaultyLineInTheReport()
{
    TempDir dir;
    writeFile(dir.filePath(QStringLiteral("rub.txt")), "1\tHistoire\r\n");
    // A year of 20,000 digits and a letter, and a faulty line just short enough to show whole.
    const QByteArray longLine = "2\tLongue\t1\t" + QByteArray(20000, '7') + "x\t3\t12";
    const QByteArray wholeLine =
        "Erreur : Il manque une information \xe0 la ligne 3     [" + QByteArray(9946, 'w') + "]";
    QCOMPARE(wholeLine.size(), 10000);
    writeFile(dir.filePath(QStringLiteral("tdm.txt")),
              "Id\tTitre\r\n" + longLine + "\r\n" + QByteArray(9946, 'w') + "\r\n3\tApres\t1\t1991\t4\t13\r\n");
    WindowFixture program;
    program.start(dir.path());

    const QString whole = QStringLiteral("Erreur : Ligne 2 : Champs : Année           [") +
                          fromCp1252(longLine.toStdString()) + QLatin1Char(']');
    const QStringList lines = program.reportLines();
    QCOMPARE(lines.size(), 8);
    QCOMPARE(lines.at(3), cutText(whole));
    QCOMPARE(lines.at(4), fromCp1252(wholeLine.toStdString()));
    QCOMPARE(lines.at(5), QStringLiteral(" "));
    // The report keeps every byte.
    QCOMPARE(fromCp1252(program.loadInfo()->reportLines().line(3)), whole);

    // Copying the whole paragraph gives the whole line; a part of it, what is shown.
    QTextCursor cursor(reportMemo(*program.loadInfo())->document()->findBlockByNumber(3));
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    reportMemo(*program.loadInfo())->setTextCursor(cursor);
    reportMemo(*program.loadInfo())->copy();
    QCOMPARE(QApplication::clipboard()->text(), whole);
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 12);
    reportMemo(*program.loadInfo())->setTextCursor(cursor);
    reportMemo(*program.loadInfo())->copy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Erreur : Lig"));
    // Edited by the user, the paragraph copies as it now reads.
    cursor.movePosition(QTextCursor::EndOfBlock);
    cursor.insertText(QStringLiteral("!"));
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    reportMemo(*program.loadInfo())->setTextCursor(cursor);
    reportMemo(*program.loadInfo())->copy();
    QCOMPARE(QApplication::clipboard()->text(), cutText(whole) + QLatin1Char('!'));
}

void HostileInputWindowsTest::longSeriesTitleInTheListAndTheStatusBar()
{
    TempDir dir;
    const QByteArray rubrique = "R" + QByteArray(15000, 'u');
    writeFile(dir.filePath(QStringLiteral("rub.txt")), "1\t" + rubrique + "\r\n");
    const QByteArray title = "A" + QByteArray(20000, 'b');
    writeFile(dir.filePath(QStringLiteral("tdm.txt")),
              "Id\tTitre\r\n5\t" + title + "\t1\t1990\t4\t12\t5\r\n1\tArticle\t1\t1990\t3\t12\t5\r\n");
    WindowFixture program;
    program.start(dir.path());

    QStringList items;
    program.dialogs.answerModal = [&items](QDialog &dialog) {
        auto &form = static_cast<TFListChoice &>(dialog);
        items = listed(listBox(form));
        selectRow(listBox(form), 0);
        clickOk(form);
    };
    child<QAction>(program.main(), "Act_ChoiceInSerie")->trigger();
    const QString wholeTitle = QString::fromLatin1(title);
    QCOMPARE(items, QStringList{cutText(wholeTitle)});
    const QString description = QStringLiteral("Filtre : Serie sur \"") + wholeTitle + QLatin1Char('"');
    // The filter is described whole; the status bar shows it cut.
    QCOMPARE(filterDescription(program.main()), QStringLiteral("Serie sur \"") + wholeTitle + QLatin1Char('"'));
    QCOMPARE(statusText(program.main(), 1), description);
    QCOMPARE(child<QLabel>(program.main(), "StatusPanel1")->text(), cutText(description));
    QCOMPARE(statusText(program.main(), 0), QStringLiteral("2 articles"));

    // A rubrique's long name in its filter list: shown cut, described whole.
    const QString wholeRubrique = QString::fromLatin1(rubrique);
    QCOMPARE(child<QComboBox>(program.main(), "CBF_Rubrique")->itemText(1), cutText(wholeRubrique));
    child<QComboBox>(program.main(), "CBF_Rubrique")->setCurrentIndex(0);
    QTest::keyClick(child<QComboBox>(program.main(), "CBF_Rubrique"), Qt::Key_Down);
    QCOMPARE(child<QComboBox>(program.main(), "CBF_Rubrique")->currentIndex(), 1);
    QVERIFY(filterDescription(program.main()).contains(wholeRubrique));
    QCOMPARE(child<QLabel>(program.main(), "StatusPanel1")->text(), cutText(statusText(program.main(), 1)));
}

void HostileInputWindowsTest::manyFaultyLinesArePaged()
{
    TempDir dir;
    writeFile(dir.filePath(QStringLiteral("rub.txt")), "1\tHistoire\r\n");
    // A header and 24,999 empty lines: 24,999 error lines, 25,004 report lines in all.
    writeFile(dir.filePath(QStringLiteral("tdm.txt")), QByteArray(25000, '\n'));
    WindowFixture program;
    program.start(dir.path());

    const ReportLines &report = program.loadInfo()->reportLines();
    QCOMPARE(report.size(), std::size_t{25004});
    QCOMPARE(report.line(2), std::string("24999 articles"));
    QCOMPARE(report.line(25001), std::string("Erreur : Il manque une information \xe0 la ligne 25000     []"));
    QCOMPARE(report.line(25003), std::string("Erreur : Probl\xe8me avec les ann\xe9"
                                             "e ?"));
    QVERIFY(!program.loadInfo()->isVisible());

    child<QAction>(program.main(), "Act_ViewLoadInfos")->trigger();
    QVERIFY(program.loadInfo()->isVisible());
    const std::size_t pages = (25004 + TFLoadInfo::kPageLines - 1) / TFLoadInfo::kPageLines;
    QVERIFY(pages > 2);
    QCOMPARE(program.loadInfo()->pageCount(), pages);
    auto *bar = program.loadInfo()->findChild<QScrollBar *>(QStringLiteral("PageScroll"));
    QVERIFY(bar && bar->isVisible());
    // Opened after the load, it shows the last page, as the lines came.
    QCOMPARE(program.loadInfo()->currentPage(), pages - 1);

    // Page by page, the memo shows every line in order.
    QStringList shown;
    for (std::size_t page = 0; page < pages; ++page) {
        bar->setValue(int(page));
        QCOMPARE(program.loadInfo()->currentPage(), page);
        QVERIFY(std::size_t(reportMemo(*program.loadInfo())->document()->blockCount()) <= TFLoadInfo::kPageLines);
        shown += memoLines(reportMemo(*program.loadInfo()));
    }
    QCOMPARE(shown.size(), 25004);
    for (int i = 0; i < shown.size(); i += 997) QCOMPARE(shown.at(i), fromCp1252(report.line(std::size_t(i))));
    QCOMPARE(shown.last(), fromCp1252(report.line(25003)));

    // The user's edit stays with its page; the report itself is unchanged.
    bar->setValue(1);
    reportMemo(*program.loadInfo())->moveCursor(QTextCursor::Start);
    reportMemo(*program.loadInfo())->insertPlainText(QStringLiteral("vu "));
    bar->setValue(0);
    QVERIFY(!reportMemo(*program.loadInfo())->toPlainText().contains(QStringLiteral("vu ")));
    bar->setValue(1);
    QVERIFY(memoLines(reportMemo(*program.loadInfo())).first().startsWith(QStringLiteral("vu Erreur : ")));
    QCOMPARE(report.line(TFLoadInfo::kPageLines).substr(0, 9), std::string("Erreur : "));
}

void HostileInputWindowsTest::faultyLinesQuoteTheirArticleLines()
{
    // Runs of faulty articles (each quoted in its error line), empty lines, short lines and a line
    // with a lone CR, over two pages: the report and the memo read every line as the loader wrote
    // it, in order, after the file is gone.
    TempDir dir;
    writeFile(dir.filePath(QStringLiteral("rub.txt")), "1\tHistoire\r\n");
    QByteArray tdm = "Id\tTitre\tRubrique\tAnnee\tMois\tPage\r\n";
    QStringList expected;
    int lineNo = 2;
    const auto faulty = [&](const QByteArray &line, const char *field) {
        tdm += line + "\r\n";
        const QByteArray quoted = QByteArray(line).replace('\r', QByteArray());
        expected << QStringLiteral("Erreur : Ligne %1 : Champs : %2 [").arg(lineNo++).arg(QString::fromUtf8(field)) +
                        fromCp1252(quoted.toStdString()) + QLatin1Char(']');
    };
    const auto missing = [&](const QByteArray &line) {
        tdm += line + "\r\n";
        expected << QStringLiteral("Erreur : Il manque une information à la ligne %1     [").arg(lineNo++) +
                        fromCp1252(line.toStdString()) + QLatin1Char(']');
    };
    for (int i = 0; i < 1500; ++i)
        faulty("7\tTitre \xe9" + QByteArray::number(i) + "\t1\t19x8\t3\t12", "Année          ");
    for (int i = 0; i < 5; ++i) missing("");
    for (int i = 0; i < 600; ++i)
        faulty("8\tAutre " + QByteArray::number(i) + "\t1\t1990\t3\tp" + QByteArray::number(i), "Page           ");
    missing("9\tCourt");
    faulty("10\tA\rB\t1\t19x8\t3\t12", "Année          ");
    for (int i = 0; i < 400; ++i) faulty("11\tMois " + QByteArray::number(i) + "\t1\t1991\tm\t12", "Mois           ");
    writeFile(dir.filePath(QStringLiteral("tdm.txt")), tdm);

    WindowFixture program;
    program.start(dir.path());
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("tdm.txt"))));

    const ReportLines &report = program.loadInfo()->reportLines();
    QStringList errors;
    for (std::size_t i = 0; i < report.size(); ++i) {
        const QString line = fromCp1252(report.line(i));
        QCOMPARE(report.length(i), report.line(i).size());
        if (line.startsWith(QStringLiteral("Erreur : Ligne")) || line.startsWith(QStringLiteral("Erreur : Il manque")))
            errors << line;
    }
    QCOMPARE(errors.size(), expected.size());
    for (int i = 0; i < errors.size(); ++i) QCOMPARE(errors.at(i), expected.at(i));

    child<QAction>(program.main(), "Act_ViewLoadInfos")->trigger();
    auto *bar = program.loadInfo()->findChild<QScrollBar *>(QStringLiteral("PageScroll"));
    QVERIFY(bar && bar->isVisible());
    QStringList shown;
    for (std::size_t page = 0; page < program.loadInfo()->pageCount(); ++page) {
        bar->setValue(int(page));
        shown += memoLines(reportMemo(*program.loadInfo()));
    }
    QCOMPARE(std::size_t(shown.size()), report.size());
    for (int i = 0; i < shown.size(); ++i) QCOMPARE(shown.at(i), fromCp1252(report.line(std::size_t(i))));
}

KAVRION_TEST_MAIN(HostileInputWindowsTest)
#include "HostileInputWindowsTest.moc"

using namespace kavrion;

// A rub.txt of many rubriques: each one is in the rubrique filter's list, in file order, with its
// number; the list drops down under the box a few items high with a scroll bar, and the last
// rubrique is chosen from it with the keyboard.
void HostileInputWindowsTest::manyRubriquesInTheirDropDown()
{
    constexpr int kRubriques = 5000;
    TempDir dir;
    QByteArray rubriques;
    for (int i = 1; i <= kRubriques; ++i)
        rubriques += QByteArray::number(i * 3) + "\tRubrique n\xb0 " + QByteArray::number(i) + "\r\n";
    writeFile(dir.filePath(QStringLiteral("rub.txt")), rubriques);
    writeFile(dir.filePath(QStringLiteral("tdm.txt")), "Id\tTitre\r\n1\tPremier\t3\t1990\t4\t12\r\n2\tDernier\t" +
                                                           QByteArray::number(kRubriques * 3) + "\t1990\t4\t13\r\n");
    WindowFixture program;
    program.start(dir.path());

    auto *box = child<QComboBox>(program.main(), "CBF_Rubrique");
    const QAbstractItemModelTester modelCheck(box->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(box->count(), kRubriques + 1);
    QCOMPARE(box->currentIndex(), 0);
    QCOMPARE(box->itemText(0), QStringLiteral("Toutes"));
    for (const int i : {1, 2, kRubriques / 2, kRubriques}) {
        QCOMPARE(box->itemText(i), QStringLiteral("Rubrique n° %1").arg(i));
        QCOMPARE(box->itemData(i).toInt(), i * 3);
    }

    box->showPopup();
    QVERIFY(box->view()->isVisible());
    QVERIFY2(box->view()->height() <= box->maxVisibleItems() * (box->view()->sizeHintForRow(0) + 2),
             qPrintable(QString::number(box->view()->height())));
    QVERIFY(box->view()->verticalScrollBar()->isVisible());
    QTest::keyClick(box->view(), Qt::Key_End);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QVERIFY(!box->view()->isVisible());
    QCOMPARE(box->currentIndex(), kRubriques);
    QCOMPARE(filterDescription(program.main()), QStringLiteral("les rubriques \"Rubrique n° %1\"").arg(kRubriques));
    QCOMPARE(statusText(program.main(), 0), QStringLiteral("1 articles"));
}
