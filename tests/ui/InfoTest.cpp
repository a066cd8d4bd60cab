// The information window and the licence it carries.
#include "WindowFixture.h"
#include "ui/windows/UInfos.h"

#include <QPlainTextEdit>
#include <QTest>

#include <memory>

// Checks the information window first as it is built, then as ShowLicence opens it. QTest calls
// init and cleanup around every test and every data row, so each starts with a fresh program whose
// memo still holds its design text. Since opening the window is modal, a test has to prepare its
// answer before calling ShowLicence: either a handler in dialogs.answerModal, or a callback
// scheduled through ModalAnswer that presses a real key.
class InfoTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_program = std::make_unique<WindowFixture>();
        m_form = m_program->info();
    }
    void cleanup()
    {
        // The form was obtained from the fixture, so the pointer is dropped before the fixture
        // goes.
        m_form = nullptr;
        m_program.reset();
    }

    void windowAsDesigned()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Informations"));
        QCOMPARE(m_form->objectName(), QStringLiteral("FInfo"));
        QCOMPARE(m_form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(m_form->font().pointSize(), 8);
        // At its designed place when shown: the outer frame at 447, 240, the client area inside it.
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form));
        // geometry() leaves out the window frame, 4 pixels at the sides and bottom and 23 at the
        // top: the client area is at 451, 263 and measures 426 by 483.
        QCOMPARE(m_form->geometry(), QRect(447 + 4, 240 + 23, 434 - 8, 510 - 27));
        m_form->hide();
        QCOMPARE(infoMemo(*m_form)->toPlainText(), QStringLiteral("MemoInfo"));
        QCOMPARE(infoMemo(*m_form)->geometry(), QRect(0, 0, 417, 173));
        QVERIFY(infoMemo(*m_form)->isReadOnly());
        QCOMPARE(infoMemo(*m_form)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The form is hidden by now, so isVisible() would be false in any case; isVisibleTo tells
        // whether the memo would appear along with the form.
        QVERIFY(!licenceMemo(*m_form)->isVisibleTo(m_form));
        for (QWidget *w : {static_cast<QWidget *>(m_form), static_cast<QWidget *>(infoMemo(*m_form)),
                           static_cast<QWidget *>(licenceMemo(*m_form))})
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
    }

    void licenceParagraphs()
    {
        const QStringList lines = licenceMemo(*m_form)->toPlainText().split(QLatin1Char('\n'));
        QVERIFY(lines.size() > 8);
        // An empty last element means that the text ends with a line break.
        QCOMPARE(lines.last(), QString());
        QVERIFY(lines.contains(QStringLiteral("Exclusion de garanties :")));
        // Joined with spaces so that a phrase split over two lines is still found.
        const QString text = lines.join(QLatin1Char(' '));
        for (const char *word : {"freeware", "usage personnel", "propriété de son auteur", "téléchargement",
                                 "accord préalable", "testé sous", "acceptation"})
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        // It names the systems the program is really tested on.
        QVERIFY(text.contains(QStringLiteral("testé sous Debian 12")));
        QVERIFY(text.contains(QStringLiteral("Qt 6")));
        QVERIFY(!text.contains(QStringLiteral("Windows")));
    }

    // Each opening replaces the lines: two openings show the licence once.
    void licenceShownOnceAfterTwoOpenings()
    {
        int openings = 0;
        m_program->dialogs.answerModal = [&openings](QDialog &dialog) {
            auto &form = static_cast<TFInfo &>(dialog);
            // Counted before the comparison, because a failing QCOMPARE returns from the lambda at
            // once.
            ++openings;
            QCOMPARE(infoMemo(form)->geometry(), form.rect());
        };
        ShowLicence(*m_form);
        ShowLicence(*m_form);
        QCOMPARE(openings, 2);
        QCOMPARE(infoMemo(*m_form)->toPlainText(), licenceText());
        QCOMPARE(infoMemo(*m_form)->toPlainText().count(QStringLiteral("Exclusion de garanties :")), 1);
    }

    // The real window: modal, filled by the memo, closed by Escape or Enter.
    void realWindowClosesWithEscapeAndEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Escape") << int(Qt::Key_Escape);
        // Qt has separate codes for the main Enter key and the keypad's, so each gets its own row.
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }

    void realWindowClosesWithEscapeAndEnter()
    {
        QFETCH(int, key);
        bool filled = false;
        bool readOnly = false;
        // Scheduled first because ShowLicence does not return until the window closes. Size and
        // visibility are noted in flags while it is open and verified afterwards.
        auto outcome = ModalAnswer::schedule([&](QWidget *modal) {
            filled = infoMemo(*m_form)->geometry() == m_form->rect() && infoMemo(*m_form)->isVisible();
            readOnly = infoMemo(*m_form)->isReadOnly();
            // The key goes to the memo, not to the form, so the window has to close even when the
            // text field receives it.
            QTest::keyClick(infoMemo(*m_form), Qt::Key(key));
            QVERIFY(!modal->isVisible());
        });
        ShowLicence(*m_form);
        // Shows that the callback really ran; the flags below mean nothing without it.
        QVERIFY(outcome->answered);
        QCOMPARE(outcome->seenTitle, QStringLiteral("Informations"));
        QVERIFY(filled);
        QVERIFY(readOnly);
        QVERIFY(!m_form->isVisible());
        QCOMPARE(infoMemo(*m_form)->toPlainText(), licenceText());
    }

private:
    std::unique_ptr<WindowFixture> m_program;
    TFInfo *m_form = nullptr;
};

KAVRION_TEST_MAIN(InfoTest)
#include "InfoTest.moc"

using namespace kavrion;
