#include "ui/mainwindow/FilterPanel.h"

#include "catalogue/BrowsingSession.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/FontFit.h"
#include "ui/model/Cp1252Text.h"
#include "ui/model/FilterListModel.h"
#include "ui/mainwindow/FilterPanelLayout.h"
#include "ui/mainwindow/SearchHistory.h"
#include "ui/model/ShownText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProxyStyle>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace kavrion {

namespace {

constexpr int kComboHeight = 21;
// From the month list, the last control, to the window's right edge as designed.
constexpr int kDesignedRightMargin = 61;

// The lists, in the panel's order (rubrique, year, month) and in the tab order.
struct ListDesign {
    const char *labelName;
    const char *labelText;
    const char *boxName;
    int left;  // of the label and the list
    int width;
    const char *accessibleName;
    const char *hint;
    const char *dropDownName;
    const char *noRestriction;  // item 0; the month list takes its items from the session
    ListChoice PanelCriteria::*criterion;
};

const ListDesign kLists[] = {
    {"Label1", "Rubrique", "CBF_Rubrique", 376, 209, "Filtre par rubrique", "Filtre selon la rubrique sélectionnée",
     "Liste des rubriques", "Toutes", &PanelCriteria::rubrique},
    {"Label2", "Années", "CBF_Year", 596, 61, "Filtre par année", "Filtre selon l'année sélectionnée",
     "Liste des années", "Toutes", &PanelCriteria::year},
    {"Label3", "Mois", "CBF_Month", 660, 85, "Filtre par mois", "Filtre selon le mois sélectionné", "Liste des mois",
     nullptr, &PanelCriteria::month},
};

// The drop-downs open as a list under the box, a few items high, with a scroll bar. A style
// whose drop-downs open as a menu over the box makes the menu as wide and as high as all its
// items, measuring each one: ten seconds for a million rubriques.
class DropDownListStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_ComboBox_Popup) return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAccessibleName(text);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// A substitute font a little wider than the designed one is narrowed, by a tenth at most, until
// the text fits; a font larger than that moves the controls instead (FilterPanelLayout).
void fitWidth(QLabel *label, int width)
{
    QFont font = label->font();
    font.setStretch(QFont::AnyStretch);
    label->setFont(font);
    for (int stretch = 95; label->sizeHint().width() > width && stretch >= 90; stretch -= 5) {
        font.setStretch(stretch);
        label->setFont(font);
    }
    label->adjustSize();
}

// What a drop-down list adds around its text: its frame and its arrow, and the pixel the style
// leaves on either side of the text.
QSize aroundText(const QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.rect = QRect(0, 0, 200, 40);
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    return {option.rect.width() - field.width() + 2, option.rect.height() - field.height()};
}

// The width a drop-down list needs for the longest of its texts.
int widthFor(const QComboBox *box, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = std::max(widest, box->fontMetrics().size(Qt::TextSingleLine, text).width());
    return widest + aroundText(box).width();
}

QComboBox *makeList(QWidget *parent, QStyle *style, const char *name, const QString &accessibleName, int left, int top,
                    int width, const QString &hint)
{
    auto *box = new QComboBox(parent);
    // Before the box makes its drop-down, which takes the style's way then.
    box->setStyle(style);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(accessibleName);
    box->setGeometry(left, top, width, kComboHeight);
    box->setToolTip(hint);
    return box;
}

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
        const QVariant whole = box->currentData(kWholeTextRole);
        choice.text = toCp1252(whole.isValid() ? whole.toString() : box->currentText());
        choice.number = box->currentData().toInt();
    }
    return choice;
}

// Alt+letter is the desktop's key for a caption's accelerator, and Ctrl+letter a shortcut's:
// neither types into the panel. A drop-down list would otherwise take the letter for a search of
// its items and apply the item it lands on as a filter. AltGr, reported as Ctrl+Alt on some
// systems, still types.
class NoLettersWithModifiers : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            const Qt::KeyboardModifiers held =
                key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            const bool altGr = held.testFlag(Qt::ControlModifier) && held.testFlag(Qt::AltModifier);
            const QString text = key->text();
            if (held && !altGr && !text.isEmpty() && text.front().isPrint()) return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

FilterPanel::FilterPanel(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Panel1"));
    setAccessibleName(QStringLiteral("Filtres"));
    // As high as its lines of controls, which depend on its width.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    createControls();
    describeForAssistiveTools();
    measure();
}

FilterPanel::~FilterPanel() = default;

