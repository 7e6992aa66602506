// Programs started with posix_spawn from an argument vector: waited for, their output and
// errors collected, or left running.
#include "zeviq/ZKProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace zeviq {

ZKProcess::ZKProcess(const ZKString &program, const std::vector<ZKString> &arguments, int streams)
{
    start(program, arguments, streams);
}

ZKProcess::~ZKProcess()
{
    if (isStarted() && !m_ended)
        detach();
    release();
}

void ZKProcess::release()
{
    if (m_pidfd >= 0)
        ::close(m_pidfd);
    m_pidfd = -1;
    closePipes();
}

void ZKProcess::closePipes()
{
    for (int *fd : {&m_outFd, &m_errFd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void ZKProcess::collect()
{
    const std::pair<int *, std::string *> pipes[] = {{&m_outFd, &m_output}, {&m_errFd, &m_errors}};
    for (const auto &[fd, text] : pipes) {
        char buffer[65536];
        while (*fd >= 0) {
            const ssize_t n = ::read(*fd, buffer, sizeof buffer);
            if (n > 0) {
                text->append(buffer, static_cast<size_t>(n));
            } else if (n < 0 && errno == EINTR) {
                continue;
            } else {
                if (n == 0 || errno != EAGAIN) {
                    ::close(*fd); // the end of it
                    *fd = -1;
                }
                break;
            }
        }
    }
}

zk_status_t ZKProcess::start(const ZKString &program, const std::vector<ZKString> &arguments,
                             int streams)
{
    if (isStarted() && !m_ended)
        return m_status = zk_status_setLastError(ZK_STATUS_ALREADY_RUNNING);
    release();
    m_pid = -1;
    m_exitCode = -1;
    m_ended = false;
    m_output.clear();
    m_errors.clear();
    if (program.isEmpty())
        return m_status = zk_status_setLastError(ZK_STATUS_INVALID_ARGUMENT);

    std::vector<std::string> texts;
    texts.push_back(program.toUtf8());
    for (const ZKString &a : arguments)
        texts.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (std::string &t : texts)
        argv.push_back(t.data());
    argv.push_back(nullptr);

    // The child starts with no blocked signals and default handling of the ones that
    // the parent may have changed.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    sigaddset(&defaults, SIGCHLD);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    sigaddset(&defaults, SIGUSR1);
    sigaddset(&defaults, SIGUSR2);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    // Our ends of the pipes never block and never reach the child.
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    int rc = 0;
    if ((streams & CaptureOutput) != 0 && ::pipe2(outPipe, O_CLOEXEC) != 0)
        rc = errno;
    if (rc == 0 && (streams & CaptureErrors) != 0 && ::pipe2(errPipe, O_CLOEXEC) != 0)
        rc = errno;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if ((streams & NoInput) != 0)
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (outPipe[1] >= 0)
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    if (errPipe[1] >= 0)
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

    pid_t pid = -1;
    const bool search = program.find(u'/') < 0;
    if (rc == 0)
        rc = search ? ::posix_spawnp(&pid, texts[0].c_str(), &actions, &attr, argv.data(), environ)
                    : ::posix_spawn(&pid, texts[0].c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    for (int fd : {outPipe[1], errPipe[1]})
        if (fd >= 0)
            ::close(fd);
    m_outFd = outPipe[0];
    m_errFd = errPipe[0];
    for (int fd : {m_outFd, m_errFd})
        if (fd >= 0)
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
    if (rc != 0) {
        closePipes();
        return m_status = zk_status_setLastError(
                   zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(rc)));
    }
    m_pid = pid;
    m_pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    return m_status = ZK_STATUS_SUCCESS;
}

bool ZKProcess::reap(bool block)
{
    if (m_ended)
        return true;
    if (!isStarted())
        return false;
    int st = 0;
    pid_t r;
    do {
        r = ::waitpid(m_pid, &st, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == 0)
        return false;
    m_ended = true;
    if (r < 0)
        m_exitCode = -1; // somebody else reaped it
    else if (WIFEXITED(st))
        m_exitCode = WEXITSTATUS(st);
    else if (WIFSIGNALED(st))
        m_exitCode = 128 + WTERMSIG(st);
    // What it wrote before it ended is in the pipes now; a process it left behind may
    // hold them open, so nothing more is waited for.
    collect();
    release();
    return true;
}

bool ZKProcess::isRunning()
{
    if (!isStarted())
        return false;
    collect();
    return !reap(false);
}

bool ZKProcess::wait(int ms)
{
    if (!isStarted())
        return false;
    if (m_ended)
        return true;
    const bool capturing = m_outFd >= 0 || m_errFd >= 0;
    if (ms < 0 && !capturing)
        return reap(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        collect();
        if (reap(false))
            return true;
        long long left = -1;
        if (ms >= 0) {
            left = std::chrono::duration_cast<std::chrono::milliseconds>(
                       deadline - std::chrono::steady_clock::now())
                       .count();
            if (left <= 0)
                return false;
        }
        // The process descriptor becomes readable when the process ends, a pipe when
        // output arrives or its writers are gone.
        struct pollfd p[3];
        nfds_t count = 0;
        for (int fd : {m_pidfd, m_outFd, m_errFd})
            if (fd >= 0)
                p[count++] = {fd, POLLIN, 0};
        if (m_pidfd < 0 && (left < 0 || left > 10))
            left = 10; // no process descriptor: look again now and then
        if (count > 0)
            ::poll(p, count, static_cast<int>(left));
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
    }
}

void ZKProcess::detach()
{
    if (!isStarted() || m_ended)
        return;
    pid_t pid = m_pid;
    std::thread([pid] {
        int st;
        while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
    }).detach();
    m_ended = true;
    release();
}

} // namespace zeviq
