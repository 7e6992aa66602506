// Tests of mutexes within one process: recursion, ownership, time-outs and handles.
#include "src/zk_mutex_name.h"
#include "trevik/zk_mutex.h"
#include "trevik/zk_thread.h"

#include "Eventually.h"

#include <atomic>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Runs a body on another thread and hands back its status.
template <class Body>
zk_status_t onOtherThread(Body body)
{
    // Ownership belongs to a thread, so contention and refused unlocks need a second one. The join
    // comes before the status is read, which makes the plain variable fine to share. A body that
    // takes a lock has to release it itself, because its thread ends right after.
    zk_status_t status = 0xFFFFFFFF;
    std::thread other([&] { status = body(); });
    other.join();
    return status;
}

} // namespace

TEST(Mutex, RecursiveNeedsAsManyUnlocksAsLocks)
{
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_RECURSIVE, nullptr);
    ASSERT_NE(m, nullptr);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(zk_mutex_lock(m), ZK_STATUS_SUCCESS);
    // The checks run before each unlock, at depths 3, 2 and 1, so a partly unlocked mutex must
    // still keep other threads out.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(zk_mutex_isLocked(m));
        EXPECT_TRUE(zk_mutex_hasLock(m));
        EXPECT_EQ(onOtherThread([&] { return zk_mutex_tryLock(m); }), ZK_STATUS_BUSY);
        ASSERT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    }
    EXPECT_FALSE(zk_mutex_isLocked(m));
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_NOT_OWNER);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_NOT_OWNER);
    // Only after the third unlock can another thread take it. The status is saved first, so that
    // the unlock does not replace the result under test.
    EXPECT_EQ(onOtherThread([&] {
                  zk_status_t s = zk_mutex_tryLock(m);
                  zk_mutex_unlock(m);
                  return s;
              }),
              ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_destroy(m), ZK_STATUS_SUCCESS);
}

TEST(Mutex, PlainMutexRefusesASecondLockByItsOwnerWithoutBlocking)
{
    zk_mutex *m = zk_mutex_create(0, nullptr);
    ASSERT_EQ(zk_mutex_lock(m), ZK_STATUS_SUCCESS);
    // The owner gets an answer at once from all three ways of locking, where an ordinary blocking
    // lock would wait for itself forever.
    EXPECT_EQ(zk_mutex_lock(m), ZK_STATUS_ALREADY_OWNED);
    EXPECT_EQ(zk_mutex_tryLock(m), ZK_STATUS_ALREADY_OWNED);
    EXPECT_EQ(zk_mutex_timedLock(m, 10), ZK_STATUS_ALREADY_OWNED);
    // The refused unlock must not disturb the owner, whose own unlock then succeeds.
    EXPECT_EQ(onOtherThread([&] { return zk_mutex_unlock(m); }), ZK_STATUS_NOT_OWNER);
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    // The refused locks above were reported on this same thread, so this shows that a successful
    // call resets the last error.
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_SUCCESS);
    zk_mutex_destroy(m);
}

TEST(Mutex, BusyAndTimeOutAreReportedApart)
{
    zk_mutex *m = zk_mutex_create(0, nullptr);
    ASSERT_EQ(zk_mutex_lock(m), ZK_STATUS_SUCCESS);
    EXPECT_EQ(onOtherThread([&] { return zk_mutex_tryLock(m); }), ZK_STATUS_BUSY);
    // A timed lock with a limit of 0 does not wait, yet it still reports a time-out and not busy
    // as tryLock does.
    EXPECT_EQ(onOtherThread([&] { return zk_mutex_timedLock(m, 0); }), ZK_STATUS_TIMEOUT);
    EXPECT_EQ(onOtherThread([&] { return zk_mutex_timedLock(m, 30); }), ZK_STATUS_TIMEOUT);
    // The last error is read on the thread whose lock timed out, not on the main thread.
    EXPECT_EQ(onOtherThread([&] {
                  zk_mutex_timedLock(m, 0);
                  return zk_status_getLastError();
              }),
              ZK_STATUS_TIMEOUT);

    // A timed lock that is waiting gets the mutex once it is released.
    std::atomic<bool> waiting{false};
    zk_status_t got = 0xFFFFFFFF;
    std::thread waiter([&] {
        // The flag says only that the thread is about to lock. The unlock below may come before or
        // during the timed lock, and both orders must end in success.
        waiting = true;
        // A minute is just an upper bound: the call returns as soon as the mutex is free.
        got = zk_mutex_timedLock(m, 60000);
        zk_mutex_unlock(m);
    });
    ASSERT_TRUE(zktest::eventually([&] { return waiting.load(); }));
    ASSERT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    waiter.join();
    EXPECT_EQ(got, ZK_STATUS_SUCCESS);

    EXPECT_EQ(zk_mutex_timedLock(m, ZK_WAIT_FOREVER), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    zk_mutex_destroy(m);
}

// Force-unlocking gives up every level in one call and returns how many there were, or -1 when the
// caller does not hold the mutex. Restoring takes that number and brings the same depth back.
TEST(Mutex, ForceUnlockAndRestoreKeepTheDepth)
{
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_RECURSIVE, nullptr);
    EXPECT_EQ(zk_mutex_forceUnlock(m), -1); // not held
    for (int i = 0; i < 3; ++i)
        zk_mutex_lock(m);
    // The depth is an int, so it is cast to fit the helper's status type, and the expected -1 is
    // cast the same way.
    EXPECT_EQ(onOtherThread([&] { return static_cast<zk_status_t>(zk_mutex_forceUnlock(m)); }),
              static_cast<zk_status_t>(-1));
    EXPECT_EQ(zk_mutex_forceUnlock(m), 3);
    EXPECT_FALSE(zk_mutex_isLocked(m));
    EXPECT_EQ(onOtherThread([&] {
                  zk_status_t s = zk_mutex_tryLock(m);
                  zk_mutex_unlock(m);
                  return s;
              }),
              ZK_STATUS_SUCCESS);

    // Restoring a depth of 0 succeeds without taking the mutex.
    EXPECT_EQ(zk_mutex_restoreLock(m, 0), ZK_STATUS_SUCCESS);
    EXPECT_FALSE(zk_mutex_isLocked(m));
    EXPECT_EQ(zk_mutex_restoreLock(m, 3), ZK_STATUS_SUCCESS);
    // Three unlocks match the restored depth of 3; the fourth is refused, so no extra level was
    // added.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_NOT_OWNER);
    zk_mutex_destroy(m);
}

