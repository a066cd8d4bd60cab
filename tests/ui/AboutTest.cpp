// The about box: as created, as the splash, after EndSplash, its blink timer and its three links.
#include "WindowFixture.h"
#include "ui/windows/Settings.h"
#include "ui/windows/UAbout.h"
#include "ui/windows/UInfos.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>
#include <QWindow>

#include <memory>

namespace {

// Takes the colour from the palette role a QLabel draws its text with, not from painted pixels, so
// the label need not be on screen. asCreated relies on this, as it never shows the box.
QColor textColour(const QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

// The about box's red, dark enough to be read on its white panel.
const QColor kRed(0xCC, 0x00, 0x00);

}  // namespace

// Qt Test runs the private slots one by one, with init and cleanup around each, and around each
// row of a slot that has a _data partner. Most slots walk the start-up sequence ShowSplash,
// EndSplash, then show or exec, and reach the windows through the accessors at the end of the
// class.
class AboutTest : public QObject {
    Q_OBJECT

private slots:
    // A new fixture for each slot and each data row is what lets the link tests count the opened
    // addresses from zero.
    void init() { m_program = std::make_unique<WindowFixture>(); }
    // Also runs when a failed check has returned early from the slot, so the fixture is destroyed
    // before the next init.
    void cleanup() { m_program.reset(); }

