// The order of the list choice dialog against the collator it stands for: random lists of
// titles with shared beginnings, duplicates, case and accent variants, ligatures, symbols and
// control characters read in the same order as a stable sort with the collator, whether given as
// Unicode or as the Windows-1252 bytes of the files.
#include "catalogue/Cp1252.h"
#include "ui/model/Cp1252Text.h"
#include "ui/model/FrenchOrder.h"

#include <QCollator>
#include <QLocale>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <string_view>

using namespace kavrion;

namespace {

std::vector<std::uint32_t> collatorOrder(const std::vector<QString> &texts)
{
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::uint32_t> rows(texts.size());
    std::iota(rows.begin(), rows.end(), std::uint32_t{0});
    std::stable_sort(rows.begin(), rows.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return collator.compare(texts[a], texts[b]) < 0; });
    return rows;
}

// The order of the same texts given as Windows-1252 bytes (every character used here has a byte),
// side by side or kept by a list.
std::vector<std::uint32_t> orderOfBytes(const std::vector<QString> &texts)
{
    std::vector<std::string> bytes;
    for (const QString &text : texts) bytes.push_back(Cp1252::fromUtf8(text.toStdString()));
    const std::vector<std::string_view> views(bytes.begin(), bytes.end());
    return frenchOrder(views);
}

std::vector<std::uint32_t> orderOfPlaces(const std::vector<QString> &texts)
{
    TextPlaces places;
    for (const QString &text : texts) places.append(Cp1252::fromUtf8(text.toStdString()));
    return frenchOrder(places);
}

