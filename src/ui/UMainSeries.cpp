// Series and torts: the searches from the current article and the choices from a list.
#include "ui/UMain.h"

#include "catalogue/FilterCriteria.h"
#include "catalogue/UDatas.h"
#include "ui/Cp1252Text.h"
#include "ui/MessageBoxes.h"
#include "ui/UListSelect.h"

#include <stdexcept>

namespace {

using Compose = ComposedFilter (*)(std::int32_t, std::string_view);

void applyNumberFilter(ArticleTable &tdm, const ComposedFilter &filter)
{
    tdm.setFiltered(false);
    tdm.setFilter(filter.expression);
    tdm.setFiltered(true);
}

// The user picks an entry of the list; a number above 0 becomes the filter.
void chooseFromList(TFMain &window, const NumberList *list, const QString &caption, Compose compose)
{
    if (!FListChoice) throw std::logic_error("The list choice dialog does not exist");
    FListChoice->setWindowTitle(caption);
    static const NumberList kNone;
    FListChoice->setItems(list ? *list : kNone);
    QString text;
    const std::int32_t number = FListChoice->Choose(text);
    if (number > 0 && window.datas()) {
        const ComposedFilter filter = compose(number, toCp1252(text));
        applyNumberFilter(window.datas()->tdm, filter);
        window.FilterText = fromCp1252(filter.description);
    }
    window.ShowStatus();
}

// Series and tort numbers share the article numbers: the current article's own number is looked
// up, whatever series or tort it belongs to.
void searchFromCurrent(TFMain &window, const NumberList *list, const QString &notice, Compose compose)
{
    if (!window.datas()) return;
    ArticleTable &tdm = window.datas()->tdm;
    const std::int32_t id = tdm.currentId();
    if (!list || !list->findNumber(id)) {
        messageBoxes().ShowMessage(notice);
        return;
    }
    const ComposedFilter filter = compose(id, tdm.currentDescription());
    window.FilterText = fromCp1252(filter.description);
    applyNumberFilter(tdm, filter);
    window.ShowStatus();
}

}  // namespace

void TFMain::Act_SearchSerieExecute()
{
    searchFromCurrent(*this, SeriesList.get(), QStringLiteral("Il n'y a de série sur ce sujet"),
                      composeSerieFilter);
}

void TFMain::Act_SearchTortsExecute()
{
    searchFromCurrent(*this, TortsList.get(), QStringLiteral("Il n'y a pas de tort sur ce sujet"),
                      composeTortFilter);
}

void TFMain::Act_ChoiceInSerieExecute()
{
    chooseFromList(*this, SeriesList.get(), QStringLiteral("Sélectionner la série"), composeSerieFilter);
}

void TFMain::Act_ChoiceInTortExecute()
{
    chooseFromList(*this, TortsList.get(), QStringLiteral("Sélectionner le tort"), composeTortFilter);
}
