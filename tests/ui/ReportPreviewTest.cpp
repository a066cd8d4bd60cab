// The report preview as the user meets it: the pages it shows and the keys that move through
// them, the pages it prints (into a PDF read back with poppler's tools), and the boxes that say
// why a printout did not go out whole.
#include "WindowFixture.h"

#include "ui/report/ReportPageView.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/ReportPrinting.h"
#include "ui/report/SelectionReport.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPageRanges>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardPaths>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>

#include <functional>
#include <memory>
#include <new>

using Choice = Dialogs::PrinterChoice;

namespace {

// Returns the standard output alone; the exit code is not looked at, so a tool that fails shows up
// as text missing from the caller's checks. A program that cannot start, or is still running after
// 60 seconds, gives an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of each page of a PDF, laid out as printed.
QStringList pdfPages(const QString &pdf)
{
    // The "-" sends the text to standard output instead of a file beside the PDF. pdftotext ends
    // each page with a form feed, so two pages split into three pieces and the last is dropped.
    // When the tool gave nothing, the split yields one empty piece, and dropping it leaves an
    // empty list: no pages.
    QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty()) pages.removeLast();  // after the last form feed
    return pages;
}

// The page numbers that the footers of a PDF print, in the order of its pages.
QList<int> pdfFooterNumbers(const QString &pdf)
{
    // Without the multiline option, "$" holds at the end of the page's text, so a "Page 3" higher
    // up on the page is not taken for its footer. The "\s*" takes the blank lines that the layout
    // leaves after it.
    static const QRegularExpression footer(QStringLiteral("Page (\\d+)\\s*$"));
    QList<int> numbers;
    for (const QString &page : pdfPages(pdf)) {
        const auto match = footer.match(page);
        // A page without a footer counts as 0 instead of being left out, so the list keeps one
        // entry per page and a comparison shows which page lacks its number.
        numbers << (match.hasMatch() ? match.captured(1).toInt() : 0);
    }
    return numbers;
}

// The dark pixels of what the page view shows: the page's text (the grey ground and the page's
// border are lighter).
int darkPixels(QWidget *view)
{
    // The widget is rendered into a picture of its own, so another window lying over it does not
    // change the count. A pixel is dark under 60 on the 0 to 255 grey scale; the pale edges of
    // smoothed letters are not counted.
    const QImage shot = view->grab().toImage();
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) dark += qGray(shot.pixel(x, y)) < 60 ? 1 : 0;
    }
    return dark;
}

ReportPageView *pageView(ReportPreview &preview)
{
    return child<ReportPageView>(preview, "PageView");
}

// A printer that writes a PDF file: what the test reads back, never offered to the user.
std::function<Choice(QPrinter &, int)> printTo(const QString &pdf, std::function<void(QPrinter &)> choose = {})
{
    // Both arguments are captured by value because the returned function is kept in the fixture
    // and runs later, when Ctrl+P asks for a printer. `choose` runs last, on a printer that
    // already writes to the file, and what it captured by reference must still be alive then. The
    // page count offered to the dialog is not needed here.
    return [pdf, choose](QPrinter &printer, int) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (choose) choose(printer);
        return Choice::Print;
    };
}

// Sends one wheel event to the middle of a widget. The delta counts eighths of a degree, so 120 is
// one notch of a common mouse, and a negative value turns towards the user, that is, down the
// document. The event is handled before the function returns, so the effect can be checked on the
// next line.
void sendWheel(QWidget *to, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(to->width() / 2.0, to->height() / 2.0);
    QWheelEvent wheel(at, to->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(to, &wheel);
}

}  // namespace

// Most tests fill a WindowFixture with articles, set how its dialogs answer, trigger Act_Print and
// act on the preview while it is open; the fixture's lists of messages, errors and questions then
// tell what the user would have seen. What was printed is read back from a PDF in the test's own
// folder.
class ReportPreviewTest : public QObject {
    Q_OBJECT
private slots:
    // A skip here skips the whole test program: without the two tools no PDF can be read back.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
    }
    // Runs before each test function and each of its data rows. The new folder replaces the
    // previous one, so a PDF left by an earlier row cannot be mistaken for the output of this one.
    void init() { m_dir = std::make_unique<TempDir>(); }

    void previewOpensOnAWholePage();
    void pagesShownAndPrinted_data();
    void pagesShownAndPrinted();
    void navigationByKeys();
    void everyControlNamedAndReached();
    void pagesChosenInThePrintDialog_data();
    void pagesChosenInThePrintDialog();
    void failureBoxes_data();
    void failureBoxes();
    void outcomeTexts_data();
    void outcomeTexts();
    void printDialogOffersRangeAndCopiesButNoFile();
    void previewMeasuresAsThePrinter();
    void questionsBeforeThePreview();

private:
    // Opens the preview of the fixture's selection with "Imprimer", every question answered Yes,
    // shows it active and hands it to the check; the preview is closed afterwards.
    void withPreview(WindowFixture &f, const std::function<void(ReportPreview &)> &check);
    // Held by pointer so that init() can replace the folder between rows.
    std::unique_ptr<TempDir> m_dir;
};

