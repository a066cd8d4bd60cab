#include "ui/FrenchOrder.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QStringView>

#include <algorithm>
#include <array>
#include <numeric>

namespace kavrion {

namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kLastPrintable = 0x7e;
// Characters of Windows-1252 beyond ASCII lie below this.
constexpr char16_t kLastTabled = 0x17f;

// The collator and what it says of single characters: the rank of each character's primary
// weight, or -1 for a character whose weights are not known to be exactly one primary.
class Collation {
public:
    Collation() : m_collator(QLocale(QLocale::French, QLocale::France))
    {
        m_collator.setCaseSensitivity(Qt::CaseInsensitive);
        m_rank.fill(-1);
        // Printable ASCII in the collator's order; characters it finds equal (a letter and its
        // capital) share a rank.
        std::vector<QString> printable;
        for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c) printable.push_back(QString(QChar(c)));
        std::vector<int> order(printable.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return m_collator.compare(printable[a], printable[b]) < 0; });
        int rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && m_collator.compare(printable[order[i - 1]], printable[order[i]]) != 0) {
                // Two ranks in a row must differ in their primary weights: the next character
                // must not turn the order around ("xb" before "ya" when x comes before y).
                const QString before = printable[order[i - 1]] + QLatin1Char('b');
                const QString after = printable[order[i]] + QLatin1Char('a');
                if (m_collator.compare(before, after) >= 0) {
                    // Not as expected: every pair goes to the collator.
                    m_rank.fill(-1);
                    return;
                }
                ++rank;
            }
            m_rank[kFirstPrintable + order[i]] = rank + 1;
        }
        // A letter that decomposes canonically into a printable ASCII character and non-spacing
        // marks has that character's primary weight (the marks weigh at the secondary level).
        for (char16_t c = 0xa0; c <= kLastTabled; ++c) {
            const QChar letter(c);
            if (letter.decompositionTag() != QChar::Canonical) continue;
            const QString parts = letter.decomposition();
            if (parts.size() < 2 || parts[0].unicode() < kFirstPrintable || parts[0].unicode() > kLastPrintable)
                continue;
            const bool marksOnly = std::all_of(parts.begin() + 1, parts.end(),
                                               [](QChar mark) { return mark.category() == QChar::Mark_NonSpacing; });
            if (marksOnly) m_rank[c] = m_rank[parts[0].unicode()];
        }
    }

    // The rank of a character's primary weight, from 1; -1 when it is not known.
    int rank(char16_t c) const { return c <= kLastTabled ? m_rank[c] : -1; }

    bool less(const QString &a, const QString &b) const
    {
        const qsizetype common = std::min(a.size(), b.size());
        const char16_t *pa = reinterpret_cast<const char16_t *>(a.constData());
        const char16_t *pb = reinterpret_cast<const char16_t *>(b.constData());
        bool lesserDifference = false;  // same primary weight, another case or accent
        for (qsizetype i = 0; i < common; ++i) {
            if (pa[i] == pb[i]) continue;
            const int ra = rank(pa[i]);
            const int rb = rank(pb[i]);
            if (ra <= 0 || rb <= 0) return m_collator.compare(a, b) < 0;
            if (ra != rb) return ra < rb;
            lesserDifference = true;
        }
        if (a.size() == b.size()) return lesserDifference && m_collator.compare(a, b) < 0;
        // One text runs on past the other: its extra characters must each weigh.
        const QString &longer = a.size() < b.size() ? b : a;
        const char16_t *rest = reinterpret_cast<const char16_t *>(longer.constData());
        for (qsizetype i = common; i < longer.size(); ++i) {
            if (rank(rest[i]) <= 0) return m_collator.compare(a, b) < 0;
        }
        return a.size() < b.size();
    }

private:
    QCollator m_collator;
    std::array<int, kLastTabled + 1> m_rank;
};

// A distinct text, with the ranks of its first characters packed in front (0 past its end), so
// that most pairs are settled without reading the texts.
struct Distinct {
    static constexpr int kKeyWords = 4;
    std::array<std::uint64_t, kKeyWords> key;
    std::uint32_t row;  // of its first occurrence
    bool keyed;         // the key is known: its characters each have a rank
};

}  // namespace

std::vector<std::uint32_t> frenchOrder(const std::vector<QString> &texts, const std::atomic<bool> *stop)
{
    const Collation collation;
    auto check = [stop, calls = std::uint32_t{0}]() mutable {
        if (stop && ++calls % 4096 == 0 && stop->load(std::memory_order_relaxed)) throw StopSorting{};
    };

    // Each distinct text once; identical texts are equal in any order.
    std::vector<std::uint32_t> distinctOf(texts.size());
    std::vector<Distinct> distinct;
    {
        QHash<QStringView, std::uint32_t> seen;
        seen.reserve(qsizetype(texts.size()));
        for (std::uint32_t row = 0; row < texts.size(); ++row) {
            auto at = seen.find(QStringView(texts[row]));
            if (at == seen.end()) {
                at = seen.insert(QStringView(texts[row]), std::uint32_t(distinct.size()));
                distinct.push_back({{}, row, false});
            }
            distinctOf[row] = *at;
        }
    }
    for (Distinct &d : distinct) {
        const QString &text = texts[d.row];
        std::array<std::uint8_t, 8 * Distinct::kKeyWords> ranks{};
        d.keyed = true;
        for (qsizetype i = 0; i < text.size() && i < qsizetype(ranks.size()); ++i) {
            const int rank = collation.rank(text[i].unicode());
            if (rank <= 0 || rank > 255) {
                d.keyed = false;
                break;
            }
            ranks[std::size_t(i)] = std::uint8_t(rank);
        }
        for (int w = 0; w < Distinct::kKeyWords; ++w) {
            std::uint64_t word = 0;
            for (int i = 0; i < 8; ++i) word = (word << 8) | ranks[std::size_t(8 * w + i)];
            d.key[std::size_t(w)] = word;
        }
    }

    const auto before = [&](const Distinct &a, const Distinct &b) {
        check();
        if (a.keyed && b.keyed && a.key != b.key) return a.key < b.key;
        return collation.less(texts[a.row], texts[b.row]);
    };
    std::sort(distinct.begin(), distinct.end(), before);

    // Distinct texts that the collator finds equal share a place; rows of one place keep their
    // order.
    std::vector<std::uint32_t> placeOf(distinct.size());
    std::vector<std::uint32_t> placeSize;
    for (std::size_t i = 0; i < distinct.size(); ++i) {
        if (i == 0 || before(distinct[i - 1], distinct[i])) placeSize.push_back(0);
        placeOf[distinctOf[distinct[i].row]] = std::uint32_t(placeSize.size() - 1);
    }
    for (std::uint32_t row = 0; row < texts.size(); ++row) ++placeSize[placeOf[distinctOf[row]]];
    std::vector<std::uint32_t> next(placeSize.size());
    std::exclusive_scan(placeSize.begin(), placeSize.end(), next.begin(), std::uint32_t{0});
    std::vector<std::uint32_t> rows(texts.size());
    for (std::uint32_t row = 0; row < texts.size(); ++row) rows[next[placeOf[distinctOf[row]]]++] = row;
    return rows;
}

}  // namespace kavrion