    void asCreated()
    {
        // The local name hides the member function box() from its own declaration on, so this-> is
        // needed to reach the accessor.
        TAboutBox &box = *this->box();
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        QCOMPARE(box.size(), QSize(289, 260));
        QCOMPARE(box.font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(box.font().pointSize(), 8);
        // The panel leaves 4 pixels at the left, top and right (4 + 281 + 4 = 289) and 3 at the
        // bottom (4 + 253 + 3 = 260).
        QCOMPARE(child<QWidget>(box, "Panel1")->geometry(), QRect(4, 4, 281, 253));
        QCOMPARE(child<QLabel>(box, "Label1")->text(), QStringLiteral("Zozedorovi vuvorede"));
        QCOMPARE(child<QLabel>(box, "LabelProductName")->text(), QStringLiteral("Zozedorovi vuvorede"));
        QCOMPARE(child<QLabel>(box, "LabelProductName")->font().pointSize(), 10);
        QCOMPARE(textColour(child<QLabel>(box, "LabelProductName")), QColor(0, 0, 128));
        QCOMPARE(child<QLabel>(box, "LabelVersion")->text(), QStringLiteral("Version Beta"));
        QCOMPARE(child<QLabel>(box, "LabelLicence")->text(), QStringLiteral("Licence accordée à :"));
        QCOMPARE(child<QLabel>(box, "LabelLicenceTo")->text(), QStringLiteral("Free"));
        // The address follows the constant in Settings here, but the rows of mailLink_data spell
        // it out: a change of the constant must be made there as well.
        QCOMPARE(child<QLabel>(box, "LabelEmail")->text(), QString::fromLatin1(Settings::kMailAddress));
        QVERIFY(child<QLabel>(box, "LabelEmail")->font().underline());
        QVERIFY(child<QLabel>(box, "LabelCopyright")->font().underline());
        QCOMPARE(child<QLabel>(box, "LabelReg")->text(), QStringLiteral("®"));
        QCOMPARE(child<QLabel>(box, "LabelLoading")->text(), QStringLiteral("Chargement en cours ..."));
        QCOMPARE(textColour(child<QLabel>(box, "LabelLoading")), kRed);
        // isVisibleTo tells whether the button would appear if the box were shown. isVisible would
        // be false for any child of a box not yet shown, so it would prove nothing here.
        QVERIFY(!child<QPushButton>(box, "OKButton")->isVisibleTo(&box));
        QVERIFY(child<QPushButton>(box, "OKButton")->isDefault());
        QCOMPARE(child<QPushButton>(box, "OKButton")->geometry(), QRect(203, 226, 75, 25));
        // The timer is active from creation, but it can fire only from an event loop, and this
        // slot runs none: the label is still in its first colour, red.
        QVERIFY(child<QTimer>(box, "Timer1")->isActive());
        QCOMPARE(child<QTimer>(box, "Timer1")->interval(), 1000);

        // The positions are relative to each label's parent. The search below starts at Panel1, so
        // a label moved out of the panel is reported by name as not found.
        const QList<QPair<QString, QPoint>> places = {
            {"ProgramIcon", {8, 8}},      {"Label1", {120, 16}},       {"LabelProductName", {12, 92}},
            {"LabelVersion", {80, 112}},  {"LabelLicence", {8, 140}},  {"LabelLicenceTo", {56, 156}},
            {"LabelCopyright", {8, 192}}, {"LabelComments", {8, 208}}, {"LabelEmail", {8, 224}},
            {"LabelLoading", {84, 236}},  {"LabelReg", {8, 239}}};
        for (const auto &[name, at] : places) {
            auto *label = child<QWidget>(box, "Panel1")->findChild<QLabel *>(name);
            QVERIFY2(label, qPrintable(name));
            QCOMPARE(label->pos(), at);
            QVERIFY2(!label->accessibleName().isEmpty(), qPrintable(name));
        }
        QVERIFY(!child<QPushButton>(box, "OKButton")->accessibleName().isEmpty());
        QVERIFY(!box.accessibleName().isEmpty());
    }

    void splashThenDialog()
    {
        // Shown and painted before ShowSplash returns, without a timer tick on the way.
        int ticks = 0;
        QTimer timer;
        // With interval 0 the timer is due at once, so a single pass over the timers inside
        // ShowSplash would raise ticks above 0.
        timer.setInterval(0);
        // The lambda holds a reference to ticks, which is declared before the timer and so
        // outlives it.
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();
        ShowSplash(*box(), QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        // The splash is the about box that serves as the dialog afterwards.
        TAboutBox &box = *this->box();
        QVERIFY(box.isVisible());
        // isVisible only says that show was called. An exposed window handle says that the window
        // system has the window on screen, where it can be painted.
        QVERIFY(box.windowHandle()->isExposed());
        QCOMPARE(ticks, 0);
        timer.stop();
        QVERIFY(!box.isModal());
        // isModal asks the box alone; this asks the application, so another modal window would be
        // caught too.
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(!box.blinkState());
        QCOMPARE(box.productName(), QStringLiteral("Ruvuv edi Zirireva Vovedod"));
        QCOMPARE(child<QLabel>(box, "LabelProductName")->text(), QStringLiteral("Ruvuv edi Zirireva Vovedod"));
        // The caller passes the bare number and the label adds the word: "1.01" becomes "Version
        // 1.01".
        QCOMPARE(child<QLabel>(box, "LabelVersion")->text(), QStringLiteral("Version 1.01"));
        QCOMPARE(child<QLabel>(box, "LabelLicenceTo")->text(), QStringLiteral("Freeware"));
        QVERIFY(child<QLabel>(box, "LabelLoading")->isVisible());
        QCOMPARE(textColour(child<QLabel>(box, "LabelLoading")), kRed);
        QVERIFY(!child<QPushButton>(box, "OKButton")->isVisible());
        QVERIFY(child<QTimer>(box, "Timer1")->isActive());
        // The mask drops the hints and leaves the window type. Qt::Dialog includes the Qt::Window
        // bit, so only an equality tells the two apart; a test of that bit would hold for both.
        QCOMPARE(box.windowFlags() & Qt::WindowType_Mask, Qt::Window);
        // The whole product name fits on the panel.
        QVERIFY(child<QLabel>(box, "LabelProductName")->geometry().right() < child<QWidget>(box, "Panel1")->width());

        // Stands for one tick without the wait of a second. It sets the blink state to true, so
        // that the false after EndSplash shows a reset and not a value that never changed.
        box.Timer1Timer();
        QVERIFY(box.blinkState());
        EndSplash(box);
        QVERIFY(!box.isVisible());
        QVERIFY(!box.blinkState());
        QVERIFY(!child<QTimer>(box, "Timer1")->isActive());
        // EndSplash has hidden the box, so the state of its children can only be asked relative to
        // it.
        QVERIFY(child<QPushButton>(box, "OKButton")->isVisibleTo(&box));
        QVERIFY(!child<QLabel>(box, "LabelLoading")->isVisibleTo(&box));
        QCOMPARE(box.windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        QCOMPARE(box.size(), QSize(289, 260));
        // The texts stay for the whole run.
        QCOMPARE(child<QLabel>(box, "LabelVersion")->text(), QStringLiteral("Version 1.01"));
        QCOMPARE(child<QLabel>(box, "LabelLicenceTo")->text(), QStringLiteral("Freeware"));
    }

    void blinkAlternatesFromRed()
    {
        TAboutBox &box = *this->box();
        // The label starts red, so the first tick gives blue. Four ticks go round twice, which
        // shows that the colour comes back and does not stop after one change.
        const QList<QColor> expected = {Qt::blue, kRed, Qt::blue, kRed};
        for (const QColor &colour : expected) {
            box.Timer1Timer();
            // The blink state is true exactly while the label is blue: true, false, true, false
            // over the four ticks.
            QCOMPARE(box.blinkState(), colour == QColor(Qt::blue));
            QCOMPARE(textColour(child<QLabel>(box, "LabelLoading")), colour);
        }
    }

    // While the event loop runs with the splash up (a start-up error on screen, say), the real
    // timer turns the label blue.
    void blinkTimerTicksInTheEventLoop()
    {
        ShowSplash(*box(), QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("E"));
        QSignalSpy ticks(child<QTimer>(box(), "Timer1"), &QTimer::timeout);
        // wait runs an event loop until the first tick or for at most 5 seconds. The interval is 1
        // second, which leaves room for a slow machine. It ends at the first tick, so one change
        // of colour is seen, from red to blue.
        QVERIFY(ticks.wait(5000));
        QVERIFY(box()->blinkState());
        QCOMPARE(textColour(child<QLabel>(box(), "LabelLoading")), QColor(Qt::blue));
    }

    void mailLink_data()
    {
        // The column names and types must match the QFETCH lines in mailLink, which look them up
        // by name.
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("encoded");

        // The subject is the product; the body is product, " V", version, two spaces, edition.
        // Hence "%20V1.01%20%20Freeware" at the end of this row.
        QTest::newRow("start-up texts") << "Ruvuv edi Zirireva Vovedod"
                                        << "1.01"
                                        << "Freeware"
                                        << "mailto:contact@kavrion.example?subject=Ruvuv%20edi%20Zirireva%20Vovedod"
                                           "&body=Ruvuv%20edi%20Zirireva%20Vovedod%20V1.01%20%20Freeware";
        // Left as they are, "&", "=", "#" and "+" could cut a value short or change its meaning,
        // so each must arrive as a percent code, "&" as %26. An accented letter becomes its two
        // UTF-8 bytes: "é" gives %C3%A9.
        QTest::newRow("delimiters and accents") << "A&B=C?#+"
                                                << "2"
                                                << "Édition spéciale"
                                                << "mailto:contact@kavrion.example?subject=A%26B%3DC%3F%23%2B"
                                                   "&body=A%26B%3DC%3F%23%2B%20V2%20%20%C3%89dition%20sp%C3%A9ciale";
        // With nothing to fill in, the fixed parts remain: an empty subject, and a body of " V"
        // and two spaces.
        QTest::newRow("empty texts") << ""
                                     << ""
                                     << ""
                                     << "mailto:contact@kavrion.example?subject=&body=%20V%20%20";
    }

    void mailLink()
    {
        QFETCH(QString, product);
        QFETCH(QString, version);
        QFETCH(QString, edition);
        QFETCH(QString, encoded);
        ShowSplash(*box(), product, version, edition);
        EndSplash(*box());
        // show returns at once, where exec would block until the dialog closed and would need an
        // answer scheduled beforehand.
        box()->show();
        QVERIFY(QTest::qWaitForWindowExposed(box()));
        QTest::mouseClick(child<QLabel>(box(), "LabelEmail"), Qt::LeftButton);
        // Must come before first(), which may not be called on an empty list; a failure here
        // leaves the slot.
        QCOMPARE(opened().size(), 1);
        const QUrl url = opened().first();
        QVERIFY(url.isValid());
        QCOMPARE(url.toString(QUrl::FullyEncoded), encoded);
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QString::fromLatin1(Settings::kMailAddress));
        const QUrlQuery query(url);
        // The way back: decoding must give the very texts passed to ShowSplash. A product cut at
        // its "&" would show here as "A" in place of "A&B=C?#+".
        QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded), product);
        QCOMPARE(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
                 product + QStringLiteral(" V") + version + QStringLiteral("  ") + edition);
        box()->hide();
    }

