// The filter panel of the main window.
#include "ui/UMain.h"

#include "catalogue/FilterCriteria.h"
#include "catalogue/UDatas.h"
#include "ui/Cp1252Text.h"
#include "ui/SearchHistory.h"
#include "ui/ShownText.h"

#include <QComboBox>

namespace {

MatchMode matchModeAt(int index)
{
    switch (index) {
        case 0: return MatchMode::Equals;
        case 1: return MatchMode::StartsWith;
        default: return MatchMode::Contains;
    }
}

ListChoice listChoice(const QComboBox *box)
{
    ListChoice choice;
    choice.index = box->currentIndex();
    if (choice.index > 0) {
        const QVariant whole = box->currentData(WholeTextRole);
        choice.text = toCp1252(whole.isValid() ? whole.toString() : box->currentText());
        choice.number = box->currentData().toInt();
    }
    return choice;
}

}  // namespace

void TFMain::ApplyFilters()
{
    if (!FiltersReady || !m_datas) return;

    // Painted now: the filtering below runs before the next event is handled.
    setStatusText(1, QStringLiteral("Recherche en cours ..."), true);
    ArticleTable &tdm = m_datas->tdm;
    tdm.setFiltered(false);

    const QString search = EditSearchDescription->currentText();
    if (!search.isEmpty()) m_searchHistory->add(search);

    PanelCriteria criteria;
    criteria.searchText = toCp1252(search);
    criteria.searchTextOutsideCodePage = !fitsCp1252(search);
    criteria.mode = matchModeAt(CBFilterDescriptionOption->currentIndex());
    criteria.modeText = toCp1252(CBFilterDescriptionOption->currentText());
    criteria.rubrique = listChoice(CBF_Rubrique);
    criteria.year = listChoice(CBF_Year);
    criteria.month = listChoice(CBF_Month);
    const ComposedFilter filter = composePanelFilter(criteria);

    FilterText = fromCp1252(filter.description);
    if (filter.searchTextAt != std::string::npos) {
        // The search text as typed, also a character that the code page cannot hold.
        FilterText.replace(qsizetype(filter.searchTextAt), qsizetype(criteria.searchText.size()), search);
    }
    tdm.setFilter(filter.expression);
    // An invalid title pattern throws here: the error box shows it, the status stays as it is.
    tdm.setFiltered(filter.active);
    ShowStatus();
}

void TFMain::EditSearchDescriptionExit()
{
    ApplyFilters();
}

void TFMain::EditSearchDescriptionKeyPress(int /*key*/)
{
    ApplyFilters();
}

void TFMain::ActRAZFiltersExecute()
{
    FiltersReady = false;
    struct Ready {
        bool &flag;
        ~Ready() { flag = true; }
    } ready{FiltersReady};

    // Selections made here raise no change event: only activated() applies the filters.
    CBF_Rubrique->setCurrentIndex(0);
    CBF_Year->setCurrentIndex(0);
    CBF_Month->setCurrentIndex(0);
    EditSearchDescription->clearEditText();
    if (m_datas) m_datas->tdm.setFiltered(false);
    FiltersReady = true;
    ShowStatus();
}
