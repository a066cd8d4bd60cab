#pragma once

#include "catalogue/NumberList.h"
#include "ui/ChoiceListModel.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QListView;
class QPushButton;
class QTimer;
class QWidget;

namespace kavrion {

// The list choice dialog: the user picks one entry of a number list, listed by text in French
// alphabetical order without regard to case; the dialog returns the entry's number and text.
class TFListChoice : public QDialog {
    Q_OBJECT
public:
    explicit TFListChoice(QWidget *parent = nullptr);
    ~TFListChoice() override;

    std::int32_t ChosenNumber = -1;
    QString ChosenText;

    QListView *ListBox1 = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *BBOK = nullptr;
    QPushButton *BitBtn2 = nullptr;

    // Replaces the items by a copy of the list (Windows-1252 texts), sorted; nothing is selected.
    // A long list is sorted in the background: when its sort is not done within a moment, the
    // list box stays empty under a busy cursor, and the dialog can be shown, until the sorted
    // rows take its place.
    void setItems(const NumberList &list);
    // Sorts a long list in the background (a copy of it), so that showing it later need not wait
    // for the sort. A shorter list sorts quickly enough when it is shown.
    void prepare(const NumberList &list);
    static constexpr std::size_t BackgroundSortFrom = 20000;
    // How long setItems waits for a sort under way before it leaves the list box empty for now.
    static constexpr std::chrono::milliseconds WaitForSort{150};
    // True while the list box waits for the rows of the list last given to setItems.
    bool rowsPending() const;

    // What orders a long list in the background: the rows in French alphabetical order of their
    // texts without regard to case (equal texts in the order they came in), giving up, by throwing,
    // once the flag is set. Tests put in a sort they hold back.
    using Sort =
        std::function<std::shared_ptr<const ChoiceRows>(std::shared_ptr<ChoiceRows>, const std::atomic<bool> *)>;
    void setBackgroundSort(Sort sort);

    // Shows the dialog modally, through the dialogs seam; returns ChosenNumber (-1 when nothing was chosen) and puts
    // ChosenText (empty then) into chosenText.
    std::int32_t Choose(QString &chosenText);

public slots:
    void BBOKClick();

private:
    // A list as the dialog knows it: its size and a digest of its entries.
    struct Known {
        std::size_t size;
        std::size_t digest;
        bool operator==(const Known &) const = default;
    };
    // The rows of the last lists shown (series and torts), so that opening them in turn sorts
    // each once.
    struct Prepared {
        Known list;
        std::shared_ptr<const ChoiceRows> rows;
    };
    // Rows being made in the background from a copy of a list, kept to sort here should the
    // background fail.
    struct Pending {
        Known list;
        std::shared_ptr<ChoiceRows> copy;
        std::future<std::shared_ptr<const ChoiceRows>> rows;
    };

    static std::shared_ptr<const ChoiceRows> sorted(std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop);
    std::vector<Prepared>::iterator findPrepared(const Known &known);
    std::vector<Pending>::iterator findPending(const Known &known);
    // The list's sort in the background, started unless it runs already; the end when its rows
    // are prepared already.
    std::vector<Pending>::iterator startSort(const NumberList &list, const Known &known);
    // The list's rows, sorted; null when its sort in the background is not done yet.
    std::shared_ptr<const ChoiceRows> rowsFor(const NumberList &list, const Known &known);
    // The rows of a finished background sort, remembered as prepared.
    std::shared_ptr<const ChoiceRows> takeFinished(std::vector<Pending>::iterator pending);
    std::shared_ptr<const ChoiceRows> remember(const Known &known, std::shared_ptr<const ChoiceRows> rows);
    void showRows(const Known &known, std::shared_ptr<const ChoiceRows> rows);
    // No row selected, the first ones in view.
    void startUnchosen();
    // Shows the awaited rows once their sort is done.
    void checkAwaitedSort();
    void stopAwaiting();

    std::vector<Prepared> m_prepared;
    std::vector<Pending> m_pending;
    std::shared_ptr<std::atomic<bool>> m_stopSorting = std::make_shared<std::atomic<bool>>(false);
    Sort m_sort = &TFListChoice::sorted;
    // The list whose rows the list box shows, or waits for.
    std::optional<Known> m_shown;
    std::optional<Known> m_awaited;
    QTimer *m_sortWatch = nullptr;
    ChoiceListModel *m_model = nullptr;
};

}  // namespace kavrion
