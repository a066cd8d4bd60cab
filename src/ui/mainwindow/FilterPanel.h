#pragma once

#include "catalogue/FilterCriteria.h"
#include "ui/mainwindow/FilterPanelLayout.h"
#include "ui/model/QueuedCall.h"

#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;

namespace kavrion {

class FilterListModel;
class ItemList;
class SearchHistory;

// The filter panel `Panel1` at the top of the main window: the search box with its history, the
// match mode and the rubrique, year and month lists, with their labels, hints, keys and accessible
// names. It tells the window when the user asks for the filters; what they mean is the browsing
// session's matter.
class FilterPanel : public QWidget {
    Q_OBJECT
public:
    // The designed height; a larger font or a narrow window (lists on a further line) makes it
    // higher.
    static constexpr int kHeight = 53;

    explicit FilterPanel(QWidget *parent);
    ~FilterPanel() override;

    // Where the loader appends the items of the rubrique and year lists.
    ItemList &rubriqueItems();
    ItemList &yearItems();

    // The start-up's selections, once the loader is done: "contenant la prase" and the first item
    // of each list.
    void selectDefaults();
    // The reset: the first item of each list and an empty search box; the match mode and the
    // history stay. Raises no change event.
    void reset();

    // The panel's state as criteria of the filter; a search text enters the history first. The
    // search text as typed goes to `typed`, which may hold characters the code page cannot.
    PanelCriteria takeCriteria(QString &typed);

    // Ctrl+F: the focus in the search box, its text selected.
    void focusSearch();
    // The last control of the panel in the tab order, which the grid follows.
    QWidget *lastInTabOrder() const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The keyboard focus left the search box for another control of the window.
    void searchBoxLeft();
    // Enter in the search box; the key goes on to the box unchanged.
    void searchBoxEnter(int key);
    // The user selected another item of the rubrique, year or month list.
    void listChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void createControls();
    void describeForAssistiveTools();
    // What the controls need in their font, and where they go for the panel's width.
    void measure();
    void measureLater();
    void placeControls();

    QLabel *m_searchLabel = nullptr;   // Label4
    QComboBox *m_matchMode = nullptr;  // CBFilterDescriptionOption
    QComboBox *m_searchBox = nullptr;  // EditSearchDescription
    // CBF_Rubrique, CBF_Year and CBF_Month, in the panel's order.
    std::vector<QComboBox *> m_lists;
    std::vector<QLabel *> m_listLabels;
    FilterPanelLayout::Needs m_needs = FilterPanelLayout::designedNeeds();
    bool m_measuring = false;
    QueuedCall m_measureLater{this, [this] { measure(); }};
    SearchHistory *m_searchHistory = nullptr;
    FilterListModel *m_rubriqueItems = nullptr;
    FilterListModel *m_yearItems = nullptr;
};

}  // namespace kavrion
