// The load report window: its memo, its gauge's bounds and percentages, painting without the
// event loop, and a whole load written into it.
#include "WindowFixture.h"
#include "catalogue/UDatas.h"
#include "ui/windows/Gauge.h"
#include "ui/windows/ULoadInfos.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    int count = 0;

protected:
    // Returns false so that the event still goes on to the watched widget, which paints as usual;
    // returning true would swallow the paint being counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Walks the document's paragraphs, so a line wrapped over several rows on screen is still one
// entry. A cleared memo gives one empty string, not an empty list, since a text document keeps at
// least one block.
QStringList memoLines(const QPlainTextEdit *memo)
{
    QStringList lines;
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) lines << block.text();
    return lines;
}

// A failed QVERIFY leaves only this helper: the test is marked as failed, but its caller carries
// on. The file is closed when it goes out of scope, so its bytes are on disk before a load reads
// them, and without the Text flag the line ends stay as given.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

}  // namespace

// Each test drives the form through the calls a load makes (appendLine, setMaxValue, setProgress,
// advance), then reads the result from the widgets that reportMemo and reportGauge return.
class LoadInfoTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and before each data row, so the gauge's rows
    // all start from 0 of 100 with an empty memo.
    void init() { m_form = std::make_unique<TFLoadInfo>(); }
    void cleanup() { m_form.reset(); }

    void windowAsDesigned()
    {
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Chargement en cours ..."));
        QCOMPARE(m_form->objectName(), QStringLiteral("FLoadInfo"));
        QCOMPARE(m_form->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(m_form->font().pointSize(), 8);
        QVERIFY(!m_form->isVisible());
        // The casts give the braced list a single element type; the form, the memo and the gauge
        // are of different classes.
        for (QWidget *w : {static_cast<QWidget *>(m_form.get()), static_cast<QWidget *>(reportMemo(*m_form)),
                           static_cast<QWidget *>(reportGauge(*m_form))})
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QCOMPARE(m_form->findChild<QPlainTextEdit *>(QStringLiteral("Memo1")), reportMemo(*m_form));
        QCOMPARE(m_form->findChild<Gauge *>(QStringLiteral("Gauge1")), reportGauge(*m_form));
        // The memo can be edited by the user, which is why memoLinesInOrder also checks lines
        // written after an edit.
        QVERIFY(!reportMemo(*m_form)->isReadOnly());
        QCOMPARE(reportMemo(*m_form)->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        QCOMPARE(reportMemo(*m_form)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(reportGauge(*m_form)->height(), 23);
        QCOMPARE(reportGauge(*m_form)->MinValue(), 0);
        QCOMPARE(reportGauge(*m_form)->MaxValue(), 100);
        QCOMPARE(reportGauge(*m_form)->Progress(), 0);
    }

    // Each step: "m<n>" sets the maximum, "p<n>" the position, "a" advances by one.
    void gauge_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("progress");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("shown");

        QTest::newRow("as created") << "" << 0 << 100 << "0%";
        // The position is clamped to 0, and the percentage has to be 0 without dividing by the
        // empty range.
        QTest::newRow("maximum 0 shows 0 per cent") << "m0 p50" << 0 << 0 << "0%";
        QTest::newRow("maximum 0 then advance") << "m0 a a" << 0 << 0 << "0%";
        QTest::newRow("above the maximum is the maximum") << "m10 p20" << 10 << 10 << "100%";
        QTest::newRow("below the minimum is the minimum") << "p-5" << 0 << 100 << "0%";
        // 80 is above the new maximum, so it is pulled down to 40, and 40 of 40 is 100%.
        QTest::newRow("lower maximum lowers the position") << "p80 m40" << 40 << 40 << "100%";
        QTest::newRow("higher maximum keeps the position") << "p80 m400" << 80 << 400 << "20%";
        QTest::newRow("whole part, not rounded: 1/3") << "m3 p1" << 1 << 3 << "33%";
        QTest::newRow("whole part, not rounded: 2/3") << "m3 p2" << 2 << 3 << "66%";
        // 999 * 100 / 1000 is 99.9, shown as 99%: 100% appears only once the maximum is reached.
        QTest::newRow("whole part, not rounded: 999/1000") << "m1000 p999" << 999 << 1000 << "99%";
        QTest::newRow("advance adds one") << "m10 p2 a a a" << 5 << 10 << "50%";
        QTest::newRow("advance stops at the maximum") << "m2 p2 a a" << 2 << 2 << "100%";
        // 2 plus ten advances would be 12; the position stops at 10.
        QTest::newRow("loader with 1000 lines") << "m10 p2 a a a a a a a a a a" << 10 << 10 << "100%";
        // The maximum is raised to the minimum, 0, which leaves 0 as the only position, so p3 ends
        // there too.
        QTest::newRow("negative maximum is the minimum") << "m-5 p3" << 0 << 0 << "0%";
        // The bound is the largest 32-bit int: one more advance must not wrap round to a negative
        // number, and position times 100 needs a wider type.
        QTest::newRow("largest bounds") << "m2147483647 p2147483647 a" << 2147483647 << 2147483647 << "100%";
        QTest::newRow("largest bounds, half way") << "m2147483647 p1073741824" << 1073741824 << 2147483647 << "50%";
    }

    void gauge()
    {
        QFETCH(QString, steps);
        QFETCH(int, progress);
        QFETCH(int, maxValue);
        QFETCH(QString, shown);
        // The empty string of the first row gives no steps at all, so that row checks the gauge
        // untouched.
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            // For "a" the rest is empty and n is 0, which that step does not use; "p-5" gives -5.
            const int n = step.mid(1).toInt();
            switch (step.at(0).toLatin1()) {
                case 'm': m_form->setMaxValue(n); break;
                case 'p': m_form->setProgress(n); break;
                case 'a': m_form->advance(); break;
                default: QFAIL("unknown step");
            }
        }
        QCOMPARE(reportGauge(*m_form)->Progress(), progress);
        QCOMPARE(reportGauge(*m_form)->MaxValue(), maxValue);
        QCOMPARE(reportGauge(*m_form)->text(), shown);
        // The bar itself follows the percentage.
        QCOMPARE(QString::number(reportGauge(*m_form)->value()) + QLatin1Char('%'), shown);
        QCOMPARE(reportGauge(*m_form)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The bar is drawn filled up to the percentage shown, and no further (sampled above the
        // text, inside the frame).
        const QImage bar = reportGauge(*m_form)->grab().toImage();
        // One pixel of frame is left out on each side.
        const int inside = bar.width() - 2;
        // In a bar 202 pixels wide at 33%, inside is 200 and filled is 66. The interior starts at
        // x = 1, so x = 66 is the last filled column and x = 67 the first empty one.
        const int filled = inside * reportGauge(*m_form)->value() / 100;
        // At 0 filled pixels, x = 0 would be the frame, so there is nothing to sample.
        if (filled > 0) QCOMPARE(bar.pixelColor(filled, 2), reportGauge(*m_form)->palette().color(QPalette::Highlight));
        // With a full bar, filled + 1 is the right-hand frame column, so the check for empty
        // background is skipped.
        if (filled < inside)
            QCOMPARE(bar.pixelColor(filled + 1, 2), reportGauge(*m_form)->palette().color(QPalette::Base));
    }

    void memoLinesInOrder()
    {
        // An empty first line takes up the first paragraph. The next line must still start a new
        // one, so an empty memo text does not mean that nothing was written.
        m_form->appendLine("");
        m_form->appendLine("Charge les rubriques");
        // The literal is cut after \xe9 because the following "e" is a hexadecimal digit and would
        // be read as part of the escape.
        m_form->appendLine(
            "Erreur : Ann\xe9"
            "e invalide \xe0 la ligne 3");
        // These bytes are Windows-1252: 0x80 is the euro sign and 0x9c and 0x8a are letters, where
        // Latin-1 has control characters.
        m_form->appendLine("\x80 \x9c\x8a \xff");
        m_form->appendLine(" ");
        m_form->appendLine("");
        m_form->appendLine(std::string(600, 'x'));
        // Lines still waiting are written as soon as the event loop runs again.
        QCoreApplication::processEvents();
        const QStringList lines = memoLines(reportMemo(*m_form));
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines.at(0), QString());
        QCOMPARE(lines.at(1), QStringLiteral("Charge les rubriques"));
        QCOMPARE(lines.at(2), QStringLiteral("Erreur : Année invalide à la ligne 3"));
        QCOMPARE(lines.at(3), QStringLiteral("€ œŠ ÿ"));
        QCOMPARE(lines.at(4), QStringLiteral(" "));
        QCOMPARE(lines.at(5), QString());
        QCOMPARE(lines.at(6), QString(600, QLatin1Char('x')));

        // The report is not in the undo history; the user's own edits are.
        QVERIFY(!reportMemo(*m_form)->document()->isUndoAvailable());
        // The note goes at the end of the last paragraph, the 600 x's, which is why entry 6 ends
        // in "xnote" further down.
        reportMemo(*m_form)->moveCursor(QTextCursor::End);
        reportMemo(*m_form)->insertPlainText(QStringLiteral("note"));
        QVERIFY(reportMemo(*m_form)->document()->isUndoAvailable());

        // Neither the event loop nor flushLines runs before the check, so showing and hiding the
        // window must leave no line waiting.
        m_form->appendLine("fin");
        m_form->show();
        m_form->hide();
        // A line written after the user's edit is a paragraph of its own.
        QCOMPARE(memoLines(reportMemo(*m_form)).size(), 8);
        QVERIFY(memoLines(reportMemo(*m_form)).at(6).endsWith(QStringLiteral("xnote")));
        QCOMPARE(memoLines(reportMemo(*m_form)).last(), QStringLiteral("fin"));
        m_form->clear();
        QCOMPARE(reportMemo(*m_form)->toPlainText(), QString());
        // After a clear, the first line goes into the first paragraph again.
        m_form->appendLine("un");
        m_form->appendLine("deux");
        m_form->flushLines();
        // The extra parentheses keep the macro from taking the comma in the braced list as an
        // argument separator.
        QCOMPARE(memoLines(reportMemo(*m_form)), (QStringList{"un", "deux"}));
    }

    void longLineWraps()
    {
        m_form->show();
        // The text is laid out to the memo's real width, so the window has to be on screen before
        // wrapping can be measured.
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
        m_form->appendLine(std::string(200, 'a') + " " + std::string(200, 'b'));
        m_form->flushLines();
        QTextBlock block = reportMemo(*m_form)->document()->firstBlock();
        // lineCount counts rows on screen and blockCount paragraphs: 401 characters take several
        // rows but stay one paragraph.
        QVERIFY(block.layout()->lineCount() > 1);
        QCOMPARE(reportMemo(*m_form)->document()->blockCount(), 1);
    }

    void notModalAndBroughtToFront()
    {
        QWidget main;
        main.show();
        m_form->show();
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->windowModality(), Qt::NonModal);
        QVERIFY(!QApplication::activeModalWidget());
        // Without this attribute the report window, if left open, does not keep the application
        // running after the last other window is closed.
        QVERIFY(!m_form->testAttribute(Qt::WA_QuitOnClose));
        const QPoint placed = m_form->pos();
        // Showing it again keeps it where it is.
        m_form->move(placed + QPoint(30, 20));
        m_form->show();
        QCOMPARE(m_form->pos(), placed + QPoint(30, 20));
        // The close box only hides it.
        QVERIFY(m_form->close());
        QVERIFY(!m_form->isVisible());
        QCOMPARE(m_form->pos(), placed + QPoint(30, 20));
    }

    // During the load the event loop does not run: changes are painted at once, and no timer
    // (the splash's blink timer among them) gets a tick.
    void paintsWithoutTheEventLoop()
    {
        int ticks = 0;
        QTimer timer;
        // A timer with interval 0 fires on each pass of the event loop, so a count of 0 shows that
        // no pass took place.
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();
        PaintCounter gaugePaints;
        // Installed before the first show, so that the paint made inside show() is counted.
        reportGauge(*m_form)->installEventFilter(&gaugePaints);
        // Shown and painted before show() returns.
        m_form->show();
        QVERIFY(m_form->windowHandle()->isExposed());
        QVERIFY(gaugePaints.count > 0);
        gaugePaints.count = 0;

        m_form->setMaxValue(1000);
        // Used as a baseline, since the number of paints for a new bound is not fixed. At least
        // one is expected although the percentage stays at 0.
        const int afterMax = gaugePaints.count;
        QVERIFY(afterMax > 0);
        m_form->setProgress(5);  // still 0 %: nothing to paint
        QCOMPARE(gaugePaints.count, afterMax);
        m_form->setProgress(10);  // 1 %
        QCOMPARE(gaugePaints.count, afterMax + 1);
        m_form->advance();  // 11 of 1000 is still 1 %: the same pixels, nothing painted
        QCOMPARE(gaugePaints.count, afterMax + 1);
        // 19 of 1000 is still 1%, so only the advance to 20 adds a paint.
        m_form->setProgress(19);
        m_form->advance();  // 2 %
        QCOMPARE(gaugePaints.count, afterMax + 2);
        m_form->setMaxValue(1000);  // the same bound: nothing to paint
        QCOMPARE(gaugePaints.count, afterMax + 2);
        for (int i = 0; i < 2000; ++i) m_form->appendLine("Erreur : ligne");
        m_form->hide();
        QCOMPARE(ticks, 0);
        QCoreApplication::processEvents();
        // Shows that the timer was running all along, so the 0 ticks above came from the loop
        // standing still.
        QVERIFY(ticks > 0);
    }

    // A whole load through the data module: the window is shown, written, and hidden at the end,
    // keeping its lines and the final gauge.
    void wholeLoad()
    {
        TempDir dir;
        writeFile(dir.filePath(QStringLiteral("rub.txt")), "1\tHistoire\r\n2\tSciences\r\n");
        QByteArray tdm = "Id\tTitre\tRubrique\tAnnee\tMois\tPage\r\n";
        for (int i = 1; i <= 450; ++i)
            tdm += QByteArray::number(i) + "\tArticle " + QByteArray::number(i) + "\t1\t1990\t3\t12\r\n";
        // This row stops after the year, with no month or page. It is there to produce an "Erreur
        // : " line, yet it still counts among the 451 articles.
        tdm += "451\tSans page\t1\t1990\r\n";
        writeFile(dir.filePath(QStringLiteral("tdm.txt")), tdm);

        TDatas datas;
        NumberList rubriques;
        NumberList years;
        datas.RubriqueBox = &rubriques;
        datas.YearBox = &years;
        // The data module is given a plain pointer; the form stays owned by the test and outlives
        // datas, which is local to this function.
        datas.setLoadReport(m_form.get());
        bool shownDuringLoad = false;
        int ticks = 0;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
        timer.start();
        // LoadData returns only after the window is hidden again, so its visibility is sampled
        // from inside the load, each time the gauge's value changes.
        connect(reportGauge(*m_form), &QProgressBar::valueChanged, this,
                [&] { shownDuringLoad = shownDuringLoad || m_form->isVisible(); });

        datas.LoadData(dir.path().toStdString());

        QCOMPARE(ticks, 0);
        QVERIFY(shownDuringLoad);
        QVERIFY(!m_form->isVisible());
        const QStringList lines = memoLines(reportMemo(*m_form));
        QVERIFY(lines.contains(QStringLiteral("Charge les rubriques")));
        QVERIFY(lines.contains(QStringLiteral("451 articles")));
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [](const QString &l) { return l.startsWith(QStringLiteral("Erreur : ")); }),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        // The load leaves its own bounds in place, 4 of 4, instead of going back to 0 of 100.
        QCOMPARE(reportGauge(*m_form)->MaxValue(), 4);
        QCOMPARE(reportGauge(*m_form)->Progress(), 4);

        // Opened again from the toolbar, it shows the same report.
        m_form->show();
        QVERIFY(m_form->isVisible());
        QCOMPARE(memoLines(reportMemo(*m_form)), lines);
        QCOMPARE(reportGauge(*m_form)->text(), QStringLiteral("100%"));
    }

private:
    // Made by init and destroyed by cleanup, so no lines, bounds or window position pass from one
    // test to the next.
    std::unique_ptr<TFLoadInfo> m_form;
};

KAVRION_TEST_MAIN(LoadInfoTest)
#include "LoadInfoTest.moc"

using namespace kavrion;
