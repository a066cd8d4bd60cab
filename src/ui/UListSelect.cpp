#include "ui/UListSelect.h"

#include "catalogue/Cp1252.h"
#include "catalogue/NumberList.h"
#include "ui/Dialogs.h"
#include "ui/FormMetrics.h"
#include "ui/ShownText.h"

#include <QCollator>
#include <QFrame>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace kavrion {

namespace {
constexpr int NumberRole = Qt::UserRole;
}

TFListChoice::TFListChoice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FListChoice"));
    setAccessibleName(QStringLiteral("Choix dans une liste"));
    setWindowTitle(QStringLiteral("Sélection"));
    setFont(FormMetrics::formFont());
    resize(FormMetrics::clientSizeFor({388, 643}));
    move(492, 117);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Liste des choix"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setUniformItemSizes(true);

    auto *panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1 = panel;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAccessibleName(QStringLiteral("Boutons"));
    Panel1->setFixedHeight(41);

    BBOK = new QPushButton(QStringLiteral("OK"), Panel1);
    BBOK->setObjectName(QStringLiteral("BBOK"));
    BBOK->setAccessibleName(QStringLiteral("OK"));
    BBOK->setGeometry(192, 8, 75, 25);
    BBOK->setDefault(true);

    BitBtn2 = new QPushButton(QStringLiteral("Annuler"), Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAccessibleName(QStringLiteral("Annuler"));
    BitBtn2->setGeometry(296, 8, 75, 25);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Panel1);

    connect(BBOK, &QPushButton::clicked, this, &TFListChoice::BBOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ListBox1->setFocus();
}

void TFListChoice::setItems(const NumberList &list)
{
    struct Item {
        QString text;
        std::int32_t number;
    };
    std::vector<Item> items;
    items.reserve(list.size());
    for (const NumberList::Entry &entry : list.entries())
        items.push_back({QString::fromUtf8(Cp1252::toUtf8(entry.text)), entry.number});

    // Alphabetical in French without regard to case; equal texts keep the order they came in.
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(),
                     [&collator](const Item &a, const Item &b) { return collator.compare(a.text, b.text) < 0; });

    ListBox1->clear();
    for (const Item &item : items) {
        auto *row = new QListWidgetItem(shownText(item.text));
        row->setData(NumberRole, item.number);
        if (row->text().size() != item.text.size()) row->setData(WholeTextRole, item.text);
        ListBox1->addItem(row);
    }
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
}

std::int32_t TFListChoice::Choose(QString &chosenText)
{
    ChosenNumber = -1;
    ChosenText.clear();
    dialogs().runModal(*this);
    chosenText = ChosenText;
    return ChosenNumber;
}

void TFListChoice::BBOKClick()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (!selected.isEmpty()) {
        ChosenNumber = selected.first()->data(NumberRole).toInt();
        const QVariant whole = selected.first()->data(WholeTextRole);
        ChosenText = whole.isValid() ? whole.toString() : selected.first()->text();
    }
    accept();
}

}  // namespace kavrion