// A failed check inside `check` returns from that function only: the preview is still closed here
// and the calling test goes on after withPreview. Results that the caller needs afterwards must
// therefore be copied into its own variables, with starting values that cannot pass for success.
void ReportPreviewTest::withPreview(WindowFixture &f, const std::function<void(ReportPreview &)> &check)
{
    f.dialogs.nextAnswer = true;
    bool seen = false;
    // The function captures `seen` and `check` by reference, so it is valid only during this call;
    // it is taken out of the fixture again below, before they go out of scope.
    f.dialogs.answerModal = [&](QDialog &dialog) {
        auto *preview = qobject_cast<ReportPreview *>(&dialog);
        QVERIFY(preview);
        seen = true;
        preview->show();
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        // Shortcuts such as Ctrl+P work in the active window only, so the check must not start
        // before the preview is active.
        preview->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(preview));
        check(*preview);
        // The check may have closed the preview itself, by printing or with Escape.
        if (preview->isVisible()) preview->reject();
    };
    f.action("Act_Print")->trigger();
    f.dialogs.answerModal = nullptr;
    // Had no preview opened, the check would not have run at all and the test would pass without
    // testing anything.
    QVERIFY(seen);
}

// The real modal window, as Act_Print opens it: a normal window showing one whole page, with the
// status bar naming the printout until it closes; Escape closes it.
void ReportPreviewTest::previewOpensOnAWholePage()
{
    // One article more than the 65 that fit on a page gives two pages, so that "one whole page" is
    // not simply the whole report.
    WindowFixture f;
    f.fill(66, true, 3);
    const QString selection = selectionLine(f.main());
    QString statusDuring;
    std::size_t pages = 0;
    bool maximised = true, modal = false, fitsPage = false, wholePage = false, closed = false;
    QString title;
    // The callback only records what it sees, and the checks come after the window is closed. A
    // check that failed in here would return before the Escape and could leave the modal window
    // open.
    ModalAnswer::Watcher<ReportPreview> preview([&](ReportPreview *p) {
        statusDuring = statusText(f.main(), 1);
        pages = p->pageCount();
        maximised = p->isMaximized();
        modal = p->isModal();
        title = p->windowTitle();
        fitsPage = child<QToolButton>(p, "FitPage")->isChecked();
        const ReportPageView *view = pageView(*p);
        // A scroll bar whose maximum is 0 has nothing to scroll; with both at 0 the entire page is
        // in view.
        wholePage = view->verticalScrollBar()->maximum() == 0 && view->horizontalScrollBar()->maximum() == 0;
        QTest::keyClick(p, Qt::Key_Escape);
        closed = !p->isVisible();
    });

    f.action("Act_Print")->trigger();

    QVERIFY(preview.seen());
    QCOMPARE(statusDuring, QStringLiteral("Impression de la sélection en cours ..."));
    QCOMPARE(pages, std::size_t(2));
    QVERIFY(!maximised);
    QVERIFY(modal);
    QCOMPARE(title, QStringLiteral("Aperçu avant impression"));
    QVERIFY(fitsPage);
    QVERIFY(wholePage);
    QVERIFY(closed);
    QVERIFY(f.dialogs.boxes.isEmpty());
    // The report object is a child of the main window and keeps the texts of the last printout
    // after the preview has closed.
    auto *report = child<SelectionReport>(f.main(), "ppReport1");
    QCOMPARE(report->selectionLine(), selection);
    QCOMPARE(report->caption(), f.main()->windowTitle());
    QCOMPARE(report->documentName(), f.main()->windowTitle());
    // The status bar is back to the count and the filter: the second panel, which named the
    // printout while the preview was open, has its former text again.
    QCOMPARE(statusText(f.main(), 0), QStringLiteral("66 articles"));
    QCOMPARE(statusText(f.main(), 1), QStringLiteral("Filtre : Année 1998"));
}

// Selections of every shape: the page count the preview shows, a page drawn on screen, and the
// first and last pages of what Ctrl+P prints, read back from the PDF.
void ReportPreviewTest::pagesShownAndPrinted_data()
{
    QTest::addColumn<int>("articles");
    QTest::addColumn<int>("pages");
    // A page holds 65 articles. No article still makes one page; 65 fill one and 66 need two; 4000
    // make 61 full pages (3965 articles) and a 62nd with the remaining 35.
    QTest::newRow("none") << 0 << 1;
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("a full page") << 65 << 1;
    QTest::newRow("one more") << 66 << 2;
    QTest::newRow("a few thousand") << 4000 << 62;
}

