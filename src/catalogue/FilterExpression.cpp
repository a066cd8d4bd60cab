#include "catalogue/FilterExpression.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/FoldedSearch.h"

#include <algorithm>
#include <array>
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
    void selectTitles(const ArticleTable &table, std::vector<std::uint32_t> &records, bool all) const;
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
const std::vector<std::int32_t> &columnOf(const ArticleTable &table, NumberField field)
{
    if (field == NumberField::Rubrique) return table.rubriqueColumn();
    if (field == NumberField::Year) return table.yearColumn();
    return table.monthColumn();
}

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
        const std::vector<std::int32_t> &column = columnOf(table, head.field);
        const std::size_t n = table.size();
        for (std::size_t r = 0; r < n; ++r) {
            if (column[r] == head.value) records.push_back(static_cast<std::uint32_t>(r));
        }
    }
    for (std::size_t c = 1; c < conditions.size(); ++c) {
        const NumberCondition &condition = conditions[c];
        std::erase_if(records, [&](std::uint32_t r) { return fieldOf(table, r, condition.field) != condition.value; });
    }
    return records;
}

// Keeps the records (or, with `all`, appends every record of the table) whose title passes.
template <typename Holds>
void keepTitles(const ArticleTable &table, std::vector<std::uint32_t> &records, bool all, Holds holds)
{
    if (all) {
        const std::size_t n = table.size();
        for (std::size_t r = 0; r < n; ++r) {
            if (holds(table.description(r))) records.push_back(static_cast<std::uint32_t>(r));
        }
    } else {
        std::erase_if(records, [&](std::uint32_t r) { return !holds(table.description(r)); });
    }
}

// Appends every record of the table, in record order, whose title holds the needle of `finder`
// and passes `keep`. The titles that lie in the file buffer are in file order, so one search runs
// along the buffer instead of one per title: the first hit at or after a title's start decides
// whether that title holds the needle (it must end within the title), and it still serves the
// titles after it until the search passes it. A title that starts before the place the search
// has reached (a table not in file order), or that lies in the arena, is searched alone.
template <typename Keep>
void scanTitles(const ArticleTable &table, const FoldedSearch::Finder &finder, std::vector<std::uint32_t> &records,
                Keep keep)
{
    constexpr std::size_t kNone = std::string_view::npos;
    const std::string_view buffer = table.bufferBytes();
    const std::size_t m = finder.size();
    bool searched = false;
    std::size_t from = 0;  // the search started here
    std::size_t hit = 0;   // the first hit at or after `from`, or kNone
    const std::size_t n = table.size();
    for (std::size_t r = 0; r < n; ++r) {
        const ArticleTable::TitlePlace place = table.titlePlace(r);
        if (place.arena || (searched && place.offset < from)) {
            const std::string_view title = table.description(r);
            if (finder.in(title) && keep(title)) records.push_back(static_cast<std::uint32_t>(r));
            continue;
        }
        const std::size_t start = place.offset;
        if (!searched || hit < start) {
            from = start;
            hit = finder.find(buffer, start);
            searched = true;
        }
        if (hit == kNone || hit - start > place.length || place.length - (hit - start) < m) continue;
        const std::string_view title = buffer.substr(start, place.length);
        if (keep(title)) records.push_back(static_cast<std::uint32_t>(r));
    }
}

}  // namespace

bool FilterExpression::Impl::titleHolds(std::string_view description) const
{
    if (title == TitleCondition::Equals) {
        return FoldedSearch::toUpper(description) == titleUpper;
    }
    return mask->matches(description);
}

void FilterExpression::Impl::selectTitles(const ArticleTable &table, std::vector<std::uint32_t> &records,
                                          bool all) const
{
    if (title == TitleCondition::Equals) {
        keepTitles(table, records, all,
                   [this](std::string_view d) { return FoldedSearch::equalsUpper(d, titleUpper); });
        return;
    }
    const std::string &s = mask->literal();
    switch (mask->shape()) {
        case Mask::Shape::Anything:
            if (all) {
                records.resize(table.size());
                for (std::size_t r = 0; r < records.size(); ++r) records[r] = static_cast<std::uint32_t>(r);
            }
            return;
        case Mask::Shape::Exact:
            keepTitles(table, records, all, [&s](std::string_view d) { return FoldedSearch::equalsAscii(d, s); });
            return;
        case Mask::Shape::Prefix:
            keepTitles(table, records, all, [&s](std::string_view d) { return FoldedSearch::startsWithAscii(d, s); });
            return;
        case Mask::Shape::Suffix:
            keepTitles(table, records, all, [&s](std::string_view d) { return FoldedSearch::endsWithAscii(d, s); });
            return;
        case Mask::Shape::Contains: {
            const FoldedSearch::Finder finder(s);
            if (all) {
                scanTitles(table, finder, records, [](std::string_view) { return true; });
            } else {
                keepTitles(table, records, all, [&finder](std::string_view d) { return finder.in(d); });
            }
            return;
        }
        case Mask::Shape::General: break;
    }
    const Mask &m = *mask;
    if (all && !m.requiredText().empty()) {
        // Only the titles that hold the required text can match: they are found along the buffer
        // first, and the matcher tests those alone.
        const FoldedSearch::Finder finder(m.requiredText());
        scanTitles(table, finder, records, [&m](std::string_view d) { return m.search(d); });
        return;
    }
    keepTitles(table, records, all, [&m](std::string_view d) { return m.search(d); });
}

std::vector<std::uint32_t> FilterExpression::select(const ArticleTable &table) const
{
    std::vector<std::uint32_t> records;
    if (!m_impl) {
        records.resize(table.size());
        for (std::size_t r = 0; r < records.size(); ++r) records[r] = static_cast<std::uint32_t>(r);
        return records;
    }
    if (table.size() == 0) return records;
    if (m_impl->mask) m_impl->mask->check();

    const bool byNumber = !m_impl->numbers.empty();
    if (byNumber) records = selectNumbers(table, m_impl->numbers);
    if (m_impl->title != TitleCondition::None) m_impl->selectTitles(table, records, !byNumber);
    return records;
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
