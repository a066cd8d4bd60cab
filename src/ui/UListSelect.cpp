#include "ui/UListSelect.h"

#include "catalogue/NumberList.h"
#include "ui/Cp1252Text.h"
#include "ui/Dialogs.h"
#include "ui/FormMetrics.h"
#include "ui/ShownText.h"

#include <QCollator>
#include <QFrame>
#include <QHash>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace kavrion {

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

namespace {

// A digest of a list's entries, their texts and numbers in order.
std::size_t digestOf(const NumberList &list)
{
    std::size_t digest = qHash(list.size());
    for (const NumberList::Entry &entry : list.entries()) {
        digest = qHashBits(entry.text.data(), entry.text.size(), digest);
        digest = qHash(entry.number, digest);
    }
    return digest;
}

}  // namespace

void TFListChoice::setItems(const NumberList &list)
{
    const std::size_t digest = digestOf(list);
    const bool sameItems = m_shown && m_shown->size == list.size() && m_shown->digest == digest &&
                           std::size_t(ListBox1->count()) == list.size();
    if (!sameItems) fillItems(list, digest);
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
    ListBox1->scrollToTop();
}

void TFListChoice::fillItems(const NumberList &list, std::size_t digest)
{
    m_shown.reset();
    ListBox1->clear();
    m_numbers.clear();
    const std::vector<NumberList::Entry> &entries = list.entries();
    std::vector<QString> texts;
    texts.reserve(entries.size());
    for (const NumberList::Entry &entry : entries) texts.push_back(fromCp1252(entry.text));

    // Alphabetical in French without regard to case; equal texts keep the order they came in.
    // The order of a list met before is kept, so that opening the series and the torts lists in
    // turn sorts each once.
    auto known = std::find_if(m_orders.begin(), m_orders.end(), [&](const Order &order) {
        return order.size == entries.size() && order.digest == digest;
    });
    if (known == m_orders.end()) {
        Order order{entries.size(), digest, std::vector<std::uint32_t>(entries.size())};
        for (std::uint32_t i = 0; i < order.positions.size(); ++i) order.positions[i] = i;
        QCollator collator{QLocale(QLocale::French, QLocale::France)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        const auto before = [&](std::uint32_t a, std::uint32_t b) { return collator.compare(texts[a], texts[b]) < 0; };
        std::stable_sort(order.positions.begin(), order.positions.end(), before);
        if (m_orders.size() >= 2) m_orders.erase(m_orders.begin());
        m_orders.push_back(std::move(order));
        known = m_orders.end() - 1;
    }
    const std::vector<std::uint32_t> &positions = known->positions;

    // The items go in at once and their numbers stay beside them, row by row: a million items
    // given one by one, or given a number each, would each reach the view.
    QStringList shown;
    shown.reserve(qsizetype(positions.size()));
    m_numbers.resize(positions.size());
    for (std::size_t row = 0; row < positions.size(); ++row) {
        shown.push_back(shownText(texts[positions[row]]));
        m_numbers[row] = entries[positions[row]].number;
    }
    ListBox1->addItems(shown);
    {
        // Only a text shown cut keeps its whole self; the view has laid out no item yet.
        const QSignalBlocker silent(ListBox1->model());
        for (std::size_t row = 0; row < positions.size(); ++row) {
            if (shown[qsizetype(row)].size() != texts[positions[row]].size())
                ListBox1->item(int(row))->setData(WholeTextRole, texts[positions[row]]);
        }
    }
    ListBox1->viewport()->update();
    m_shown = Shown{entries.size(), digest};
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
        const int row = ListBox1->row(selected.first());
        if (row >= 0 && std::size_t(row) < m_numbers.size()) {
            ChosenNumber = m_numbers[std::size_t(row)];
            const QVariant whole = selected.first()->data(WholeTextRole);
            ChosenText = whole.isValid() ? whole.toString() : selected.first()->text();
        }
    }
    accept();
}

}  // namespace kavrion
