// The report's pages drawn into a PDF read back with poppler's tools: their texts, where they lie,
// and the date and time of printing. The preview and the print action: ReportPreviewTest.
#include "WindowFixture.h"

#include "catalogue/Cp1252.h"
#include "catalogue/ReportLayout.h"
#include "ui/model/SystemLocale.h"
#include "ui/report/PrintDate.h"
#include "ui/report/ReportPainter.h"
#include "ui/report/SelectionReport.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QPageRanges>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimeZone>
#include <QtTest>

namespace {

// Gives back the program's whole standard output, or an empty string when it can't be started or
// runs longer than 30 seconds. The callers have no separate error path: their checks on the text
// fail on an empty result.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a PDF with their boxes, in points from the page's top left corner.
struct Word {
    // Counted from 1 within the PDF file, which differs from the printed page number when only a
    // range of the report was printed.
    int page;
    double xMin, yMin;
    QString text;
    // Stands last with a default, so the braces in words() give the text (capture 4) before the
    // right edge (capture 3).
    double xMax = 0;
};

// Has pdftotext write its bounding box markup to standard output (the final "-") and reads it line
// by line, one word at most per line. An empty output gives an empty list, which callers must
// check before they trust a loop over it.
QList<Word> words(const QString &pdf)
{
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QList<Word> out;
    int page = 0;
    static const QRegularExpression wordPattern(QStringLiteral(
        "<word xMin=\\\"([0-9.]+)\\\" yMin=\\\"([0-9.]+)\\\" xMax=\\\"([0-9.]+)\\\"[^>]*>([^<]*)</word>"));
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        // A page's opening tag comes before its words, so counting here gives the first page's
        // words the number 1.
        if (line.contains(QLatin1String("<page "))) ++page;
        // The text is taken as it stands in the markup: escaped characters such as an ampersand
        // remain entities and aren't decoded.
        const auto match = wordPattern.match(line);
        if (match.hasMatch())
            out.push_back({page, match.captured(1).toDouble(), match.captured(2).toDouble(), match.captured(4),
                           match.captured(3).toDouble()});
    }
    return out;
}

// Returns the first exact, case-sensitive match in the tool's output order, or null. The pointer
// leads into the caller's list, so that list must outlive it and stay unchanged; don't pass a
// temporary.
const Word *findWord(const QList<Word> &all, int page, const QString &text)
{
    for (const Word &w : all) {
        if (w.page == page && w.text == text) return &w;
    }
    return nullptr;
}

// A point is 1/72 inch and an inch 25.4 mm, so 1 mm is about 2.835 points; A4's 210 x 297 mm
// become the 595 x 842 points that pdfPages expects.
constexpr double kPointsPerMm = 72.0 / 25.4;

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the rows of the
// test it is named after. As the class is declared in a .cpp file, the .moc include at the end is
// needed for its meta-object code.
class ReportPrintTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips the whole class, including the format tests that don't use
        // the tools.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() ||
            QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils (pdfinfo, pdftotext) are not installed");
    }
    // Runs before each test and each data row, so the three rows of pdfPages can all write
    // report.pdf without meeting each other's file.
    void init() { m_dir = std::make_unique<TempDir>(); }

    void timeWithoutZone_data();
    void timeWithoutZone();
    void printDateTimeByLocale_data();
    void printDateTimeByLocale();
    void pdfPages_data();
    void pdfPages();
    void pdfPositions();
    void pdfWordsStayInTheirColumns();

private:
    // The fixture must be filled beforehand. The window title is used twice, as caption and as
    // document name; pdfPages looks for it on every page and in the PDF's Title field.
    QString renderPdf(WindowFixture &f, const QString &name);
    std::unique_ptr<TempDir> m_dir;
};