void FilterPanel::createControls()
{
    m_searchLabel = makeLabel(this, "Label4", QStringLiteral("Filtre sur les libellés"), 12, 8);
    auto *dropDownStyle = new DropDownListStyle;
    m_matchMode =
        makeList(this, dropDownStyle, "CBFilterDescriptionOption", QStringLiteral("Option du filtre sur les libellés"),
                 108, 4, 181, QStringLiteral("Options sur le filtre sur les libellés"));
    for (std::string_view mode : BrowsingSession::matchModeTexts()) m_matchMode->addItem(fromCp1252(mode));

    m_searchBox = makeList(this, dropDownStyle, "EditSearchDescription", QStringLiteral("Recherche dans les libellés"),
                           12, 28, 361, QStringLiteral("Entrer un mot ou une phrase à rechercher"));
    m_searchBox->setEditable(true);
    m_searchHistory = new SearchHistory(m_searchBox);
    m_searchBox->installEventFilter(this);
    m_searchBox->lineEdit()->installEventFilter(this);

    for (const ListDesign &list : kLists) {
        QLabel *label = makeLabel(this, list.labelName, QString::fromUtf8(list.labelText), list.left, 12);
        QComboBox *box = makeList(this, dropDownStyle, list.boxName, QString::fromUtf8(list.accessibleName), list.left,
                                  28, list.width, QString::fromUtf8(list.hint));
        if (list.noRestriction) {
            auto *items = new FilterListModel(QString::fromUtf8(list.noRestriction), box);
            box->setModel(items);
            // However many items the loader appends, the drop-down lays them out as one height.
            if (auto *view = qobject_cast<QListView *>(box->view())) view->setUniformItemSizes(true);
        } else {
            for (std::string_view month : BrowsingSession::monthItems()) box->addItem(fromCp1252(month));
        }
        label->setBuddy(box);
        m_listLabels.push_back(label);
        // OnChange: only a selection by the user, never one made by the program.
        connect(box, &QComboBox::activated, this, &FilterPanel::listChosen);
        m_lists.push_back(box);
    }
    // Last among the panel's children, so that it goes after the boxes that use it.
    dropDownStyle->setParent(this);
    // The loader fills the first two lists, the rubriques and the years.
    m_rubriqueItems = qobject_cast<FilterListModel *>(m_lists[0]->model());
    m_yearItems = qobject_cast<FilterListModel *>(m_lists[1]->model());
    // No list has a selection until the start-up chooses the defaults.
    m_matchMode->setCurrentIndex(-1);
    for (QComboBox *box : m_lists) box->setCurrentIndex(-1);

    auto *noLetters = new NoLettersWithModifiers(this);
    for (QWidget *control : std::initializer_list<QWidget *>{m_matchMode, m_searchBox, m_searchBox->lineEdit()})
        control->installEventFilter(noLetters);
    for (QComboBox *box : m_lists) box->installEventFilter(noLetters);

    // Their fonts decide where they go.
    for (QWidget *control : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (control != m_searchBox) control->installEventFilter(this);

    // Tab goes through the panel in reading order.
    QWidget::setTabOrder(m_searchBox, m_matchMode);
    QWidget *previous = m_matchMode;
    for (QComboBox *box : m_lists) {
        QWidget::setTabOrder(previous, box);
        previous = box;
    }
}

void FilterPanel::describeForAssistiveTools()
{
    using namespace Accessibility;
    // On this desktop a drop-down list is read under its current item; what it is for comes from
    // the label that names it, as a "labelled by" relation, and from its description (the hint).
    m_searchLabel->setBuddy(m_searchBox);
    describeIfUndescribed(m_matchMode, m_matchMode->toolTip());
    describeIfUndescribed(m_searchBox, m_searchBox->toolTip());
    for (QComboBox *box : m_lists) describeIfUndescribed(box, box->toolTip());

    // The lists that drop down from them.
    nameIfUnnamed(m_matchMode->view(), QStringLiteral("Options du filtre sur les libellés"));
    nameIfUnnamed(m_searchBox->view(), QStringLiteral("Historique des recherches"));
    for (std::size_t i = 0; i < m_lists.size(); ++i)
        nameIfUnnamed(m_lists[i]->view(), QString::fromUtf8(kLists[i].dropDownName));

    // The keyboard focus sits in the search box's text field: it carries the box's name and hint.
    if (QLineEdit *edit = m_searchBox->lineEdit()) {
        nameIfUnnamed(edit, m_searchBox->accessibleName());
        describeIfUndescribed(edit, m_searchBox->toolTip());
    }
}

void FilterPanel::measureLater()
{
    m_measureLater.request();
}

void FilterPanel::measure()
{
    const QScopedValueRollback measuring(m_measuring, true);
    // The label ends where the match option list begins.
    fitWidth(m_searchLabel, FilterPanelLayout::designedNeeds().searchLabel.width());
    for (QLabel *label : m_listLabels) label->adjustSize();
    FilterPanelLayout::Needs needs;
    needs.searchLabel = m_searchLabel->sizeHint();
    for (std::size_t i = 0; i < m_listLabels.size(); ++i) needs.listLabels[i] = m_listLabels[i]->sizeHint();
    // As high as a line of text in the lists' font needs. The lists are not asked for their size,
    // since a list measures every item it holds to give it.
    needs.boxHeight = m_matchMode->fontMetrics().height() + aroundText(m_matchMode).height();
    QStringList options;
    for (int i = 0; i < m_matchMode->count(); ++i) options << m_matchMode->itemText(i);
    needs.optionWidth = widthFor(m_matchMode, options);
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        const ListDesign &design = kLists[i];
        QStringList texts;
        if (design.noRestriction) {
            texts << QString::fromUtf8(design.noRestriction);
            // The years as the loader gives them.
            if (design.criterion == &PanelCriteria::year) texts << QStringLiteral("0000");
        } else {
            for (std::string_view month : BrowsingSession::monthItems()) texts << fromCp1252(month);
        }
        needs.listWidths[i] = widthFor(m_lists[i], texts);
    }
    m_needs = needs;
    updateGeometry();
    placeControls();
}

