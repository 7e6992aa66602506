// A second process for the tests of named mutexes and of priorities as a plain user.
//   hold NAME            lock, print "locked", wait for a line on stdin, unlock, print "released"
//   try NAME             exit 0 when the mutex is held elsewhere (busy, then timed out)
//   priority-as-nobody   give up root, then check what a plain user may do with priorities
//   as UID HOME JOB...   run the job as that account, with that home and no runtime folder

#include "trevik/zk_mutex.h"
#include "trevik/zk_thread.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

std::atomic<bool> release{false};

uint32_t waitForRelease(uintptr_t)
{
    while (!release.load())
        zk_thread_sleep(1);
    return 0;
}

bool refused(zk_status_t status) { return status == EACCES || status == EPERM; }

int priorityAsNobody()
{
    const gid_t nobodyGroup = 65534;
    const uid_t nobody = 65534;
    // From normal priority, whatever the caller's: a plain user may never go back up to it.
    if (setpriority(PRIO_PROCESS, 0, 0) != 0)
        return 4;
    if (setgroups(0, nullptr) != 0 || setresgid(nobodyGroup, nobodyGroup, nobodyGroup) != 0 ||
        setresuid(nobody, nobody, nobody) != 0)
        return 2;
    zk_thread *t = zk_thread_create(waitForRelease, 0);
    if (t == nullptr || zk_thread_waitUntilStarted(t) != ZK_STATUS_SUCCESS)
        return 3;
    int failures = 0;
    int32_t reported = 0;
    if (!refused(zk_thread_setPriority(t, 84)))
        ++failures;
    if (zk_thread_setPriority(t, -42) != ZK_STATUS_SUCCESS ||
        zk_thread_getPriority(t, &reported) != ZK_STATUS_SUCCESS || reported != -42)
        ++failures;
    if (zk_thread_setPriority(t, -84) != ZK_STATUS_SUCCESS)
        ++failures;
    if (!refused(zk_thread_setPriority(t, -42)) || !refused(zk_thread_setPriority(t, 0)))
        ++failures;
    release = true;
    zk_thread_destroy(t);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc > 4 && std::strcmp(argv[1], "as") == 0) {
        const auto id = static_cast<uid_t>(std::strtoul(argv[2], nullptr, 10));
        if (setgroups(0, nullptr) != 0 || setresgid(id, id, id) != 0 || setresuid(id, id, id) != 0)
            return 2;
        setenv("HOME", argv[3], 1);
        unsetenv("XDG_RUNTIME_DIR");
        argc -= 3;
        argv += 3;
    }
    if (argc == 2 && std::strcmp(argv[1], "priority-as-nobody") == 0)
        return priorityAsNobody();
    if (argc != 3)
        return 64;
    zk_mutex *m = zk_mutex_create(ZK_MUTEX_NAMED, argv[2]);
    if (m == nullptr)
        return 65;
    if (std::strcmp(argv[1], "hold") == 0) {
        if (zk_mutex_lock(m) != ZK_STATUS_SUCCESS)
            return 66;
        std::printf("locked\n");
        std::fflush(stdout);
        char line[16];
        if (std::fgets(line, sizeof line, stdin) == nullptr)
            return 67;
        zk_mutex_unlock(m);
        std::printf("released\n");
        std::fflush(stdout);
        zk_mutex_destroy(m);
        return 0;
    }
    if (std::strcmp(argv[1], "try") == 0) {
        const bool busy = zk_mutex_tryLock(m) == ZK_STATUS_BUSY;
        const bool timedOut = zk_mutex_timedLock(m, 20) == ZK_STATUS_TIMEOUT;
        zk_mutex_destroy(m);
        return busy && timedOut ? 0 : 1;
    }
    return 64;
}