// Follows one selection from the preview's labels to the printed PDF. Ctrl+P goes through the
// fixture's printer choice, which printTo() turns into a file, so the pages read back went through
// the program's own printing code.
void ReportPreviewTest::pagesShownAndPrinted()
{
    QFETCH(int, articles);
    QFETCH(int, pages);
    WindowFixture f;
    f.fill(articles, true, 3);
    const QString pdf = m_dir->filePath(QStringLiteral("report.pdf"));
    f.dialogs.answerPrinter = printTo(pdf);
    bool closedByPrinting = false;
    withPreview(f, [&](ReportPreview &preview) {
        QCOMPARE(preview.pageCount(), std::size_t(pages));
        QCOMPARE(preview.currentPage(), std::size_t(1));
        QCOMPARE(child<QLabel>(preview, "PageCount")->text(), QStringLiteral("/ %1").arg(pages));
        QCOMPARE(child<QSpinBox>(preview, "PageNumber")->value(), 1);
        // An empty selection shows a blank page; any other, its text.
        const int dark = darkPixels(pageView(preview)->viewport());
        QVERIFY2(articles == 0 ? dark == 0 : dark > 200, qPrintable(QString::number(dark)));
        QTest::keyClick(pageView(preview), Qt::Key_P, Qt::ControlModifier);
        // Read inside the check, before withPreview closes the preview itself, so that true can
        // only mean that printing closed it.
        closedByPrinting = !preview.isVisible();
    });
    QVERIFY(closedByPrinting);
    // One entry means that the printer was asked for once; its value is the number of pages
    // offered to the dialog.
    QCOMPARE(f.dialogs.printerPageCounts, QList<int>{pages});
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The line break after the number makes the match exact: without it, an expected 1 would also
    // accept 16 pages.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QLatin1String("595 x 842 pts (A4)")), qPrintable(info));
    QVERIFY2(
        info.contains(QLatin1String("Title:           Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]")),
        qPrintable(info));
    const QStringList texts = pdfPages(pdf);
    QCOMPARE(texts.size(), pages);
    // An empty selection prints one page without any text, not even a heading or a footer, so the
    // checks on articles below do not apply to it.
    if (articles == 0) {
        QCOMPARE(texts.join(QString()).trimmed(), QString());
        return;
    }
    const QString &first = texts.front();
    const QString &last = texts.back();
    // The heading keeps its plural whatever the count: the row with one article expects "1
    // articles".
    QVERIFY2(first.contains(QRegularExpression(QStringLiteral("%1 articles\\s+Filtre : Année 1998").arg(articles))),
             qPrintable(first));
    // The accented letters are part of the check: they must come back from the PDF as text.
    QVERIFY2(first.contains(QRegularExpression(QStringLiteral("Article 1 été\\s+1998\\s+1\\s+1\\n"))),
             qPrintable(first));
    QVERIFY2(first.contains(QRegularExpression(QStringLiteral("Page 1\\s*$"))), qPrintable(first));
    // The "été" is optional in the pattern because not every article carries it in its name.
    QVERIFY2(last.contains(QRegularExpression(QStringLiteral("Article %1( été)?\\s+").arg(articles))),
             qPrintable(last));
    QVERIFY2(last.contains(QRegularExpression(QStringLiteral("Page %1\\s*$").arg(pages))), qPrintable(last));
    // The last page holds what the full pages before it leave: 4000 - 61 * 65 = 35 articles, or 66
    // - 65 = 1. The blank after "Article" keeps the heading's "articles" out of the count.
    QCOMPARE(last.count(QStringLiteral("Article ")), articles - (pages - 1) * 65);
    // The articles of 1999 after the selection are not in it.
    QVERIFY(!texts.join(QString()).contains(QStringLiteral("Article %1 ").arg(articles + 1)));
}

