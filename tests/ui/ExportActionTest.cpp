// The save action end to end: its questions, the save dialog, the file and its failures.
#include "WindowFixture.h"

#include "ui/model/DataLink.h"
#include "ui/dialogs/SaveDialog.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Drives the main window's Act_Save action and checks the questions asked, the save dialog, the
// bytes written, the status panels and the current row. A typical test fills a WindowFixture,
// queues its answers in f.dialogs, triggers the action, then compares what the fixture recorded
// with what lies in the test's folder. Answers and file names must be queued before the trigger,
// because the whole export runs inside that call. The tests of the toolkit's own dialogs set up a
// ModalAnswer::Watcher instead, also beforehand, since a modal dialog blocks the trigger until it
// closes.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, just like an existing empty one, so tests that
    // care about the difference ask QFile::exists as well.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// Counts terminated lines: "a\r\n \r\n" splits into "a\r", " \r" and an empty tail, and comes back
// as "a" and " ". Empty input gives an empty list, so an unreadable file fails a size comparison
// instead of counting as one line.
QList<QByteArray> lines(const QByteArray &bytes)
{
    QList<QByteArray> out = bytes.split('\n');
    // Removes just one empty tail, the one left by the final newline; further blank lines at the
    // end would still be counted.
    if (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
    for (auto &line : out) {
        if (line.endsWith('\r')) line.chop(1);
    }
    return out;
}

// Answers the save dialog with the given names in turn; an empty optional cancels.
void answerSaveDialog(WindowFixture &f, QList<std::optional<QString>> names)
{
    // realSaveDialog leaves this flag alone and so meets the toolkit's dialog.
    f.dialogs.answerSaveDialog = true;
    f.dialogs.nextFileNames = std::move(names);
}

}  // namespace

class ExportActionTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and each data row, so every row starts in a new
    // folder. fileErrors relies on it: its mkdir of "folder.txt" would fail in the second row if
    // the folder were shared.
    void init() { m_dir = std::make_unique<TempDir>(); }

    // Qt Test pairs a slot with its table by name: questions_data runs first and questions then
    // runs once per row. Renaming one without the other breaks the pair.
    void questions_data();
    void questions();
    void cancellingTheDialogChangesNothing();
    void nameWithoutExtensionGetsTxtAndIsOfferedAgain();
    void existingFileIsReplacedWhole();
    void fileIsTheSelectionAsTheGridShowsIt();
    void emptySelectionGivesFourLines();
    void fileErrors_data();
    void fileErrors();
    void readOnlyFolder();
    void failedSaveKeepsThePreviousFile();
    void loadedCatalogueIsNeverReplaced_data();
    void loadedCatalogueIsNeverReplaced();
    void realSaveDialog();
    void realSaveDialogSpeaksFrenchInFull();
    void dialogStartsWhereTheUserCanWrite();
    void realQuestionBox_data();
    void realQuestionBox();

private:
    // Only builds a name inside the test's folder; the file need not exist.
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // Null until init has run, so path() may be used only from within a test.
    std::unique_ptr<TempDir> m_dir;
};

// The rows sit on both sides of the limit: 1000 articles raise no size question, 1001 do. A
// missing filter raises its own question, asked before the one about size.
void ExportActionTest::questions_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("expectedQuestions");
    QTest::addColumn<bool>("written");

    const QStringList first{kNoFilterQuestion};
    const QStringList both{kNoFilterQuestion, kLargeQuestion};
    const QStringList second{kLargeQuestion};
    QTest::newRow("no filter, 1000, yes") << false << 1000 << QList<bool>{true} << first << true;
    QTest::newRow("no filter, 1000, no") << false << 1000 << QList<bool>{false} << first << false;
    QTest::newRow("no filter, 1001, yes yes") << false << 1001 << QList<bool>{true, true} << both << true;
    QTest::newRow("no filter, 1001, yes no") << false << 1001 << QList<bool>{true, false} << both << false;
    // The spare "true" would accept the second question if it came. Since only the first is
    // expected, the row proves that a No ends the export at once.
    QTest::newRow("no filter, 1001, no") << false << 1001 << QList<bool>{false, true} << first << false;
    // An empty filtered selection is still exported, without any question.
    QTest::newRow("filter, 0") << true << 0 << QList<bool>{} << QStringList{} << true;
    QTest::newRow("filter, 1000") << true << 1000 << QList<bool>{} << QStringList{} << true;
    QTest::newRow("filter, 1001, yes") << true << 1001 << QList<bool>{true} << second << true;
    QTest::newRow("filter, 1001, no") << true << 1001 << QList<bool>{false} << second << false;
}