// Renders the report of the fixture's selection as the print action would, into a PDF.
QString ReportPrintTest::renderPdf(WindowFixture &f, const QString &name)
{
    SelectionReport report(f.datas()->tdm, f.datas()->dstdm, f.dialogs, f.main());
    report.setSelectionLine(selectionLine(f.main()));
    report.setCaption(f.main()->windowTitle());
    report.setDocumentName(f.main()->windowTitle());
    const QString pdf = m_dir->filePath(name);
    printThroughPreview(f.dialogs, report, pdf);
    return pdf;
}

// Long time forms of QLocale's locales, and the same forms without their time zone.
void ReportPrintTest::timeWithoutZone_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // The blank, comma or brackets around the zone go with it, and a zone in the middle leaves a
    // single blank: "HH:mm:ss (t) AP" becomes "HH:mm:ss AP". Quoted text must survive whole, and a
    // doubled quote inside it, as in 'it''s', doesn't end it. A format holding nothing but the
    // zone becomes empty.
    const std::pair<const char *, const char *> rows[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"h:mm:ss AP, t", "h:mm:ss AP"},
        {"HH:mm:ss, t", "HH:mm:ss"},
        {"HH:mm:ss (t)", "HH:mm:ss"},
        {"APh:mm:ss [t]", "APh:mm:ss"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"t APh:mm:ss", "APh:mm:ss"},
        {"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
        {"HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
        {"HH.mm:ss 'h' t", "HH.mm:ss 'h'"},
        {"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
        {"'kl'. HH:mm:ss t", "'kl'. HH:mm:ss"},
        {"H時mm分ss秒 t", "H時mm分ss秒"},
        {"AP h시 m분 s초 t", "AP h시 m분 s초"},
        {"H-'a' 'horo' 'kaj' m:ss t", "H-'a' 'horo' 'kaj' m:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"HH:mm:ss (t) AP", "HH:mm:ss AP"},
        {"HH:mm:ss t AP", "HH:mm:ss AP"},
        {"HH:mm 'at' ss", "HH:mm 'at' ss"},  // a t inside quotes is text
        {"HH:mm 'it''s' ss t", "HH:mm 'it''s' ss"},
        {"HH:mm:ss", "HH:mm:ss"},
        {"t", ""},
        {"", ""},
    };
    for (const auto &[format, expected] : rows)
        QTest::newRow(format) << QString::fromUtf8(format) << QString::fromUtf8(expected);
}

void ReportPrintTest::timeWithoutZone()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    // The whole string is compared, so a blank left over at either end fails the row as well.
    QCOMPARE(timeFormatWithoutZone(format), expected);
}

// The footer's date and time: the short date, one blank, the long time without a zone.
void ReportPrintTest::printDateTimeByLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // Day 16 can't be a month, so a swapped day and month would show in any of these rows.
    QTest::newRow("fr_FR") << "fr_FR"
                           << "16/12/2026 08:39:41";
    QTest::newRow("en_US") << "en_US"
                           << "12/16/26 8:39:41 AM";
    QTest::newRow("de_DE") << "de_DE"
                           << "16.12.26 08:39:41";
    QTest::newRow("C") << "C"
                       << "16 Dec 2026 08:39:41";
}

void ReportPrintTest::printDateTimeByLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The same clock time in three zones must give the same text. A conversion to another zone
    // would show: 08:39:41 UTC is 09:39:41 in Paris in December.
    for (const QTimeZone &zone : {QTimeZone::utc(), QTimeZone("Europe/Paris"), QTimeZone::systemTimeZone()}) {
        const QDateTime when(QDate(2026, 12, 16), QTime(8, 39, 41), zone);
        QCOMPARE(printDateTimeText(when, QLocale(locale)), expected);
    }
}

void ReportPrintTest::pdfPages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    // 65 lines fill a page and the 66th opens the next. The figures in pdfPositions agree:
    // (283.771 - 23.813) / 3.969 is about 65.5 lines between header and footer. The numbers are
    // written out here, so a change of the template's heights shows up in these rows.
    QTest::newRow("3 articles") << 3 << 1;
    QTest::newRow("65 articles") << 65 << 1;
    QTest::newRow("66 articles") << 66 << 2;
}