// The keys of the preview, from the page and from the page number field; the buttons that
// cannot go further are disabled; the zoom keys and buttons; a few pictures kept at most.
void ReportPreviewTest::navigationByKeys()
{
    // 4000 articles make the 62 pages that the steps below count on.
    WindowFixture f;
    f.fill(4000, true);
    withPreview(f, [&](ReportPreview &preview) {
        ReportPageView *view = pageView(preview);
        auto *number = child<QSpinBox>(preview, "PageNumber");
        // Each pair is a key and the page expected after it, starting from page 1 and carried from
        // one step to the next. The two ends are tested by a key too many: Page Down on page 62
        // and Page Up on page 1 stay where they are.
        const std::pair<Qt::Key, std::size_t> steps[] = {
            {Qt::Key_PageDown, 2},  {Qt::Key_PageDown, 3}, {Qt::Key_PageUp, 2}, {Qt::Key_End, 62},
            {Qt::Key_PageDown, 62}, {Qt::Key_Home, 1},     {Qt::Key_PageUp, 1},
        };
        for (const auto &[key, page] : steps) {
            QTest::keyClick(view, key);
            QCOMPARE(preview.currentPage(), page);
            QCOMPARE(number->value(), int(page));
            // The two buttons that go back are enabled from page 2 on, the two that go forward up
            // to page 61.
            QCOMPARE(child<QToolButton>(preview, "FirstPage")->isEnabled(), page > 1);
            QCOMPARE(child<QToolButton>(preview, "PreviousPage")->isEnabled(), page > 1);
            QCOMPARE(child<QToolButton>(preview, "NextPage")->isEnabled(), page < 62);
            QCOMPARE(child<QToolButton>(preview, "LastPage")->isEnabled(), page < 62);
        }

        // A page number typed and confirmed.
        for (const auto &[typed, page] : {std::pair{"17", 17}, std::pair{"5", 5}, std::pair{"62", 62}}) {
            number->setFocus(Qt::OtherFocusReason);
            // The typed digits must replace the old number. Without the selection, 17 would be
            // typed beside the 1 already in the field and ask for another page.
            number->selectAll();
            QTest::keyClicks(number, QString::fromLatin1(typed));
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(preview.currentPage(), std::size_t(page));
        }

        // The wheel turns a page that fits the window.
        QTest::keyClick(view, Qt::Key_Home);
        // One notch towards the user goes to the next page, one notch away goes back. The event
        // goes to the viewport, which is where a scroll area receives its wheel events.
        sendWheel(view->viewport(), -120);
        QCOMPARE(preview.currentPage(), std::size_t(2));
        sendWheel(view->viewport(), 120);
        QCOMPARE(preview.currentPage(), std::size_t(1));

        // Zoom: in and out from the keyboard, back to the whole page or the width with the buttons.
        // The window is made wider than the page, so that its width and the whole page differ.
        preview.resize(preview.width() + 300, preview.height());
        // The new size must have reached the page view before the zoom is read: `whole` is
        // compared for equality further down, once "FitPage" is pressed again.
        QCoreApplication::processEvents();
        const int whole = preview.zoomPercent();
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QVERIFY(preview.zoomPercent() > whole);
        // A zoom chosen by hand ends the fit to the page, and the button must show it.
        QVERIFY(!child<QToolButton>(preview, "FitPage")->isChecked());
        const int zoomed = preview.zoomPercent();
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QVERIFY(preview.zoomPercent() < zoomed);
        sendWheel(view->viewport(), 120, Qt::ControlModifier);
        QVERIFY(preview.zoomPercent() > 0);
        QTest::mouseClick(child<QToolButton>(preview, "FitWidth"), Qt::LeftButton);
        QVERIFY(child<QToolButton>(preview, "FitWidth")->isChecked());
        // The page is taller than wide and the window was widened, so the whole page is bound by
        // the height; fitting the width gives a larger zoom.
        QVERIFY(preview.zoomPercent() > whole);
        QTest::mouseClick(child<QToolButton>(preview, "FitPage"), Qt::LeftButton);
        QCOMPARE(preview.zoomPercent(), whole);
        QCOMPARE(child<QLabel>(preview, "ZoomLevel")->text(), QStringLiteral("%1 %").arg(whole));

        // Going through pages keeps a few pictures, not one a page.
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(view, Qt::Key_PageDown);
            // Painting at once makes the view draw each page passed. Left to the event loop, the
            // repaints could be merged into one, pages would be skipped, and the limit on kept
            // pictures checked below would prove nothing.
            view->viewport()->repaint();
        }
        QVERIFY(view->cachedPages() >= 1);
        // Twelve pages were drawn, and at most four pictures may remain.
        QVERIFY(view->cachedPages() <= 4);

        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!preview.isVisible());
    });
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
}

// Every control of the preview carries a French accessible name and a tool tip, and Tab reaches
// each one that can act from the page view and back.
void ReportPreviewTest::everyControlNamedAndReached()
{
    WindowFixture f;
    f.fill(130, true);
    withPreview(f, [&](ReportPreview &preview) {
        for (QWidget *widget : preview.findChildren<QWidget *>()) {
            const QString name = widget->objectName();
            // Widgets without a name, and those whose name begins with "qt_", are inner parts that
            // Qt makes for its own controls; the user meets the control around them.
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_"))) continue;
            QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(name));
            // The bar that holds the controls needs a name but no tool tip.
            QVERIFY2(!widget->toolTip().isEmpty() || name == QLatin1String("PreviewBar"), qPrintable(name));
        }
        QVERIFY(!preview.accessibleName().isEmpty());

        pageView(preview)->setFocus(Qt::OtherFocusReason);
        QStringList reached;
        // The loop normally ends when Tab comes back to the page view, after the nine controls
        // expected below. The limit of 20 stops it if the focus goes round without passing the
        // view; the list would then be too long and the comparison fail.
        for (int i = 0; i < 20; ++i) {
            // The key is sent to whatever has the focus now, so each Tab goes on from where the
            // last one led.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *focus = QApplication::focusWidget();
            // The page number field takes the focus in its line edit.
            while (focus && focus->objectName().isEmpty()) focus = focus->parentWidget();
            if (!focus || focus->objectName() == QLatin1String("PageView")) break;
            reached << focus->objectName();
        }
        // The first and previous page are disabled on the first page.
        QCOMPARE(reached, (QStringList{"PageNumber", "NextPage", "LastPage", "FitWidth", "FitPage", "ZoomOut", "ZoomIn",
                                       "Print", "Close"}));
    });
}

