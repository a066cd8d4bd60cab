#include "ui/UListSelect.h"

#include "catalogue/NumberList.h"
#include "ui/Dialogs.h"
#include "ui/FormMetrics.h"
#include "ui/FrenchOrder.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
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

    ListBox1 = new QListView(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Liste des choix"));
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBox1->setUniformItemSizes(true);
    m_model = new ChoiceListModel(this);
    ListBox1->setModel(m_model);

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

// A digest of a list's entries, their texts and numbers in order. The texts are known by where
// they lie: the rows a digest is compared with hold their file, which no other file can then
// replace at the same place.
std::size_t digestOf(const NumberList &list)
{
    const TextPlaces &texts = list.texts();
    std::size_t digest = qHash(list.size());
    digest = qHash(quintptr(texts.heldBuffer()), digest);
    digest = qHashBits(texts.placeBytes().data(), texts.placeBytes().size(), digest);
    digest = qHashBits(texts.ownBytes().data(), texts.ownBytes().size(), digest);
    return qHashBits(list.numbers().data(), list.numbers().size() * sizeof(std::int32_t), digest);
}

}  // namespace

void TFListChoice::setItems(const NumberList &list)
{
    const std::size_t digest = digestOf(list);
    const bool sameRows = m_shown && m_shown->size == list.size() && m_shown->digest == digest &&
                          std::size_t(m_model->rowCount()) == list.size();
    if (!sameRows) {
        m_shown.reset();
        m_model->setRows(rowsFor(list, digest));
        m_shown = Shown{list.size(), digest};
    }
    ListBox1->selectionModel()->clear();
    ListBox1->scrollToTop();
}

std::shared_ptr<const ChoiceRows> TFListChoice::sorted(std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop)
{
    rows->setOrder(frenchOrder(rows->entryTexts(), stop));
    return rows;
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
        {list.size(), digest,
         std::async(std::launch::async, [rows = std::make_shared<ChoiceRows>(list), stop = m_stopSorting]() mutable {
             return sorted(std::move(rows), stop.get());
         })});
}

std::shared_ptr<const ChoiceRows> TFListChoice::rowsFor(const NumberList &list, std::size_t digest)
{
    const auto same = [&](const auto &known) { return known.size == list.size() && known.digest == digest; };
    if (const auto known = std::find_if(m_prepared.begin(), m_prepared.end(), same); known != m_prepared.end())
        return known->rows;

    std::shared_ptr<const ChoiceRows> rows;
    if (const auto pending = std::find_if(m_pending.begin(), m_pending.end(), same); pending != m_pending.end()) {
        std::future<std::shared_ptr<const ChoiceRows>> making = std::move(pending->rows);
        m_pending.erase(pending);
        if (making.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            making.wait();
            QGuiApplication::restoreOverrideCursor();
        }
        try {
            rows = making.get();
        } catch (...) {
            // The background work failed (out of memory, say): the rows are made here.
        }
    }
    if (!rows) rows = sorted(std::make_shared<ChoiceRows>(list), nullptr);
    if (m_prepared.size() >= 2) m_prepared.erase(m_prepared.begin());
    m_prepared.push_back({list.size(), digest, rows});
    return rows;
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
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    const std::shared_ptr<const ChoiceRows> &rows = m_model->rows();
    if (!selected.isEmpty() && rows) {
        const auto row = std::size_t(selected.first().row());
        if (row < rows->size()) {
            ChosenNumber = rows->number(row);
            ChosenText = m_model->text(int(row));
        }
    }
    accept();
}

}  // namespace kavrion