void ReportPrintTest::pdfPages()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    WindowFixture f;
    f.fill(count, true, 2);
    const QString pdf = renderPdf(f, QStringLiteral("report.pdf"));

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    // The line break after the number keeps an expected 1 from matching 10 or more pages.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))), qPrintable(info));
    QVERIFY2(info.contains(QLatin1String("595 x 842 pts (A4)")), qPrintable(info));
    QVERIFY2(
        info.contains(QLatin1String("Title:           Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]")),
        qPrintable(info));

    // The -layout option keeps the columns of an article on one line, which the row patterns below
    // rely on.
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    const QStringList pageTexts = text.split(QLatin1Char('\f'));
    // A mismatch leaves the test here, so the page indexes used below stay within the list.
    QCOMPARE(pageTexts.size(), pages + 1);  // one form feed after each page
    // The system's short form, French where the system has no language.
    const QString today = systemOrFrench().toString(QDate::currentDate(), QLocale::ShortFormat);
    for (int p = 0; p < pages; ++p) {
        const QString &page = pageTexts[p];
        // The title's runs of three blanks may come back from the text extraction as one, so both
        // spellings are accepted.
        QVERIFY2(page.contains(QLatin1String("Ruvuv edi Zirireva Vovedod [v2.01] [www.kavrion.example]")) ||
                     page.contains(QLatin1String("Ruvuv edi Zirireva Vovedod   [v2.01]   [www.kavrion.example]")),
                 qPrintable(page));
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("%1 articles\\s+Filtre : Année 1998").arg(count))),
                 qPrintable(page));
        // Only blanks may stand between the number and the line's end, so "Page 1" isn't satisfied
        // by "Page 12".
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("Page %1\\s*\\n").arg(p + 1))), qPrintable(page));
        QVERIFY2(page.contains(today), qPrintable(page));
        // The footer prints its time without a zone, so neither the system's current abbreviation
        // nor UTC may turn up on a page.
        for (const QString &zone : {QDateTime::currentDateTime().timeZoneAbbreviation(), QStringLiteral("UTC")})
            QVERIFY2(!page.contains(zone), qPrintable(page));
    }
    // Title, rubrique (none for every third article), year, month number, page; accents kept.
    QVERIFY2(pageTexts[0].contains(QRegularExpression(QStringLiteral("Article 1 été\\s+1998\\s+1\\s+1\\n"))),
             qPrintable(pageTexts[0]));
    QVERIFY(pageTexts[0].contains(QRegularExpression(QStringLiteral("Article 3\\s+Politique\\s+1998\\s+3\\s+3\\n"))));
    // The filter line names 1998, so no other year's article may reach the paper.
    QVERIFY(!text.contains(QLatin1String("1999")));
    const QString lastTitle = QStringLiteral("Article %1").arg(count);
    QVERIFY(pageTexts[pages - 1].contains(lastTitle));
    if (pages == 2) {
        // The capital A and the blank keep the header's "66 articles" out of this count.
        QCOMPARE(pageTexts[1].count(QStringLiteral("Article ")), 1);
        QVERIFY(!pageTexts[0].contains(lastTitle + QLatin1Char(' ')));
    }
}

