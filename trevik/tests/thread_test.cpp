// Tests of threads and thread-local slots.
#include "trevik/zk_mutex.h"
#include "trevik/zk_thread.h"

#include "ChildProcess.h"
#include "Eventually.h"

#include <atomic>
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// What a test thread does: count runs, report its id, and hold until released.
struct Job {
    // holdUntilReleased raises this after it has stored seenId, so a test that sees the count
    // change may rely on the id as well.
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};
    // 0 means that no run has stored its id yet; the first test polls for another value.
    std::atomic<uint32_t> seenId{0};
    // A growing count shows a looping thread that is executing. The sleeping thread uses it
    // differently, as a mark that its sleep has returned.
    std::atomic<uint64_t> ticks{0};
    std::atomic<bool> stop{false};
    // Not atomic, so tests write it only while no run is in progress: before the first start, or
    // after a wait for the stop and before the next start.
    uint32_t result = 0;
};

// The thread stays inside the routine for as long as release is false, which lets a test check the
// running state without racing the end of the run. The result becomes the exit code.
uint32_t holdUntilReleased(uintptr_t argument)
{
    auto *job = reinterpret_cast<Job *>(argument);
    job->seenId = zk_thread_self();
    ++job->runs;
    while (!job->release.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return job->result;
}

// Ends only once stop is set, so a test must set it before destroying the thread.
uint32_t tickUntilStopped(uintptr_t argument)
{
    auto *job = reinterpret_cast<Job *>(argument);
    while (!job->stop.load()) {
        ++job->ticks;
        std::this_thread::yield();
    }
    return 0;
}

// Only the address is passed on. Each Job lives on its test's stack, so the thread must have ended
// before the test returns.
uintptr_t arg(Job &job) { return reinterpret_cast<uintptr_t>(&job); }

} // namespace

