/*
 * Turns the user's choices into a table filter and keeps the matching description and status texts
 * in step with it. A filter comes from the panel, from a number chosen in a list, or from the
 * current article, and each path hands a composed expression to the table and its description to
 * setFilterText. Status panel texts are snapshots: they change only when showStatus or
 * setRunningOperation runs, so showStatus has to follow a filter change for the new state to
 * appear.
 */
#include "catalogue/BrowsingSession.h"

#include "catalogue/ArticleTable.h"
#include "catalogue/Cp1252.h"
#include "catalogue/MonthNames.h"
#include "catalogue/SelectionExport.h"
#include "catalogue/TextFormat.h"

#include <algorithm>

namespace kavrion {

BrowsingSession::BrowsingSession(ArticleTable &table) : m_table(table) {}

const std::array<std::string_view, 3> &BrowsingSession::matchModeTexts()
{
    static constexpr std::array<std::string_view, 3> kTexts = {
        "égale à la phrase"_cp1252, "commençant par la prase"_cp1252, "contenant la prase"_cp1252};
    return kTexts;
}

std::array<std::string_view, 13> BrowsingSession::monthItems()
{
    std::array<std::string_view, 13> items{};
    items[0] = "Tous";
    for (std::int32_t month = 1; month <= 12; ++month) items[static_cast<std::size_t>(month)] = monthName(month);
    return items;
}

void BrowsingSession::setFilterText(std::string_view text)
{
    m_filterText = text;
    // The stored position belongs to the previous description, so it is dropped with it;
    // applyPanel sets a new one only after this call.
    m_typedSearch = {};
}

void BrowsingSession::applyPanel(const PanelCriteria &criteria, std::string_view typedSearch)
{
    m_table.setFiltered(false);
    const ComposedFilter filter = composePanelFilter(criteria);
    setFilterText(filter.description);
    // The length is that of criteria.searchText, the form found in the description, not of the
    // UTF-8 text, which can take more bytes.
    if (filter.searchTextAt != std::string::npos && !typedSearch.empty())
        m_typedSearch = {filter.searchTextAt, criteria.searchText.size(), std::string(typedSearch)};
    m_table.setFilter(filter.expression);
    m_table.setFiltered(filter.active);
}

void BrowsingSession::clearFilter()
{
    m_table.setFiltered(false);
}

const BrowsingSession::NumbersRule &BrowsingSession::rule(Numbers kind)
{
    static const NumbersRule kSeries{"Sélectionner la série"_cp1252, "Il n'y a de série sur ce sujet"_cp1252,
                                     composeSerieFilter};
    static const NumbersRule kTorts{"Sélectionner le tort"_cp1252, "Il n'y a pas de tort sur ce sujet"_cp1252,
                                    composeTortFilter};
    return kind == Numbers::Series ? kSeries : kTorts;
}

void BrowsingSession::createLists()
{
    m_series = std::make_unique<NumberList>();
    m_torts = std::make_unique<NumberList>();
}

void BrowsingSession::releaseLists()
{
    m_series.reset();
    m_torts.reset();
}

const NumberList *BrowsingSession::list(Numbers kind) const
{
    return kind == Numbers::Series ? m_series.get() : m_torts.get();
}

// The lists exist only between createLists and releaseLists; outside that span this call and the
// two Add methods do nothing.
void BrowsingSession::readingFile(const std::shared_ptr<const FileBuffer> &file)
{
    if (m_series) m_series->holdBuffer(file);
    if (m_torts) m_torts->holdBuffer(file);
}

void BrowsingSession::AddSerie(std::string_view text, std::int32_t number)
{
    if (m_series) m_series->addUnique(text, number);
}

void BrowsingSession::AddTort(std::string_view text, std::int32_t number)
{
    if (m_torts) m_torts->addUnique(text, number);
}

// The expression is replaced while the filter is off, the same order as in applyPanel, but the
// filter is then switched on unconditionally.
void BrowsingSession::filterBy(const ComposedFilter &filter)
{
    m_table.setFiltered(false);
    m_table.setFilter(filter.expression);
    m_table.setFiltered(true);
}

bool BrowsingSession::choose(Numbers kind, std::int32_t number, std::string_view text)
{
    if (number <= 0) return false;
    const ComposedFilter filter = rule(kind).compose(number, text);
    filterBy(filter);
    setFilterText(filter.description);
    return true;
}

bool BrowsingSession::searchFromCurrent(Numbers kind)
{
    const std::int32_t id = m_table.currentId();
    const NumberList *numbers = list(kind);
    if (!numbers || !numbers->findNumber(id)) return false;
    // Composed before filterBy touches the table, so the number and the title both come from the
    // record that was current when the search began.
    const ComposedFilter filter = rule(kind).compose(id, m_table.currentDescription());
    setFilterText(filter.description);
    filterBy(filter);
    return true;
}

bool BrowsingSession::filterOn() const
{
    return m_table.filtered();
}

std::size_t BrowsingSession::recordCount() const
{
    return m_table.RecordCount();
}

void BrowsingSession::showStatus()
{
    m_panel[0] = std::to_string(m_table.RecordCount());
    m_panel[0].append(" articles");
    // Remembered rather than asked again later, because typedSearch must match what panel 1 says
    // now, even if the filter has since been switched.
    m_panel1ShowsFilter = m_table.filtered();
    if (m_panel1ShowsFilter) {
        m_panel[1] = kFilterPrefix;
        m_panel[1].append(m_filterText);
    } else {
        m_panel[1] = "Tous les éléments"_cp1252;
    }
}

// Offsets grow with the text that precedes the description. A search text at 5 in the description
// is at 14 in panel 1, after the 9 bytes of the prefix; with "1234 articles" padded to 24, it is
// at 38 in the selection line.
BrowsingSession::TypedSearch BrowsingSession::typedSearch(Text in) const
{
    if (in == Text::Description) return m_typedSearch;
    if (!m_panel1ShowsFilter || m_typedSearch.at == std::string::npos) return {};
    TypedSearch shown = m_typedSearch;
    shown.at += kFilterPrefix.size();
    // A panel 0 longer than the padding pushes panel 1 further right, hence the larger of the two.
    if (in == Text::SelectionLine) shown.at += std::max<std::size_t>(m_panel[0].size(), kSelectionLinePad);
    return shown;
}

std::string BrowsingSession::selectionLine() const
{
    return kavrion::selectionLine(m_panel[0], m_panel[1]);
}

}  // namespace kavrion