// What the print dialog asks for comes out: the current page, ranges, copies, the last page
// first; the paper stays the report's even when the dialog turned it.
void ReportPreviewTest::pagesChosenInThePrintDialog_data()
{
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("lastFirst");
    QTest::addColumn<QList<int>>("printed");
    // The report has five pages and page 3 is current when the printing starts, hence the 3
    // expected here.
    QTest::newRow("current page") << int(QPrinter::CurrentPage) << QString() << 1 << false << QList<int>{3};
    QTest::newRow("a range") << int(QPrinter::PageRange) << "2-3" << 1 << false << QList<int>{2, 3};
    QTest::newRow("ranges") << int(QPrinter::PageRange) << "1,4-5" << 1 << false << QList<int>{1, 4, 5};
    // A range that goes past the end is cut to the pages that exist: 4-9 of five pages prints 4
    // and 5.
    QTest::newRow("past the last page") << int(QPrinter::PageRange) << "4-9" << 1 << false << QList<int>{4, 5};
    // A file has no printer behind it to make copies, so both copies are in the PDF, as two whole
    // sets, each from page 5 down to 1.
    QTest::newRow("two copies, last page first")
        << int(QPrinter::AllPages) << QString() << 2 << true << QList<int>{5, 4, 3, 2, 1, 5, 4, 3, 2, 1};
}

void ReportPreviewTest::pagesChosenInThePrintDialog()
{
    QFETCH(int, range);
    QFETCH(QString, ranges);
    QFETCH(int, copies);
    QFETCH(bool, lastFirst);
    QFETCH(QList<int>, printed);
    WindowFixture f;
    // 315 articles: four full pages of 65 make 260, and the fifth page has the other 55.
    f.fill(5 * 65 - 10, true);
    const QString pdf = m_dir->filePath(QStringLiteral("chosen.pdf"));
    f.dialogs.answerPrinter = printTo(pdf, [&](QPrinter &printer) {
        printer.setPrintRange(QPrinter::PrintRange(range));
        if (!ranges.isEmpty()) printer.setPageRanges(QPageRanges::fromString(ranges));
        printer.setCopyCount(copies);
        printer.setCollateCopies(true);
        printer.setPageOrder(lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        // Turned on purpose: the 595 x 842 checked at the end is upright A4, so the report must
        // put its own orientation back after the dialog.
        printer.setPageOrientation(QPageLayout::Landscape);
    });
    withPreview(f, [&](ReportPreview &preview) {
        QCOMPARE(preview.pageCount(), std::size_t(5));
        // Twice Page Down leads from page 1 to page 3, the page that the "current page" row
        // prints.
        QTest::keyClick(pageView(preview), Qt::Key_PageDown);
        QTest::keyClick(pageView(preview), Qt::Key_PageDown);
        QTest::keyClick(pageView(preview), Qt::Key_P, Qt::ControlModifier);
    });
    QVERIFY(f.dialogs.messages.isEmpty());
    QVERIFY(f.dialogs.errors.isEmpty());
    QCOMPARE(pdfFooterNumbers(pdf), printed);
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QLatin1String("595 x 842 pts (A4)")), qPrintable(info));
}

// A printout that does not go out whole is told; a cancelled one prints nothing; the preview stays.
void ReportPreviewTest::failureBoxes_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("no printer") << "no printer";
    QTest::newRow("printer that cannot start") << "cannot start";
    QTest::newRow("cancelled midway") << "cancel";
    QTest::newRow("cancelled with Escape") << "escape";
    QTest::newRow("print dialog cancelled") << "dialog cancelled";
}