TEST(Thread, CreateOnlyRunsAfterStartAndReportsTheExitCode)
{
    Job job;
    job.result = 42;
    zk_thread *t = zk_thread_create_ex(holdUntilReleased, arg(job), ZK_THREAD_CREATE_ONLY, 7);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(zk_thread_running(t));
    // With no run to wait for, the call returns at once instead of blocking, and it also records
    // the status as the last error.
    EXPECT_EQ(zk_thread_waitUntilStarted(t), ZK_STATUS_NOT_STARTED);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_NOT_STARTED);
    // Starts at 1 so that the 0 reported for a thread without a run is seen to be written.
    uint32_t id = 1;
    EXPECT_EQ(zk_thread_getThreadId(t, &id), ZK_STATUS_SUCCESS);
    EXPECT_EQ(id, 0u);
    EXPECT_EQ(zk_thread_waitUntilStopped(t), ZK_STATUS_SUCCESS); // never begun

    ASSERT_EQ(zk_thread_start(t), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_thread_waitUntilStarted(t), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(zk_thread_started(t));
    EXPECT_TRUE(zk_thread_running(t));
    // The job has not been released, so the run cannot have ended before this second start is
    // refused.
    EXPECT_EQ(zk_thread_start(t), ZK_STATUS_ALREADY_RUNNING);
    uint32_t code = 0;
    EXPECT_EQ(zk_thread_getExitCode(t, &code), ZK_STATUS_STILL_RUNNING);

    // The routine stores its id itself, so the test polls for it rather than taking a successful
    // wait for the start as proof.
    ASSERT_TRUE(zktest::eventually([&] { return job.seenId.load() != 0; }));
    EXPECT_EQ(zk_thread_getThreadId(t, &id), ZK_STATUS_SUCCESS);
    EXPECT_EQ(id, job.seenId.load());
    EXPECT_NE(id, zk_thread_self());

    // The checks of the running state above depend on the thread being held, so the release comes
    // only after them.
    job.release = true;
    EXPECT_EQ(zk_thread_waitUntilStopped(t), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(zk_thread_stopped(t));
    EXPECT_FALSE(zk_thread_running(t));
    EXPECT_EQ(zk_thread_getExitCode(t, &code), ZK_STATUS_SUCCESS);
    EXPECT_EQ(code, 42u);
    EXPECT_EQ(zk_thread_destroy(t), ZK_STATUS_SUCCESS);
}

TEST(Thread, AStoppedThreadRunsAgainAndWaitsSeeTheNewRun)
{
    Job job;
    job.result = 1;
    // Released in advance, so the first run returns without holding.
    job.release = true;
    zk_thread *t = zk_thread_create(holdUntilReleased, arg(job));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(zk_thread_waitUntilStopped(t), ZK_STATUS_SUCCESS);
    EXPECT_EQ(job.runs.load(), 1);

    // Must be cleared before the restart: with release still true the second run could finish
    // before the checks below see it running.
    job.release = false;
    job.result = 2;
    ASSERT_EQ(zk_thread_start(t), ZK_STATUS_SUCCESS);
    // The previous run's flags must not make the new run look finished.
    EXPECT_FALSE(zk_thread_stopped(t));
    uint32_t code = 0;
    EXPECT_EQ(zk_thread_getExitCode(t, &code), ZK_STATUS_STILL_RUNNING);
    // The count is not reset between runs, so the second run shows as 2.
    ASSERT_TRUE(zktest::eventually([&] { return job.runs.load() == 2; }));
    job.release = true;
    EXPECT_EQ(zk_thread_waitUntilStopped(t), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_thread_getExitCode(t, &code), ZK_STATUS_SUCCESS);
    EXPECT_EQ(code, 2u);
    EXPECT_EQ(zk_thread_destroy(t), ZK_STATUS_SUCCESS);
}

TEST(Thread, PollingWaitAndDestroyOfARunningThread)
{
    Job job;
    zk_thread *t = zk_thread_create_ex(holdUntilReleased, arg(job), ZK_THREAD_POLL_STOPPED2, 0);
    ASSERT_NE(t, nullptr);
    // Destroy blocks the test's own thread, so another one has to release the job; without it the
    // routine would never return and destroy would never finish. It waits for the run to begin
    // first.
    std::thread releaser([&] {
        zktest::eventually([&] { return job.runs.load() == 1; });
        job.release = true;
    });
    // Destroy waits for the routine to return.
    EXPECT_EQ(zk_thread_destroy(t), ZK_STATUS_SUCCESS);
    // The routine can return only after the release, so a true value here shows that destroy did
    // not come back early.
    EXPECT_TRUE(job.release.load());
    // The lambda holds references to job, so it must end before job leaves scope.
    releaser.join();
}

TEST(Thread, BadArgumentsAndHandles)
{
    // A live handle of another kind, which shows that the thread functions check what a handle is
    // and not merely that it is non-null.
    zk_mutex *m = zk_mutex_create(0, nullptr);
    auto *notAThread = reinterpret_cast<zk_thread *>(m);
    uint32_t value = 0;
    int32_t priority = 0;

    // Both arguments are bad here, and the missing output pointer is reported ahead of the handle.
    EXPECT_EQ(zk_thread_getThreadId(nullptr, nullptr), ZK_STATUS_NULL_POINTER);
    EXPECT_EQ(zk_thread_getThreadId(notAThread, nullptr), ZK_STATUS_NULL_POINTER);
    EXPECT_EQ(zk_thread_getExitCode(notAThread, nullptr), ZK_STATUS_NULL_POINTER);
    EXPECT_EQ(zk_thread_getPriority(notAThread, nullptr), ZK_STATUS_NULL_POINTER);
    EXPECT_EQ(zk_thread_getThreadId(notAThread, &value), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_getExitCode(nullptr, &value), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_getPriority(notAThread, &priority), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_start(notAThread), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_waitUntilStarted(nullptr), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_waitUntilStopped(notAThread), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_suspend(notAThread), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_resume(notAThread), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_thread_setPriority(nullptr, 0), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_INVALID_HANDLE);
    EXPECT_FALSE(zk_thread_started(notAThread));
    EXPECT_FALSE(zk_thread_stopped(nullptr));
    EXPECT_FALSE(zk_thread_running(notAThread));

    // A value that none of the calls above left behind, so that an unchanged last error can be
    // recognised.
    zk_status_setLastError(ZK_STATUS_BUSY);
    EXPECT_EQ(zk_thread_destroy(notAThread), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_BUSY); // destroy does not record that

    EXPECT_EQ(zk_thread_yield(), ZK_STATUS_SUCCESS);
    // Yield does record its status: its success replaces the BUSY that was set above.
    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_thread_getConcurrency(), 0);
    zk_mutex_destroy(m);
}