void FilterPanel::placeControls()
{
    const FilterPanelLayout::Geometry g = FilterPanelLayout::place(m_needs, width());
    m_searchLabel->setGeometry(g.searchLabel);
    m_matchMode->setGeometry(g.option);
    m_searchBox->setGeometry(g.search);
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        m_listLabels[i]->setGeometry(g.listLabels[i]);
        m_lists[i]->setGeometry(g.lists[i]);
    }
}

bool FilterPanel::hasHeightForWidth() const
{
    return true;
}

int FilterPanel::heightForWidth(int width) const
{
    return FilterPanelLayout::place(m_needs, width).height;
}

QSize FilterPanel::sizeHint() const
{
    const FilterPanelLayout::Geometry wide = FilterPanelLayout::place(m_needs, 1 << 20);
    return {wide.lists.back().right() + 1 + kDesignedRightMargin, wide.height};
}

QSize FilterPanel::minimumSizeHint() const
{
    const int width = FilterPanelLayout::minimumWidth(m_needs);
    return {width, heightForWidth(width)};
}

void FilterPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void FilterPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (changesFont(*event) && !m_measuring) {
        measure();
        // The controls may take their own fonts after the panel's.
        measureLater();
    }
}

ItemList &FilterPanel::rubriqueItems()
{
    return *m_rubriqueItems;
}

ItemList &FilterPanel::yearItems()
{
    return *m_yearItems;
}

void FilterPanel::selectDefaults()
{
    m_rubriqueItems->commit();
    m_yearItems->commit();
    // Selections made by the program raise no change event.
    m_matchMode->setCurrentIndex(static_cast<int>(MatchMode::Contains));
    for (QComboBox *box : m_lists) box->setCurrentIndex(0);
}

void FilterPanel::reset()
{
    for (QComboBox *box : m_lists) box->setCurrentIndex(0);
    m_searchBox->clearEditText();
}

PanelCriteria FilterPanel::takeCriteria(QString &typed)
{
    const QString search = m_searchBox->currentText();
    if (!search.isEmpty()) m_searchHistory->add(search);
    typed = search;

    PanelCriteria criteria;
    criteria.searchText = toCp1252(search);
    criteria.searchTextOutsideCodePage = !fitsCp1252(search);
    criteria.mode = matchModeAt(m_matchMode->currentIndex());
    criteria.modeText = toCp1252(m_matchMode->currentText());
    for (std::size_t i = 0; i < m_lists.size(); ++i) criteria.*kLists[i].criterion = listChoice(m_lists[i]);
    return criteria;
}

void FilterPanel::focusSearch()
{
    m_searchBox->setFocus(Qt::ShortcutFocusReason);
    if (QLineEdit *edit = m_searchBox->lineEdit()) edit->selectAll();
}

QWidget *FilterPanel::lastInTabOrder() const
{
    return m_lists.back();
}

bool FilterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A style sheet gives each control its font on its own, after the panel's.
    if (changesFont(*event) && !m_measuring) measureLater();
    const bool searchBox = watched == m_searchBox || watched == m_searchBox->lineEdit();
    if (searchBox && event->type() == QEvent::KeyPress) {
        // The text field (which has no completer to accept it) leaves Enter to its box, where this
        // filter would see it a second time: it is taken at the box alone.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_searchBox && (key == Qt::Key_Return || key == Qt::Key_Enter)) emit searchBoxEnter(key);
    } else if (searchBox && event->type() == QEvent::FocusOut) {
        // Leaving for another control of this window, not for a popup or another window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        QWidget *next = QApplication::focusWidget();
        const bool withinBox = next && (next == m_searchBox || m_searchBox->isAncestorOf(next));
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !withinBox) emit searchBoxLeft();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kavrion
