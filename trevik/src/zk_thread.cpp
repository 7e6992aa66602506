// Threads on pthreads: start, stop, suspend, priorities and exit codes.
#include "trevik/zk_thread.h"

#include "src/zk_handle.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace trevik;

struct zk_thread {
    HandleHeader header;
    uint32_t flags;
    uint32_t reserved;
    std::atomic<uint32_t> threadId{0};
    zk_thread_routine routine;
    uintptr_t argument;
    std::atomic<bool> started{false};
    std::atomic<bool> stopped{false};
    std::atomic<uint32_t> exitCode{0};
    int32_t suspendCount = 0;
    pthread_t handle{};
    bool hasHandle = false; // a system thread was begun and not yet joined

    // A run is begun and its entry routine has not finished.
    std::atomic<bool> active{false};
    std::mutex stateLock;
    std::condition_variable stoppedChanged;

    sem_t begun;      // posted once the new thread knows its id
    sem_t suspendAck; // posted when the thread parks and when it leaves
    std::atomic<bool> suspendWanted{false};
};

namespace {

// Thread records of the threads this library started, for the suspend handler.
thread_local zk_thread *currentThread = nullptr;

int suspendSignal() { return SIGRTMIN + 4; }
int resumeSignal() { return SIGRTMIN + 5; }

zk_status_t record(zk_status_t status) { return zk_status_setLastError(status); }

zk_status_t recordSystem(int code)
{
    errno = code;
    return record(zk_status_getSystemErrorStatus());
}

void onResumeSignal(int) {}

// Parks the thread until zk_thread_resume clears the request. The resume signal is blocked
// while the handler runs (sa_mask), so it stays pending until sigsuspend lets it in and
// cannot slip between the test and the wait.
void onSuspendSignal(int)
{
    const int savedErrno = errno;
    zk_thread *self = currentThread;
    if (self != nullptr && self->suspendWanted.load()) {
        sem_post(&self->suspendAck);
        sigset_t waitMask;
        pthread_sigmask(SIG_BLOCK, nullptr, &waitMask);
        sigdelset(&waitMask, resumeSignal());
        while (self->suspendWanted.load())
            sigsuspend(&waitMask);
        sem_post(&self->suspendAck);
    }
    errno = savedErrno;
}

void installSuspendHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_handler = onSuspendSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, resumeSignal());
        sigaction(suspendSignal(), &action, nullptr);

        struct sigaction resume {};
        resume.sa_handler = onResumeSignal;
        resume.sa_flags = SA_RESTART;
        sigemptyset(&resume.sa_mask);
        sigaction(resumeSignal(), &resume, nullptr);
    });
}

// Waits for the thread to acknowledge a park or a release. A thread that has finished its
// routine blocks the suspend signal and will never answer, so stop waiting then.
void waitForAck(zk_thread *t)
{
    for (;;) {
        timespec until{};
        clock_gettime(CLOCK_REALTIME, &until);
        until.tv_nsec += 10 * 1000 * 1000;
        if (until.tv_nsec >= 1000000000) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000;
        }
        if (sem_timedwait(&t->suspendAck, &until) == 0)
            return;
        if (t->stopped.load())
            return;
    }
}

void *entry(void *parameter)
{
    auto *t = static_cast<zk_thread *>(parameter);
    currentThread = t;
    t->threadId = static_cast<uint32_t>(gettid());
    sem_post(&t->begun);

    t->started = true;
    t->stopped = false;
    const uint32_t code = t->routine(t->argument);

    // From here on a suspend request would park a thread that no one expects to be running.
    sigset_t block;
    sigemptyset(&block);
    sigaddset(&block, suspendSignal());
    pthread_sigmask(SIG_BLOCK, &block, nullptr);
    currentThread = nullptr;
    {
        std::lock_guard<std::mutex> lock(t->stateLock);
        t->exitCode = code;
        t->stopped = true;
        t->active = false;
    }
    t->stoppedChanged.notify_all();
    return reinterpret_cast<void *>(static_cast<uintptr_t>(code));
}