// Each row makes the printing of 400 pages end early in its own way, then checks the one box
// shown, or that there is none, and that the preview is still open for another try.
void ReportPreviewTest::failureBoxes()
{
    QFETCH(QString, failure);
    WindowFixture f;
    f.fill(400 * 65, true);
    const QString pdf = m_dir->filePath(QStringLiteral("cut.pdf"));
    // The "no printer" row has no branch here: it relies on the answer that the fixture gives by
    // itself. The folder in the path below does not exist, so the file cannot be created and the
    // printing fails at its start.
    if (failure == QLatin1String("cannot start"))
        f.dialogs.answerPrinter = printTo(m_dir->filePath(QStringLiteral("no/such/folder/report.pdf")));
    else if (failure == QLatin1String("cancel") || failure == QLatin1String("escape"))
        f.dialogs.answerPrinter = printTo(pdf);
    else if (failure == QLatin1String("dialog cancelled"))
        f.dialogs.answerPrinter = [](QPrinter &, int) { return Choice::Cancel; };

    // The user cancels as soon as the progress shows.
    int shownOnCancel = -1;
    QString progressTitle;
    // Created for the two cancelling rows only, and declared out here so that it lives until the
    // printing is over and can be asked afterwards whether the progress was seen.
    std::unique_ptr<ModalAnswer::Watcher<QProgressDialog>> cancel;
    const bool cancelling = failure == QLatin1String("cancel") || failure == QLatin1String("escape");
    if (cancelling) {
        cancel = std::make_unique<ModalAnswer::Watcher<QProgressDialog>>([&](QProgressDialog *progress) {
            progressTitle = progress->windowTitle();
            shownOnCancel = progress->value();
            if (failure == QLatin1String("escape")) {
                // Active, so that Escape goes through the window's shortcuts as it does for a user.
                progress->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(progress));
                QTest::keyClick(progress, Qt::Key_Escape);
            } else {
                QTest::mouseClick(child<QPushButton>(progress, "CancelPrint"), Qt::LeftButton);
            }
        });
    }
    bool stillOpen = false;
    withPreview(f, [&](ReportPreview &preview) {
        QCOMPARE(preview.pageCount(), std::size_t(400));
        QTest::keyClick(pageView(preview), Qt::Key_P, Qt::ControlModifier);
        // Read before withPreview closes the preview, which it does whatever the outcome.
        stillOpen = preview.isVisible();
    });
    QVERIFY(stillOpen);
    // In every row the printer was asked for once, even where the answer was that there is none.
    QCOMPARE(f.dialogs.printerPageCounts, QList<int>{400});

    if (failure == QLatin1String("no printer")) {
        QCOMPARE(f.dialogs.messages,
                 QStringList{"Aucune imprimante n'est installée : le rapport ne peut pas être imprimé."});
        QVERIFY(f.dialogs.errors.isEmpty());
    } else if (failure == QLatin1String("cannot start")) {
        QCOMPARE(f.dialogs.errors,
                 QStringList{"L'imprimante n'a pas pu commencer l'impression : aucune page n'a été envoyée."});
        QVERIFY(f.dialogs.messages.isEmpty());
    } else if (cancelling) {
        // Checked before `shownOnCancel`, whose starting value of -1 would pass the comparison
        // below without any progress having been shown.
        QVERIFY(cancel->seen());
        QCOMPARE(progressTitle, QStringLiteral("Impression"));
        QVERIFY(f.dialogs.errors.isEmpty());
        // Nothing of a cancelled printout is printed: the file that was being written is gone.
        QCOMPARE(f.dialogs.messages, QStringList{"Impression annulée : aucune page n'a été imprimée."});
        QVERIFY(shownOnCancel < 399);
        QVERIFY(!QFileInfo::exists(pdf));
    } else {
        // Leaving the print dialog is the user's own choice, so no box follows it.
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.dialogs.errors.isEmpty());
    }
}

