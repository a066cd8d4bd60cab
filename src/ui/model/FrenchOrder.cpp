#include "ui/model/FrenchOrder.h"

#include "catalogue/Cp1252.h"
#include "ui/model/Cp1252Text.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <numeric>
#include <optional>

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
        rankCharacters();
        for (int byte = 0; byte < 256; ++byte) {
            const char32_t c = Cp1252::toUnicode(static_cast<unsigned char>(byte));
            const int rank = c <= kLastTabled ? m_rank[c] : -1;
            m_byteRank[std::size_t(byte)] = rank;
            m_byteKeyRank[std::size_t(byte)] = rank > 0 && rank <= 255 ? std::uint8_t(rank) : 0;
        }
    }

    // The rank of a character's primary weight, from 1; -1 when it is not known.
    int rank(char16_t c) const { return c <= kLastTabled ? m_rank[c] : -1; }
    int rank(char byte) const { return m_byteRank[static_cast<unsigned char>(byte)]; }
    // The same as a key byte, 0 for none.
    std::uint8_t keyRank(char byte) const { return m_byteKeyRank[static_cast<unsigned char>(byte)]; }

    int compare(const QString &a, const QString &b) const { return m_collator.compare(a, b); }
    int compare(std::string_view a, std::string_view b) const
    {
        return m_collator.compare(fromCp1252(a), fromCp1252(b));
    }

private:
    void rankCharacters()
    {
        // Printable ASCII in the collator's order; characters it finds equal (a letter and its
        // capital) share a rank.
        std::vector<QString> printable;
        for (char16_t c = kFirstPrintable; c <= kLastPrintable; ++c) printable.emplace_back(QChar(c));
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

    QCollator m_collator;
    std::array<int, kLastTabled + 1> m_rank;
    std::array<int, 256> m_byteRank;
    std::array<std::uint8_t, 256> m_byteKeyRank;
};

// A text's characters as the comparison reads them.
inline const char16_t *unitsOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}
inline const char *unitsOf(std::string_view text)
{
    return text.data();
}

// Negative, zero or positive as a comes before, with or after b.
template <class Text>
int compareTexts(const Collation &collation, const Text &a, const Text &b)
{
    const auto sizeA = std::size_t(a.size());
    const auto sizeB = std::size_t(b.size());
    const std::size_t common = std::min(sizeA, sizeB);
    const auto *pa = unitsOf(a);
    const auto *pb = unitsOf(b);
    bool lesserDifference = false;  // same primary weight, another case or accent
    for (std::size_t i = 0; i < common; ++i) {
        if (pa[i] == pb[i]) continue;
        const int ra = collation.rank(pa[i]);
        const int rb = collation.rank(pb[i]);
        if (ra <= 0 || rb <= 0) return collation.compare(a, b);
        if (ra != rb) return ra < rb ? -1 : 1;
        lesserDifference = true;
    }
    if (sizeA == sizeB) return lesserDifference ? collation.compare(a, b) : 0;
    // One text runs on past the other: its extra characters must each weigh.
    const auto *rest = sizeA < sizeB ? pb : pa;
    for (std::size_t i = common; i < std::max(sizeA, sizeB); ++i) {
        if (collation.rank(rest[i]) <= 0) return collation.compare(a, b);
    }
    return sizeA < sizeB ? -1 : 1;
}

// A row with the ranks of its text's first characters packed in front (0 past its end), so that
// most pairs are settled without reading the texts, and where the ranks of the characters past
// those lie when each character has one.
struct Keyed {
    static constexpr std::size_t kKeyWords = 4;
    static constexpr std::size_t kKeyLength = 8 * kKeyWords;
    // The length of a text whose ranks do not settle the order: a character has none.
    static constexpr std::uint32_t kUnkeyed = UINT32_MAX;
    std::array<std::uint64_t, kKeyWords> key;
    std::size_t tailAt;
    std::uint32_t row;
    std::uint32_t length;
    bool keyed() const { return length != kUnkeyed; }
};

// The rank of a character as a key byte: 0 when it has none that fits one.
inline std::uint8_t keyRank(const Collation &collation, char16_t c)
{
    const int rank = collation.rank(c);
    return rank > 0 && rank <= 255 ? std::uint8_t(rank) : 0;
}
inline std::uint8_t keyRank(const Collation &collation, char byte)
{
    return collation.keyRank(byte);
}

