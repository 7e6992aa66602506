// Condition variables bound to a zk_mutex, with close and a safe destroy.
#include "trevik/zk_condvar.h"

#include "src/zk_handle.h"
#include "trevik/zk_thread.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>

using namespace trevik;

namespace {

// A manual-reset event: once set, every wait returns until it is reset.
class Event {
public:
    void set()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            set_ = true;
        }
        changed_.notify_all();
    }

    void reset()
    {
        std::lock_guard<std::mutex> lock(mutex_);
        set_ = false;
    }

    // True when the event was set, false when the time ran out.
    bool wait(uint64_t milliseconds)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (milliseconds == ZK_WAIT_FOREVER) {
            changed_.wait(lock, [this] { return set_; });
            return true;
        }
        // Beyond a century the limit makes no difference, and the clock arithmetic stays
        // in range.
        const uint64_t capped = milliseconds > (1ull << 42) ? (1ull << 42) : milliseconds;
        return changed_.wait_for(lock, std::chrono::milliseconds(capped), [this] { return set_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

} // namespace

struct zk_condvar {
    HandleHeader header;
    uint32_t flags;
    zk_mutex *mutex;
    bool ownsMutex;
    std::atomic<bool> closed{false};
    std::atomic<int32_t> waiters{0};
    bool broadcast = false;
    bool gateOpen = true;
    bool consumed = false;
    Event event;

    // Threads inside any operation on the record, so that destroy does not free it under
    // a thread that is still on its way out.
    std::atomic<int32_t> inside{0};
};

namespace {

zk_status_t record(zk_status_t status) { return zk_status_setLastError(status); }

// Counts the caller as inside the record for the lifetime of the guard.
struct Inside {
    explicit Inside(zk_condvar *cv) : cv_(cv) { ++cv_->inside; }
    ~Inside() { --cv_->inside; }
    zk_condvar *cv_;
};

// Takes the mutex unless the caller holds it already; tells whether it was taken here.
zk_status_t holdMutex(zk_condvar *cv, bool &taken)
{
    taken = false;
    if (zk_mutex_hasLock(cv->mutex))
        return ZK_STATUS_SUCCESS;
    const zk_status_t status = zk_mutex_lock(cv->mutex);
    taken = status == ZK_STATUS_SUCCESS;
    return status;
}

void letGo(zk_condvar *cv, bool taken)
{
    if (taken)
        zk_mutex_unlock(cv->mutex);
}

// Waits, with the mutex given up, while a wake-up is being delivered. A closed condition
// variable never opens its gate again, so closing ends the wait too.
void passGate(zk_condvar *cv)
{
    while (!cv->gateOpen && !cv->closed.load()) {
        const int32_t depth = zk_mutex_forceUnlock(cv->mutex);
        zk_thread_yield();
        zk_mutex_restoreLock(cv->mutex, depth);
    }
}

void deliver(zk_condvar *cv, bool broadcast)
{
    passGate(cv);
    if (cv->closed.load() || cv->waiters.load() == 0)
        return;
    cv->gateOpen = false;
    cv->broadcast = broadcast;
    cv->consumed = false;
    cv->event.set();
}

zk_status_t wake(zk_condvar *cv, bool broadcast)
{
    if (!zk_condvar_isValidHandle(cv))
        return record(ZK_STATUS_INVALID_HANDLE);
    Inside inside(cv);
    bool taken = false;
    const zk_status_t status = holdMutex(cv, taken);
    if (status != ZK_STATUS_SUCCESS)
        return record(status);
    if (cv->closed.load()) {
        letGo(cv, taken);
        return record(ZK_STATUS_CLOSED);
    }
    deliver(cv, broadcast);
    const bool closed = cv->closed.load();
    letGo(cv, taken);
    return record(closed ? ZK_STATUS_CLOSED : ZK_STATUS_SUCCESS);
}

} // namespace

extern "C" {

zk_condvar *zk_condvar_create_ex(uint32_t flags, zk_mutex *mutex)
{
    bool owns = false;
    if (mutex == nullptr) {
        mutex = zk_mutex_create(1, nullptr);
        if (mutex == nullptr)
            return nullptr;
        owns = true;
    }
    auto *cv = new (std::nothrow) zk_condvar;
    if (cv == nullptr) {
        if (owns)
            zk_mutex_destroy(mutex);
        return nullptr;
    }
    initHeader(cv, KindCondvar);
    cv->flags = flags;
    cv->mutex = mutex;
    cv->ownsMutex = owns;
    return cv;
}

zk_condvar *zk_condvar_create(uint32_t flags) { return zk_condvar_create_ex(flags, nullptr); }

zk_status_t zk_condvar_close(zk_condvar *cv)
{
    if (!zk_condvar_isValidHandle(cv))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (cv->closed.load())
        return record(ZK_STATUS_SUCCESS);
    Inside inside(cv);
    bool taken = false;
    const zk_status_t status = holdMutex(cv, taken);
    if (status != ZK_STATUS_SUCCESS)
        return record(status);
    if (!cv->closed.load()) {
        // Wake everyone, the threads of a wake-up still in delivery included; the event
        // stays set and the gate shut, so nobody blocks on this condition variable again.
        cv->closed = true;
        cv->broadcast = true;
        cv->consumed = false;
        cv->gateOpen = false;
        cv->event.set();
    }
    letGo(cv, taken);
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_condvar_destroy(zk_condvar *cv)
{
    if (!zk_condvar_isValidHandle(cv))
        return record(ZK_STATUS_INVALID_HANDLE);
    zk_condvar_close(cv);
    // Leaving waiters need the mutex back, so do not sit on it while waiting for them.
    while (cv->waiters.load() > 0 || cv->inside.load() > 0) {
        const int32_t depth = zk_mutex_forceUnlock(cv->mutex);
        zk_thread_yield();
        zk_mutex_restoreLock(cv->mutex, depth);
    }
    if (cv->ownsMutex)
        zk_mutex_destroy(cv->mutex);
    else if (zk_mutex_hasLock(cv->mutex))
        zk_mutex_unlock(cv->mutex);
    clearHeader(cv);
    delete cv;
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_condvar_signal(zk_condvar *cv) { return wake(cv, false); }

zk_status_t zk_condvar_broadcast(zk_condvar *cv) { return wake(cv, true); }

zk_status_t zk_condvar_wait(zk_condvar *cv) { return zk_condvar_timedWait(cv, ZK_WAIT_FOREVER); }

zk_status_t zk_condvar_timedWait(zk_condvar *cv, uint64_t milliseconds)
{
    if (!zk_condvar_isValidHandle(cv))
        return record(ZK_STATUS_INVALID_HANDLE);
    Inside inside(cv);
    bool taken = false;
    const zk_status_t held = holdMutex(cv, taken);
    if (held != ZK_STATUS_SUCCESS)
        return record(held);

    zk_status_t result = ZK_STATUS_SUCCESS;
    for (;;) {
        if (cv->closed.load())
            break;
        passGate(cv);
        if (cv->closed.load())
            break;

        ++cv->waiters;
        const int32_t depth = zk_mutex_forceUnlock(cv->mutex);
        result = cv->event.wait(milliseconds) ? ZK_STATUS_SUCCESS : ZK_STATUS_TIMEOUT;
        zk_mutex_restoreLock(cv->mutex, depth);
        --cv->waiters;
        if (cv->closed.load())
            break;

        if (cv->waiters.load() == 0) {
            // The last one back ends the delivery.
            cv->gateOpen = true;
            cv->event.reset();
        }
        if (cv->broadcast || !cv->consumed) {
            if (result != ZK_STATUS_TIMEOUT)
                cv->consumed = true;
            letGo(cv, taken);
            return record(result);
        }
        // Another waiter took this signal's single wake-up: wait again, unless our time
        // ran out meanwhile.
        if (result == ZK_STATUS_TIMEOUT) {
            letGo(cv, taken);
            return record(result);
        }
    }
    letGo(cv, taken);
    return ZK_STATUS_CLOSED;
}

bool zk_condvar_isClosed(const zk_condvar *cv)
{
    return !zk_condvar_isValidHandle(cv) || cv->closed.load();
}

bool zk_condvar_isValidHandle(const zk_condvar *cv) { return isKind(cv, KindCondvar); }

zk_mutex *zk_condvar_getMutex(const zk_condvar *cv)
{
    return zk_condvar_isValidHandle(cv) ? cv->mutex : nullptr;
}

bool zk_condvar_mutexHasLock(const zk_condvar *cv)
{
    return zk_condvar_isValidHandle(cv) && zk_mutex_hasLock(cv->mutex);
}

zk_status_t zk_condvar_acquireMutex(zk_condvar *cv)
{
    return zk_condvar_isValidHandle(cv) ? zk_mutex_lock(cv->mutex) : ZK_STATUS_SUCCESS;
}

zk_status_t zk_condvar_releaseMutex(zk_condvar *cv)
{
    return zk_condvar_isValidHandle(cv) ? zk_mutex_unlock(cv->mutex) : ZK_STATUS_SUCCESS;
}

} // extern "C"