void ExportActionTest::questions()
{
    QFETCH(bool, filtered);
    QFETCH(int, count);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, expectedQuestions);
    QFETCH(bool, written);

    WindowFixture f;
    // With a filter, five more articles lie outside the selection; the line count at the end shows
    // that they stay out of the file.
    f.fill(count, filtered, filtered ? 5 : 0);
    f.dialogs.answers = answers;
    const QString file = path(QStringLiteral("out.txt"));
    answerSaveDialog(f, {file});
    // Taken before the export so that the panel can be compared afterwards, whether the file was
    // written or refused.
    const QString panel1 = statusText(f.main(), 1);

    child<QAction>(f.main(), "Act_Save")->trigger();

    QCOMPARE(f.dialogs.questions, expectedQuestions);
    // A refused question stops the export before the dialog opens, so the dialog runs exactly when
    // a file is expected.
    QCOMPARE(f.dialogs.saveDialogRuns, written ? 1 : 0);
    QCOMPARE(QFile::exists(file), written);
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(statusText(f.main(), 1), panel1);
    // Four lines precede the articles: the title, a line with one space, the count with the
    // filter, and another space. So 1000 articles give 1004 lines and none give 4.
    if (written) QCOMPARE(lines(readAll(file)).size(), count + 4);
}

void ExportActionTest::cancellingTheDialogChangesNothing()
{
    WindowFixture f;
    f.fill(10, true);
    // A completed export leaves the last article current, which would be row 9 here. Starting from
    // row 3 makes any movement visible after the cancel.
    f.datas()->tdm.moveToRow(3);
    answerSaveDialog(f, {std::nullopt});
    const QString panel0 = statusText(f.main(), 0);
    const QString panel1 = statusText(f.main(), 1);

    child<QAction>(f.main(), "Act_Save")->trigger();

    QCOMPARE(f.dialogs.saveDialogRuns, 1);
    QVERIFY(QDir(m_dir->path()).isEmpty());
    QCOMPARE(statusText(f.main(), 0), panel0);
    QCOMPARE(statusText(f.main(), 1), panel1);
    QCOMPARE(f.tableRow(), 3);
    // No name had been chosen before, so the cancel must leave the remembered one empty.
    QVERIFY(child<SaveDialog>(f.main(), "SaveDialog1")->fileName().isEmpty());
}

void ExportActionTest::nameWithoutExtensionGetsTxtAndIsOfferedAgain()
{
    WindowFixture f;
    f.fill(3, true);
    const QString bare = path(QStringLiteral("selection"));
    const QString dotted = path(QStringLiteral("liste.dat"));
    // Three exports take these in order: a bare name that gains ".txt", a name whose ".dat" is
    // kept, and a cancel.
    answerSaveDialog(f, {bare, dotted, std::nullopt});

    child<QAction>(f.main(), "Act_Save")->trigger();
    QVERIFY(QFile::exists(bare + QStringLiteral(".txt")));
    QVERIFY(!QFile::exists(bare));
    child<QAction>(f.main(), "Act_Save")->trigger();
    QVERIFY(QFile::exists(dotted));
    child<QAction>(f.main(), "Act_Save")->trigger();

    // Each run offers the result of the one before: nothing at first, then the name with its added
    // ".txt", then "liste.dat" unchanged.
    QCOMPARE(f.dialogs.offeredNames, (QStringList{QString(), bare + QStringLiteral(".txt"), dotted}));
    // A cancel keeps the name chosen last.
    QCOMPARE(child<SaveDialog>(f.main(), "SaveDialog1")->fileName(), dotted);
}

