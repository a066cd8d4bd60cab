// The application-wide error handling and the real message boxes.
#include "WindowFixture.h"

#include "catalogue/CatalogueError.h"
#include "ui/app/QtTranslations.h"
#include "ui/app/WriteSignals.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QSettings>
#include <QStandardPaths>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <new>
#include <unistd.h>

namespace {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    QStringList buttonTexts;
    // Where the text starts and where the buttons' row starts, from the box's left edge.
    int textLeft = -1;
    int buttonsLeft = -1;
    bool seen = false;
};

// Waits for the next message box, notes what it shows and answers it with a key.
void answerBox(SeenBox &seen, int key, int triesLeft = 300)
{
    QTimer::singleShot(10, qApp, [&seen, key, triesLeft] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *box = qobject_cast<QDialog *>(modal);
        if (!box) {
            if (triesLeft > 0) answerBox(seen, key, triesLeft - 1);
            return;
        }
        seen.seen = true;
        seen.title = box->windowTitle();
        auto *buttons = box->findChild<QDialogButtonBox *>();
        if (auto *message = qobject_cast<QMessageBox *>(box)) {
            seen.text = message->text();
            seen.icon = message->icon();
            for (QAbstractButton *b : message->buttons()) seen.buttons << message->standardButton(b);
            if (message->defaultButton()) seen.defaultButton = message->standardButton(message->defaultButton());
            for (QAbstractButton *b : message->buttons()) seen.buttonTexts << b->text();
        } else if (auto *notice = box->findChild<QLabel *>(QStringLiteral("NoticeText")); notice && buttons) {
            // The program's own notice: its text and its buttons as the user sees them.
            seen.text = notice->text();
            seen.textLeft = notice->mapTo(box, QPoint(0, 0)).x() + notice->contentsRect().left();
            for (QAbstractButton *b : buttons->buttons()) {
                const auto standard = QMessageBox::StandardButton(int(buttons->standardButton(b)));
                seen.buttons << standard;
                seen.buttonTexts << b->text();
                if (auto *push = qobject_cast<QPushButton *>(b); push && push->isDefault())
                    seen.defaultButton = standard;
            }
        }
        if (buttons) seen.buttonsLeft = buttons->mapTo(box, QPoint(0, 0)).x();
        QTest::keyClick(box, static_cast<Qt::Key>(key));
        // A box that ignored the key must not hang the suite.
        QTimer::singleShot(500, box, [box] { box->done(-1); });
    });
}

// A widget whose handler of an event fails, as a handler reached through the event loop may.
// (Unwinding through the input handling of the toolkit itself would leak its event copies.)
class FailingWidget : public QWidget {
public:
    static constexpr QEvent::Type kFailing = QEvent::User;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == kFailing) throw CatalogueError("Disque plein");
        return QWidget::event(event);
    }
};

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT
private slots:
    void fullStopRule_data();
    void fullStopRule();
    void applicationTitle_data();
    void applicationTitle();
    void applicationNamesItselfAfterItsFile();
    void realErrorBoxFromAFailingAction();
    void exceptionInAnEventHandlerIsShownAndTheProgramGoesOn();
    void realNoticeAndConfirmation();
    void standardDialogsSpeakFrench();
    void fileDialogLeavesNoSettingsBehind();
    void wholeMessageOfACatalogueError();
    void realBoxShowsTagsAsText();
    void failedWritesDoNotEndTheProgram();
};

void ErrorBoxTest::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << "Disk full"
                           << "Disk full.";
    QTest::newRow("full stop") << "Disk full."
                               << "Disk full.";
    QTest::newRow("exclamation sorts before") << "Attention !"
                                              << "Attention !";
    QTest::newRow("blank sorts before") << "Attention "
                                        << "Attention ";
    QTest::newRow("hyphen sorts before") << "a-"
                                         << "a-";
    QTest::newRow("closing parenthesis sorts before") << "(5)"
                                                      << "(5)";
    QTest::newRow("comma sorts before") << "un,"
                                        << "un,";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
    QTest::newRow("digit") << "I/O error 5"
                           << "I/O error 5.";
    QTest::newRow("quote sorts before") << "'12a' is not a valid integer value '"
                                        << "'12a' is not a valid integer value '";
    QTest::newRow("accented letter") << "Fichier protégé"
                                     << "Fichier protégé.";
    QTest::newRow("question mark") << "Problème ?"
                                   << "Problème ?.";
    QTest::newRow("empty") << ""
                           << "";
    // Control characters are shown by their names, after the rule has seen the message.
    QTest::newRow("NUL inside") << QStringLiteral("'\u00FF\u00FE1") + QChar(0) +
                                       QStringLiteral("' is not a valid integer value")
                                << QStringLiteral("'\u00FF\u00FE1<NUL>' is not a valid integer value.");
    QTest::newRow("NUL last sorts before") << QStringLiteral("'1") + QChar(0) << QStringLiteral("'1<NUL>");
    QTest::newRow("tab, escape, delete") << QStringLiteral("a\tb\x1B[8mc\x7F")
                                         << QStringLiteral("a<HT>b<ESC>[8mc<DEL>.");
    QTest::newRow("C1 control") << QStringLiteral("a\u0081b\u009F") << QStringLiteral("a<81>b<9F>.");
    QTest::newRow("controls first, side by side") << QStringLiteral("\a\ax") << QStringLiteral("<BEL><BEL>x.");
    QTest::newRow("line feed stays") << QStringLiteral("un\ndeux") << QStringLiteral("un\ndeux.");
}