// The sentences of the boxes, singular and plural, with the printer's name when it has one.
void ReportPreviewTest::outcomeTexts_data()
{
    // The two enumerations travel as int and are cast back in the test. `out` is the number of
    // pages already sent, out of the 12 that the test sets as asked for; `job` is 0 where the
    // server gave no job.
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("out");
    QTest::addColumn<QString>("printer");
    QTest::addColumn<bool>("outOfMemory");
    QTest::addColumn<int>("job");
    QTest::addColumn<int>("server");
    QTest::addColumn<bool>("nothingPrinted");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("error");
    using End = PrintOutcome::End;
    using Kind = PrintServerAnswer::Kind;
    const int none = int(Kind::None);
    // A printout without a printer's name or a job went to a file: the text is empty, so there is
    // nothing to tell.
    QTest::newRow("file written") << int(End::Printed) << 12 << "" << false << 0 << none << false << "" << false;
    QTest::newRow("job accepted") << int(End::Printed) << 12 << "Bureau" << false << 7 << none << false
                                  << "L'imprimante « Bureau » a accepté le travail n° 7 : 12 pages." << false;
    QTest::newRow("job of one page") << int(End::Printed) << 1 << "Bureau" << false << 7 << none << false
                                     << "L'imprimante « Bureau » a accepté le travail n° 7 : 1 page." << false;
    QTest::newRow("not started, named") << int(End::NotStarted) << 0 << "Bureau" << false << 0 << none << false
                                        << "L'imprimante « Bureau » n'a pas pu commencer l'impression : aucune page "
                                           "n'a été envoyée."
                                        << true;
    QTest::newRow("refused") << int(End::NotStarted) << 0 << "Bureau" << false << 0 << int(Kind::Refused) << true
                             << "L'imprimante « Bureau » n'a pas pu imprimer : elle refuse les travaux d'impression "
                                "(réponse du serveur : « raison »). Aucune page n'a été imprimée."
                             << true;
    // With no server there is no answer to quote, so the reason stands alone between its marks,
    // without the "réponse du serveur" of the other rows.
    QTest::newRow("no server") << int(End::NotStarted) << 0 << "Bureau" << false << 0 << int(Kind::Unreachable) << true
                               << "L'imprimante « Bureau » n'a pas pu imprimer : le serveur d'impression ne répond pas "
                                  "(« raison »). Aucune page n'a été imprimée."
                               << true;
    QTest::newRow("forbidden")
        << int(End::NotStarted) << 0 << "Bureau" << false << 0 << int(Kind::Forbidden) << true
        << "L'imprimante « Bureau » n'a pas pu imprimer : vous n'avez pas le droit d'imprimer "
           "sur cette imprimante (réponse du serveur : « raison »). Aucune page n'a été imprimée."
        << true;
    QTest::newRow("gone") << int(End::NotStarted) << 0 << "Bureau" << false << 0 << int(Kind::NoSuchPrinter) << true
                          << "L'imprimante « Bureau » n'a pas pu imprimer : elle n'existe pas, ou plus, sur le serveur "
                             "d'impression (réponse du serveur : « raison »). Aucune page n'a été imprimée."
                          << true;
    // The reason is left out here: the sentence itself already gives the cause.
    QTest::newRow("no memory") << int(End::NotStarted) << 0 << "Bureau" << false << 0 << int(Kind::NoMemory) << true
                               << "L'imprimante « Bureau » n'a pas pu imprimer : la mémoire manque pour interroger le "
                                  "serveur d'impression. Aucune page n'a été imprimée."
                               << true;
    // Five pages had been sent, but `nothingPrinted` decides the ending: the text says that no
    // page was printed and does not mention the five.
    QTest::newRow("server lost") << int(End::Failed) << 5 << "Bureau" << false << 7 << int(Kind::Lost) << true
                                 << "L'imprimante « Bureau » a arrêté l'impression : le serveur d'impression ne répond "
                                    "plus (« raison »). Aucune page n'a été imprimée."
                                 << true;
    QTest::newRow("no room") << int(End::Failed) << 5 << "Bureau" << false << 7 << int(Kind::NoRoom) << true
                             << "L'imprimante « Bureau » a arrêté l'impression : le serveur d'impression n'a plus de "
                                "place pour le travail (réponse du serveur : « raison »). Aucune page n'a été imprimée."
                             << true;
    QTest::newRow("other answer") << int(End::Failed) << 5 << "Bureau" << false << 7 << int(Kind::Other) << true
                                  << "L'imprimante « Bureau » a arrêté l'impression : le serveur d'impression répond "
                                     "« raison ». Aucune page n'a été imprimée."
                                  << true;
    QTest::newRow("cancelled, nothing printed") << int(End::Cancelled) << 5 << "" << false << 7 << none << true
                                                << "Impression annulée : aucune page n'a été imprimée." << false;
    // Without `nothingPrinted` the pages already sent are counted, and the verb and participle
    // agree with one page. A cancelled printout is not an error either way.
    QTest::newRow("cancelled where Qt could not abort")
        << int(End::Cancelled) << 1 << "" << false << 0 << none << false
        << "Impression annulée : 1 page sur 12 a été envoyée à l'imprimante." << false;
    // The same count in the plural, for a printer that reported an error without any answer from a
    // server.
    QTest::newRow("failed") << int(End::Failed) << 5 << "Bureau" << false << 0 << none << false
                            << "L'imprimante « Bureau » a signalé une erreur et l'impression s'est arrêtée : 5 pages "
                               "sur 12 ont été envoyées à l'imprimante."
                            << true;
    // An exception in the program takes precedence over the printer: the text names the error and
    // leaves "Bureau" out, although the name is given. As elsewhere, `nothingPrinted` chooses
    // between "no page" and the count in the next row.
    QTest::newRow("out of memory, job dropped")
        << int(End::Failed) << 5 << "Bureau" << true << 7 << none << true
        << "L'impression s'est arrêtée sur une erreur (Mémoire insuffisante) : aucune page n'a été imprimée." << true;
    QTest::newRow("out of memory") << int(End::Failed) << 5 << "Bureau" << true << 0 << none << false
                                   << "L'impression s'est arrêtée sur une erreur (Mémoire insuffisante) : 5 pages sur "
                                      "12 ont été envoyées à l'imprimante."
                                   << true;
}

void ReportPreviewTest::outcomeTexts()
{
    QFETCH(int, end);
    QFETCH(int, out);
    QFETCH(QString, printer);
    QFETCH(bool, outOfMemory);
    QFETCH(int, job);
    QFETCH(int, server);
    QFETCH(bool, nothingPrinted);
    QFETCH(QString, text);
    QFETCH(bool, error);
    PrintOutcome outcome;
    outcome.end = PrintOutcome::End(end);
    outcome.sheetsOut = std::size_t(out);
    outcome.sheetsAsked = 12;
    outcome.jobId = job;
    outcome.nothingPrinted = nothingPrinted;
    outcome.server = {PrintServerAnswer::Kind(server), QStringLiteral("raison")};
    // Makes the exception pointer without throwing anything; the text must recognise the type
    // behind it and say that memory ran out.
    if (outOfMemory) outcome.error = std::make_exception_ptr(std::bad_alloc());
    QCOMPARE(printOutcomeText(outcome, printer), text);
    QCOMPARE(printOutcomeIsError(outcome), error);

    // A job the server makes copies of, and one that waits in a paused queue.
    if (QByteArray(QTest::currentDataTag()) != "job accepted") return;
    // These variants change the outcome of the one row that goes on, an accepted job of 12 pages,
    // a field at a time.
    outcome.copies = 3;
    QCOMPARE(printOutcomeText(outcome, printer),
             QStringLiteral("L'imprimante « Bureau » a accepté le travail n° 7 : 12 pages en 3 exemplaires."));
    // Back to one copy, so that the sentence of the paused queue is checked without the copies in
    // it.
    outcome.copies = 1;
    outcome.held = true;
    QCOMPARE(printOutcomeText(outcome, printer),
             QStringLiteral("L'imprimante « Bureau » a reçu le travail n° 7 (12 pages), mais elle est en pause : le "
                            "travail attend dans sa file et sera imprimé quand elle reprendra."));
    QVERIFY(!printOutcomeIsError(outcome));
}