TEST(Thread, SuspendAndResumeAreCounted)
{
    Job job;
    zk_thread *t = zk_thread_create(tickUntilStopped, arg(job));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(zk_thread_waitUntilStarted(t), ZK_STATUS_SUCCESS);
    // Makes sure the routine is inside its loop, so that a count that stands still later means a
    // parked thread and not one that has yet to begin.
    ASSERT_TRUE(zktest::eventually([&] { return job.ticks.load() > 0; }));

    EXPECT_EQ(zk_thread_resume(t), ZK_STATUS_SUCCESS); // not suspended: nothing to do
    ASSERT_EQ(zk_thread_suspend(t), ZK_STATUS_SUCCESS);
    ASSERT_EQ(zk_thread_suspend(t), ZK_STATUS_SUCCESS);
    // Read after suspend has returned, so any later tick would mean that the thread was not
    // parked. Two suspends are now outstanding: the first resume leaves one and the second lets
    // the thread go on.
    const uint64_t parkedAt = job.ticks.load();
    zktest::observe();
    EXPECT_EQ(job.ticks.load(), parkedAt);

    ASSERT_EQ(zk_thread_resume(t), ZK_STATUS_SUCCESS);
    zktest::observe();
    EXPECT_EQ(job.ticks.load(), parkedAt) << "one resume of two suspends must not release it";

    ASSERT_EQ(zk_thread_resume(t), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(zktest::eventually([&] { return job.ticks.load() > parkedAt; }));

    // Parking again after a full release works the same way.
    ASSERT_EQ(zk_thread_suspend(t), ZK_STATUS_SUCCESS);
    const uint64_t again = job.ticks.load();
    zktest::observe();
    EXPECT_EQ(job.ticks.load(), again);
    ASSERT_EQ(zk_thread_resume(t), ZK_STATUS_SUCCESS);
    EXPECT_TRUE(zktest::eventually([&] { return job.ticks.load() > again; }));

    // Set only after the last resume: a parked thread could not see the flag, and destroy would
    // wait for it.
    job.stop = true;
    EXPECT_EQ(zk_thread_destroy(t), ZK_STATUS_SUCCESS);
}

TEST(Thread, SuspendingAThreadInASleepOrAfterItsRoutineIsHarmless)
{
    // A sleeping thread is parked and its sleep still lasts as long as asked.
    Job job;
    // A lambda without captures converts to the plain function pointer the call takes, so the job
    // has to arrive through the argument.
    zk_thread *sleeper = zk_thread_create(
        [](uintptr_t argument) -> uint32_t {
            auto *j = reinterpret_cast<Job *>(argument);
            ++j->runs;
            zk_thread_sleep(100);
            ++j->ticks;
            return 5;
        },
        arg(job));
    ASSERT_NE(sleeper, nullptr);
    // The routine counts its run just before it sleeps, so the suspend that follows is aimed at
    // the sleep.
    ASSERT_TRUE(zktest::eventually([&] { return job.runs.load() == 1; }));
    ASSERT_EQ(zk_thread_suspend(sleeper), ZK_STATUS_SUCCESS);
    ASSERT_EQ(zk_thread_resume(sleeper), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_thread_waitUntilStopped(sleeper), ZK_STATUS_SUCCESS);
    // Raised only after the sleep returns, so 1 shows that the routine carried on past the suspend
    // and resume.
    EXPECT_EQ(job.ticks.load(), 1u);

    // After the routine has returned there is nothing to park.
    EXPECT_EQ(zk_thread_suspend(sleeper), ZK_STATUS_SUCCESS);
    EXPECT_EQ(zk_thread_resume(sleeper), ZK_STATUS_SUCCESS);
    uint32_t code = 0;
    EXPECT_EQ(zk_thread_getExitCode(sleeper, &code), ZK_STATUS_SUCCESS);
    EXPECT_EQ(code, 5u);
    EXPECT_EQ(zk_thread_destroy(sleeper), ZK_STATUS_SUCCESS);
}

TEST(Thread, PrioritiesMapToFiveLevels)
{
    Job job;
    zk_thread *t = zk_thread_create(holdUntilReleased, arg(job));
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(zk_thread_waitUntilStarted(t), ZK_STATUS_SUCCESS);

    // Raising a priority takes privileges, and the table below moves up as well as down, so it
    // runs for root alone.
    const bool mayRaise = geteuid() == 0;
    // None of the expected levels, so a call that writes nothing cannot pass by chance.
    int32_t reported = 99;
    if (mayRaise) {
        // Requests round toward zero to one of -84, -42, 0, 42 and 84: -83 gives -42, -41 gives 0
        // and 83 gives 42. Values beyond the ends are clamped, so 500 gives 84.
        const std::pair<int32_t, int32_t> cases[] = {
            {-500, -84}, {-84, -84}, {-83, -42}, {-42, -42}, {-41, 0}, {41, 0},
            {42, 42},    {83, 42},   {84, 84},   {500, 84},  {0, 0},
        };
        for (const auto &[requested, expected] : cases) {
            ASSERT_EQ(zk_thread_setPriority(t, requested), ZK_STATUS_SUCCESS) << requested;
            EXPECT_EQ(zk_thread_getPriority(t, &reported), ZK_STATUS_SUCCESS);
            EXPECT_EQ(reported, expected) << requested;
        }
    } else {
        // A plain user may lower a thread but not raise it again, nor above normal.
        ASSERT_EQ(zk_thread_setPriority(t, -100), ZK_STATUS_SUCCESS);
        EXPECT_EQ(zk_thread_getPriority(t, &reported), ZK_STATUS_SUCCESS);
        EXPECT_EQ(reported, -84);
        // The thread is at -84 by now, so even a return to 0 counts as raising it.
        for (int32_t up : {0, 84}) {
            const zk_status_t status = zk_thread_setPriority(t, up);
            EXPECT_TRUE(status == EACCES || status == EPERM) << status;
        }
    }
    job.release = true;
    ASSERT_EQ(zk_thread_waitUntilStopped(t), ZK_STATUS_SUCCESS);
    // The handle is still valid after the stop, but there is no running thread behind it, so the
    // system's own error code comes back.
    EXPECT_EQ(zk_thread_setPriority(t, 0), static_cast<zk_status_t>(ESRCH));
    EXPECT_EQ(zk_thread_getPriority(t, &reported), static_cast<zk_status_t>(ESRCH));
    zk_thread_destroy(t);

    // The same as a plain user, in a process that gave up its privileges.
    if (mayRaise) {
        // Root never takes the plain user's branch above, so a child process covers it and reports
        // success by exit code 0.
        zktest::ChildProcess helper({TREVIK_MUTEX_HELPER, "priority-as-nobody"});
        EXPECT_EQ(helper.wait(), 0);
    }
}

TEST(ThreadLocal, SlotsAreNullUntilSetAndPerThread)
{
    zk_tls *slot = zk_tls_create();
    ASSERT_NE(slot, nullptr);
    zk_status_setLastError(ZK_STATUS_BUSY);

    // Points at itself so that the null of an unset slot is seen to be written.
    void *value = &value;
    EXPECT_EQ(zk_tls_getValue(slot, &value), ZK_STATUS_SUCCESS);
    EXPECT_EQ(value, nullptr);
    int mine = 1;
    EXPECT_EQ(zk_tls_setValue(slot, &mine), ZK_STATUS_SUCCESS);

    void *seenByOther = &value;
    // Reads before it sets: the null shows that the value set by the first thread is not visible
    // here, and the set must in turn leave that thread's value alone.
    std::thread other([&] {
        zk_tls_getValue(slot, &seenByOther);
        int theirs = 2;
        zk_tls_setValue(slot, &theirs);
    });
    // The join makes it valid to read seenByOther, a plain variable written by the other thread.
    other.join();
    EXPECT_EQ(seenByOther, nullptr);
    EXPECT_EQ(zk_tls_getValue(slot, &value), ZK_STATUS_SUCCESS);
    EXPECT_EQ(value, &mine);

    EXPECT_EQ(zk_status_getLastError(), ZK_STATUS_BUSY); // slots record nothing
    EXPECT_EQ(zk_tls_destroy(slot), ZK_STATUS_SUCCESS);

    zk_mutex *m = zk_mutex_create(0, nullptr);
    auto *notASlot = reinterpret_cast<zk_tls *>(m);
    EXPECT_EQ(zk_tls_setValue(notASlot, nullptr), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_tls_getValue(nullptr, &value), ZK_STATUS_INVALID_HANDLE);
    EXPECT_EQ(zk_tls_destroy(notASlot), ZK_STATUS_INVALID_HANDLE);
    zk_mutex_destroy(m);
}
