// The re-entrant lock of lockable objects.
#include "zeviq/ZKLockableObject.h"

#include <chrono>

#include "trevik/zk_status.h"

namespace zeviq {

// Lets one thread take the same timed mutex repeatedly: further locks by the owner only raise
// m_depth, and unlock frees the mutex when it returns to zero.
bool ZKLockableObject::lock(int ms) const
{
    const auto self = std::this_thread::get_id();
    if (m_owner.load() == self) {
        ++m_depth;
        return true;
    }
    if (!isSynchronized())
        return true;
    if (ms < 0) {
        m_mutex.lock();
    } else if (!m_mutex.try_lock_for(std::chrono::milliseconds(ms))) {
        zk_status_setLastError(ZK_STATUS_TIMEOUT);
        return false;
    }
    m_owner.store(self);
    m_depth = 1;
    return true;
}

void ZKLockableObject::unlock() const
{
    // Also covers a lock that took nothing because the object was not synchronized.
    if (m_owner.load() != std::this_thread::get_id())
        return;
    if (--m_depth == 0) {
        // Cleared before the mutex is freed, or it could wipe the next owner's id.
        m_owner.store(std::thread::id());
        m_mutex.unlock();
    }
}

} // namespace zeviq
