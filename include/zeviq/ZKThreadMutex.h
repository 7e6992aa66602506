// zeviq::ZKThreadMutex: a mutex between the threads of one process, and its locker.
#ifndef ZEVIQ_ZKTHREADMUTEX_H
#define ZEVIQ_ZKTHREADMUTEX_H

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zeviq {

// A mutex between the threads of one process. A recursive mutex may be taken again by its
// owner (it must be released as often); a plain one refuses that with ZK_STATUS_ALREADY_OWNED
// instead of deadlocking.
class ZKThreadMutex {
public:
    explicit ZKThreadMutex(bool recursive = false);
    ZKThreadMutex(const ZKThreadMutex &) = delete;
    ZKThreadMutex &operator=(const ZKThreadMutex &) = delete;

    // Waits up to `ms` milliseconds (-1 without limit, 0 just tries). Status 0 when taken,
    // ZK_STATUS_TIMEOUT, or ZK_STATUS_ALREADY_OWNED.
    unsigned lock(int ms = -1);
    // ZK_STATUS_NOT_OWNER when the caller does not hold it.
    unsigned unlock();
    bool tryLock() { return lock(0) == 0; }
    bool isRecursive() const { return m_recursive; }
    bool isLockedByCaller() const;

private:
    const bool m_recursive;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    std::thread::id m_owner;
    int m_depth = 0;
};

// Holds a mutex for the lifetime of a scope.
class ZKThreadMutexLocker {
public:
    explicit ZKThreadMutexLocker(ZKThreadMutex &mutex) : m_mutex(mutex), m_locked(mutex.lock() == 0)
    {
    }
    ~ZKThreadMutexLocker()
    {
        if (m_locked)
            m_mutex.unlock();
    }
    ZKThreadMutexLocker(const ZKThreadMutexLocker &) = delete;
    ZKThreadMutexLocker &operator=(const ZKThreadMutexLocker &) = delete;

private:
    ZKThreadMutex &m_mutex;
    bool m_locked;
};

} // namespace zeviq

#endif