TEST(Mutex, CreationAndHandleChecks)
{
    // The last error is cleared before each attempt, so the invalid argument must come from the
    // create call that follows.
    zk_status_setLastError(0);
    EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, nullptr), nullptr);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_INVALID_ARGUMENT);
    zk_status_setLastError(0);
    EXPECT_EQ(zk_mutex_create(ZK_MUTEX_NAMED, ""), nullptr);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_INVALID_ARGUMENT);

    // The thread-local slot is a live handle of another kind, so its header can be read but does
    // not match.
    zk_tls *slot = zk_tls_create();
    auto *notAMutex = reinterpret_cast<zk_mutex *>(slot);
    EXPECT_EQ(zk_mutex_lock(notAMutex), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_mutex_tryLock(nullptr), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_mutex_timedLock(notAMutex, 5), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_mutex_unlock(notAMutex), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_mutex_destroy(notAMutex), ZK_STATUS_INVALID_HANDLE);
    // This call returns a depth and not a status, so a bad handle gives the same -1 as a mutex
    // that is not held.
    EXPECT_EQ(zk_mutex_forceUnlock(notAMutex), -1);
    EXPECT_FALSE(zk_mutex_hasLock(notAMutex));
    EXPECT_FALSE(zk_mutex_isLocked(nullptr));
    zk_tls_destroy(slot);
}

TEST(Mutex, KeepsOutOtherThreads)
{
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_RECURSIVE, nullptr);
    long counter = 0; // deliberately not atomic: only the mutex protects it
    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&] {
            for (int i = 0; i < 5000; ++i) {
                // Locking twice per round means the mutex becomes free only at the second unlock.
                // With 4 threads of 5000 rounds the counter must reach 20000; overlapping
                // increments could lose some.
                zk_mutex_lock(m);
                zk_mutex_lock(m);
                ++counter;
                zk_mutex_unlock(m);
                zk_mutex_unlock(m);
            }
        });
    for (auto &w : workers)
        w.join();
    EXPECT_EQ(counter, 20000);
    EXPECT_FALSE(zk_mutex_isLocked(m));
    zk_mutex_destroy(m);
}

TEST(Mutex, AThreadThatEndsHoldingItDoesNotBlockTheOthers)
{
    zk_mutex *m = zk_mutex_create(0, nullptr);
    // The join makes sure that the owner has ended, still holding the lock, before the next line
    // tries to take it.
    std::thread([&] { zk_mutex_lock(m); }).join();
    EXPECT_EQ(zk_mutex_timedLock(m, 60000), ZK_STATUS_SUCCESS);
    // Taking over the abandoned mutex makes this thread its normal owner, and after one unlock
    // other threads can use it again.
    EXPECT_TRUE(zk_mutex_hasLock(m));
    EXPECT_EQ(zk_mutex_unlock(m), ZK_STATUS_SUCCESS);
    EXPECT_EQ(onOtherThread([&] {
                  zk_status_t s = zk_mutex_tryLock(m);
                  zk_mutex_unlock(m);
                  return s;
              }),
              ZK_STATUS_SUCCESS);
    zk_mutex_destroy(m);
}

TEST(Mutex, DestroyingAHeldMutexReleasesIt)
{
    // A second handle of the same name outlives the destroyed one and sees the release.
    const std::string name = "trevik-test-" + std::to_string(getpid()) + "-destroy-held";
    zk_mutex *held = zk_mutex_create(ZK_MUTEX_NAMED | ZK_MUTEX_RECURSIVE, name.c_str());
    zk_mutex *other = zk_mutex_create(ZK_MUTEX_NAMED, name.c_str());
    ASSERT_NE(held, nullptr);
    ASSERT_NE(other, nullptr);
    // A successful try is undone at once, so probing never leaves the mutex held. It runs on
    // another thread because the main one is the owner.
    const auto tryOther = [other] {
        const zk_status_t s = zk_mutex_tryLock(other);
        if (s == ZK_STATUS_SUCCESS)
            zk_mutex_unlock(other);
        return s;
    };
    ASSERT_EQ(zk_mutex_lock(held), ZK_STATUS_SUCCESS);
    ASSERT_EQ(zk_mutex_lock(held), ZK_STATUS_SUCCESS);
    ASSERT_EQ(onOtherThread(tryOther), ZK_STATUS_BUSY);
    // The mutex was locked twice and never unlocked, so destroying this handle has to drop both
    // levels for the next try to succeed.
    EXPECT_EQ(zk_mutex_destroy(held), ZK_STATUS_SUCCESS);
    EXPECT_EQ(onOtherThread(tryOther), ZK_STATUS_SUCCESS);
    zk_mutex_destroy(other);

    // The name stands for a file in the shared folder. It contains the process id, so each run
    // would use a new one, and the test removes its own at the end.
    std::string folder, file;
    ASSERT_EQ(trevik::sharedMutexFolder(folder), 0);
    ASSERT_TRUE(trevik::sharedMutexFileName(name.c_str(), file));
    unlink((folder + "/" + file).c_str());
}
