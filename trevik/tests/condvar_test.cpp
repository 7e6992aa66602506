// Tests of condition variables: signals, broadcasts, time-outs, close and destroy.
#include "trevik/zk_condvar.h"
#include "trevik/zk_thread.h"

#include "Eventually.h"

#include <atomic>
#include <deque>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// Threads that each take the mutex, say they are ready and wait once.
class Waiters {
public:
    // Each thread takes the mutex before it counts itself ready and gives it up only inside its
    // wait. That order is what allWaiting relies on; counting before locking would let a signal
    // come too early and be lost.
    Waiters(zk_condvar *cv, int count) : cv_(cv)
    {
        for (int i = 0; i < count; ++i)
            threads_.emplace_back([this] {
                zk_condvar_acquireMutex(cv_);
                ++ready_;
                // There is no loop around the wait, so each thread adds to at most one counter.
                // Any status other than success or closed is counted in neither and shows up as a
                // missing thread.
                const zk_status_t status = zk_condvar_wait(cv_);
                if (status == ZK_STATUS_SUCCESS)
                    ++woken_;
                else if (status == ZK_STATUS_CLOSED)
                    ++closed_;
                // Checked before the release, to record that the wait came back with the mutex
                // held, whatever its status.
                heldAfterwards_ += zk_condvar_mutexHasLock(cv_) ? 1 : 0;
                zk_condvar_releaseMutex(cv_);
            });
    }

    // A std::thread destroyed while still joinable ends the program, and the threads write to this
    // object's counters, so they must finish first.
    ~Waiters() { join(); }

    // Every thread is inside its wait once the mutex can be had with all of them ready:
    // each held it from saying so until its wait let go of it.
    bool allWaiting()
    {
        // The mutex is released between polls; otherwise threads that are not ready yet could
        // never get in.
        return zktest::eventually([this] {
            zk_condvar_acquireMutex(cv_);
            const bool all = ready_.load() == static_cast<int>(threads_.size());
            zk_condvar_releaseMutex(cv_);
            return all;
        });
    }

    // Tests call this themselves and the destructor calls it again; the joinable check makes the
    // second call do nothing.
    void join()
    {
        for (auto &t : threads_)
            if (t.joinable())
                t.join();
    }

    std::atomic<int> woken_{0};
    std::atomic<int> closed_{0};
    std::atomic<int> heldAfterwards_{0};

private:
    zk_condvar *cv_;
    std::atomic<int> ready_{0};
    std::vector<std::thread> threads_;
};

} // namespace

TEST(Condvar, SignalWakesExactlyOneAndBroadcastTheRest)
{
    zk_condvar *cv = zk_condvar_create(0);
    ASSERT_NE(cv, nullptr);
    Waiters waiters(cv, 3);
    ASSERT_TRUE(waiters.allWaiting());

    EXPECT_EQ(zk_condvar_signal(cv), ZK_STATUS_SUCCESS);
    ASSERT_TRUE(zktest::eventually([&] { return waiters.woken_.load() == 1; }));
    // Reaching 1 does not show that nobody else woke, so the count is read a second time after
    // observing for a while.
    zktest::observe();
    EXPECT_EQ(waiters.woken_.load(), 1);

    EXPECT_EQ(zk_condvar_signal(cv), ZK_STATUS_SUCCESS);
    ASSERT_TRUE(zktest::eventually([&] { return waiters.woken_.load() == 2; }));
    zktest::observe();
    EXPECT_EQ(waiters.woken_.load(), 2);

    EXPECT_EQ(zk_condvar_broadcast(cv), ZK_STATUS_SUCCESS);
    // The join can finish only if the broadcast released the last waiter, which the two signals
    // had left blocked.
    waiters.join();
    EXPECT_EQ(waiters.woken_.load(), 3);
    EXPECT_EQ(waiters.heldAfterwards_.load(), 3);
    EXPECT_EQ(zk_condvar_destroy(cv), ZK_STATUS_SUCCESS);
}

TEST(Condvar, BroadcastWakesEveryWaiter)
{
    zk_condvar *cv = zk_condvar_create(0);
    Waiters waiters(cv, 3);
    ASSERT_TRUE(waiters.allWaiting());
    EXPECT_EQ(zk_condvar_broadcast(cv), ZK_STATUS_SUCCESS);
    waiters.join();
    EXPECT_EQ(waiters.woken_.load(), 3);
    zk_condvar_destroy(cv);
}

