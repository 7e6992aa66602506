#ifndef ZEVIQ_ZKPROCESS_H
#define ZEVIQ_ZKPROCESS_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <vector>

namespace zeviq {

// A program started with an argument vector; no shell ever reads the arguments. A program
// name without "/" is looked up in PATH.
class ZKProcess {
public:
    ZKProcess() = default;
    // Starts the program at once; see status().
    ZKProcess(const ZKString &program, const std::vector<ZKString> &arguments);
    // A process that was neither waited for nor detached goes on running; it is reaped in
    // the background when it ends.
    ~ZKProcess();
    ZKProcess(const ZKProcess &) = delete;
    ZKProcess &operator=(const ZKProcess &) = delete;

    // `arguments` exclude the program itself.
    zk_status_t start(const ZKString &program, const std::vector<ZKString> &arguments);
    zk_status_t status() const { return m_status; }
    bool isStarted() const { return m_pid > 0; }
    int pid() const { return m_pid; }

    bool isRunning();
    // Waits at most `ms` milliseconds (-1: no limit); true when the process has ended.
    bool wait(int ms = -1);
    // The exit code once ended; 128 + the signal number when a signal ended it; -1 before.
    int exitCode() const { return m_exitCode; }
    // Lets the process go on on its own; this object no longer waits for it.
    void detach();

private:
    bool reap(bool block);
    void release();

    int m_pid = -1;
    int m_pidfd = -1;
    int m_exitCode = -1;
    bool m_ended = false;
    zk_status_t m_status = ZK_STATUS_NOT_STARTED;
};

} // namespace zeviq

#endif
