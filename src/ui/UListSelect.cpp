/*
 * Lets the user pick one entry of a sorted number list and hands back its number and text.
 * setItems knows a list by its size and digest, and takes the rows from the remembered results,
 * from a sort on the spot or from a background task. A task that overruns the short wait is polled
 * by a timer, which puts the rows in place when they are ready. Tasks share the rows and the stop
 * flag with the dialog but do not touch its members. Choose, called after setItems, runs the
 * dialog.
 */
#include "ui/UListSelect.h"

#include "catalogue/NumberList.h"
#include "ui/Dialogs.h"
#include "ui/ErrorHandler.h"
#include "ui/FormMetrics.h"
#include "ui/FrenchOrder.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHash>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTimer>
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
    // With equal row heights the view need not measure each entry, which counts for lists of 20000
    // rows and more.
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

    m_sortWatch = new QTimer(this);
    // Polls every 15 ms, but runs only from the moment setItems leaves the list box empty until
    // the waiting ends.
    m_sortWatch->setInterval(15);
    connect(m_sortWatch, &QTimer::timeout, this, [this] { runGuarded([this] { checkAwaitedSort(); }); });

    connect(BBOK, &QPushButton::clicked, this, &TFListChoice::BBOKClick);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ListBox1->setFocus();
}

TFListChoice::~TFListChoice()
{
    // A sort still running in the background gives up at its next check.
    m_stopSorting->store(true);
    // Destroying a future made by std::async waits for its task to end, so the flag has to be set
    // first; otherwise closing would last as long as the rest of the sort.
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

namespace {

bool sortEnded(const std::future<std::shared_ptr<const ChoiceRows>> &rows)
{
    // A wait of zero only asks for the state. The tasks start with std::launch::async, so the
    // answer is never "deferred".
    return rows.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

}  // namespace

void TFListChoice::setItems(const NumberList &list)
{
    const Known known{list.size(), digestOf(list)};
    const bool sameRows = m_shown == known && std::size_t(m_model->rowCount()) == list.size();
    if (!sameRows && m_awaited != known) {
        // Forgotten before the new rows are made: should that throw, the next call builds them
        // again instead of taking the old rows for the right ones.
        m_shown.reset();
        stopAwaiting();
        if (std::shared_ptr<const ChoiceRows> rows = rowsFor(list, known)) {
            showRows(known, std::move(rows));
        } else {
            // The dialog does not wait for the rest of the sort: the list box stays empty until
            // the rows are ready, and the user may still close it.
            m_model->setRows(nullptr);
            m_awaited = known;
            ListBox1->setCursor(Qt::BusyCursor);
            m_sortWatch->start();
        }
    }
    // Runs for a list already shown too, so an earlier choice does not come back selected.
    startUnchosen();
}

bool TFListChoice::rowsPending() const
{
    return m_awaited.has_value();
}

void TFListChoice::setBackgroundSort(Sort sort)
{
    m_sort = std::move(sort);
}

void TFListChoice::showRows(const Known &known, std::shared_ptr<const ChoiceRows> rows)
{
    m_model->setRows(std::move(rows));
    // Callers end the waiting first, so m_shown and m_awaited are not both set.
    m_shown = known;
}

void TFListChoice::startUnchosen()
{
    ListBox1->selectionModel()->clear();
    ListBox1->scrollToTop();
}

void TFListChoice::stopAwaiting()
{
    m_awaited.reset();
    m_sortWatch->stop();
    ListBox1->unsetCursor();
}

void TFListChoice::checkAwaitedSort()
{
    // The sort awaited is dropped only with the dialog: it is there while the list box waits.
    const auto pending = m_awaited ? findPending(*m_awaited) : m_pending.end();
    if (pending == m_pending.end()) return stopAwaiting();
    if (!sortEnded(pending->rows)) return;
    // Copied because takeFinished erases the entry that holds it.
    const Known known = pending->list;
    stopAwaiting();
    showRows(known, takeFinished(pending));
    startUnchosen();
}

std::shared_ptr<const ChoiceRows> TFListChoice::sorted(std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop)
{
    // The background passes the stop flag; a sort on the dialog's own thread passes null and is
    // not given up.
    rows->setOrder(frenchOrder(rows->entryTexts(), stop));
    return rows;
}

std::vector<TFListChoice::Prepared>::iterator TFListChoice::findPrepared(const Known &known)
{
    return std::find_if(m_prepared.begin(), m_prepared.end(), [&](const Prepared &p) { return p.list == known; });
}

std::vector<TFListChoice::Pending>::iterator TFListChoice::findPending(const Known &known)
{
    return std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.list == known; });
}