TEST(Condvar, ASignalWithoutWaitersIsLostAndTimedWaitsRunOut)
{
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_RECURSIVE, nullptr);
    zk_condvar *cv = zk_condvar_create_ex(0, m);
    ASSERT_NE(cv, nullptr);
    EXPECT_EQ(zk_condvar_getMutex(cv), m);
    // Both calls succeed with nobody waiting and must leave nothing behind: the timed waits below
    // have to time out, not pick up this signal.
    EXPECT_EQ(zk_condvar_signal(cv), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_condvar_broadcast(cv), ZK_STATUS_SUCCESS);

    // Held twice before the wait: held twice after it.
    zk_mutex_lock(m);
    zk_mutex_lock(m);
    // The wait has to let go of both levels and take both back. Two unlocks then succeed and a
    // third is refused.
    EXPECT_EQ(zk_condvar_timedWait(cv, 50), ZK_STATUS_TIMEOUT);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_TIMEOUT);
    EXPECT_TRUE(zk_mutex_hasLock(m));
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_NOT_OWNER);

    // Not held before: not held after.
    EXPECT_EQ(zk_condvar_timedWait(cv, 0), ZK_STATUS_TIMEOUT);
    EXPECT_FALSE(zk_mutex_isLocked(m));

    EXPECT_EQ(zk_condvar_destroy(cv), ZK_STATUS_SUCCESS);
    // The caller's mutex outlives the condition variable.
    EXPECT_EQ(zk_mutex_lock(m), ZK_STATUS_SUCCESS);
    zk_mutex_unlock(m);
    zk_mutex_destroy(m);
}

TEST(Condvar, AWaitWithoutTheMutexReturnsWithoutIt)
{
    zk_condvar *cv = zk_condvar_create(0);
    std::atomic<bool> done{false};
    zk_status_t status = 0xFFFFFFFF;
    std::thread waiter([&] {
        status = zk_condvar_wait(cv);
        // The flag becomes true only if the wait returned without the mutex; if it were held, the
        // polling below would run out and fail the test.
        done = zk_condvar_mutexHasLock(cv) ? false : true;
    });
    // Keep signalling until the waiter has come in and taken one.
    ASSERT_TRUE(zktest::eventually([&] {
        // A signal sent before the waiter is waiting is lost, so a single one would not be enough.
        zk_condvar_signal(cv);
        return done.load();
    }));
    waiter.join();
    EXPECT_EQ(status, ZK_STATUS_SUCCESS);
    EXPECT_FALSE(zk_mutex_isLocked(zk_condvar_getMutex(cv)));
    zk_condvar_destroy(cv);
}

TEST(Condvar, CloseReleasesEveryWaiterForGood)
{
    zk_condvar *cv = zk_condvar_create(0);
    Waiters waiters(cv, 3);
    ASSERT_TRUE(waiters.allWaiting());
    EXPECT_EQ(zk_condvar_close(cv), ZK_STATUS_SUCCESS);
    waiters.join();
    EXPECT_EQ(waiters.closed_.load(), 3);
    EXPECT_EQ(waiters.heldAfterwards_.load(), 3);

    EXPECT_TRUE(zk_condvar_isClosed(cv));
    // Closing again succeeds, while signals and broadcasts are refused from now on.
    EXPECT_EQ(zk_condvar_close(cv), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_condvar_signal(cv), ZK_STATUS_CLOSED);
    EXPECT_EQ(zk_condvar_broadcast(cv), ZK_STATUS_CLOSED);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_CLOSED);
    // The broadcast above left CLOSED as the last error. It is overwritten first, so that finding
    // CLOSED afterwards could only come from the wait.
    zk_status_setLastError(ZK_STATUS_BUSY);
    EXPECT_EQ(zk_condvar_timedWait(cv, 10), ZK_STATUS_CLOSED);
    EXPECT_NE(zk_status_getLastError(), ZK_STATUS_CLOSED); // a closed wait is not recorded
    // This thread came in without the mutex, so it leaves without it, even from a closed wait.
    EXPECT_FALSE(zk_condvar_mutexHasLock(cv));
    EXPECT_EQ(zk_condvar_destroy(cv), ZK_STATUS_SUCCESS);
}

