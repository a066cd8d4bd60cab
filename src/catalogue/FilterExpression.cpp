#include "catalogue/FilterExpression.h"

#include "catalogue/ArticleTable.h"

// Placeholder until the expression forms are in: only the empty expression is understood.
struct FilterExpression::Impl {};

FilterExpression::FilterExpression() = default;

FilterExpression FilterExpression::parse(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (!text.empty()) throw FilterSyntaxError("Unsupported filter: " + std::string(text));
    return {};
}

bool FilterExpression::empty() const { return !m_impl; }

std::vector<std::uint32_t> FilterExpression::select(const ArticleTable &table) const
{
    std::vector<std::uint32_t> rows;
    for (std::size_t r = 0; r < table.size(); ++r) rows.push_back(static_cast<std::uint32_t>(r));
    return rows;
}

bool FilterExpression::matches(const ArticleTable &, std::size_t) const { return true; }
