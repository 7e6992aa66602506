// zeviq::ZKQueue: a first-in, first-out queue between threads.
#ifndef ZEVIQ_ZKQUEUE_H
#define ZEVIQ_ZKQUEUE_H

#include "zeviq/ZKException.h"

#include "trevik/zk_status.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <utility>

namespace zeviq {

// A first-in, first-out queue between threads. get() waits for an item; it throws
// ZKQueueException with status ZK_STATUS_TIMEOUT when its time runs out and with
// ZK_STATUS_CLOSED once the queue is closed for waiting. Move-only items (owning pointers)
// are fine. A queue may be bounded, so that a consumer that falls behind cannot make it
// grow without limit.
template <typename T>
class ZKQueue {
public:
    // maxItems 0: no bound.
    explicit ZKQueue(size_t maxItems = 0) : m_maxItems(maxItems) {}
    ZKQueue(const ZKQueue &) = delete;
    ZKQueue &operator=(const ZKQueue &) = delete;

    // Appends; false when the queue is closed, switched off or full.
    bool add(T item)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_closed || m_switchedOff || (m_maxItems > 0 && m_items.size() >= m_maxItems))
            return false;
        m_items.push_back(std::move(item));
        m_available.notify_one();
        return true;
    }

    // Takes the first item, waiting up to `ms` milliseconds (-1 without limit, 0 not at all).
    T get(int ms = -1)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto ready = [this] { return !m_items.empty() || m_closed || m_switchedOff; };
        if (ms < 0)
            m_available.wait(lock, ready);
        else if (!m_available.wait_for(lock, std::chrono::milliseconds(ms), ready))
            ZK_THROW(ZKQueueException, "queue wait timed out", ZK_STATUS_TIMEOUT);
        if (m_closed && !(m_drainOnClose && !m_items.empty()))
            ZK_THROW(ZKQueueException, "queue closed", ZK_STATUS_CLOSED);
        if (m_items.empty())
            ZK_THROW(ZKQueueException, "queue switched off", ZK_STATUS_CLOSED);
        T item = std::move(m_items.front());
        m_items.pop_front();
        return item;
    }

    // Closes the queue for waiting: every pending and later get() throws, and add() refuses.
    // With drain, get() hands out the items already queued before it starts throwing.
    void close(bool drain = false)
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_closed = true;
        m_drainOnClose = drain;
        m_available.notify_all();
    }

    // Switches the queue off: add() refuses from now on and get() no longer waits once the
    // queue is empty. Without keepItems, the queued items are dropped at once.
    void switchOff(bool keepItems = false)
    {
        std::deque<T> dropped;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_switchedOff = true;
            if (!keepItems)
                dropped.swap(m_items);
            m_available.notify_all();
        }
    }

    // Removes every item.
    void clear()
    {
        std::deque<T> dropped;
        std::lock_guard<std::mutex> guard(m_mutex);
        dropped.swap(m_items);
    }

    size_t size() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_items.size();
    }
    bool isEmpty() const { return size() == 0; }
    bool isClosed() const
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_closed;
    }
    size_t maxItems() const { return m_maxItems; }

private:
    const size_t m_maxItems;
    mutable std::mutex m_mutex;
    std::condition_variable m_available;
    std::deque<T> m_items;
    bool m_closed = false;
    bool m_drainOnClose = false;
    bool m_switchedOff = false;
};

} // namespace zeviq

#endif