// Texts built from a few beginnings and random characters, so that many pairs share long
// beginnings or differ only in case or accents.
std::vector<QString> randomTexts(std::mt19937 &rng, int count)
{
    static const QString kBeginnings[] = {
        QString(),
        QStringLiteral("Le point sur "),
        QStringLiteral("le Point sur "),
        QStringLiteral("Le pöint sur "),
        QStringLiteral("Mesures sur un thermomètre universel pour micro-ordinateur "),
        QStringLiteral("MESURES SUR UN THERMOMETRE UNIVERSEL POUR MICRO-ORDINATEUR "),
        QStringLiteral("Œuvre "),
        QStringLiteral("Oeuvre "),
        QStringLiteral("Élément "),
        QStringLiteral("Element "),
    };
    static const QString kCharacters = QStringLiteral(
        "aAbBcCeEéÉèêëoOôzZ09 -'.,(_ç€…ŸŠšœæßñÑ"
        "\t\u00a0\u2019\u201c\u0081\u009dx");
    std::uniform_int_distribution<int> beginning(0, int(std::size(kBeginnings)) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> character(0, int(kCharacters.size()) - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::vector<QString> texts;
    for (int i = 0; i < count; ++i) {
        if (!texts.empty() && percent(rng) < 10) {
            texts.push_back(texts[std::size_t(percent(rng)) % texts.size()]);  // a duplicate
            continue;
        }
        QString text = kBeginnings[beginning(rng)];
        for (int n = length(rng); n > 0; --n) text += kCharacters[character(rng)];
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

class FrenchOrderTest : public QObject {
    Q_OBJECT
private slots:
    void sameOrderAsTheCollator()
    {
        std::mt19937 rng(20261216);
        for (int round = 0; round < 300; ++round) {
            const std::vector<QString> texts = randomTexts(rng, 120);
            const std::vector<std::uint32_t> expected = collatorOrder(texts);
            const std::vector<std::uint32_t> ordered = frenchOrder(texts);
            if (ordered != expected) {
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    QVERIFY2(texts[ordered[i]] == texts[expected[i]] && ordered[i] == expected[i],
                             qPrintable(QStringLiteral("round %1, row %2: \"%3\" where \"%4\" was expected")
                                            .arg(round)
                                            .arg(i)
                                            .arg(texts[ordered[i]], texts[expected[i]])));
                }
            }
            QCOMPARE(orderOfBytes(texts), expected);
            QCOMPARE(orderOfPlaces(texts), expected);
        }
    }

    // A long list, titles repeated many times over, and titles alike for hundreds of characters.
    void longListInTheCollatorsOrder()
    {
        std::mt19937 rng(16122026);
        std::vector<QString> texts = randomTexts(rng, 6000);
        const std::vector<QString> few = randomTexts(rng, 20);
        for (int i = 0; i < 3000; ++i) texts.push_back(few[std::size_t(i) % few.size()]);
        const QString shared = QString(300, QLatin1Char('a')) + QStringLiteral("é") + QString(300, QLatin1Char('B'));
        for (const QString &end : randomTexts(rng, 400)) texts.push_back(shared + end);
        // Beginnings that end around the eight-character words the sort reads.
        for (const int length : {7, 8, 31, 32, 33, 40}) {
            for (const QString &end : randomTexts(rng, 100)) texts.push_back(QString(length, QLatin1Char('k')) + end);
        }
        std::shuffle(texts.begin(), texts.end(), rng);
        const std::vector<std::uint32_t> expected = collatorOrder(texts);
        QCOMPARE(frenchOrder(texts), expected);
        QCOMPARE(orderOfPlaces(texts), expected);
    }

    // Texts repeated byte for byte are ranked once: their rows, and those of texts equal to them
    // but for case, still come in the order they were given. Repeats that first appear past the
    // list's first rows are ordered as well.
    void repeatedTextsKeepTheirRowsOrder()
    {
        const std::vector<QString> interleaved = {QStringLiteral("b"),   QStringLiteral("abc"), QStringLiteral("ABC"),
                                                  QStringLiteral("abc"), QStringLiteral("Abc"), QStringLiteral("b"),
                                                  QStringLiteral("ABC"), QStringLiteral("é"),   QStringLiteral("É")};
        QCOMPARE(frenchOrder(interleaved), (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 0, 5, 7, 8}));
        QCOMPARE(orderOfPlaces(interleaved), (std::vector<std::uint32_t>{1, 2, 3, 4, 6, 0, 5, 7, 8}));

        std::mt19937 rng(42);
        std::vector<QString> lateRepeats;
        for (int i = 0; i < 6000; ++i) lateRepeats.push_back(QStringLiteral("titre %1").arg(i * 7919 % 6000));
        const std::vector<QString> some = randomTexts(rng, 3000);
        lateRepeats.insert(lateRepeats.end(), some.begin(), some.end());
        for (int i = 0; i < 6000; ++i) lateRepeats.push_back(lateRepeats[std::size_t(i * 31 % 9000)]);
        const std::vector<std::uint32_t> expected = collatorOrder(lateRepeats);
        QCOMPARE(frenchOrder(lateRepeats), expected);
        QCOMPARE(orderOfPlaces(lateRepeats), expected);
    }

    // Every pair of one- and two-character texts over Windows-1252's printable characters.
    void shortTextsInTheCollatorsOrder()
    {
        std::vector<QString> texts;
        const QByteArray codes = [] {
            QByteArray bytes;
            for (int c = 0x20; c < 0x100; ++c) bytes += char(c);
            return bytes;
        }();
        const QString characters = fromCp1252(codes.toStdString());
        for (QChar c : characters) texts.push_back(QString(c));
        for (QChar c : QStringLiteral("aeEéÉ -œ9ß"))
            for (QChar d : characters) texts.push_back(QString(c) + d);
        QCOMPARE(frenchOrder(texts), collatorOrder(texts));
        QCOMPARE(orderOfBytes(texts), collatorOrder(texts));
    }

    void stopsWhenAsked()
    {
        std::mt19937 rng(7);
        const std::vector<QString> texts = randomTexts(rng, 20000);
        const std::atomic<bool> stop{true};
        QVERIFY_THROWS_EXCEPTION(StopSorting, frenchOrder(texts, &stop));
        QVERIFY(frenchOrder(std::vector<QString>{}).empty());
        QVERIFY(frenchOrder(std::vector<std::string_view>{}).empty());
    }
};

QTEST_GUILESS_MAIN(FrenchOrderTest)
#include "FrenchOrderTest.moc"