TEST(Condvar, ClosingWhileASignalIsDeliveredLeavesNobodyBlocked)
{
    // Which waiter sees what depends on timing, hence the repeated rounds. The signalled thread
    // may report success or closed, so the woken count is 0 or 1, but together the two counts must
    // account for all three threads.
    for (int round = 0; round < 20; ++round) {
        zk_condvar *cv = zk_condvar_create(0);
        Waiters waiters(cv, 3);
        ASSERT_TRUE(waiters.allWaiting());
        zk_condvar_signal(cv);
        zk_condvar_close(cv);
        waiters.join();
        EXPECT_EQ(waiters.woken_.load() + waiters.closed_.load(), 3);
        EXPECT_LE(waiters.woken_.load(), 1);
        zk_condvar_destroy(cv);
    }
}

TEST(Condvar, DestroyWaitsForTheWaitersToLeave)
{
    zk_condvar *cv = zk_condvar_create(0);
    auto *waiters = new Waiters(cv, 3);
    ASSERT_TRUE(waiters->allWaiting());
    // Destroying while holding the mutex must not keep the waiters from getting out.
    zk_condvar_acquireMutex(cv);
    EXPECT_EQ(zk_condvar_destroy(cv), ZK_STATUS_SUCCESS);
    waiters->join();
    // Nobody called close here: destroying alone ends the waits with the closed status.
    EXPECT_EQ(waiters->closed_.load(), 3);
    delete waiters;
}

TEST(Condvar, ProducersAndConsumersLoseNothing)
{
    zk_condvar *cv = zk_condvar_create(0);
    // The queue is a plain deque guarded by the condition variable's mutex. The count of taken
    // items is atomic because the main thread polls it without that mutex.
    std::deque<int> queue;
    std::atomic<long> sum{0};
    std::atomic<int> taken{0};
    const int items = 300;

    std::vector<std::thread> consumers;
    for (int c = 0; c < 3; ++c)
        consumers.emplace_back([&] {
            zk_condvar_acquireMutex(cv);
            for (;;) {
                // The queue is tested before waiting because a signal with no waiter is lost, and
                // again after each wake because another consumer may have taken the item first.
                while (queue.empty())
                    if (zk_condvar_wait(cv) == ZK_STATUS_CLOSED) {
                        // A closed wait also returns with the mutex held. Leaving without
                        // releasing it would keep it from the other consumers.
                        zk_condvar_releaseMutex(cv);
                        return;
                    }
                sum += queue.front();
                queue.pop_front();
                ++taken;
            }
        });
    for (int i = 1; i <= items; ++i) {
        zk_condvar_acquireMutex(cv);
        queue.push_back(i);
        // Signalling under the mutex means no consumer can be between finding the queue empty and
        // starting to wait, where it would miss the signal.
        zk_condvar_signal(cv);
        zk_condvar_releaseMutex(cv);
    }
    ASSERT_TRUE(zktest::eventually([&] { return taken.load() == items; }));
    // Close only once everything is taken: a consumer that sees the closed status leaves without
    // looking at the queue again.
    zk_condvar_close(cv);
    for (auto &c : consumers)
        c.join();
    // For 300 items the sum is 300 * 301 / 2 = 45150, so a lost or repeated item would normally
    // change it.
    EXPECT_EQ(sum.load(), static_cast<long>(items) * (items + 1) / 2);
    zk_condvar_destroy(cv);
}

TEST(Condvar, InvalidHandles)
{
    // A live mutex is a real handle of the wrong kind, so these calls exercise the kind check and
    // not just the null check.
    zk_mutex *m = zk_mutex_create(0, nullptr);
    auto *notACondvar = reinterpret_cast<zk_condvar *>(m);
    EXPECT_FALSE(zk_condvar_isValidHandle(notACondvar));
    EXPECT_TRUE(zk_condvar_isClosed(nullptr));
    EXPECT_EQ(zk_condvar_getMutex(notACondvar), nullptr);
    EXPECT_FALSE(zk_condvar_mutexHasLock(notACondvar));
    zk_status_setLastError(ZK_STATUS_BUSY);
    // Unlike the operations further down, acquire and release answer success for a bad handle and
    // leave the last error alone, which the BUSY set just before makes visible.
    EXPECT_EQ(zk_condvar_acquireMutex(notACondvar), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_condvar_releaseMutex(nullptr), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_BUSY);
    for (auto op : {zk_condvar_signal, zk_condvar_broadcast, zk_condvar_close, zk_condvar_wait,
                    zk_condvar_destroy})
        EXPECT_EQ(op(notACondvar), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_condvar_timedWait(nullptr, 1), ZK_STATUS_INVALID_HANDLE);
    // Being passed in as the wrong kind must not have locked the mutex.
    EXPECT_FALSE(zk_mutex_isLocked(m));
    zk_mutex_destroy(m);
}
