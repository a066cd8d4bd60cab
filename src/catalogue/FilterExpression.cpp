#include "catalogue/FilterExpression.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/FoldedSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <limits>
#include <optional>

namespace kavrion {

namespace {

enum class NumberField { Rubrique, Year, Month, Serie, Tort };

struct NumberCondition {
    NumberField field;
    std::int32_t value;
};

enum class TitleCondition { None, Equals, Like };

struct FieldName {
    std::string_view prefix;
    NumberField field;
};

constexpr std::array<FieldName, 5> kNumberFields = {{
    {"Rubrique=", NumberField::Rubrique},
    {"Year=", NumberField::Year},
    {"Month=", NumberField::Month},
    {"Serie=", NumberField::Serie},
    {"Tort=", NumberField::Tort},
}};

constexpr std::string_view kEquals = "Description = ";
constexpr std::string_view kLike = "Description like ";
constexpr std::string_view kAnd = " and ";

// Needles of one to three characters are found in many titles: each title is tested alone, a
// block of start positions at a time. Longer ones are searched along the file buffer.
constexpr std::size_t kSearchAlongFrom = 4;

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Reads the expression left to right; positions in messages count from 1 in the trimmed text.
class Parser {
public:
    explicit Parser(std::string_view text) : m_text(text) {}

    bool at(std::string_view word) const { return m_text.substr(m_pos).starts_with(word); }
    bool atEnd() const { return m_pos >= m_text.size(); }
    void skip(std::string_view word) { m_pos += word.size(); }

    [[noreturn]] void fail(std::string_view what) const
    {
        throw FilterSyntaxError("Invalid filter expression \"" + std::string(m_text) + "\": " + std::string(what) +
                                " at (" + std::to_string(m_pos + 1) + ")");
    }

    std::string quoted()
    {
        if (atEnd() || m_text[m_pos] != '\'') fail("a quoted text is expected");
        ++m_pos;
        std::string value;
        for (;;) {
            const std::size_t quote = m_text.find('\'', m_pos);
            if (quote == std::string_view::npos) {
                m_pos = m_text.size();
                fail("the quoted text is not closed");
            }
            value.append(m_text.substr(m_pos, quote - m_pos));
            m_pos = quote + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == '\'') {
                value.push_back('\'');
                ++m_pos;
            } else {
                return value;
            }
        }
    }