// Where the words land on the paper, in points, against the template's millimetres.
void ReportPrintTest::pdfPositions()
{
    WindowFixture f;
    // 66 articles are the fewest that give the second page two of the cases need.
    f.fill(66, true);
    const QList<Word> all = words(renderPdf(f, QStringLiteral("positions.pdf")));
    QVERIFY(!all.isEmpty());
    // Both lengths are measured from the paper's top left corner: margin or band top plus the
    // element's own offset. "Page" at 6.35 + 176.213 = 182.563 mm is expected at about 517.5
    // points from the left.
    struct Expected {
        int page;
        const char *word;
        double leftMm, topMm;
    };
    // Text boxes start at the element's left edge; the glyphs' tops sit a little below the box.
    const Expected cases[] = {
        {1, "Ruvuv", 6.35 + 2.646, 6.35 + 1.588},           {1, "66", 6.35 + 2.910, 6.35 + 9.525},
        {1, "Politique", 6.35 + 127.0, 23.813 + 2 * 3.969}, {1, "Page", 6.35 + 176.213, 283.771 + 2.910},
        {2, "Page", 6.35 + 176.213, 283.771 + 2.910},       {2, "2", 6.35 + 186.532, 283.771 + 2.910},
    };
    for (const auto &c : cases) {
        const Word *w = findWord(all, c.page, QString::fromUtf8(c.word));
        QVERIFY2(w, c.word);
        QVERIFY2(qAbs(w->xMin - c.leftMm * kPointsPerMm) < 1.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(c.word).arg(w->xMin)));
        const double top = c.topMm * kPointsPerMm;
        // For "Page", with its box top at 286.681 mm or 812.6 points, glyph tops from 812.1 up to
        // 816.6 pass. A detail line is 3.969 mm or about 11.3 points high, so a text one line off
        // still fails.
        QVERIFY2(w->yMin >= top - 0.5 && w->yMin < top + 4.0,
                 qPrintable(QStringLiteral("%1 y %2, box top %3").arg(c.word).arg(w->yMin).arg(top)));
    }
    // The only article of page 2 sits right below the page header.
    const Word *only = findWord(all, 2, QStringLiteral("66"));
    QVERIFY(only);
}