    void webLink()
    {
        // No splash is needed first: the web address does not depend on the texts that ShowSplash
        // sets.
        box()->show();
        QVERIFY(QTest::qWaitForWindowExposed(box()));
        QTest::mouseClick(child<QLabel>(box(), "LabelCopyright"), Qt::LeftButton);
        QCOMPARE(opened().size(), 1);
        QCOMPARE(opened().first().toString(QUrl::FullyEncoded),
                 QStringLiteral("http://") + QString::fromLatin1(Settings::kWebSiteAddress));
        // A click that ends outside the label does nothing.
        QTest::mouseRelease(child<QLabel>(box(), "LabelCopyright"), Qt::LeftButton, {}, QPoint(-5, -5));
        QCOMPARE(opened().size(), 1);
    }

    void regLabelOpensTheLicence()
    {
        int openings = 0;
        // Only counts the dialogs it is given, so that a label that opened none, or two, would be
        // noticed.
        m_program->dialogs.answerModal = [&openings](QDialog &) { ++openings; };
        box()->show();
        QVERIFY(QTest::qWaitForWindowExposed(box()));
        QTest::mouseClick(child<QLabel>(box(), "LabelReg"), Qt::LeftButton);
        QCOMPARE(openings, 1);
        QCOMPARE(infoMemo(*info())->toPlainText(), licenceText());
        // Unlike the other two links, this one must hand no address to the system.
        QVERIFY(opened().isEmpty());
    }

