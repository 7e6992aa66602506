// A second program run by a test: started from an argument vector, with a pipe to its
// standard input and one from its standard output, and killed if the test leaves it running.
#ifndef ZK_TEST_SUPPORT_CHILDPROCESS_H
#define ZK_TEST_SUPPORT_CHILDPROCESS_H

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace zktest {

// The environment of the test program, as NAME=value entries.
inline std::vector<std::string> inheritedEnvironment()
{
    std::vector<std::string> entries;
    for (char **e = environ; *e; ++e)
        entries.emplace_back(*e);
    return entries;
}

class ChildProcess {
public:
    // argv[0] is the program's path. Standard error stays the test's, so that what the
    // program says about a failure shows in the test's output.
    explicit ChildProcess(std::vector<std::string> argv,
                          std::vector<std::string> environment = inheritedEnvironment())
    {
        int toChild[2], fromChild[2];
        if (argv.empty() || ::pipe2(toChild, O_CLOEXEC) != 0)
            return;
        if (::pipe2(fromChild, O_CLOEXEC) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        std::vector<char *> args, envp;
        for (std::string &a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        for (std::string &e : environment)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
        if (::posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
    }
    ~ChildProcess()
    {
        closeInput();
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
        if (m_out >= 0)
            ::close(m_out);
    }
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    bool started() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    bool write(const std::string &bytes)
    {
        return m_in >= 0 && ::write(m_in, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    // The program sees the end of its input.
    void closeInput()
    {
        if (m_in >= 0)
            ::close(m_in);
        m_in = -1;
    }

    // The next line of output without its line feed; empty when the program closed its output
    // or wrote no whole line within the limit. The limit is long enough for a program built
    // with the sanitizers to start on a busy machine, and leaves the test time to fail itself.
    std::string readLine(int limitMs = 120000)
    {
        size_t end;
        while ((end = m_output.find('\n')) == std::string::npos)
            if (!readMore(limitMs))
                return {};
        std::string line = m_output.substr(0, end);
        m_output.erase(0, end + 1);
        return line;
    }
    // Reads output until `text` has appeared in what was read and not yet taken as lines.
    bool outputContains(const std::string &text, int limitMs = 120000)
    {
        while (m_output.find(text) == std::string::npos)
            if (!readMore(limitMs))
                return false;
        return true;
    }

    void signal(int number)
    {
        if (m_pid > 0)
            ::kill(m_pid, number);
    }
    void kill() { signal(SIGKILL); }

    // Waits for the program to end: its exit code, or -1 when a signal ended it (or it never
    // started).
    int wait()
    {
        if (m_pid <= 0)
            return m_exitCode;
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {}
        m_pid = -1;
        m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_exitCode;
    }

private:
    bool readMore(int limitMs)
    {
        pollfd p{m_out, POLLIN, 0};
        if (m_out < 0 || ::poll(&p, 1, limitMs) <= 0)
            return false;
        char buffer[512];
        const ssize_t n = ::read(m_out, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_output.append(buffer, size_t(n));
        return true;
    }

    pid_t m_pid = -1;
    int m_exitCode = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_output;
};

} // namespace zktest

#endif
