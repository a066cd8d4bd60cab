#pragma once

#include "catalogue/FilterCriteria.h"
#include "catalogue/NumberList.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kavrion {

class ArticleTable;

// What the user is browsing: the article table's filter and its French description, the series
// and torts met while loading, the texts of the status bar and the selection line drawn from them.
// The windows tell it what the user did and show its answers. Every text is Windows-1252 bytes.
class BrowsingSession : public SeriesRegistry {
public:
    explicit BrowsingSession(ArticleTable &table);
    BrowsingSession(const BrowsingSession &) = delete;
    BrowsingSession &operator=(const BrowsingSession &) = delete;

    ArticleTable &table() const { return m_table; }

    // ---- Filter panel
    // The match modes in the order of the panel's option list (index = MatchMode).
    static const std::array<std::string_view, 3> &matchModeTexts();
    // The month list: "Tous", then the twelve month names; an item's index is its month number.
    static std::array<std::string_view, 13> monthItems();

    // While false, the panel's events change nothing.
    bool filtersReady() const { return m_filtersReady; }
    void setFiltersReady(bool ready) { m_filtersReady = ready; }

    // The description of the filter built last; empty at first.
    const std::string &filterText() const { return m_filterText; }
    void setFilterText(std::string_view text);

    // The panel's criteria become the filter: the filter is switched off, the expression and its
    // description are built, and the filter is switched on when a criterion is present. An invalid
    // title pattern throws from the table; the description then tells the failed filter.
    // `typedSearch` is the search text as typed, UTF-8, which may hold characters that the code
    // page cannot: the description holds a '?' for each, and shows the text as typed (below).
    void applyPanel(const PanelCriteria &criteria, std::string_view typedSearch = {});

    // Where the search text stands in a text of the session, to be shown as typed.
    struct TypedSearch {
        std::size_t at = std::string::npos;  // npos: the text holds no search text
        std::size_t length = 0;              // bytes of the search text in the text
        std::string utf8;                    // the search text as typed
    };
    enum class Text { Description, Panel1, SelectionLine };
    TypedSearch typedSearch(Text in) const;
    // The reset: the filter is switched off; its text and description stay, shown nowhere.
    void clearFilter();

    // ---- Series and torts
    enum class Numbers { Series, Torts };
    struct NumbersRule {
        std::string_view caption;  // of the list choice dialog
        std::string_view notice;   // when the current article has no entry
        ComposedFilter (*compose)(std::int32_t number, std::string_view title);
    };
    static const NumbersRule &rule(Numbers kind);

    // Created empty before loading, released when the main window closes.
    void createLists();
    void releaseLists();
    const NumberList *list(Numbers kind) const;

    void readingFile(const std::shared_ptr<const FileBuffer> &file) override;
    void AddSerie(std::string_view text, std::int32_t number) override;
    void AddTort(std::string_view text, std::int32_t number) override;

    // A number chosen from a list: above 0 it replaces the filter. Returns whether it did.
    bool choose(Numbers kind, std::int32_t number, std::string_view text);
    // Series and tort numbers share the article numbers: the current article's own number is
    // looked up. False, and nothing changed, when the list has no entry with it.
    bool searchFromCurrent(Numbers kind);

    // ---- Status bar
    // Panel 0: the record count and " articles"; panel 1: "Filtre : " and the description while
    // the filter is on, "Tous les éléments" otherwise.
    void showStatus();
    // Panel 1 names a running operation while it lasts.
    void setRunningOperation(std::string_view text)
    {
        m_panel[1] = text;
        m_panel1ShowsFilter = false;
    }
    const std::string &statusText(int panel) const { return m_panel[panel == 0 ? 0 : 1]; }
    // Panel 0 padded to 24 characters, then panel 1: the export's third line and the report's
    // selection label.
    std::string selectionLine() const;

    static constexpr std::string_view kFilterPrefix = "Filtre : ";
    static constexpr std::string_view kLoading = "Chargement en cours";
    static constexpr std::string_view kSearching = "Recherche en cours ...";
    static constexpr std::string_view kSaving = "Enregistrement de la sélection en cours ..."_cp1252;
    static constexpr std::string_view kPrinting = "Impression de la sélection en cours ..."_cp1252;

    // ---- The questions before a long action over the selection
    static constexpr std::string_view kNoFilterQuestion =
        "[Action longue] Il n'y a pas de filtre actif, voulez-vraiment exécuter la sauvegarde"_cp1252;
    static constexpr std::string_view kLargeQuestion =
        "[Action longue] Il y a plus de 1000 articles, voulez-vraiment exécuter la sauvegarde"_cp1252;
    // Asks the questions that the selection calls for, in order, through `ask` (true for Yes);
    // true when the action may go on.
    template <typename Ask>
    bool confirmLongAction(Ask &&ask) const
    {
        if (!filterOn() && !ask(kNoFilterQuestion)) return false;
        if (recordCount() > kLongSelection) return ask(kLargeQuestion);
        return true;
    }
    static constexpr std::size_t kLongSelection = 1000;

private:
    bool filterOn() const;
    std::size_t recordCount() const;
    void filterBy(const ComposedFilter &filter);

    ArticleTable &m_table;
    bool m_filtersReady = false;
    std::string m_filterText;
    TypedSearch m_typedSearch;
    bool m_panel1ShowsFilter = false;
    std::unique_ptr<NumberList> m_series;
    std::unique_ptr<NumberList> m_torts;
    std::array<std::string, 2> m_panel;
};

}  // namespace kavrion