    // The real dialog after start-up: Enter closes it (OK is the default button), Escape too.
    void realDialogKeys_data()
    {
        // Both values travel as int; the key is cast back to Qt::Key where it is pressed.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }

    void realDialogKeys()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        ShowSplash(*box(), QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        EndSplash(*box());
        TAboutBox *box = this->box();
        // Both flags start at the opposite of what is expected, so a callback that never ran would
        // fail the checks at the end.
        bool okShown = false;
        bool loadingShown = true;
        // Scheduled before exec, which does not return until the dialog closes. The visibility is
        // noted inside the callback because the box is hidden again once exec returns.
        auto outcome = ModalAnswer::schedule([&](QWidget *modal) {
            QCOMPARE(modal, box);
            okShown = child<QPushButton>(box, "OKButton")->isVisible();
            loadingShown = child<QLabel>(box, "LabelLoading")->isVisible();
            QTest::keyClick(box, Qt::Key(key));
        });
        QCOMPARE(box->exec(), result);
        QVERIFY(outcome->answered);
        QCOMPARE(outcome->seenTitle, QStringLiteral("About"));
        QVERIFY(okShown);
        QVERIFY(!loadingShown);
        QVERIFY(!box->isVisible());
    }

    // The links from the keyboard: the dialog opens on OK; Tab reaches the web link, the mail link
    // and "®" in turn, each with a dotted frame while it has the focus and a name for assistive
    // tools; Enter or Space opens it as a click does, and leaves the dialog open.
    void linksByKeyboard()
    {
        ShowSplash(*box(), QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        EndSplash(*box());
        TAboutBox *box = this->box();
        int licences = 0;
        m_program->dialogs.answerModal = [&licences](QDialog &) { ++licences; };
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        QCOMPARE(box->focusWidget(), child<QPushButton>(box, "OKButton"));
        // Each key is tried on one link, so a single pass covers both Enter keys (Key_Return, and
        // Key_Enter of the keypad) and Space.
        const QList<std::pair<Qt::Key, QString>> links = {
            {Qt::Key_Return, "LabelCopyright"}, {Qt::Key_Space, "LabelEmail"}, {Qt::Key_Enter, "LabelReg"}};
        QStringList focused, names, framed;
        for (const auto &[key, name] : links) {
            auto *link = child<QLabel>(box, qPrintable(name));
            // Taken before Tab moves the focus here, so that a later picture that differs shows
            // the frame.
            const QImage plain = link->grab().toImage();
            // Tab goes to whichever widget has the focus, so each turn starts from where the last
            // one ended: OK, web link, mail link, "®". A link that passed the focus on when opened
            // would break the chain.
            QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
            focused << box->focusWidget()->objectName();
            names << link->accessibleName();
            if (link->grab().toImage() != plain) framed << name;
            QTest::keyClick(link, key);
        }
        QCOMPARE(focused, (QStringList{"LabelCopyright", "LabelEmail", "LabelReg"}));
        // The offscreen platform gives no widget the application's focus: the frame is seen on the
        // X platform (AboutTest_x11).
        if (QApplication::focusWidget()) QCOMPARE(framed, focused);
        QCOMPARE(names, (QStringList{"Site web de l'auteur", "Écrire à l'auteur", "Licence"}));
        // The order is that of the key presses, web before mail, and "®" adds no address. The
        // exact text of the mail address is checked in mailLink.
        QCOMPARE(opened(), (QList<QUrl>{TAboutBox::webUrl(), box->mailUrl()}));
        QCOMPARE(licences, 1);
        QVERIFY(box->isVisible());
        box->hide();
    }

    // "®" in the open about dialog opens the licence on top of it; closing that returns to the
    // about dialog, which still answers.
    void licenceOverTheRealDialog()
    {
        ShowSplash(*box(), QStringLiteral("Ruvuv edi Zirireva Vovedod"), QStringLiteral("1.01"),
                   QStringLiteral("Freeware"));
        EndSplash(*box());
        TAboutBox *box = this->box();
        bool licenceOnTop = false;
        bool backToAbout = false;
        // Two answers are nested. The outer one runs inside the exec of the about box; the inner
        // one must be scheduled before the click on "®", because that click returns only when the
        // licence has closed.
        auto outer = ModalAnswer::schedule([&](QWidget *) {
            auto inner = ModalAnswer::schedule(
                [&](QWidget *modal) {
                    licenceOnTop = modal == info() && infoMemo(*info())->toPlainText() == licenceText();
                    // Closes the licence, and with that lets the click below return.
                    QTest::keyClick(infoMemo(*info()), Qt::Key_Escape);
                },
                box);
            QTest::mouseClick(child<QLabel>(box, "LabelReg"), Qt::LeftButton);  // runs the licence modally
            // Read after the click has returned: the licence was answered, and the about box is
            // the active modal window again.
            backToAbout = inner->answered && QApplication::activeModalWidget() == box;
            // Enter must still close the about box; the Accepted returned by exec below is the
            // proof that it answers.
            QTest::keyClick(box, Qt::Key_Return);
        });
        QCOMPARE(box->exec(), int(QDialog::Accepted));
        QVERIFY(outer->answered);
        QVERIFY(licenceOnTop);
        QVERIFY(backToAbout);
    }

private:
    // The accessors ask the current fixture each time, so they may be used only between init and
    // cleanup, while m_program is set.
    TAboutBox *box() const { return m_program->aboutBox(); }
    TFInfo *info() const { return m_program->info(); }
    // A reference to the fixture's own list: addresses opened later show up in it, and it must not
    // be kept past cleanup.
    const QList<QUrl> &opened() const { return m_program->dialogs.openedUrls; }

    std::unique_ptr<WindowFixture> m_program;
};

// The class with Q_OBJECT is defined in a .cpp, so its moc file has to be included after the
// class, as the next line does.
KAVRION_TEST_MAIN(AboutTest)
#include "AboutTest.moc"

using namespace kavrion;
