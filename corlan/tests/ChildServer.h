// The test servers of the web and FTP clients run as child processes, and a port that refuses.
#ifndef CORLAN_TESTS_CHILDSERVER_H
#define CORLAN_TESTS_CHILDSERVER_H

#include "ChildProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

// A test server run as a child process. The server prints "PORT <n>" once it listens;
// reading that line is the wait for it to be ready.
class ChildServer : public zktest::ChildProcess {
public:
    explicit ChildServer(const std::vector<std::string> &args) : ChildProcess(args)
    {
        const std::string line = readLine();
        if (line.rfind("PORT ", 0) == 0)
            m_port = std::stoi(line.substr(5));
    }

    // 0 when the server did not start.
    int port() const { return m_port; }

private:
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
