// Tests of thread objects, jobs and the mutex between threads.
#include "zeviq/ZKJob.h"
#include "zeviq/ZKThread.h"
#include "zeviq/ZKThreadMutex.h"

#include "trevik/zk_status.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace zeviq;

namespace {

// Runs until asked to stop, then returns the number of passes it made.
class Spinner : public ZKThread {
public:
    // The stop comes from this destructor because run() uses passes. By the time a base destructor
    // ran, passes would already be gone and a loop still turning would touch a dead member.
    ~Spinner() override { stop(true); }
    std::atomic<int> passes{0};

protected:
    int run() override
    {
        while (runnable()) {
            ++passes;
            sleep(1);
        }
        return 7;
    }
};

// A gate that a test opens; threads wait on it without polling.
struct Gate {
    std::mutex m;
    std::condition_variable cv;
    bool open = false;
    void release()
    {
        // The flag changes under the mutex, so a waiter cannot test it, find it false and then
        // sleep through the notification.
        std::lock_guard<std::mutex> g(m);
        open = true;
        cv.notify_all();
    }
    void wait()
    {
        std::unique_lock<std::mutex> l(m);
        // The predicate covers a gate opened before the wait, which returns at once, and wake-ups
        // that come without a release.
        cv.wait(l, [this] { return open; });
    }
};

// Pauses for a minute at a time until asked to stop; counts the pauses that ran out.
class Pauser : public ZKThread {
public:
    ~Pauser() override { stop(true); }
    std::atomic<int> pauses{0};
    std::atomic<int> fullPauses{0};

protected:
    int run() override
    {
        while (runnable()) {
            ++pauses;
            if (pause(60000))
                ++fullPauses;
        }
        return 0;
    }
};

} // namespace

TEST(ZKThread, RunsStopsAndRestarts)
{
    Spinner t;
    EXPECT_FALSE(t.running());
    EXPECT_TRUE(t.waitUntilStopped(0)); // never started
    ASSERT_TRUE(t.start());
    EXPECT_TRUE(t.running());
    EXPECT_TRUE(t.runnable());
    EXPECT_FALSE(t.start()); // already running
    t.stop(true);
    EXPECT_FALSE(t.running());
    EXPECT_FALSE(t.runnable());
    EXPECT_EQ(t.exitCode(), 7);

    t.passes = 0;
    ASSERT_TRUE(t.start());
    // This stop does not wait for the end, so the next line has to before the exit code is read.
    t.stop(false);
    EXPECT_TRUE(t.waitUntilStopped(-1));
    EXPECT_EQ(t.exitCode(), 7);
}

TEST(ZKThread, APauseEndsAsSoonAsAStopIsAskedFor)
{
    Pauser thread;
    ASSERT_TRUE(thread.start());
    // run() counts a pause just before entering it, so from here the stop lands right before or
    // during the first pause.
    while (thread.pauses == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    thread.stop(false);
    // Five seconds is far below the sixty of one pause, so a pause that ignored the stop would
    // fail here.
    EXPECT_TRUE(thread.waitUntilStopped(5000));
    EXPECT_EQ(thread.fullPauses, 0);
    EXPECT_EQ(thread.pauses, 1);
}

TEST(ZKThread, WaitUntilStoppedTimesOutWhileRunning)
{
    // The gate is declared before the job that refers to it, so it is destroyed after the job.
    Gate gate;
    ZKJob job([&] {
        gate.wait();
        return 3;
    });
    ASSERT_TRUE(job.start());
    EXPECT_FALSE(job.waitUntilStopped(20));
    EXPECT_TRUE(job.running());
    gate.release();
    EXPECT_TRUE(job.waitUntilStopped(-1));
    EXPECT_EQ(job.exitCode(), 3);
}

TEST(ZKThread, StoppedMeansTheSystemThreadHasEnded)
{
    // The thread's own clean-up runs after its function has returned.
    static std::atomic<bool> cleanedUp{false};
    struct AtThreadExit {
        ~AtThreadExit()
        {
            // The delay widens the gap between the function's return and the thread's end: a wait
            // that ended at the return would still find the flag false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            cleanedUp = true;
        }
    };
    ZKJob job([] {
        // Constructed when the job's thread passes this line, so its destructor runs on that
        // thread as it ends.
        thread_local AtThreadExit atExit;
        (void)atExit;
        return 0;
    });
    ASSERT_TRUE(job.start());
    ASSERT_TRUE(job.waitUntilStopped(-1));
    EXPECT_TRUE(cleanedUp.load());
}

TEST(ZKJob, RunsItsFunctionOncePerStart)
{
    std::atomic<int> calls{0};
    // The exit code is the new call count, so 1 shows both a single call and its result coming
    // back.
    ZKJob job([&] { return ++calls; });
    ASSERT_TRUE(job.start());
    job.waitUntilStopped();
    EXPECT_EQ(calls.load(), 1);
    EXPECT_EQ(job.exitCode(), 1);
}

TEST(ZKThreadMutex, RecursiveAndPlainOwnership)
{
    ZKThreadMutex recursive(true);
    EXPECT_EQ(recursive.lock(), 0u);
    EXPECT_EQ(recursive.lock(), 0u);
    // Two locks need two unlocks: after this first one the caller still owns the mutex, and a
    // third unlock is refused.
    EXPECT_EQ(recursive.unlock(), 0u);
    EXPECT_TRUE(recursive.isLockedByCaller());
    EXPECT_EQ(recursive.unlock(), 0u);
    EXPECT_EQ(recursive.unlock(), ZK_STATUS_NOT_OWNER);

    ZKThreadMutex plain(false);
    EXPECT_EQ(plain.lock(), 0u);
    EXPECT_EQ(plain.lock(), ZK_STATUS_ALREADY_OWNED); // refused, never a deadlock
    unsigned other = 0, otherUnlock = 0;
    ZKJob job([&] {
        // The test's thread holds the mutex throughout, so this lock runs out after its limit and
        // the unlock comes from a thread that owns nothing.
        other = plain.lock(10);
        otherUnlock = plain.unlock();
        return 0;
    });
    job.start();
    job.waitUntilStopped();
    EXPECT_EQ(other, ZK_STATUS_TIMEOUT);
    EXPECT_EQ(otherUnlock, ZK_STATUS_NOT_OWNER);
    EXPECT_EQ(plain.unlock(), 0u);

    // Once released, another thread takes it.
    ZKJob taker([&] {
        other = plain.lock(-1);
        plain.unlock();
        return 0;
    });
    taker.start();
    taker.waitUntilStopped();
    EXPECT_EQ(other, 0u);
}
