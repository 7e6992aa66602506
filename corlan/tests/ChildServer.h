#ifndef CORLAN_TESTS_CHILDSERVER_H
#define CORLAN_TESTS_CHILDSERVER_H

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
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

// A loopback port that refuses connections: a bound socket that does not listen holds it.
class RefusingPort {
public:
    RefusingPort()
    {
        m_socket = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_socket >= 0 &&
            bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            getsockname(m_socket, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
    }
    ~RefusingPort() { release(); }
    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    // 0 when no port could be had.
    int port() const { return m_port; }
    void release()
    {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

// Debian's interpreter, which has the packaged modules the servers use.
inline const char *const kPython = "/usr/bin/python3";

inline std::string supportScript(const char *name)
{
    return std::string(ZK_TEST_SOURCE_DIR) + "/tests/support/web/" + name;
}

#endif
