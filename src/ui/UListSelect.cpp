#include "ui/UListSelect.h"

#include "catalogue/NumberList.h"
#include "ui/Cp1252Text.h"
#include "ui/Dialogs.h"
#include "ui/FormMetrics.h"
#include "ui/FrenchOrder.h"
#include "ui/ShownText.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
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

TFListChoice::~TFListChoice()
{
    // A sort still running in the background gives up at its next check.
    m_stopSorting->store(true);
    m_pending.clear();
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
    if (!sameItems) {
        m_shown.reset();
        fillItems(itemsFor(list, digest));
        m_shown = Shown{list.size(), digest};
    }
    ListBox1->clearSelection();
    ListBox1->setCurrentRow(-1);
    ListBox1->scrollToTop();
}

std::shared_ptr<const TFListChoice::Items> TFListChoice::makeItems(const std::vector<NumberList::Entry> &entries,
                                                                   const std::atomic<bool> *stop)
{
    std::vector<QString> texts;
    texts.reserve(entries.size());
    for (const NumberList::Entry &entry : entries) texts.push_back(fromCp1252(entry.text));
    const std::vector<std::uint32_t> positions = frenchOrder(texts, stop);

    auto items = std::make_shared<TFListChoice::Items>();
    items->shown.reserve(qsizetype(positions.size()));
    items->numbers.resize(positions.size());
    for (std::size_t row = 0; row < positions.size(); ++row) {
        const QString &text = texts[positions[row]];
        items->shown.push_back(shownText(text));
        items->numbers[row] = entries[positions[row]].number;
        if (items->shown.back().size() != text.size()) items->wholeTexts.emplace_back(int(row), text);
    }
    return items;
}

void TFListChoice::prepare(const NumberList &list)
{
    if (list.size() < BackgroundSortFrom) return;
    const std::size_t digest = digestOf(list);
    const auto same = [&](const auto &known) { return known.size == list.size() && known.digest == digest; };
    if (std::any_of(m_prepared.begin(), m_prepared.end(), same) ||
        std::any_of(m_pending.begin(), m_pending.end(), same))
        return;
    if (m_pending.size() >= 2) m_pending.erase(m_pending.begin());
    m_pending.push_back(
        {list.size(), digest, std::async(std::launch::async, [entries = list.entries(), stop = m_stopSorting] {
             return makeItems(entries, stop.get());
         })});
}

std::shared_ptr<const TFListChoice::Items> TFListChoice::itemsFor(const NumberList &list, std::size_t digest)
{
    const auto same = [&](const auto &known) { return known.size == list.size() && known.digest == digest; };
    if (const auto known = std::find_if(m_prepared.begin(), m_prepared.end(), same); known != m_prepared.end())
        return known->items;

    std::shared_ptr<const Items> items;
    if (const auto pending = std::find_if(m_pending.begin(), m_pending.end(), same); pending != m_pending.end()) {
        std::future<std::shared_ptr<const Items>> making = std::move(pending->items);
        m_pending.erase(pending);
        if (making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            making.wait();
            QGuiApplication::restoreOverrideCursor();
        }
        try {
            items = making.get();
        } catch (...) {
            // The background work failed (out of memory, say): the items are made here.
        }
    }
    if (!items) items = makeItems(list.entries(), nullptr);
    if (m_prepared.size() >= 2) m_prepared.erase(m_prepared.begin());
    m_prepared.push_back({list.size(), digest, items});
    return items;
}

void TFListChoice::fillItems(std::shared_ptr<const Items> items)
{
    // The items go in at once and their numbers stay beside them, row by row: a million items
    // given one by one, or given a number each, would each reach the view.
    m_shownItems.reset();
    ListBox1->clear();
    ListBox1->addItems(items->shown);
    {
        // Only a text shown cut keeps its whole self; the view has laid out no item yet.
        const QSignalBlocker silent(ListBox1->model());
        for (const auto &[row, whole] : items->wholeTexts) ListBox1->item(row)->setData(WholeTextRole, whole);
    }
    ListBox1->viewport()->update();
    m_shownItems = std::move(items);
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
        if (m_shownItems && row >= 0 && std::size_t(row) < m_shownItems->numbers.size()) {
            ChosenNumber = m_shownItems->numbers[std::size_t(row)];
            const QVariant whole = selected.first()->data(WholeTextRole);
            ChosenText = whole.isValid() ? whole.toString() : selected.first()->text();
        }
    }
    accept();
}

}  // namespace kavrion