    std::int32_t number()
    {
        const std::size_t start = m_pos;
        bool negative = false;
        if (!atEnd() && m_text[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        std::int64_t value = 0;
        std::size_t digits = 0;
        while (!atEnd() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9') {
            value = value * 10 + (m_text[m_pos] - '0');
            if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) {
                m_pos = start;
                fail("the number is too large");
            }
            ++m_pos;
            ++digits;
        }
        if (digits == 0) fail("a whole number is expected");
        if (negative) value = -value;
        if (value > std::numeric_limits<std::int32_t>::max()) {
            m_pos = start;
            fail("the number is too large");
        }
        return static_cast<std::int32_t>(value);
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

struct FilterExpression::Impl {
    TitleCondition title = TitleCondition::None;
    std::string titleText;   // the value of the quoted text
    std::string titleUpper;  // for "=": in upper case by the code page
    std::optional<Mask> mask;
    std::vector<NumberCondition> numbers;

    bool titleHolds(std::string_view description) const;
    // Calls use(passes) with a test of a record by its title, and returns what it returns. With
    // `everyRecord`, passes is asked about every record of the table in turn, which lets a search
    // along the file buffer serve many titles at once.
    template <typename Use>
    auto withTitleTest(const ArticleTable &table, bool everyRecord, Use use) const;
};

FilterExpression::FilterExpression() = default;

FilterExpression FilterExpression::parse(std::string_view text)
{
    text = trimBlanks(text);
    FilterExpression expression;
    if (text.empty()) return expression;

    auto impl = std::make_shared<Impl>();
    Parser parser(text);
    bool first = true;
    for (;;) {
        if (parser.at(kEquals) || parser.at(kLike)) {
            if (!first) parser.fail("the title condition must come first");
            const bool like = parser.at(kLike);
            parser.skip(like ? kLike : kEquals);
            impl->titleText = parser.quoted();
            if (like) {
                impl->title = TitleCondition::Like;
                impl->mask.emplace(impl->titleText);
            } else {
                impl->title = TitleCondition::Equals;
                impl->titleUpper = FoldedSearch::toUpper(impl->titleText);
            }
        } else {
            const auto named = std::find_if(kNumberFields.begin(), kNumberFields.end(),
                                            [&](const FieldName &f) { return parser.at(f.prefix); });
            if (named == kNumberFields.end()) {
                parser.fail("a condition on Description, Rubrique, Year, Month, Serie or Tort is expected");
            }
            parser.skip(named->prefix);
            impl->numbers.push_back({named->field, parser.number()});
        }
        first = false;
        if (parser.atEnd()) break;
        if (!parser.at(kAnd)) parser.fail("\" and \" is expected");
        parser.skip(kAnd);
    }
    expression.m_impl = std::move(impl);
    return expression;
}

bool FilterExpression::empty() const
{
    return !m_impl;
}

namespace {

std::optional<std::int32_t> fieldOf(const ArticleTable &table, std::size_t record, NumberField field)
{
    switch (field) {
        case NumberField::Rubrique: return table.rubrique(record);
        case NumberField::Year: return table.year(record);
        case NumberField::Month: return table.month(record);
        case NumberField::Serie: return table.serie(record);
        case NumberField::Tort: return table.tort(record);
    }
    return std::nullopt;
}

// The dense column of a rubrique, year or month condition.
const NumberColumn &columnOf(const ArticleTable &table, NumberField field)
{
    if (field == NumberField::Rubrique) return table.rubriqueColumn();
    if (field == NumberField::Year) return table.yearColumn();
    return table.monthColumn();
}

// The records that pass a test, a bit each: a pass over the whole table writes 64 records at a
// time without a branch, and no list grows an entry at a time.
class RecordBits {
public:
    explicit RecordBits(std::size_t records) : m_records(records), m_words((records + 63) / 64) {}

    // Asks passes(record) about every record in turn, or passes.word(first, count) for a word
    // at a time where it offers that.
    template <typename Passes>
    void fill(Passes passes)
    {
        for (std::size_t w = 0; w < m_words.size(); ++w) {
            const std::size_t first = w * 64;
            const std::size_t count = std::min<std::size_t>(64, m_records - first);
            std::uint64_t word = 0;
            if constexpr (requires { passes.word(first, count); }) {
                word = passes.word(first, count);
            } else {
                for (std::size_t i = 0; i < count; ++i) {
                    word |= static_cast<std::uint64_t>(static_cast<bool>(passes(first + i))) << i;
                }
            }
            m_words[w] = word;
        }
    }

    RecordSelection take() { return RecordSelection::fromBits(std::move(m_words), m_records); }
    // The records that passed as a list, for a search that goes on narrowing them.
    std::vector<std::uint32_t> list() const { return RecordSelection::listOfBits(m_words); }

private:
    std::size_t m_records;
    std::vector<std::uint64_t> m_words;
};

// Every record of the table that passes.
template <typename Passes>
RecordSelection selectAll(const ArticleTable &table, Passes passes)
{
    RecordBits bits(table.size());
    bits.fill(passes);
    return bits.take();
}

// The records whose number in a column equals a value, a block of 64 at a time.
struct EqualNumbers {
    static_assert(NumberColumn::kBlock == 64, "a column's block is a word of the selection's bits");
    const NumberColumn &column;
    std::int32_t value;
    std::uint64_t word(std::size_t first, std::size_t) const { return column.equalBits(first / 64, value); }
};

// The first number condition scans its column; every further one narrows what is left.
std::vector<std::uint32_t> selectNumbers(const ArticleTable &table, const std::vector<NumberCondition> &conditions)
{
    std::vector<std::uint32_t> records;
    const NumberCondition &head = conditions.front();
    if (head.field == NumberField::Serie || head.field == NumberField::Tort) {
        // Only the records that carry a number are listed: the others never match.
        const ArticleTable::SparseColumn &sparse =
            head.field == NumberField::Serie ? table.serieColumn() : table.tortColumn();
        for (std::size_t i = 0; i < sparse.values.size(); ++i) {
            if (sparse.values[i] == head.value) records.push_back(sparse.records[i]);
        }
    } else {
        RecordBits bits(table.size());
        bits.fill(EqualNumbers{columnOf(table, head.field), head.value});
        records = bits.list();
    }
    for (std::size_t c = 1; c < conditions.size(); ++c) {
        const NumberCondition &condition = conditions[c];
        std::erase_if(records, [&](std::uint32_t r) { return fieldOf(table, r, condition.field) != condition.value; });
    }
    return records;
}

// The places of a word of records, read at once, and the bytes each side of them lies in.
struct TitleWord {
    TitleWord(const ArticleTable &table, std::size_t first, std::size_t count)
        : buffer(table.bufferBytes()), arena(table.arenaBytes())
    {
        table.titlePlaces(first, count, places.data());
    }
    std::string_view bytesOf(const ArticleTable::TitlePlace &place) const { return place.arena ? arena : buffer; }
    // A bit for each of the first `count` titles, set where test(place, the bytes it lies in) holds.
    template <typename Test>
    std::uint64_t bits(std::size_t count, Test test) const
    {
        std::uint64_t word = 0;
        for (std::size_t i = 0; i < count; ++i) {
            word |= static_cast<std::uint64_t>(static_cast<bool>(test(places[i], bytesOf(places[i])))) << i;
        }
        return word;
    }

    std::array<ArticleTable::TitlePlace, 64> places;
    std::string_view buffer;
    std::string_view arena;
};

// A test of a record's title by a test of its text: a record at a time, or a word of records
// whose places are read at once.
template <typename Holds>
struct ByTitle {
    const ArticleTable &table;
    Holds holds;

    bool operator()(std::size_t r) const { return holds(table.description(r)); }
    std::uint64_t word(std::size_t first, std::size_t count) const
    {
        return TitleWord(table, first, count)
            .bits(count, [this](const ArticleTable::TitlePlace &place, std::string_view bytes) {
                return holds(std::string_view(bytes.data() + place.offset, place.length));
            });
    }
};

template <typename Holds>
ByTitle<Holds> byTitle(const ArticleTable &table, Holds holds)
{
    return {table, holds};
}

// A test of a record's title by a Finder's test that reads past the title (Finder::inPadded):
// the title in place where the buffer or the arena goes on that far after its start, else a copy.
template <typename Holds>
struct ByPaddedTitle {
    const ArticleTable &table;
    const FoldedSearch::Finder &finder;
    Holds holds;

    bool atPlace(const ArticleTable::TitlePlace &place, std::string_view bytes) const
    {
        const std::size_t reach = finder.bytesRead(place.length);
        if (bytes.size() - place.offset >= reach)
            return holds(std::string_view(bytes.data() + place.offset, place.length));
        std::string copy(reach, '\0');
        std::copy_n(bytes.data() + place.offset, place.length, copy.data());
        return holds(std::string_view(copy.data(), place.length));
    }
    bool operator()(std::size_t r) const
    {
        const ArticleTable::TitlePlace place = table.titlePlace(r);
        return atPlace(place, place.arena ? table.arenaBytes() : table.bufferBytes());
    }
    std::uint64_t word(std::size_t first, std::size_t count) const
    {
        return TitleWord(table, first, count)
            .bits(count, [this](const ArticleTable::TitlePlace &place, std::string_view bytes) {
                return atPlace(place, bytes);
            });
    }
};

template <typename Holds>
ByPaddedTitle<Holds> byPaddedTitle(const ArticleTable &table, const FoldedSearch::Finder &finder, Holds holds)
{
    return {table, finder, holds};
}

// A test of every record in turn, in table order, that searches along the file buffer while the
// needle is rare. The titles that lie in the buffer are in file order, so one search serves many
// titles: the first hit at or after a title's start decides whether that title holds the needle
// (it must end within the title), and it still serves the titles after it until the search
// passes it. A title that starts before the place the search has reached (a table not in file
// order), or that lies in the arena, is tested alone. Where a stretch of titles makes the search
// start again for more than one title in sixteen, the needle is common there: the titles after it
// are tested alone, which costs the same whatever they hold, before the search along is tried
// again.
template <typename Alone, typename Keep>
class BufferSearch {
public:
    BufferSearch(const ArticleTable &table, const FoldedSearch::Finder &finder, Alone alone, Keep keep)
        : m_table(table), m_finder(finder), m_alone(alone), m_keep(keep), m_buffer(table.bufferBytes())
    {
    }

    // Records first to first + count - 1, a bit each.
    std::uint64_t word(std::size_t first, std::size_t count)
    {
        if (m_stretch == 0) startStretch();
        --m_stretch;
        return TitleWord(m_table, first, count)
            .bits(count, [this](const ArticleTable::TitlePlace &place, std::string_view bytes) {
                return m_testAlone ? m_alone.atPlace(place, bytes) : atPlace(place);
            });
    }

    bool operator()(std::size_t r) { return atPlace(m_table.titlePlace(r)); }

private:
    // Stretches are counted in words of 64 records.
    static constexpr std::size_t kSearchedWords = 4;
    static constexpr std::size_t kAloneWords = 64;

    bool atPlace(const ArticleTable::TitlePlace &place)
    {
        if (place.arena || (m_searched && place.offset < m_from)) {
            return m_alone.atPlace(place, place.arena ? m_table.arenaBytes() : m_buffer);
        }
        const std::size_t start = place.offset;
        if (!m_searched || m_hit < start) {
            m_from = start;
            m_hit = m_finder.find(m_buffer, start);
            m_searched = true;
            ++m_searches;
        }
        if (m_hit == std::string_view::npos || m_hit - start > place.length ||
            place.length - (m_hit - start) < m_finder.size()) {
            return false;
        }
        return m_keep(m_buffer.substr(start, place.length));
    }

    void startStretch()
    {
        m_testAlone = !m_testAlone && m_searches * 16 > kSearchedWords * 64;
        m_stretch = m_testAlone ? kAloneWords : kSearchedWords;
        m_searches = 0;
    }

    const ArticleTable &m_table;
    const FoldedSearch::Finder &m_finder;
    Alone m_alone;
    Keep m_keep;
    std::string_view m_buffer;
    bool m_searched = false;
    std::size_t m_from = 0;  // the search started here
    std::size_t m_hit = 0;   // the first hit at or after m_from, or npos
    std::size_t m_stretch = 0;
    std::size_t m_searches = 0;
    bool m_testAlone = false;
};

template <typename Keep>
auto alongBuffer(const ArticleTable &table, const FoldedSearch::Finder &finder, Keep keep)
{
    auto alone =
        byPaddedTitle(table, finder, [&finder, keep](std::string_view d) { return finder.inPadded(d) && keep(d); });
    return BufferSearch<decltype(alone), Keep>(table, finder, alone, keep);
}

}  // namespace

bool FilterExpression::Impl::titleHolds(std::string_view description) const
{
    if (title == TitleCondition::Equals) {
        return FoldedSearch::toUpper(description) == titleUpper;
    }
    return mask->matches(description);
}

template <typename Use>
auto FilterExpression::Impl::withTitleTest(const ArticleTable &table, bool everyRecord, Use use) const
{
    if (title == TitleCondition::Equals) {
        return use(byTitle(table, [this](std::string_view d) { return FoldedSearch::equalsUpper(d, titleUpper); }));
    }
    const Mask &m = *mask;
    const std::string &s = m.literal();
    switch (m.shape()) {
        case Mask::Shape::Anything: return use([](std::size_t) { return true; });
        case Mask::Shape::Exact:
            return use(byTitle(table, [&s](std::string_view d) { return FoldedSearch::equalsAscii(d, s); }));
        case Mask::Shape::Prefix:
            return use(byTitle(table, [&s](std::string_view d) { return FoldedSearch::startsWithAscii(d, s); }));
        case Mask::Shape::Suffix:
            return use(byTitle(table, [&s](std::string_view d) { return FoldedSearch::endsWithAscii(d, s); }));
        case Mask::Shape::Contains: {
            const FoldedSearch::Finder finder(s);
            if (everyRecord && finder.size() >= kSearchAlongFrom) {
                return use(alongBuffer(table, finder, [](std::string_view) { return true; }));
            }
            return use(byPaddedTitle(table, finder, [&finder](std::string_view d) { return finder.inPadded(d); }));
        }
        case Mask::Shape::General: break;
    }
    if (!m.requiredText().empty()) {
        // Only the titles that hold the required text can match: the matcher tests those alone.
        const FoldedSearch::Finder finder(m.requiredText());
        const auto keep = [&m](std::string_view d) { return m.search(d); };
        if (everyRecord && finder.size() >= kSearchAlongFrom) return use(alongBuffer(table, finder, keep));
        return use(byPaddedTitle(table, finder,
                                 [&finder, &m](std::string_view d) { return finder.inPadded(d) && m.search(d); }));
    }
    return use(byTitle(table, [&m](std::string_view d) { return m.search(d); }));
}

RecordSelection FilterExpression::select(const ArticleTable &table) const
{
    if (!m_impl) return RecordSelection::all(table.size());
    if (table.size() == 0) return {};
    if (m_impl->mask) m_impl->mask->check();

    if (m_impl->numbers.empty()) {
        if (m_impl->mask && m_impl->mask->shape() == Mask::Shape::Anything) return RecordSelection::all(table.size());
        return m_impl->withTitleTest(table, true, [&table](auto passes) { return selectAll(table, passes); });
    }
    std::vector<std::uint32_t> records = selectNumbers(table, m_impl->numbers);
    if (m_impl->title != TitleCondition::None) {
        m_impl->withTitleTest(table, false, [&records](auto passes) {
            std::erase_if(records, [&passes](std::uint32_t r) { return !passes(r); });
            return 0;
        });
    }
    return RecordSelection(std::move(records));
}

bool FilterExpression::matches(const ArticleTable &table, std::size_t record) const
{
    if (!m_impl) return true;
    if (m_impl->mask) m_impl->mask->check();
    for (const NumberCondition &condition : m_impl->numbers) {
        if (fieldOf(table, record, condition.field) != condition.value) return false;
    }
    if (m_impl->title == TitleCondition::None) return true;
    return m_impl->titleHolds(table.description(record));
}

}  // namespace kavrion
