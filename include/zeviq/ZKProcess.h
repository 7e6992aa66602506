// zeviq::ZKProcess: a program started with an argument vector, whose output may be kept.
#ifndef ZEVIQ_ZKPROCESS_H
#define ZEVIQ_ZKPROCESS_H

#include "trevik/zk_status.h"
#include "zeviq/ZKString.h"

#include <string>
#include <vector>

namespace zeviq {

// A program started with an argument vector; no shell ever reads the arguments. A program
// name without "/" is looked up in PATH. Its standard output and error may be kept in
// buffers, read while the program runs so that it never waits on a full pipe.
class ZKProcess {
public:
    // What start() does with the child's standard streams (flags; by default the child
    // shares this process's own).
    enum Streams {
        InheritStreams = 0,
        CaptureOutput = 1, // stdout into output()
        CaptureErrors = 2, // stderr into errors()
        NoInput = 4,       // stdin from /dev/null
    };

    ZKProcess() = default;
    // Starts the program at once; see status().
    ZKProcess(const ZKString &program, const std::vector<ZKString> &arguments,
              int streams = InheritStreams);
    // A process that was neither waited for nor detached goes on running; it is reaped in
    // the background when it ends.
    ~ZKProcess();
    ZKProcess(const ZKProcess &) = delete;
    ZKProcess &operator=(const ZKProcess &) = delete;

    // `arguments` exclude the program itself.
    zk_status_t start(const ZKString &program, const std::vector<ZKString> &arguments,
                      int streams = InheritStreams);
    zk_status_t status() const { return m_status; }
    bool isStarted() const { return m_pid > 0; }
    int pid() const { return m_pid; }

    bool isRunning();
    // Waits at most `ms` milliseconds (-1: no limit); true when the process has ended.
    bool wait(int ms = -1);
    // The exit code once ended; 128 + the signal number when a signal ended it; -1 before.
    int exitCode() const { return m_exitCode; }
    // What the process wrote so far, as bytes; all of it once wait() has seen it end.
    // Output that a process it left running still writes afterwards is not waited for.
    const std::string &output() const { return m_output; }
    const std::string &errors() const { return m_errors; }
    // Lets the process go on on its own; this object no longer waits for it nor reads
    // its output.
    void detach();

private:
    bool reap(bool block);
    void release();
    // Takes what the pipes hold now, without waiting.
    void collect();
    void closePipes();

    int m_pid = -1;
    int m_pidfd = -1;
    int m_outFd = -1;
    int m_errFd = -1;
    std::string m_output;
    std::string m_errors;
    int m_exitCode = -1;
    bool m_ended = false;
    zk_status_t m_status = ZK_STATUS_NOT_STARTED;
};

} // namespace zeviq

#endif