void ExportActionTest::existingFileIsReplacedWhole()
{
    WindowFixture f;
    f.fill(2, true);
    const QString file = path(QStringLiteral("old.txt"));
    {
        // The inner scope closes and flushes the old file before the export replaces it.
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // Far longer than the new file, so writing over it without truncating would leave a tail
        // of "z". The exported text has no lowercase "z" of its own.
        old.write(QByteArray(50000, 'z'));
    }
    answerSaveDialog(f, {file});
    child<QAction>(f.main(), "Act_Save")->trigger();
    // Replacing an existing file raises no question from the application.
    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(lines(readAll(file)).size(), 6);
    QVERIFY(!readAll(file).contains('z'));
}

void ExportActionTest::fileIsTheSelectionAsTheGridShowsIt()
{
    WindowFixture f;
    f.fill(4, true, 2);
    const QString file = path(QStringLiteral("sel.txt"));
    answerSaveDialog(f, {file});
    QCOMPARE(f.tableRow(), 0);
    // The views hear of the export once, when the grid is released, not for every article.
    int notices = 0;
    // Attached after the fill, so that only notices sent during the export are counted.
    DataLink counter(f.datas()->dstdm, [&notices] { ++notices; });

    child<QAction>(f.main(), "Act_Save")->trigger();

    QCOMPARE(notices, 1);
    const QByteArray bytes = readAll(file);
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts mean that no newline stands without its carriage return. lines() would hide
    // such a mix, so it is checked on the raw bytes.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    const QList<QByteArray> got = lines(bytes);
    QCOMPARE(got.size(), 8);
    QCOMPARE(got[0], QByteArray("Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]"));
    QCOMPARE(got[1], QByteArray(" "));
    // The file is Latin-1, where \xE9 is "é". The literal is split because a hex escape takes
    // every hex digit that follows, and the next letter, "e", is one.
    QCOMPARE(got[2], QByteArray("4 articles              Filtre : Ann\xE9"
                                "e 1998"));
    QCOMPARE(got[3], QByteArray(" "));
    // Widest title "Article 1 été" (13) + 2; widest rubrique "Politique" (9) + 2.
    QCOMPARE(got[4], QByteArray("Article 1 \xE9t\xE9  "
                                "           Janvier     1998  1"));
    // Columns are padded to 15 for the title, 11 for the rubrique and 12 for the month: "Article
    // 2" gets 6 spaces, "Cinéma" 5 and "Février" 5. An article without a rubrique keeps the 11
    // blanks, so the months stay aligned.
    QCOMPARE(got[5], QByteArray("Article 2      Cin\xE9ma     F\xE9vrier     1998  2"));
    QCOMPARE(got[6], QByteArray("Article 3      Politique  Mars        1998  3"));
    QCOMPARE(got[7], QByteArray("Article 4 \xE9t\xE9             Avril       1998  4"));

    // The last article of the selection is current, in the table and in the grid.
    QCOMPARE(f.tableRow(), 3);
    QCOMPARE(f.gridRow(), 3);
    QVERIFY(!f.datas()->tdm.viewUpdatesSuspended());
    QCOMPARE(statusText(f.main(), 0), QStringLiteral("4 articles"));
    QCOMPARE(statusText(f.main(), 1), QStringLiteral("Filtre : Année 1998"));
}

void ExportActionTest::emptySelectionGivesFourLines()
{
    WindowFixture f;
    f.fill(0, true, 3);
    // Lifts the filter to make an article outside the selection current, then sets it again. The
    // export therefore starts with a selection that is empty although the table is not.
    f.datas()->tdm.setFiltered(false);
    f.datas()->tdm.moveToRow(1);
    f.datas()->tdm.setFiltered(true);
    const QString file = path(QStringLiteral("empty.txt"));
    answerSaveDialog(f, {file});

    child<QAction>(f.main(), "Act_Save")->trigger();

    QVERIFY(f.dialogs.questions.isEmpty());
    QCOMPARE(readAll(file), QByteArray("Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]\r\n \r\n"
                                       "0 articles              Filtre : Ann\xE9"
                                       "e 1998\r\n \r\n"));
    // With nothing selected there is no last article to stop on, so no row is current.
    QCOMPARE(f.tableRow(), -1);
}

