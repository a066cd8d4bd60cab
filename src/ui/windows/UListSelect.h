#pragma once

#include "ui/model/ListSortCache.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QListView;
class QPushButton;
class QWidget;

namespace kavrion {

class ChoiceListModel;
class Dialogs;
class NumberList;

// The list choice dialog: the user picks one entry of a number list, listed by text in French
// alphabetical order without regard to case; the dialog returns the entry's number and text. The
// rows come sorted from the cache; the dialog only shows them.
class TFListChoice : public QDialog {
    Q_OBJECT
public:
    TFListChoice(ListSortCache &sorts, Dialogs &dialogs, QWidget *parent = nullptr);
    ~TFListChoice() override;

    // Replaces the items by the list's entries, sorted; nothing is selected. When a long list's
    // sort is not done within a moment, the list box stays empty under a busy cursor, and the
    // dialog can be shown, until the sorted rows take its place.
    void setItems(const NumberList &list);
    // True while the list box waits for the rows of the list last given to setItems.
    bool rowsPending() const;

    // Shows the dialog modally, through the dialogs seam; returns the chosen entry's number (-1
    // when nothing was chosen) and puts its text (empty then) into chosenText.
    std::int32_t Choose(QString &chosenText);
    // The outcome of the last Choose.
    std::int32_t chosenNumber() const { return m_chosenNumber; }
    QString chosenText() const { return m_chosenText; }

private slots:
    void BBOKClick();

private:
    void showRows(ListSortCache::ListKey key, std::shared_ptr<const ChoiceRows> rows);
    // No row selected, the first ones in view.
    void startUnchosen();
    // Shows the awaited rows once their sort has ended.
    void showAwaitedRows();
    void stopAwaiting();

    ListSortCache &m_sorts;
    Dialogs &m_dialogs;
    std::int32_t m_chosenNumber = -1;
    QString m_chosenText;

    QListView *m_listBox = nullptr;  // ListBox1
    QPushButton *m_ok = nullptr;     // BBOK
    ChoiceListModel *m_model = nullptr;
    // The list whose rows the list box shows, or waits for.
    std::optional<ListSortCache::ListKey> m_shown;
    std::optional<ListSortCache::ListKey> m_awaited;
};

}  // namespace kavrion
