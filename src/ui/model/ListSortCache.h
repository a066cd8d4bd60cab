#pragma once

#include "ui/model/ChoiceListModel.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSemaphore;

namespace kavrion {

class NumberList;

// The sorted rows of the series and torts lists, made once per list and kept for the last two
// lists, so that opening them in turn sorts each once. A long list is sorted on a thread of the
// cache's own pool from a copy of it; the cache says when such a sort has ended (sortEnded, in
// the thread of the cache) and never touches a widget.
class ListSortCache : public QObject {
    Q_OBJECT
public:
    // A list is known by its size and a digest of its entries.
    struct ListKey {
        std::size_t size = 0;
        std::size_t digest = 0;
        // A defaulted comparison takes its operands by reference.
        // clazy:excludeall=function-args-by-value
        bool operator==(const ListKey &) const = default;
    };
    static ListKey keyOf(const NumberList &list);

    // From this many entries a list is sorted in the background; a shorter one sorts quickly
    // enough when it is asked for.
    static constexpr std::size_t kBackgroundSortFrom = 20000;
    // How long rows() waits for a background sort under way.
    static constexpr std::chrono::milliseconds kWaitForSort{150};

    // What orders a list in the background: the rows in French alphabetical order of their texts
    // without regard to case (equal texts in the order they came in), giving up, by throwing,
    // once the flag is set. Tests put in a sort they hold back.
    using Sort =
        std::function<std::shared_ptr<const ChoiceRows>(std::shared_ptr<ChoiceRows>, const std::atomic<bool> *)>;

    explicit ListSortCache(QObject *parent = nullptr);
    // A sort still running gives up at its next check; the cache waits for it to end.
    ~ListSortCache() override;

    void setBackgroundSort(Sort sort);

    // Starts sorting a long list in the background, unless it is sorted or being sorted already.
    void prepare(const NumberList &list);

    // The list's rows, sorted. A short list is sorted here; a long one waits at most kWaitForSort
    // for its background sort, started if need be (the caller shows that it waits), and is null
    // when that sort has not ended: finishedRows(key) gives the rows once sortEnded has been
    // emitted.
    std::shared_ptr<const ChoiceRows> rows(const NumberList &list, ListKey key);
    // The rows of a list whose sort has ended, or null while it runs.
    std::shared_ptr<const ChoiceRows> finishedRows(ListKey key);
    // True while a background sort of the list runs.
    bool isSorting(ListKey key) const;

signals:
    // A background sort has ended, whether or not its rows are asked for.
    void sortEnded();

private:
    struct Pending {
        ListKey key;
        // The list's copy, sorted here should the background sort fail.
        std::shared_ptr<ChoiceRows> copy;
        QFuture<std::shared_ptr<const ChoiceRows>> rows;
        std::unique_ptr<QFutureWatcher<std::shared_ptr<const ChoiceRows>>> watcher;
        // Released once by the sort when it ends, for the short wait of rows().
        std::shared_ptr<QSemaphore> ended;
        std::shared_ptr<std::atomic<bool>> stop;
    };
    struct Prepared {
        ListKey key;
        std::shared_ptr<const ChoiceRows> rows;
    };

    static std::shared_ptr<const ChoiceRows> sorted(std::shared_ptr<ChoiceRows> rows, const std::atomic<bool> *stop);
    std::vector<Pending>::iterator findPending(ListKey key);
    std::shared_ptr<const ChoiceRows> findPrepared(ListKey key) const;
    std::vector<Pending>::iterator startSort(const NumberList &list, ListKey key);
    // The rows of an ended sort, remembered as prepared.
    std::shared_ptr<const ChoiceRows> takeEnded(std::vector<Pending>::iterator pending);
    std::shared_ptr<const ChoiceRows> remember(ListKey key, std::shared_ptr<const ChoiceRows> rows);
    void drop(std::vector<Pending>::iterator pending);

    std::vector<Prepared> m_prepared;
    std::vector<Pending> m_pending;
    Sort m_sort = &ListSortCache::sorted;
    // The list that rows() last left waiting: a third sort does not give it up.
    std::optional<ListKey> m_awaited;
    // Last, so that it is gone, and its threads joined, before the sorts' state.
    QThreadPool m_pool;
};

}  // namespace kavrion
