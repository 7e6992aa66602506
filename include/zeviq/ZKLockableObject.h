// zeviq::ZKLockableObject: an object with its own re-entrant lock, and a guard for it.
#ifndef ZEVIQ_ZKLOCKABLEOBJECT_H
#define ZEVIQ_ZKLOCKABLEOBJECT_H

#include <atomic>
#include <mutex>
#include <thread>

#include "zeviq/ZKObject.h"

namespace zeviq {

// An object with its own re-entrant lock. The thread that holds it may take it again;
// each lock needs its unlock. Readers and writers share one exclusive lock, which keeps
// the rules simple and cannot deadlock on a read-to-write upgrade.
//
// Locking is on from construction. synchronize(false) turns it off for an object that
// one thread alone uses; switch it only while no other thread can see the object.
class ZKLockableObject : public ZKObject {
public:
    ZKLockableObject() = default;
    ZKLockableObject(const ZKLockableObject &other)
        : ZKObject(other), m_synchronized(other.isSynchronized())
    {
    }
    // The lock is the object's own and is never copied.
    ZKLockableObject &operator=(const ZKLockableObject &) { return *this; }
    ~ZKLockableObject() override = default;

    // Waits up to `ms` milliseconds (-1: no limit). False, with the thread's last status
    // ZK_STATUS_TIMEOUT, when the time ran out.
    bool lock(int ms = -1) const;
    bool writeLock(int ms = -1) const { return lock(ms); }
    // Releases one lock taken by this thread; a call by a thread that holds none does nothing.
    void unlock() const;

    void synchronize(bool on = true) { m_synchronized.store(on); }
    bool isSynchronized() const { return m_synchronized.load(); }
    // Whether the calling thread holds the lock.
    bool isLockedByCurrentThread() const { return m_owner.load() == std::this_thread::get_id(); }

private:
    mutable std::timed_mutex m_mutex;
    mutable std::atomic<std::thread::id> m_owner{};
    mutable int m_depth = 0; // touched only by the owner
    std::atomic<bool> m_synchronized{true};
};

// Holds an object's lock for a scope.
class ZKLockGuard {
public:
    explicit ZKLockGuard(const ZKLockableObject &object, bool write = false) : m_object(object)
    {
        if (write)
            m_object.writeLock();
        else
            m_object.lock();
    }
    ~ZKLockGuard() { m_object.unlock(); }
    ZKLockGuard(const ZKLockGuard &) = delete;
    ZKLockGuard &operator=(const ZKLockGuard &) = delete;

private:
    const ZKLockableObject &m_object;
};

} // namespace zeviq

#endif
