/*
 * Builds a filter as two texts side by side: the expression, in the forms FilterExpression::parse
 * accepts, and the French description. Each condition is appended to both in the same step, and
 * the active flag tells the next one that a separator is due. The field names and the blanks must
 * match the parser's prefixes exactly: "Description = " has blanks around its sign, "Year=" has
 * none.
 */
#include "catalogue/FilterCriteria.h"

#include "catalogue/Cp1252.h"
#include "catalogue/TextFormat.h"

#include <utility>

namespace kavrion {

namespace {

// Must run before the new piece is appended and before active is set for it, or the first piece
// would get a leading separator.
void appendSeparators(ComposedFilter &filter)
{
    if (!filter.active) return;
    filter.expression.append(" and ");
    filter.description.append(" ET ");
}

void appendBetweenDoubleQuotes(std::string &out, std::string_view text)
{
    out.push_back('"');
    out.append(text);
    out.push_back('"');
}

ComposedFilter composeNumberFilter(std::string_view field, std::string_view prefix, std::int32_t number,
                                   std::string_view title)
{
    ComposedFilter filter;
    filter.expression.append(field);
    filter.expression.push_back('=');
    appendDecimal(filter.expression, number);
    filter.description.append(prefix);
    appendBetweenDoubleQuotes(filter.description, title);
    filter.active = true;
    return filter;
}

}  // namespace

// Parser::quoted undoes the doubling: l'eau becomes 'l''eau' and is read back as l'eau.
std::string quotedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('\'');
    for (const char c : text) {
        out.push_back(c);
        if (c == '\'') out.push_back('\'');
    }
    out.push_back('\'');
    return out;
}

ComposedFilter composePanelFilter(const PanelCriteria &criteria)
{
    ComposedFilter filter;

    const std::string &s = criteria.searchText;
    if (!s.empty()) {
        switch (criteria.mode) {
            case MatchMode::Equals: filter.expression = "Description = " + quotedText(s); break;
            case MatchMode::StartsWith: filter.expression = "Description like " + quotedText(s + "*"); break;
            case MatchMode::Contains: filter.expression = "Description like " + quotedText("*" + s + "*"); break;
        }
        // Never a wildcard in place of a character that the code page cannot hold: whatever the
        // match mode, no title holds it.
        if (criteria.searchTextOutsideCodePage) {
            // Replaces only the expression; the description below still shows the search text.
            filter.expression = "Description like " + quotedText(kNoTitlePattern);
        }
        filter.description = "Sur les libellés "_cp1252;
        filter.description.append(criteria.modeText);
        filter.description.append(" \"");
        // Taken after the opening quote and before the text; it stays right because later pieces
        // only append. With a nine-byte modeText it is 17 + 9 + 2 = 28.
        filter.searchTextAt = filter.description.size();
        filter.description.append(s);
        filter.description.push_back('"');
        filter.active = true;
    }

    // The lists in the panel's order.
    const std::pair<const ListChoice &, const ListRule &> lists[] = {
        {criteria.rubrique, kRubriqueRule}, {criteria.year, kYearRule}, {criteria.month, kMonthRule}};
    for (const auto &[choice, rule] : lists) {
        // A negative index restricts nothing either, like item 0.
        if (choice.index <= 0) continue;
        appendSeparators(filter);
        filter.expression.append(rule.field);
        filter.expression.push_back('=');
        switch (rule.value) {
            case ListRule::Value::Number: appendDecimal(filter.expression, choice.number); break;
            // Goes in unquoted, so the text must be a whole number for the expression to parse.
            case ListRule::Value::Text: filter.expression.append(choice.text); break;
            case ListRule::Value::Index: appendDecimal(filter.expression, choice.index); break;
        }
        filter.description.append(rule.descriptionPrefix);
        if (rule.quotedText)
            appendBetweenDoubleQuotes(filter.description, choice.text);
        else
            filter.description.append(choice.text);
        filter.active = true;
    }

    return filter;
}

ComposedFilter composeSerieFilter(std::int32_t number, std::string_view title)
{
    return composeNumberFilter("Serie", "Serie sur ", number, title);
}

// Number 7 titled Abc gives Tort=7 and Torts sur "Abc".
ComposedFilter composeTortFilter(std::int32_t number, std::string_view title)
{
    return composeNumberFilter("Tort", "Torts sur ", number, title);
}

}  // namespace kavrion