// Writes the ranks of characters to out; false when one has none (out is then partly written).
template <class Unit>
bool rankAll(const Collation &collation, const Unit *units, std::size_t count, std::uint8_t *out)
{
    // One test at the end rather than a branch a character: most titles rank whole.
    std::uint8_t lacking = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t rank = keyRank(collation, units[i]);
        out[i] = rank;
        lacking |= std::uint8_t(rank == 0);
    }
    return lacking == 0;
}

// Eight key bytes read as one number, the first byte the most significant.
inline std::uint64_t fromBigEndian(std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little) return __builtin_bswap64(word);
    return word;
}

// Eight ranks of a row's text as one word, and the row.
struct Pair {
    std::uint64_t word;
    std::uint32_t row;
};

// Sorts pairs by word, then row. A large group goes a byte of the word at a time, the pairs
// swapped in place into the byte's groups: each pair is read a few times where a comparison
// sort reads it some twenty.
// Recursive by design, a byte deeper each time: eight levels at most.
// NOLINTNEXTLINE(misc-no-recursion)
void sortPairs(Pair *first, Pair *last, int byte = 0)
{
    constexpr std::ptrdiff_t kCompareBelow = 256;
    while (last - first >= kCompareBelow && byte < 8) {
        const int shift = 56 - 8 * byte;
        const auto byteOf = [shift](Pair pair) { return std::size_t((pair.word >> shift) & 0xFF); };
        std::array<std::size_t, 256> counts{};
        for (const Pair *pair = first; pair != last; ++pair) ++counts[byteOf(*pair)];
        if (counts[byteOf(*first)] == std::size_t(last - first)) {
            ++byte;
            continue;
        }
        std::array<Pair *, 256> next{};
        std::array<Pair *, 256> end{};
        Pair *at = first;
        for (std::size_t b = 0; b < 256; ++b) {
            next[b] = at;
            at += counts[b];
            end[b] = at;
        }
        for (std::size_t b = 0; b < 256; ++b) {
            while (next[b] != end[b]) {
                std::size_t own = byteOf(*next[b]);
                while (own != b) {
                    std::swap(*next[b], *next[own]++);
                    own = byteOf(*next[b]);
                }
                ++next[b];
            }
        }
        for (std::size_t b = 0; b < 256; ++b) {
            if (counts[b] > 1) sortPairs(end[b] - counts[b], end[b], byte + 1);
        }
        return;
    }
    std::sort(first, last, [](Pair a, Pair b) { return a.word != b.word ? a.word < b.word : a.row < b.row; });
}

// A text's bytes hashed; a seed of 0 would leave Qt's faster hash unused.
constexpr std::size_t kHashSeed = 0x9e3779b97f4a7c15;
inline std::size_t hashOf(const QString &text)
{
    return qHash(text, kHashSeed);
}
inline std::size_t hashOf(std::string_view text)
{
    return qHashBits(text.data(), text.size(), kHashSeed);
}

// The texts told apart byte for byte: titles repeat (series whose first parts share a title), and
// each text is then ranked once however often it comes.
struct Repeats {
    std::vector<std::uint32_t> firstRows;  // each distinct text's first row, in the rows' order
    std::vector<std::uint32_t> textOf;     // the distinct text at each row; empty when none repeats
};

// Asking for a text's entry, then its characters, a little before they are read: the reads
// that find the repeats fall at random places, and each would otherwise wait for memory in turn.
inline void prefetchEntry(const TextPlaces &texts, std::size_t i)
{
    texts.prefetch(i);
}
template <class Text>
void prefetchEntry(const std::vector<Text> &texts, std::size_t i)
{
    __builtin_prefetch(&texts[i]);
}
template <class Texts>
void prefetchText(const Texts &texts, std::size_t i)
{
    __builtin_prefetch(unitsOf(texts[i]));
}

// Throws StopSorting once stop is set, looking at it when the count reaches a multiple of 4096.
inline void stopEvery4096(const std::atomic<bool> *stop, std::uint32_t count)
{
    if (stop && count % 4096 == 0 && stop->load(std::memory_order_relaxed)) throw StopSorting{};
}