void ErrorBoxTest::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(errorBoxText(message), shown);
}

void ErrorBoxTest::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("program") << "/usr/bin/KavrionTdM"
                             << "Kavriontdm";
    QTest::newRow("with extension") << "C:/Programmes/KavrionTdM.exe"
                                    << "Kavriontdm";
    QTest::newRow("last extension only") << "/opt/Kavrion.TdM.bin"
                                         << "Kavrion.tdm";
    QTest::newRow("lower-case first letter kept") << "kavrionTDM"
                                                  << "kavriontdm";
    QTest::newRow("accented") << "/x/ÉDITEUR"
                              << "Éditeur";
    QTest::newRow("one letter") << "K"
                                << "K";
}

void ErrorBoxTest::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(applicationTitleFor(file), title);
}

void ErrorBoxTest::applicationNamesItselfAfterItsFile()
{
    // This test program is named like the program's rule wants it.
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Errorboxtest"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Errorboxtest"));
    // No display name of its own: window captions stay as the windows set them.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Titre"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Titre"));
}

void ErrorBoxTest::realErrorBoxFromAFailingAction()
{
    WindowFixture program;
    program.dialogs.realBoxes = true;
    program.start(QStringLiteral(KAVRION_UI_TEST_DATA "/startup/normal"));
    QAction failing(program.main());
    int runs = 0;
    // Connected the way the window connects its handlers.
    QObject::connect(&failing, &QAction::triggered, program.main(), [&] {
        runGuarded(program.dialogs, [&] {
            ++runs;
            throw CatalogueError("Fichier d\xE9j\xE0 ouvert");
        });
    });

    for (int round = 0; round < 2; ++round) {
        SeenBox seen;
        answerBox(seen, Qt::Key_Return);
        failing.trigger();
        QVERIFY(seen.seen);
        QCOMPARE(seen.title, QGuiApplication::applicationDisplayName());
        QCOMPARE(seen.text, QStringLiteral("Fichier déjà ouvert."));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        QCOMPARE(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
        QCOMPARE(seen.defaultButton, QMessageBox::Ok);
    }
    // The program went on: the handler ran again and the window is still there.
    QCOMPARE(runs, 2);
    QVERIFY(program.main()->isVisible());
}

void ErrorBoxTest::exceptionInAnEventHandlerIsShownAndTheProgramGoesOn()
{
    AnsweringDialogs boxes;
    const InstalledDialogs installed(boxes);
    FailingWidget widget;
    // Posted twice and run by the event loop: each failure is shown and the loop goes on.
    QCoreApplication::postEvent(&widget, new QEvent(FailingWidget::kFailing));
    QCoreApplication::postEvent(&widget, new QEvent(FailingWidget::kFailing));
    bool after = false;
    QTimer::singleShot(0, &widget, [&] { after = true; });
    QTRY_VERIFY(after);
    QCOMPARE(boxes.texts(QStringLiteral("error")), (QStringList{"Disque plein.", "Disque plein."}));
}

void ErrorBoxTest::realNoticeAndConfirmation()
{
    SeenBox notice;
    answerBox(notice, Qt::Key_Return);
    QtDialogs real;
    real.ShowMessage(QStringLiteral("Il n'y a de série sur ce sujet"));
    QVERIFY(notice.seen);
    QCOMPARE(notice.text, QStringLiteral("Il n'y a de série sur ce sujet"));
    QCOMPARE(notice.defaultButton, QMessageBox::Ok);
    QCOMPARE(notice.title, QGuiApplication::applicationDisplayName());
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    // No band where an icon would stand: the text starts at the margin, as the buttons' row does.
    QVERIFY(notice.textLeft >= 0);
    QCOMPARE(notice.textLeft, notice.buttonsLeft);

    const struct {
        int key;
        bool answer;
    } answers[] = {{Qt::Key_Return, true}, {Qt::Key_Escape, false}};
    for (const auto &a : answers) {
        SeenBox confirm;
        answerBox(confirm, a.key);
        const bool result = real.Confirm(QStringLiteral("Continuer ?"));
        QVERIFY(confirm.seen);
        QCOMPARE(result, a.answer);
        QCOMPARE(confirm.title, QStringLiteral("Confirm"));
        QCOMPARE(confirm.icon, QMessageBox::Question);
        QCOMPARE(confirm.defaultButton, QMessageBox::Yes);
        QCOMPARE(confirm.buttons.size(), 2);
        QVERIFY(confirm.buttons.contains(QMessageBox::Yes));
        QVERIFY(confirm.buttons.contains(QMessageBox::No));
        // Qt's French texts do not reach the confirmation.
        QCOMPARE(confirm.buttonTexts.size(), 2);
        QVERIFY(confirm.buttonTexts.contains(QStringLiteral("&Yes")));
        QVERIFY(confirm.buttonTexts.contains(QStringLiteral("&No")));
    }
}

// The application object loads Qt's French texts, which the standard dialogs show; the boxes whose
// texts are fixed keep them (above).
void ErrorBoxTest::standardDialogsSpeakFrench()
{
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Oui"));
    QCOMPARE(QCoreApplication::translate("QPrintPreviewDialog", "Print Preview"),
             QStringLiteral("Aperçu avant impression"));
    // Loading again is harmless: one translator.
    QVERIFY(installFrenchQtTranslations());
    QCOMPARE(qApp->findChildren<QTranslator *>().size(), 1);
}

// Qt's file dialog writes its history and layout into the user's settings when it goes; the
// application object sends them to a folder of its own, outside the user's configuration.
void ErrorBoxTest::fileDialogLeavesNoSettingsBehind()
{
    const QString userConfig = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString qtSettings = QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    QVERIFY(!qtSettings.startsWith(userConfig + QLatin1Char('/')));
    QVERIFY(!QFileInfo::exists(qtSettings));

    delete new QFileDialog(nullptr, QString(), QDir::tempPath());

    // The dialog did write, but into the private folder.
    QVERIFY(QFileInfo::exists(qtSettings));
}

// The message of a catalogue error is taken whole, past a NUL byte quoted from the input.
void ErrorBoxTest::wholeMessageOfACatalogueError()
{
    const std::string message(
        "'\xFF\xFE"
        "1\0' is not a valid integer value",
        35);
    const QString shown = errorBoxText(exceptionMessage(std::make_exception_ptr(ConversionError(message))));
    QCOMPARE(shown, QStringLiteral("'ÿþ1<NUL>' is not a valid integer value."));
    // An allocation that failed is told in French, not by its C++ name.
    QCOMPARE(errorBoxText(exceptionMessage(std::make_exception_ptr(std::bad_alloc()))),
             QStringLiteral("Mémoire insuffisante."));
}

// A message quoting "<b>" from the input shows it: the box takes its text as plain text.
void ErrorBoxTest::realBoxShowsTagsAsText()
{
    Qt::TextFormat format = Qt::AutoText;
    QString text;
    QTimer::singleShot(10, qApp, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) return;
        format = box->textFormat();
        text = box->text();
        box->done(0);
    });
    QtDialogs().ShowError(QStringLiteral("'<b>12</b>' is not a valid integer value."));
    QCOMPARE(text, QStringLiteral("'<b>12</b>' is not a valid integer value."));
    QCOMPARE(format, Qt::PlainText);
}

// A write into a pipe without a reader, or past the file-size limit, fails with its error number
// instead of ending the program with a signal. The test library installs its own SIGPIPE handler
// after the application object has run, so that one is put back afterwards.
void ErrorBoxTest::failedWritesDoNotEndTheProgram()
{
    struct sigaction action {};
    QCOMPARE(::sigaction(SIGXFSZ, nullptr, &action), 0);
    QVERIFY(action.sa_handler == SIG_IGN);

    struct sigaction testLibrary {};
    QCOMPARE(::sigaction(SIGPIPE, nullptr, &testLibrary), 0);
    ignoreWriteSignals();
    int pipeEnds[2];
    QCOMPARE(::pipe(pipeEnds), 0);
    ::close(pipeEnds[0]);
    errno = 0;
    const ssize_t written = ::write(pipeEnds[1], "x", 1);
    const int error = errno;
    ::close(pipeEnds[1]);
    ::sigaction(SIGPIPE, &testLibrary, nullptr);
    QCOMPARE(written, ssize_t{-1});
    QCOMPARE(error, EPIPE);
}

KAVRION_TEST_MAIN(ErrorBoxTest)
#include "ErrorBoxTest.moc"

using namespace kavrion;