// Texts wider than their room are cut in the PDF's text too, not only in its picture: no word of
// a page lies past the right edge of its column (a field text's box; the band's right edge for the
// labels and the footer), and what is left of a cut title is its beginning. A five-digit page
// number stays whole within the band.
void ReportPrintTest::pdfWordsStayInTheirColumns()
{
    TDatas datas;
    // The bytes are Windows-1252. A hex escape takes in every hex digit after it, so literals are
    // split where a letter from a to f follows, as between \xE9 and "coupage".
    datas.Rub.append(1,
                     "\xC9"
                     "lectronique de puissance, alimentations \xE0 d\xE9"
                     "coupage et convertisseurs");
    const std::string longTitle =
        "Amplificateur \xE0 tubes pour guitare \xE9"
        "lectrique avec correcteur de tonalit\xE9 \xE0 trois "
        "bandes, r\xE9verb\xE9ration \xE0 ressort, tr\xE9molo optique et alimentation r\xE9gul\xE9"
        "e "
        "par tubes redresseurs, suivi d'une \xE9tude compl\xE8te des transformateurs de sortie";
    // Without a blank there is no word boundary to cut at, so the cut has to fall inside the word.
    const std::string oneWord(200, 'W');
    const std::size_t perPage = ReportTemplate::standard().detailsPerPage();
    // One record more than 12345 full pages gives page 12346 a single line, so both five-digit
    // pages printed below exist.
    const std::size_t count = perPage * 12345 + 1;
    datas.tdm.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        ArticleRecord record;
        // The first three lines of each page carry the hard cases: the long title, the unbroken
        // word and eleven-character numbers in the three number columns. Page 12345 therefore
        // tests the same as page 1.
        const std::size_t onPage = i % perPage;
        record.Description = onPage == 0   ? std::string_view(longTitle)
                             : onPage == 1 ? std::string_view(oneWord)
                                           : "Court";
        record.Rubrique = 1;
        record.Year = onPage == 2 ? -2147483647 : 1998;
        record.Month = onPage == 2 ? -2147483647 : 3;
        record.Page = onPage == 2 ? -2147483647 : 12;
        datas.tdm.append(record);
    }
    datas.dstdm.setEnabled(true);
    AnsweringDialogs dialogs;
    SelectionReport report(datas.tdm, datas.dstdm, dialogs, nullptr);
    // The 60 letters without a blank push the caption past the band's right edge; the repeated
    // phrase below does the same for the selection line.
    report.setCaption(QStringLiteral("Ruvuv edi Zirireva Vovedod   [v2.01]   ") + QString(60, QLatin1Char('x')));
    report.setSelectionLine(QStringLiteral("%1 articles").arg(count).leftJustified(24) +
                            QStringLiteral("Filtre : Sur les libellés contenant la prase \"") +
                            QStringLiteral("une phrase très longue ").repeated(12) + QLatin1Char('"'));

    const ReportTemplate &tmpl = ReportTemplate::standard();
    // The template counts in thousandths of a millimetre: 6350 would be 6.35 mm, or 18 points.
    const double bandRight = (tmpl.paperWidth - tmpl.marginRight) / 1000.0 * kPointsPerMm;
    const double detailTop = (tmpl.marginTop + tmpl.header.height) / 1000.0 * kPointsPerMm;
    const double footerTop = (tmpl.paperHeight - tmpl.marginBottom - tmpl.footer.height) / 1000.0 * kPointsPerMm;
    constexpr double kSlack = 0.2;  // points

    // Two pages are printed from each starting point, once with one-digit and once with five-digit
    // page numbers, without drawing the thousands between them.
    for (const int first : {1, 12345}) {
        const QString pdf = m_dir->filePath(QStringLiteral("columns-%1.pdf").arg(first));
        printThroughPreview(dialogs, report, pdf, [first](QPrinter &printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(QPageRanges::fromString(QStringLiteral("%1-%2").arg(first).arg(first + 1)));
        });

        const QList<Word> all = words(pdf);
        // Without this, an unreadable PDF would give no words and the loop below would check
        // nothing.
        QVERIFY(all.size() > 100);
        QString titleLine;
        for (const Word &w : all) {
            double right = bandRight;
            // Glyph tops may rise a little above their box.
            const double top = w.yMin + 1.0;
            if (top >= detailTop && top < footerTop) {
                // The last element starting at or before the word wins, so the elements must be
                // ordered from left to right. A word is held to the column it starts in, however
                // far it runs.
                for (const ReportElement &e : tmpl.detail.elements) {
                    const double left = (tmpl.marginLeft + e.left) / 1000.0 * kPointsPerMm;
                    if (w.xMin >= left - kSlack) right = left + e.width / 1000.0 * kPointsPerMm;
                }
                // Gathers the words of page 1's first detail line that start left of the second
                // element, which is what remains of the long title. They are joined with single
                // blanks, as in the original text, so the two can be compared as strings.
                if (w.page == 1 && top < detailTop + tmpl.detail.height / 1000.0 * kPointsPerMm &&
                    w.xMin < (tmpl.marginLeft + tmpl.detail.elements[1].left) / 1000.0 * kPointsPerMm)
                    titleLine += (titleLine.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
            }
            QVERIFY2(w.xMax <= right + kSlack,
                     qPrintable(QStringLiteral("page %1: \"%2\" ends at %3 mm, its column at %4 mm")
                                    .arg(first + w.page - 1)
                                    .arg(w.text)
                                    .arg(w.xMax / kPointsPerMm)
                                    .arg(right / kPointsPerMm)));
        }
        // What is left of the long title is its beginning, cut at the column's edge only.
        const QString title = QString::fromUtf8(Cp1252::toUtf8(longTitle));
        // A cut in mid-word still passes as a beginning. The length is needed too, since an empty
        // line is a beginning of any title and a cut made far too early would otherwise pass.
        QVERIFY2(title.startsWith(titleLine) && titleLine.size() > 60, qPrintable(titleLine));
        // findWord compares whole words, so a page number cut to "1234" wouldn't be found as
        // 12345.
        QVERIFY(findWord(all, 1, QString::number(first)));
        QVERIFY(findWord(all, 2, QString::number(first + 1)));
        QVERIFY(findWord(all, 1, QStringLiteral("Ruvuv")));
    }
}

KAVRION_TEST_MAIN(ReportPrintTest)
#include "ReportPrintTest.moc"

using namespace kavrion;