template <class Texts>
Repeats findRepeats(const Texts &texts, const std::atomic<bool> *stop)
{
    const std::size_t count = texts.size();
    Repeats repeats;
    std::vector<std::uint64_t> hashes;
    // Each slot holds the upper half of a text's hash and its distinct text's number, from 1 (0 for
    // an empty slot): a text is read again only when both halves of its hash meet another's.
    std::vector<std::uint64_t> table;
    std::size_t mask = 0;
    const auto tagOf = [](std::uint64_t hash) { return std::uint32_t(hash >> 32); };
    const auto slotFor = [&](std::uint64_t hash, std::size_t distinct) {
        return (std::uint64_t{tagOf(hash)} << 32) | (distinct + 1);
    };
    const auto emptySlotFor = [&](std::uint64_t hash) {
        std::size_t at = hash & mask;
        while (table[at] != 0) at = (at + 1) & mask;
        return at;
    };
    // A table for this many rows, holding the distinct texts found so far.
    const auto makeTable = [&](std::size_t rows) {
        std::size_t capacity = 16;
        while (capacity < rows + rows / 2) capacity *= 2;
        table.assign(capacity, 0);
        mask = capacity - 1;
        for (std::size_t distinct = 0; distinct < repeats.firstRows.size(); ++distinct) {
            const std::uint64_t hash = hashes[repeats.firstRows[distinct]];
            table[emptySlotFor(hash)] = slotFor(hash, distinct);
        }
    };
    // The first row of the distinct text a row is likely to be compared with.
    const auto candidate = [&](std::size_t row) -> std::optional<std::uint32_t> {
        const std::uint64_t slot = table[hashes[row] & mask];
        if (slot == 0 || tagOf(slot) != tagOf(hashes[row])) return std::nullopt;
        return repeats.firstRows[std::uint32_t(slot) - 1];
    };
    const auto lookUp = [&](std::uint32_t from, std::uint32_t to) {
        hashes.resize(to);
        repeats.textOf.resize(to);
        makeTable(to);
        for (std::uint32_t row = from; row < to; ++row) {
            stopEvery4096(stop, row);
            hashes[row] = hashOf(texts[row]);
        }
        constexpr std::uint32_t kSlotAhead = 32;
        constexpr std::uint32_t kEntryAhead = 16;
        constexpr std::uint32_t kTextAhead = 8;
        for (std::uint32_t row = from; row < to; ++row) {
            stopEvery4096(stop, row);
            if (to - row > kSlotAhead) __builtin_prefetch(&table[hashes[row + kSlotAhead] & mask]);
            if (to - row > kEntryAhead) {
                if (const auto first = candidate(row + kEntryAhead)) prefetchEntry(texts, *first);
            }
            if (to - row > kTextAhead) {
                if (const auto first = candidate(row + kTextAhead)) prefetchText(texts, *first);
            }
            const auto &text = texts[row];
            const std::uint64_t hash = hashes[row];
            for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
                const std::uint64_t slot = table[at];
                if (slot == 0) {
                    repeats.textOf[row] = std::uint32_t(repeats.firstRows.size());
                    table[at] = slotFor(hash, repeats.firstRows.size());
                    repeats.firstRows.push_back(row);
                    break;
                }
                const auto distinct = std::uint32_t(slot) - 1;
                if (tagOf(slot) == tagOf(hash) && texts[repeats.firstRows[distinct]] == text) {
                    repeats.textOf[row] = distinct;
                    break;
                }
            }
        }
    };
    // A list whose first rows hardly repeat is taken to be distinct throughout: looking up every
    // row would cost more than ranking the few repeats with the rest.
    const auto sample = std::uint32_t(std::min(count, std::max<std::size_t>(4096, count / 16)));
    lookUp(0, sample);
    if (sample - repeats.firstRows.size() < sample / 32) return {};
    lookUp(sample, std::uint32_t(count));
    if (repeats.firstRows.size() == count) return {};
    return repeats;
}

