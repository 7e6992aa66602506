#include "zeviq/ZKProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace zeviq {

ZKProcess::ZKProcess(const ZKString &program, const std::vector<ZKString> &arguments)
{
    start(program, arguments);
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
}

zk_status_t ZKProcess::start(const ZKString &program, const std::vector<ZKString> &arguments)
{
    if (isStarted() && !m_ended)
        return m_status = zk_status_setLastError(ZK_STATUS_ALREADY_RUNNING);
    release();
    m_pid = -1;
    m_exitCode = -1;
    m_ended = false;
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
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const bool search = program.find(u'/') < 0;
    int rc = search ? ::posix_spawnp(&pid, texts[0].c_str(), nullptr, &attr, argv.data(), environ)
                    : ::posix_spawn(&pid, texts[0].c_str(), nullptr, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0)
        return m_status = zk_status_setLastError(
                   zk_status_getSystemErrorStatusForCode(static_cast<uint32_t>(rc)));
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
    release();
    return true;
}

bool ZKProcess::isRunning() { return isStarted() && !reap(false); }

bool ZKProcess::wait(int ms)
{
    if (!isStarted())
        return false;
    if (m_ended)
        return true;
    if (ms < 0)
        return reap(true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (reap(false))
            return true;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                        deadline - std::chrono::steady_clock::now())
                        .count();
        if (left <= 0)
            return false;
        if (m_pidfd >= 0) {
            // The descriptor becomes readable when the process ends.
            struct pollfd p = {m_pidfd, POLLIN, 0};
            ::poll(&p, 1, static_cast<int>(left));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 10)));
        }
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
