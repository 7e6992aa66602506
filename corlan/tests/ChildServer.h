#ifndef CORLAN_TESTS_CHILDSERVER_H
#define CORLAN_TESTS_CHILDSERVER_H

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char **environ;

// A test server run as a child process. The server prints "PORT <n>" once it listens;
// reading that line is the wait for it to be ready.
class ChildServer {
public:
    explicit ChildServer(const std::vector<std::string> &args)
    {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);

        std::string line;
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(out[0]);
        if (line.rfind("PORT ", 0) == 0)
            m_port = std::stoi(line.substr(5));
    }

    ~ChildServer()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status;
            waitpid(m_pid, &status, 0);
        }
    }

    ChildServer(const ChildServer &) = delete;
    ChildServer &operator=(const ChildServer &) = delete;

    // 0 when the server did not start.
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// Debian's interpreter, which has the packaged modules the servers use.
inline const char *const kPython = "/usr/bin/python3";

inline std::string supportScript(const char *name)
{
    return std::string(ZK_TEST_SOURCE_DIR) + "/tests/support/web/" + name;
}

#endif