template <class Texts>
std::vector<std::uint32_t> orderOf(const Texts &texts, const std::atomic<bool> *stop)
{
    if (texts.size() == 0) return {};
    const Repeats repeats = findRepeats(texts, stop);
    const bool repeated = !repeats.textOf.empty();
    // From here on a row is a distinct text, the first of its rows standing for the others.
    const auto textAt = [&](std::uint32_t distinct) -> decltype(auto) {
        return texts[repeated ? repeats.firstRows[distinct] : distinct];
    };
    const std::size_t distinctCount = repeated ? repeats.firstRows.size() : texts.size();

    const Collation collation;
    // Texts whose characters each have a rank are ordered by their ranks: those of the first
    // characters in the key, those of the rest kept together, a byte each, away from the texts.
    // Titles a little longer than the key cost the sort a few bytes each, not a copy of themselves.
    std::vector<std::uint8_t> tails;
    std::size_t pastKeys = 0;
    for (std::uint32_t row = 0; row < distinctCount; ++row) {
        const auto length = std::size_t(textAt(row).size());
        pastKeys += length - std::min(length, Keyed::kKeyLength);
    }
    tails.reserve(pastKeys);
    std::vector<Keyed> rows(distinctCount);
    for (std::uint32_t row = 0; row < distinctCount; ++row) {
        const auto &text = textAt(row);
        const auto *units = unitsOf(text);
        const std::size_t length = std::size_t(text.size());
        Keyed &keyed = rows[row];
        keyed.row = row;
        keyed.tailAt = tails.size();
        keyed.length = length < Keyed::kUnkeyed ? std::uint32_t(length) : Keyed::kUnkeyed;
        std::array<std::uint8_t, Keyed::kKeyLength> head{};
        const std::size_t headLength = std::min(length, head.size());
        bool ranked = rankAll(collation, units, headLength, head.data());
        if (ranked && length > headLength) {
            tails.resize(keyed.tailAt + length - headLength);
            ranked = rankAll(collation, units + headLength, length - headLength, tails.data() + keyed.tailAt);
        }
        if (!ranked) {
            keyed.length = Keyed::kUnkeyed;
            tails.resize(keyed.tailAt);
        }
        // Past a character without a rank the key holds what came after; such a key is not used.
        for (std::size_t w = 0; w < Keyed::kKeyWords; ++w) {
            std::uint64_t word;
            std::memcpy(&word, head.data() + 8 * w, sizeof word);
            keyed.key[w] = fromBigEndian(word);
        }
    }

    // Texts that compare equal (the same text, or texts the collator finds equal) keep their
    // rows' order.
    const auto compareRanked = [&](const Keyed &a, const Keyed &b) {
        for (std::size_t w = 0; w < Keyed::kKeyWords; ++w) {
            if (a.key[w] != b.key[w]) return a.key[w] < b.key[w] ? -1 : 1;
        }
        // The key holds the ranks of the first characters, and 0 (lower than any rank) past a
        // text's end: both texts run on past the key, or both end at the same place in it.
        if (a.length > Keyed::kKeyLength && b.length > Keyed::kKeyLength) {
            const std::size_t common = std::min(a.length, b.length) - Keyed::kKeyLength;
            const int order = std::memcmp(tails.data() + a.tailAt, tails.data() + b.tailAt, common);
            if (order != 0) return order;
        }
        if (a.length != b.length) return a.length < b.length ? -1 : 1;
        // The same ranks all along: the same text, or one with other cases or accents.
        const auto &textA = textAt(a.row);
        const auto &textB = textAt(b.row);
        return textA == textB ? 0 : collation.compare(textA, textB);
    };
    const auto compare = [&](std::uint32_t rowA, std::uint32_t rowB) {
        const Keyed &a = rows[rowA];
        const Keyed &b = rows[rowB];
        return a.keyed() && b.keyed() ? compareRanked(a, b) : compareTexts(collation, textAt(a.row), textAt(b.row));
    };
    std::uint32_t calls = 0;
    const auto before = [&](std::uint32_t rowA, std::uint32_t rowB) {
        stopEvery4096(stop, ++calls);
        const int order = compare(rowA, rowB);
        return order != 0 ? order < 0 : rowA < rowB;
    };

    // The keyed rows are sorted eight ranks at a time, as pairs of a word of ranks and a row:
    // sixteen bytes move where a whole row is forty-eight, most pairs are settled by their first
    // word, and each row's ranks are read once a word rather than twice a comparison. Rows alike
    // in every rank are sorted whole; a group that shares a word with every other (titles of a
    // long series) goes on to the next word without a sort.
    std::vector<Pair> pairs;
    std::vector<std::uint32_t> unkeyed;
    const auto keyedCount =
        std::size_t(std::count_if(rows.begin(), rows.end(), [](const Keyed &row) { return row.keyed(); }));
    pairs.reserve(keyedCount);
    unkeyed.reserve(rows.size() - keyedCount);
    for (const Keyed &row : rows) {
        if (row.keyed()) {
            pairs.push_back({row.key[0], row.row});
        } else {
            unkeyed.push_back(row.row);
        }
    }
    // The ranks of the characters 8 × level to 8 × level + 7 as one word, 0 past the text's end.
    const auto wordAt = [&](const Keyed &row, std::size_t level) {
        if (level < Keyed::kKeyWords) return row.key[level];
        const std::size_t from = 8 * level - Keyed::kKeyLength;
        const std::size_t tail = row.length - Keyed::kKeyLength;
        std::array<std::uint8_t, 8> ranks{};
        if (from < tail)
            std::copy_n(tails.data() + row.tailAt + from, std::min<std::size_t>(8, tail - from), ranks.begin());
        std::uint64_t word;
        std::memcpy(&word, ranks.data(), sizeof word);
        return fromBigEndian(word);
    };
    // Groups alike past this many words are sorted whole, so that calls nest only so deep.
    constexpr std::size_t kDeepestWord = 64;
    std::vector<std::uint32_t> whole;
    const auto sortWhole = [&](Pair *first, Pair *last) {
        // Texts alike in their first ranks are most often one text, repeated, when the repeats
        // were not ranked once: they keep their rows' order, found with a read of each text
        // rather than two a comparison.
        if (!repeated) {
            const auto &firstText = textAt(first->row);
            if (std::all_of(first + 1, last, [&](Pair pair) { return textAt(pair.row) == firstText; })) return;
        }
        whole.clear();
        for (const Pair *pair = first; pair != last; ++pair) whole.push_back(pair->row);
        std::sort(whole.begin(), whole.end(), before);
        for (std::size_t i = 0; i < whole.size(); ++i) first[i].row = whole[i];
    };
    // Pairs that share the key words before the level; each holds its word of that level.
    // Recursive by design, a word deeper each time: kDeepestWord levels at most.
    // NOLINTNEXTLINE(misc-no-recursion)
    const auto sortLevel = [&](auto &self, Pair *first, Pair *last, std::size_t level) -> void {
        if (stop && stop->load(std::memory_order_relaxed)) throw StopSorting{};
        const bool oneWord =
            std::all_of(first + 1, last, [word = first->word](Pair pair) { return pair.word == word; });
        if (!oneWord) {
            sortPairs(first, last);
        }
        for (Pair *group = first; group != last;) {
            Pair *const end = std::find_if(group + 1, last, [&](Pair pair) { return pair.word != group->word; });
            if (end - group > 1) {
                // A word ending in 0 holds the end of every text of the group.
                if ((group->word & 0xFF) == 0 || level + 1 == kDeepestWord) {
                    sortWhole(group, end);
                } else {
                    for (Pair *pair = group; pair != end; ++pair) pair->word = wordAt(rows[pair->row], level + 1);
                    self(self, group, end, level + 1);
                }
            }
            group = end;
        }
    };
    if (!pairs.empty()) sortLevel(sortLevel, pairs.data(), pairs.data() + pairs.size(), 0);
    std::sort(unkeyed.begin(), unkeyed.end(), before);

    // The two runs merged.
    std::vector<std::uint32_t> order;
    order.reserve(rows.size());
    auto a = pairs.begin();
    auto b = unkeyed.begin();
    while (a != pairs.end() && b != unkeyed.end()) order.push_back(before(*b, a->row) ? *b++ : (a++)->row);
    for (; a != pairs.end(); ++a) order.push_back(a->row);
    for (; b != unkeyed.end(); ++b) order.push_back(*b);
    if (!repeated) return order;

    // Each text's rows, in the rows' order, where the text lies in the order. Texts told apart
    // by their bytes but equal to the collator (another case) share a place: their rows
    // keep the order they came in, among each other's.
    std::vector<std::uint32_t> placeOf(distinctCount);
    std::uint32_t places = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (i + 8 < order.size()) __builtin_prefetch(&rows[order[i + 8]]);
        if (i > 0 && compare(order[i - 1], order[i]) != 0) ++places;
        placeOf[order[i]] = places;
    }
    std::vector<std::size_t> next(std::size_t(places) + 2);
    for (const std::uint32_t text : repeats.textOf) ++next[placeOf[text] + 1];
    std::partial_sum(next.begin(), next.end(), next.begin());
    std::vector<std::uint32_t> rowOrder(repeats.textOf.size());
    for (std::uint32_t row = 0; row < rowOrder.size(); ++row) rowOrder[next[placeOf[repeats.textOf[row]]]++] = row;
    return rowOrder;
}

}  // namespace

std::vector<std::uint32_t> frenchOrder(const std::vector<QString> &texts, const std::atomic<bool> *stop)
{
    return orderOf(texts, stop);
}

std::vector<std::uint32_t> frenchOrder(const std::vector<std::string_view> &cp1252Texts, const std::atomic<bool> *stop)
{
    return orderOf(cp1252Texts, stop);
}

std::vector<std::uint32_t> frenchOrder(const TextPlaces &cp1252Texts, const std::atomic<bool> *stop)
{
    return orderOf(cp1252Texts, stop);
}

}  // namespace kavrion