void ExportActionTest::fileErrors_data()
{
    // Names in the test's folder; "folder.txt" is made a folder, "full.txt" a link to the device
    // that is always full, "tube.txt" a FIFO. A device or a FIFO is no file to save into: neither
    // is opened, so the full device no longer answers "Disk full" (a full disk is made in the core's
    // tests and below with a file-size limit).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing folder") << "nowhere/out.txt"
                                    << "File not found.";
    QTest::newRow("a folder") << "folder.txt"
                              << "File access denied.";
    QTest::newRow("full device")
        << "full.txt"
        << "Impossible d'enregistrer dans full.txt : c'est un périphérique, pas un fichier. Choisissez un autre nom.";
    QTest::newRow("FIFO")
        << "tube.txt"
        << "Impossible d'enregistrer dans tube.txt : c'est un tube nommé, pas un fichier. Choisissez un autre nom.";
}

// A failed file ends the export; the grid is released, the status shows the selection again, the
// error box tells why, and the next export works.
void ExportActionTest::fileErrors()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.txt")));
    if (name == QLatin1String("full.txt")) {
        // Skips just this row on systems without the device; the other rows still run.
        if (!QFile::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full on this system");
        QVERIFY(QFile::link(QStringLiteral("/dev/full"), path(name)));
    }
    // A plain write-only open of a FIFO waits for a reader, and none ever comes here, so an export
    // that opened it that way would hang instead of failing.
    if (name == QLatin1String("tube.txt")) QCOMPARE(::mkfifo(QFile::encodeName(path(name)).constData(), 0600), 0);

    WindowFixture f;
    f.fill(5, true, 1);
    const QString good = path(QStringLiteral("after.txt"));
    answerSaveDialog(f, {path(name), good});

    child<QAction>(f.main(), "Act_Save")->trigger();

    QCOMPARE(f.dialogs.errors, QStringList{message});
    QCOMPARE(statusText(f.main(), 0), QStringLiteral("5 articles"));
    QCOMPARE(statusText(f.main(), 1), QStringLiteral("Filtre : Année 1998"));
    QVERIFY(!f.datas()->tdm.viewUpdatesSuspended());
    // Even after a failure the current row is the last of the five, index 4, as after a successful
    // export.
    QCOMPARE(f.tableRow(), 4);
    QCOMPARE(f.gridRow(), 4);

    child<QAction>(f.main(), "Act_Save")->trigger();
    // The list of errors is not cleared between exports, so a size of 1 means that the second one
    // added none.
    QCOMPARE(f.dialogs.errors.size(), 1);
    QCOMPARE(lines(readAll(good)).size(), 9);
}

void ExportActionTest::readOnlyFolder()
{
    const QString locked = path(QStringLiteral("locked"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("locked")));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root passes this check whatever the permission bits say, and the failure under test could
    // then not occur.
    if (::access(QFile::encodeName(locked).constData(), W_OK) == 0) {
        // Must come before QSKIP, which returns from the function and would leave the folder
        // locked.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QSKIP("running as root: a folder cannot be made read-only");
    }
    WindowFixture f;
    f.fill(2, true);
    answerSaveDialog(f, {locked + QStringLiteral("/out.txt")});
    child<QAction>(f.main(), "Act_Save")->trigger();
    // Restored before the comparisons, because a failing QCOMPARE returns at once.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("File access denied.")});
    QCOMPARE(statusText(f.main(), 1), QStringLiteral("Filtre : Année 1998"));
}