void TFListChoice::prepare(const NumberList &list)
{
    // A list of 19999 entries is left for setItems to sort; one of 20000 starts here.
    if (list.size() >= BackgroundSortFrom) startSort(list, {list.size(), digestOf(list)});
}

std::vector<TFListChoice::Pending>::iterator TFListChoice::startSort(const NumberList &list, const Known &known)
{
    // A sort under way is reused. For a list already prepared, findPending has given the end, and
    // that is what the caller gets.
    if (const auto pending = findPending(known); pending != m_pending.end() || findPrepared(known) != m_prepared.end())
        return pending;
    // At most two sorts are kept. Their lists differ, so no more than one is the awaited one and
    // the search finds another to drop.
    if (m_pending.size() >= 2) {
        // The sort the list box waits for stays.
        m_pending.erase(std::find_if(m_pending.begin(), m_pending.end(),
                                     [&](const Pending &p) { return !m_awaited || p.list != *m_awaited; }));
    }
    // Held by the task and by the entry in m_pending, so that takeFinished can sort it again if
    // the task fails. The dialog leaves it alone until the task has ended.
    auto copy = std::make_shared<ChoiceRows>(list);
    auto rows =
        std::async(std::launch::async, [sort = m_sort, copy, stop = m_stopSorting] { return sort(copy, stop.get()); });
    m_pending.push_back({known, std::move(copy), std::move(rows)});
    // Taken after push_back, which may move the entries and void earlier iterators.
    return std::prev(m_pending.end());
}

std::shared_ptr<const ChoiceRows> TFListChoice::rowsFor(const NumberList &list, const Known &known)
{
    if (const auto prepared = findPrepared(known); prepared != m_prepared.end()) return prepared->rows;
    if (list.size() < BackgroundSortFrom) return remember(known, sorted(std::make_shared<ChoiceRows>(list), nullptr));

    // Not the end here: prepared rows have already been returned above.
    const auto pending = startSort(list, known);
    if (!sortEnded(pending->rows)) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ended = pending->rows.wait_for(WaitForSort) == std::future_status::ready;
        QGuiApplication::restoreOverrideCursor();
        // The sort goes on in m_pending; setItems then marks the list as awaited.
        if (!ended) return nullptr;
    }
    return takeFinished(pending);
}

// To be called once the sort has ended, as get() would block. The entry's parts are moved out
// before erase destroys it.
std::shared_ptr<const ChoiceRows> TFListChoice::takeFinished(std::vector<Pending>::iterator pending)
{
    const Known known = pending->list;
    std::shared_ptr<ChoiceRows> copy = std::move(pending->copy);
    std::future<std::shared_ptr<const ChoiceRows>> making = std::move(pending->rows);
    m_pending.erase(pending);
    std::shared_ptr<const ChoiceRows> rows;
    try {
        rows = making.get();
    } catch (...) {
        // The background work failed (out of memory, say): the rows are sorted here.
    }
    return remember(known, rows ? rows : sorted(std::move(copy), nullptr));
}

std::shared_ptr<const ChoiceRows> TFListChoice::remember(const Known &known, std::shared_ptr<const ChoiceRows> rows)
{
    // The oldest goes first, and finding an entry does not renew it: after lists A and B, a third
    // list C drops A even if A was shown last.
    if (m_prepared.size() >= 2) m_prepared.erase(m_prepared.begin());
    m_prepared.push_back({known, rows});
    return rows;
}

std::int32_t TFListChoice::Choose(QString &chosenText)
{
    // Reset for each run, so that Annuler, or OK with no selection, gives -1 and an empty text.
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
    // The model has no rows while a sort is awaited; OK then closes the dialog with nothing
    // chosen.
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
