// The mutex between threads, on the standard library's mutex and condition variable.
#include "zeviq/ZKThreadMutex.h"

#include "trevik/zk_status.h"

#include <chrono>

namespace zeviq {

// A mutex that knows its owner and how often it was taken. m_mutex is held only briefly to guard
// m_owner and m_depth; waiting happens on m_released until m_depth is 0. Each successful lock
// needs its own unlock by the same thread.
ZKThreadMutex::ZKThreadMutex(bool recursive) : m_recursive(recursive) {}

unsigned ZKThreadMutex::lock(int ms)
{
    const auto self = std::this_thread::get_id();
    std::unique_lock<std::mutex> guard(m_mutex);
    if (m_depth > 0 && m_owner == self) {
        // Waiting here would never end, as the caller itself holds the lock.
        if (!m_recursive)
            return ZK_STATUS_ALREADY_OWNED;
        ++m_depth;
        return ZK_STATUS_SUCCESS;
    }
    const auto free = [this] { return m_depth == 0; };
    // A negative ms waits without limit, 0 only tries.
    if (ms < 0)
        m_released.wait(guard, free);
    else if (!m_released.wait_for(guard, std::chrono::milliseconds(ms), free))
        return ZK_STATUS_TIMEOUT;
    m_owner = self;
    m_depth = 1;
    return ZK_STATUS_SUCCESS;
}

unsigned ZKThreadMutex::unlock()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_depth == 0 || m_owner != std::this_thread::get_id())
        return ZK_STATUS_NOT_OWNER;
    if (--m_depth == 0) {
        m_owner = std::thread::id();
        // One waiter is enough, since only one can take the lock.
        m_released.notify_one();
    }
    return ZK_STATUS_SUCCESS;
}

bool ZKThreadMutex::isLockedByCaller() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_depth > 0 && m_owner == std::this_thread::get_id();
}

} // namespace zeviq