// A save that fails midway (here at the file-size limit, with SIGXFSZ ignored as the application
// object ignores it) leaves the previous file whole and nothing beside it, and says why.
void ExportActionTest::failedSaveKeepsThePreviousFile()
{
    const QString file = path(QStringLiteral("selection.txt"));
    QByteArray previous;
    // About 100 KB of text, more than the limit set below, so it has to be written before that
    // limit applies.
    for (int i = 1; i <= 5000; ++i) previous += "Ancien article " + QByteArray::number(i) + "\r\n";
    {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(previous);
    }
    WindowFixture f;
    f.fill(3000, true);
    // 3000 filtered articles raise only the question about size, so one Yes is enough.
    f.dialogs.answers = {true};
    answerSaveDialog(f, {file});

    // By default SIGXFSZ ends the process. Once ignored, the write that crosses the limit returns
    // an error, which the export can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    // 64 * 1024 is 65536 bytes. At some 45 bytes a line, as in fileIsTheSelectionAsTheGridShowsIt,
    // 3000 articles need about 135000, so the limit strikes partway through. Only the soft limit
    // is lowered: an unprivileged process may raise that again, but not a lowered hard limit.
    limited.rlim_cur = 64 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    child<QAction>(f.main(), "Act_Save")->trigger();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    // The limit and the handler are both put back before the first comparison, since a failing one
    // would leave them in force for the tests that follow.
    std::signal(SIGXFSZ, previousHandler);

    // On Linux 27 is EFBIG, the error of a write beyond the file-size limit.
    QCOMPARE(f.dialogs.errors, QStringList{QStringLiteral("I/O error 27.")});
    QCOMPARE(readAll(file), previous);
    // Hidden and system entries are listed too, so a leftover temporary file shows up even under a
    // dotted name.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("selection.txt")});
    QCOMPARE(statusText(f.main(), 1), QStringLiteral("Filtre : Année 1998"));
    QVERIFY(!f.datas()->tdm.viewUpdatesSuspended());
}

// The catalogue that was loaded is never saved over, whatever name reaches it: typing "tdm" in its
// folder, a link to one of its files.
void ExportActionTest::loadedCatalogueIsNeverReplaced_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // The typed name has no extension, so the check must see the name after ".txt" is added; the
    // message accordingly speaks of "tdm.txt".
    QTest::newRow("tdm typed in its folder")
        << "tdm"
        << "Impossible d'enregistrer dans tdm.txt : c'est un fichier du catalogue chargé. Choisissez un autre nom.";
    QTest::newRow("rub.txt") << "rub.txt"
                             << "Impossible d'enregistrer dans rub.txt : c'est un fichier du catalogue chargé. "
                                "Choisissez un autre nom.";
    // Here the names differ, so the message gives both the link and the file behind it.
    QTest::newRow("link to tdm.txt") << "lien.txt"
                                     << "Impossible d'enregistrer dans lien.txt : c'est le fichier tdm.txt du "
                                        "catalogue chargé. Choisissez un autre nom.";
}