void joinEarlierRun(zk_thread *t)
{
    if (t->hasHandle) {
        pthread_join(t->handle, nullptr);
        t->hasHandle = false;
    }
}

bool isRunning(const zk_thread *t) { return t->threadId.load() != 0 && !t->stopped.load(); }

// Nice values of the five levels, lowest first, and the priorities reported for them.
constexpr int levelNice[5] = {10, 5, 0, -5, -10};
constexpr int32_t levelReported[5] = {-84, -42, 0, 42, 84};

int levelFor(int32_t priority)
{
    if (priority <= -84)
        return 0;
    if (priority <= -42)
        return 1;
    if (priority <= 41)
        return 2;
    if (priority <= 83)
        return 3;
    return 4;
}

} // namespace

extern "C" {

zk_thread *zk_thread_create_ex(zk_thread_routine routine, uintptr_t argument, uint32_t flags,
                               uint32_t reserved)
{
    auto *t = new (std::nothrow) zk_thread;
    if (t == nullptr) {
        record(ZK_STATUS_OUT_OF_MEMORY);
        return nullptr;
    }
    initHeader(t, KindThread);
    t->flags = flags;
    t->reserved = reserved;
    t->routine = routine;
    t->argument = argument;
    sem_init(&t->begun, 0, 0);
    sem_init(&t->suspendAck, 0, 0);
    if ((flags & ZK_THREAD_CREATE_ONLY) == 0 && zk_thread_start(t) != ZK_STATUS_SUCCESS) {
        sem_destroy(&t->begun);
        sem_destroy(&t->suspendAck);
        clearHeader(t);
        delete t;
        return nullptr;
    }
    return t;
}

zk_thread *zk_thread_create(zk_thread_routine routine, uintptr_t argument)
{
    return zk_thread_create_ex(routine, argument, 0, 0);
}

zk_status_t zk_thread_start(zk_thread *t)
{
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (t->routine == nullptr)
        return record(ZK_STATUS_INVALID_ARGUMENT);
    // Also covers a run that is begun but whose routine has not started yet.
    if (t->active.load())
        return record(ZK_STATUS_ALREADY_RUNNING);
    joinEarlierRun(t);

    // Reset here rather than in the new thread, so that a wait right after a restart does
    // not see the previous run's flags.
    t->started = false;
    t->stopped = false;
    t->suspendCount = 0;
    t->active = true;
    const int rc = pthread_create(&t->handle, nullptr, entry, t);
    if (rc != 0) {
        t->active = false;
        return recordSystem(rc);
    }
    t->hasHandle = true;
    while (sem_wait(&t->begun) != 0 && errno == EINTR) {}
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_waitUntilStarted(zk_thread *t)
{
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (t->threadId.load() == 0)
        return record(ZK_STATUS_NOT_STARTED);
    while (!t->started.load())
        zk_thread_yield();
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_waitUntilStopped(zk_thread *t)
{
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (t->threadId.load() == 0 || t->stopped.load())
        return record(ZK_STATUS_SUCCESS);
    if (t->threadId.load() == zk_thread_self() && t->active.load())
        return recordSystem(EDEADLK); // waiting for oneself would never end
    if ((t->flags & (ZK_THREAD_POLL_STOPPED | ZK_THREAD_POLL_STOPPED2)) != 0) {
        while (!t->stopped.load())
            zk_thread_yield();
    } else {
        std::unique_lock<std::mutex> lock(t->stateLock);
        t->stoppedChanged.wait(lock, [t] { return t->stopped.load(); });
    }
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_destroy(zk_thread *t)
{
    if (!isKind(t, KindThread))
        return ZK_STATUS_INVALID_HANDLE;
    zk_thread_waitUntilStopped(t);
    joinEarlierRun(t);
    sem_destroy(&t->begun);
    sem_destroy(&t->suspendAck);
    clearHeader(t);
    delete t;
    return record(ZK_STATUS_SUCCESS);
}

bool zk_thread_started(const zk_thread *t) { return isKind(t, KindThread) && t->started.load(); }

bool zk_thread_stopped(const zk_thread *t) { return isKind(t, KindThread) && t->stopped.load(); }

bool zk_thread_running(const zk_thread *t) { return isKind(t, KindThread) && isRunning(t); }

zk_status_t zk_thread_getExitCode(zk_thread *t, uint32_t *code)
{
    if (code == nullptr)
        return record(ZK_STATUS_NULL_POINTER);
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (!t->stopped.load())
        return record(ZK_STATUS_STILL_RUNNING);
    *code = t->exitCode.load();
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_getThreadId(zk_thread *t, uint32_t *id)
{
    if (id == nullptr)
        return record(ZK_STATUS_NULL_POINTER);
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    *id = t->threadId.load();
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_suspend(zk_thread *t)
{
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (t->threadId.load() == 0 || !t->started.load())
        return record(ZK_STATUS_SUCCESS);
    if (t->suspendCount > 0) {
        ++t->suspendCount;
        return record(ZK_STATUS_SUCCESS);
    }
    // Counted before the signal goes out: a thread that suspends itself is parked inside
    // the call, and whoever resumes it must see the count.
    t->suspendCount = 1;
    if (t->hasHandle && !t->stopped.load()) {
        installSuspendHandlers();
        t->suspendWanted = true;
        const int rc = pthread_kill(t->handle, suspendSignal());
        if (rc != 0) {
            t->suspendWanted = false;
            t->suspendCount = 0;
            return recordSystem(rc);
        }
        waitForAck(t);
    }
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_resume(zk_thread *t)
{
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (t->threadId.load() == 0 || !t->started.load() || t->suspendCount <= 0)
        return record(ZK_STATUS_SUCCESS);
    if (t->suspendCount > 1) {
        --t->suspendCount;
        return record(ZK_STATUS_SUCCESS);
    }
    if (t->suspendWanted.load()) {
        t->suspendWanted = false;
        if (t->hasHandle) {
            const int rc = pthread_kill(t->handle, resumeSignal());
            if (rc != 0 && rc != ESRCH) {
                t->suspendWanted = true;
                return recordSystem(rc);
            }
            if (rc == 0)
                waitForAck(t);
        }
    }
    t->suspendCount = 0;
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_setPriority(zk_thread *t, int32_t priority)
{
    if (priority < -127)
        priority = -127;
    if (priority > 127)
        priority = 127;
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    // The thread id is only ours while the thread runs; after that it may name another.
    if (!isRunning(t))
        return recordSystem(ESRCH);
    if (setpriority(PRIO_PROCESS, static_cast<id_t>(t->threadId.load()),
                    levelNice[levelFor(priority)]) != 0)
        return record(zk_status_getSystemErrorStatus());
    return record(ZK_STATUS_SUCCESS);
}

zk_status_t zk_thread_getPriority(zk_thread *t, int32_t *priority)
{
    if (priority == nullptr)
        return record(ZK_STATUS_NULL_POINTER);
    if (!isKind(t, KindThread))
        return record(ZK_STATUS_INVALID_HANDLE);
    if (!isRunning(t))
        return recordSystem(ESRCH);
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(t->threadId.load()));
    if (nice == -1 && errno != 0)
        return record(zk_status_getSystemErrorStatus());
    *priority = 0;
    for (int level = 0; level < 5; ++level)
        if (levelNice[level] == nice)
            *priority = levelReported[level];
    return record(ZK_STATUS_SUCCESS);
}

void zk_thread_setConcurrency(int32_t) {}

int32_t zk_thread_getConcurrency(void) { return 0; }

uint32_t zk_thread_self(void) { return static_cast<uint32_t>(gettid()); }

void zk_thread_sleep(uint32_t milliseconds)
{
    timespec left{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    // A suspend signal interrupts the sleep; carry on with what is left.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {}
}

zk_status_t zk_thread_yield(void)
{
    sched_yield();
    zk_thread_sleep(1);
    return record(ZK_STATUS_SUCCESS);
}

} // extern "C"
