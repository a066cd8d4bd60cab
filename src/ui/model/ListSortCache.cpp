#include "ui/model/ListSortCache.h"

#include "catalogue/NumberList.h"
#include "ui/model/FrenchOrder.h"

#include <QHash>
#include <QSemaphore>
#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace kavrion {

ListSortCache::ListKey ListSortCache::keyOf(const NumberList &list)
{
    // The texts are known by where they lie: the rows a key is compared with hold their file,
    // which no other file can then replace at the same place.
    const TextPlaces &texts = list.texts();
    std::size_t digest = qHash(list.size());
    digest = qHash(quintptr(texts.heldBuffer()), digest);
    digest = qHashBits(texts.placeBytes().data(), texts.placeBytes().size(), digest);
    digest = qHashBits(texts.ownBytes().data(), texts.ownBytes().size(), digest);
    digest = qHashBits(list.numbers().data(), list.numbers().size() * sizeof(std::int32_t), digest);
    return {list.size(), digest};
}

ListSortCache::ListSortCache(QObject *parent) : QObject(parent)
{
    // The series and torts lists are sorted side by side.
    m_pool.setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
}

ListSortCache::~ListSortCache()
{
    for (Pending &pending : m_pending) pending.stop->store(true);
}

void ListSortCache::setBackgroundSort(Sort sort)
{
    m_sort = std::move(sort);
}

std::shared_ptr<const ChoiceRows> ListSortCache::sorted(std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop)
{
    rows->setOrder(frenchOrder(rows->entryTexts(), stop));
    return rows;
}

std::vector<ListSortCache::Pending>::iterator ListSortCache::findPending(ListKey key)
{
    return std::find_if(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.key == key; });
}

std::shared_ptr<const ChoiceRows> ListSortCache::findPrepared(ListKey key) const
{
    const auto found =
        std::find_if(m_prepared.begin(), m_prepared.end(), [&](const Prepared &p) { return p.key == key; });
    return found == m_prepared.end() ? nullptr : found->rows;
}

bool ListSortCache::isSorting(ListKey key) const
{
    return std::any_of(m_pending.begin(), m_pending.end(), [&](const Pending &p) { return p.key == key; });
}

void ListSortCache::prepare(const NumberList &list)
{
    if (list.size() >= kBackgroundSortFrom) startSort(list, keyOf(list));
}

std::vector<ListSortCache::Pending>::iterator ListSortCache::startSort(const NumberList &list, ListKey key)
{
    if (const auto pending = findPending(key); pending != m_pending.end() || findPrepared(key)) return pending;
    // Two lists are browsed, the series and the torts: a third sort gives up the oldest but the
    // one a window waits for.
    if (m_pending.size() >= 2) {
        const auto oldest = std::find_if(m_pending.begin(), m_pending.end(),
                                         [&](const Pending &p) { return !m_awaited || p.key != *m_awaited; });
        if (oldest != m_pending.end()) drop(oldest);
    }

    Pending pending{key,
                    std::make_shared<ChoiceRows>(list),
                    {},
                    std::make_unique<QFutureWatcher<std::shared_ptr<const ChoiceRows>>>(),
                    std::make_shared<QSemaphore>(),
                    std::make_shared<std::atomic<bool>>(false)};
    pending.rows =
        QtConcurrent::run(&m_pool, [sort = m_sort, copy = pending.copy, ended = pending.ended, stop = pending.stop] {
            std::shared_ptr<const ChoiceRows> rows;
            try {
                rows = sort(copy, stop.get());
            } catch (...) {
                // Given up, or out of memory: the rows are sorted in the cache's thread if asked for.
            }
            ended->release();
            return rows;
        });
    connect(pending.watcher.get(), &QFutureWatcherBase::finished, this, &ListSortCache::sortEnded);
    pending.watcher->setFuture(pending.rows);
    m_pending.push_back(std::move(pending));
    return std::prev(m_pending.end());
}

void ListSortCache::drop(std::vector<Pending>::iterator pending)
{
    // The sort ends on its own at its next check; nobody waits for its rows.
    pending->stop->store(true);
    pending->watcher->disconnect(this);
    m_pending.erase(pending);
}

std::shared_ptr<const ChoiceRows> ListSortCache::rows(const NumberList &list, ListKey key)
{
    if (auto prepared = findPrepared(key)) return prepared;
    if (list.size() < kBackgroundSortFrom) return remember(key, sorted(std::make_shared<ChoiceRows>(list), nullptr));

    const auto pending = startSort(list, key);
    if (!pending->rows.isFinished()) {
        if (!pending->ended->tryAcquire(1, int(kWaitForSort.count()))) {
            m_awaited = key;
            return nullptr;
        }
        pending->ended->release();
    }
    return takeEnded(pending);
}

std::shared_ptr<const ChoiceRows> ListSortCache::finishedRows(ListKey key)
{
    if (auto prepared = findPrepared(key)) return prepared;
    const auto pending = findPending(key);
    if (pending == m_pending.end() || pending->ended->available() == 0) return nullptr;
    return takeEnded(pending);
}

std::shared_ptr<const ChoiceRows> ListSortCache::takeEnded(std::vector<Pending>::iterator pending)
{
    // The sort has released its semaphore: what is left of its task returns at once.
    pending->rows.waitForFinished();
    const ListKey key = pending->key;
    std::shared_ptr<const ChoiceRows> rows = pending->rows.result();
    std::shared_ptr<ChoiceRows> copy = std::move(pending->copy);
    m_pending.erase(pending);
    if (m_awaited == key) m_awaited.reset();
    return remember(key, rows ? std::move(rows) : sorted(std::move(copy), nullptr));
}

std::shared_ptr<const ChoiceRows> ListSortCache::remember(ListKey key, std::shared_ptr<const ChoiceRows> rows)
{
    if (m_prepared.size() >= 2) m_prepared.erase(m_prepared.begin());
    m_prepared.push_back({key, rows});
    return rows;
}

}  // namespace kavrion
