#pragma once

#include "catalogue/NumberList.h"
#include "ui/ChoiceListModel.h"

#include <QDialog>
#include <QString>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QListView;
class QPushButton;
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
    void setItems(const NumberList &list);
    // Sorts a long list in the background (a copy of it), so that showing it later need not wait
    // for the sort: setItems takes the order from there, waiting for the rest of it if need be.
    // A shorter list sorts quickly enough when it is shown.
    void prepare(const NumberList &list);
    static constexpr std::size_t BackgroundSortFrom = 20000;

    // Shows the dialog modally, through the dialogs seam; returns ChosenNumber (-1 when nothing was chosen) and puts
    // ChosenText (empty then) into chosenText.
    std::int32_t Choose(QString &chosenText);

public slots:
    void BBOKClick();

private:
    // The rows of the last lists shown (series and torts), by the list's size and digest, so
    // that opening them in turn sorts each once.
    struct Prepared {
        std::size_t size;
        std::size_t digest;
        std::shared_ptr<const ChoiceRows> rows;
    };
    // Rows being made in the background, and the flag that makes them give up.
    struct Pending {
        std::size_t size;
        std::size_t digest;
        std::future<std::shared_ptr<const ChoiceRows>> rows;
    };

    // The rows in French alphabetical order of their texts without regard to case (equal texts in
    // the order they came in). Gives up, throwing, once stop is set.
    static std::shared_ptr<const ChoiceRows> sorted(std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop);
    std::shared_ptr<const ChoiceRows> rowsFor(const NumberList &list, std::size_t digest);

    std::vector<Prepared> m_prepared;
    std::vector<Pending> m_pending;
    std::shared_ptr<std::atomic<bool>> m_stopSorting = std::make_shared<std::atomic<bool>>(false);
    // The list whose rows the list box shows.
    struct Shown {
        std::size_t size;
        std::size_t digest;
    };
    std::optional<Shown> m_shown;
    ChoiceListModel *m_model = nullptr;
};

}  // namespace kavrion