// The real print dialog: printer, page range (the current page too) and copies, no file; without
// any printer installed the real dialogs say so at once.
void ReportPreviewTest::printDialogOffersRangeAndCopiesButNoFile()
{
    // The dialog is set up but not opened; its options and limits can be read without a user. The
    // 62 stands for the pages of the report, and the range must start out as 1 to 62 with all
    // pages chosen.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer);
    setUpPrintDialog(dialog, 62);
    QVERIFY(!dialog.testOption(QAbstractPrintDialog::PrintToFile));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintCollateCopies));
    QVERIFY(dialog.testOption(QAbstractPrintDialog::PrintCurrentPage));
    QCOMPARE(dialog.minPage(), 1);
    QCOMPARE(dialog.maxPage(), 62);
    QCOMPARE(dialog.fromPage(), 1);
    QCOMPARE(dialog.toPage(), 62);
    QCOMPARE(dialog.printRange(), QAbstractPrintDialog::AllPages);

    // Only tried where no printer is listed: with one, choosePrinter() would open the real dialog
    // and wait for a user. A list that could not be read also comes back empty, so ListFailed is
    // accepted beside NoPrinter.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        QtDialogs real;
        QPrinter other(QPrinter::HighResolution);
        QString listError;
        const Choice choice = real.choosePrinter(other, 3, listError);
        QVERIFY2(choice == Choice::NoPrinter || choice == Choice::ListFailed, qPrintable(listError));
        QVERIFY(!QApplication::activeModalWidget());
    }
}

// The preview cuts texts where the paper does: it measures them at the resolution a printer
// draws at, with the same metrics.
void ReportPreviewTest::previewMeasuresAsThePrinter()
{
    // If the two devices measured a text differently, it could be cut after one letter on the
    // screen and after another on paper. The resolution is compared first, then the widths
    // themselves, at two font sizes.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QCOMPARE(printer.resolution(), ReportPreview::kMeasureResolution);
    // The writer needs a device to exist, but it is used for measuring only and nothing is drawn.
    // The buffer is declared first so that it outlives the writer.
    QBuffer nowhere;
    QPdfWriter measure(&nowhere);
    measure.setResolution(ReportPreview::kMeasureResolution);
    for (const int size : {10, 14}) {
        const QFont font(QStringLiteral("Arial"), size);
        for (const QString &text : {QStringLiteral("Amplificateur à tubes pour guitare électrique"),
                                    QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"), QStringLiteral("Page ")})
            QCOMPARE(QFontMetricsF(font, &measure).horizontalAdvance(text),
                     QFontMetricsF(font, &printer).horizontalAdvance(text));
    }
}

// Act_Print may ask up to two questions before the preview opens: one when no filter is set, then
// one when the selection is large. A "no" to either ends the action there.
void ReportPreviewTest::questionsBeforeThePreview()
{
    struct Case {
        bool filtered;
        int count;
        QList<bool> answers;
        QStringList questions;
        bool previewed;
    };
    // The limit lies between 1000 articles, which ask nothing, and 1001, which ask the second
    // question. Filtered selections, even an empty one, go straight to the preview; ten articles
    // without a filter raise the first question alone.
    const Case cases[] = {
        {false, 1001, {true, true}, {kNoFilterQuestion, kLargeQuestion}, true},
        {false, 1001, {true, false}, {kNoFilterQuestion, kLargeQuestion}, false},
        {false, 10, {false}, {kNoFilterQuestion}, false},
        {true, 1000, {}, {}, true},
        {true, 0, {}, {}, true},
    };
    for (const Case &c : cases) {
        WindowFixture f;
        f.fill(c.count, c.filtered);
        // The answers are given in the order of the questions, and the list of questions actually
        // asked is compared below, so one too many or a changed order is found.
        f.dialogs.answers = c.answers;
        const QString panel1 = statusText(f.main(), 1);
        ModalAnswer::Watcher<ReportPreview> preview([](ReportPreview *) {});
        child<QAction>(f.main(), "Act_Print")->trigger();
        QCOMPARE(f.dialogs.questions, c.questions);
        QCOMPARE(preview.seen(), c.previewed);
        // Previewed or refused, the status bar's second panel must end with the text it had
        // before.
        QCOMPARE(statusText(f.main(), 1), panel1);
        QVERIFY(f.dialogs.messages.isEmpty());
        // After a refusal the report was not prepared: either it does not exist yet or it has no
        // selection line.
        if (!c.previewed)
            QVERIFY(!child<SelectionReport>(f.main(), "ppReport1") ||
                    child<SelectionReport>(f.main(), "ppReport1")->selectionLine().isEmpty());
    }
}

KAVRION_TEST_MAIN(ReportPreviewTest)
#include "ReportPreviewTest.moc"