void ExportActionTest::loadedCatalogueIsNeverReplaced()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QByteArray rub = "1\tHistoire\r\n";
    const QByteArray tdm = "header\r\n1\tA\t1\t1990\t1\t1\r\n2\tB\t1\t1991\t2\t5\r\n";
    for (const auto &[name, bytes] : {std::pair{"rub.txt", rub}, std::pair{"tdm.txt", tdm}}) {
        QFile file(path(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The target is relative and resolves from the link's own folder, to the tdm.txt written
    // above.
    QVERIFY(QFile::link(QStringLiteral("tdm.txt"), path(QStringLiteral("lien.txt"))));
    WindowFixture f;
    f.datas()->LoadData(QFile::encodeName(m_dir->path()).toStdString());
    QCOMPARE(f.datas()->tdm.RecordCount(), std::size_t{2});
    f.main()->ShowStatus();
    // The loaded catalogue has no filter, so each export asks one question and needs one Yes.
    f.dialogs.answers = {true};
    answerSaveDialog(f, {path(typed), path(QStringLiteral("selection"))});
    // Taken once both files and the link exist; the refused save must leave exactly this list.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    child<QAction>(f.main(), "Act_Save")->trigger();

    QCOMPARE(f.dialogs.errors, QStringList{message});
    QCOMPARE(readAll(path(QStringLiteral("rub.txt"))), rub);
    QCOMPARE(readAll(path(QStringLiteral("tdm.txt"))), tdm);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QCOMPARE(statusText(f.main(), 0), QStringLiteral("2 articles"));

    // Another name is saved as usual.
    f.dialogs.answers = {true};
    child<QAction>(f.main(), "Act_Save")->trigger();
    QCOMPARE(f.dialogs.errors.size(), 1);
    // "selection" gains its extension, and the two articles follow the four opening lines.
    QCOMPARE(lines(readAll(path(QStringLiteral("selection.txt")))).size(), 6);
}

// The toolkit's own dialog, answered from a timer: its settings, and a name typed without an
// extension.
void ExportActionTest::realSaveDialog()
{
    WindowFixture f;
    f.fill(2, true);
    QString title, suffix;
    QStringList filters;
    // Starts at the value the test rejects, so the test fails if the watcher's callback never
    // runs.
    bool confirmsOverwrite = true;
    const QString typed = path(QStringLiteral("typed"));
    // Must exist before the trigger, which does not return while the dialog is open. The callback
    // writes to the locals above by reference, so they are declared first and outlive it.
    ModalAnswer::Watcher<QFileDialog> watcher([&](QFileDialog *dialog) {
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // These are object names inside Qt's own widget dialog; a native platform dialog has no
        // such children.
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        // Rejecting ends the modal loop, so a missing child shows as failed comparisons below and
        // not as a test that hangs.
        if (!edit || !buttons) {
            dialog->reject();
            return;
        }
        edit->setText(typed);
        QPushButton *save = buttons->button(QDialogButtonBox::Save);
        if (save) save->click();
    });

    child<QAction>(f.main(), "Act_Save")->trigger();

    QCOMPARE(title, QStringLiteral("Enregistrement de la sélection"));
    QCOMPARE(filters, QStringList{QStringLiteral("Fichier texte (*.txt)")});
    QCOMPARE(suffix, QStringLiteral("txt"));
    QVERIFY(!confirmsOverwrite);
    QVERIFY(QFile::exists(typed + QStringLiteral(".txt")));
    QCOMPARE(child<SaveDialog>(f.main(), "SaveDialog1")->fileName(), typed + QStringLiteral(".txt"));
}

// The toolkit's dialog speaks French, and its places and file columns show their texts whole.
void ExportActionTest::realSaveDialogSpeaksFrenchInFull()
{
    WindowFixture f;
    f.fill(2, true);
    QString saveText, nameLabel;
    // Starting at -1 lets the later check for a positive width catch a sidebar that was not found.
    int placesWidth = 0, widestPlace = -1;
    QStringList cutColumns;
    QString openedIn;
    ModalAnswer::Watcher<QFileDialog> watcher([&](QFileDialog *dialog) {
        // Read before the next statement moves the dialog to the test's folder.
        openedIn = dialog->directory().absolutePath();
        dialog->setDirectory(m_dir->path());
        if (auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))) {
            if (QPushButton *save = buttons->button(QDialogButtonBox::Save)) saveText = save->text();
        }
        if (auto *label = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel"))) nameLabel = label->text();
        if (auto *places = dialog->findChild<QListView *>(QStringLiteral("sidebar"))) {
            placesWidth = places->viewport()->width();
            widestPlace = places->sizeHintForColumn(0);
        }
        auto *files = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        if (!files) return;
        // Qt's file model fills in the background, so this keeps events running until the folder's
        // entry appears. Column widths measured earlier would describe an empty list.
        QTRY_VERIFY(files->model()->rowCount(files->rootIndex()) > 0);
        QHeaderView *header = files->header();
        const QAbstractItemView *view = files;  // the widest entry of a column, through the public call
        // Starts after column 0, so the width of the name column is not checked.
        for (int column = 1; column < header->count(); ++column) {
            // A column must hold both its header and its widest entry: with a header hint of 80
            // and an entry of 95, a section of 90 counts as cut.
            const int needed = std::max(header->sectionSizeHint(column), view->sizeHintForColumn(column));
            if (!header->isSectionHidden(column) && header->sectionSize(column) < needed)
                cutColumns << header->model()->headerData(column, Qt::Horizontal).toString();
        }
    });
    // Gives the list at least one row to measure, and must exist before the dialog opens.
    QFile file(path(QStringLiteral("déjà là.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x\r\n");
    file.close();

    child<QAction>(f.main(), "Act_Save")->trigger();

    // Without this, a dialog that never appeared would leave cutColumns empty and pass that check.
    QVERIFY(watcher.seen());
    // No name chosen yet: the dialog opens in the current folder, where the user can write.
    QCOMPARE(openedIn, QDir::currentPath());
    // The "&" marks the shortcut letter; it is removed so that the test does not depend on which
    // letter has it.
    QCOMPARE(saveText.remove(QLatin1Char('&')), QStringLiteral("Enregistrer"));
    QCOMPARE(nameLabel, QStringLiteral("&Nom de fichier :"));
    QVERIFY2(widestPlace > 0 && placesWidth >= widestPlace,
             qPrintable(QStringLiteral("%1 < %2").arg(placesWidth).arg(widestPlace)));
    QVERIFY2(cutColumns.isEmpty(), qPrintable(cutColumns.join(QStringLiteral(", "))));
}

// A current folder the user cannot write in (a catalogue installed with the program) does not
// become the folder the dialog offers.
void ExportActionTest::dialogStartsWhereTheUserCanWrite()
{
    // A writable folder comes back unchanged.
    QCOMPARE(SaveRequest::startFolder(m_dir->path()), m_dir->path());
    const QString file = path(QStringLiteral("file.txt"));
    // Opening for writing creates the file, and the temporary object closes it at the end of the
    // statement.
    QFile(file).open(QIODevice::WriteOnly);
    // Two starting points that cannot serve: one does not exist, the other is a file and not a
    // folder. The result only has to be some writable folder, as which one depends on the machine.
    for (const QString &unusable : {path(QStringLiteral("gone")), file}) {
        const QFileInfo start(SaveRequest::startFolder(unusable));
        QVERIFY2(start.isDir() && start.isWritable(), qPrintable(unusable + QStringLiteral(" -> ") + start.filePath()));
    }
    const QString locked = path(QStringLiteral("locked"));
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("locked")));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Both this and startFolder must run while the folder is locked. The permissions return before
    // QSKIP or a failing check can leave the function.
    const bool lockable = ::access(QFile::encodeName(locked).constData(), W_OK) != 0;
    const QString start = SaveRequest::startFolder(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (!lockable) QSKIP("running as root: a folder cannot be made read-only");
    QVERIFY(start != locked);
    QVERIFY(QFileInfo(start).isWritable());
}

// The real question box: "Confirm", a question icon, Yes by default; Escape answers No.
void ExportActionTest::realQuestionBox_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Return takes the default, Yes") << "return" << true;
    QTest::newRow("Escape is No") << "escape" << false;
    // Qt treats closing a message box like pressing its escape button, and in a Yes/No box that is
    // No.
    QTest::newRow("closing is No") << "close" << false;
}

void ExportActionTest::realQuestionBox()
{
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    WindowFixture f;
    // Three articles without a filter raise exactly one question, so a single box needs an answer.
    f.fill(3, false);
    // Only the question box is real here; the save dialog is still answered by the fixture.
    f.dialogs.realBoxes = true;
    answerSaveDialog(f, {path(QStringLiteral("out.txt"))});
    QString title, text;
    // This and yesIsDefault start at values the checks reject, so only a box that was really
    // inspected can pass.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool yesIsDefault = false;
    ModalAnswer::Watcher<QMessageBox> watcher([&](QMessageBox *box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        yesIsDefault = box->defaultButton() == box->button(QMessageBox::Yes);
        if (answer == QLatin1String("return"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (answer == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
    });

    child<QAction>(f.main(), "Act_Save")->trigger();

    QVERIFY(watcher.seen());
    QCOMPARE(title, QStringLiteral("Confirm"));
    QCOMPARE(text, kNoFilterQuestion);
    QCOMPARE(icon, QMessageBox::Question);
    QVERIFY(yesIsDefault);
    // A Yes goes on to the save dialog and the file; both forms of No stop before either.
    QCOMPARE(f.dialogs.saveDialogRuns, saved ? 1 : 0);
    QCOMPARE(QFile::exists(path(QStringLiteral("out.txt"))), saved);
}

// The class is declared in this source file, so the moc output is included right after; without it
// the definitions behind Q_OBJECT would be missing at link time.
KAVRION_TEST_MAIN(ExportActionTest)
#include "ExportActionTest.moc"

using namespace kavrion;
