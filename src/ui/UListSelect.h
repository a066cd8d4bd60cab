#pragma once

#include <QDialog>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;
class QWidget;

namespace kavrion {

class NumberList;

// The list choice dialog: the user picks one entry of a number list, listed by text in French
// alphabetical order without regard to case; the dialog returns the entry's number and text.
class TFListChoice : public QDialog {
    Q_OBJECT
public:
    explicit TFListChoice(QWidget *parent = nullptr);

    std::int32_t ChosenNumber = -1;
    QString ChosenText;

    QListWidget *ListBox1 = nullptr;
    QWidget *Panel1 = nullptr;
    QPushButton *BBOK = nullptr;
    QPushButton *BitBtn2 = nullptr;

    // Replaces the items by a copy of the list (Windows-1252 texts), sorted; nothing is selected.
    void setItems(const NumberList &list);

    // Shows the dialog modally, through the dialogs seam; returns ChosenNumber (-1 when nothing was chosen) and puts
    // ChosenText (empty then) into chosenText.
    std::int32_t Choose(QString &chosenText);

public slots:
    void BBOKClick();

private:
    void fillItems(const NumberList &list, std::size_t digest);

    // The sorted order of the last lists shown (series and torts), by their size and digest:
    // positions[i] is the entry shown at row i.
    struct Order {
        std::size_t size;
        std::size_t digest;
        std::vector<std::uint32_t> positions;
    };
    std::vector<Order> m_orders;
    // The list whose items the list box holds.
    struct Shown {
        std::size_t size;
        std::size_t digest;
    };
    std::optional<Shown> m_shown;
    // The number of the entry shown at each row.
    std::vector<std::int32_t> m_numbers;
};

}  // namespace kavrion
