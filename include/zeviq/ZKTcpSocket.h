// zeviq::ZKTcpSocket: a TCP connection or listening socket.
#ifndef ZEVIQ_ZKTCPSOCKET_H
#define ZEVIQ_ZKTCPSOCKET_H

#include "zeviq/ZKSocket.h"

#include <atomic>
#include <cstddef>

#include <sys/types.h>

namespace zeviq {

// A TCP connection or listening socket. Every operation returns a status (0 = success) and
// keeps it as status(). Waits take milliseconds, -1 without limit; close() from another
// thread ends any wait at once.
class ZKTcpSocket : public ZKSocket {
public:
    // How long connect() waits for the peer's answer unless setConnectTimeout() says otherwise.
    static constexpr int DefaultConnectTimeoutMs = 30000;

    ZKTcpSocket();
    ~ZKTcpSocket() override;

    // Makes the descriptor (IPv4; connect and listen switch to IPv6 for an IPv6 address).
    unsigned open();
    // ZK_STATUS_TIMEOUT when the peer has not answered within the connect time-out.
    unsigned connect(const ZKSocketAddress &address);
    // Milliseconds connect() waits (-1: as long as the system keeps trying).
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    // Binds and listens; the address may have an empty host (every interface) and port 0
    // (the system picks one: see localPort()).
    unsigned listen(const ZKSocketAddress &address, int backlog);
    // Waits for a connection and hands it to `client`. ZK_STATUS_TIMEOUT when none came.
    unsigned accept(ZKTcpSocket &client, int timeoutMs);

    // Writes all bytes.
    unsigned send(const void *data, size_t length);
    // Reads exactly `length` bytes within `timeoutMs` (the limit covers the whole read).
    // ZK_STATUS_NOT_CONNECTED when the peer closed the connection first (`received` says how
    // many bytes had come), ZK_STATUS_TIMEOUT when the time ran out.
    unsigned receive(void *data, size_t length, int timeoutMs, size_t *received = nullptr);
    // Reads what has come, at least one byte and at most `length`, waiting up to `timeoutMs`
    // for the first; statuses as receive().
    unsigned receiveSome(void *data, size_t length, int timeoutMs, size_t &received);
    // Waits until a byte can be read or the peer closed: 0, or ZK_STATUS_TIMEOUT.
    unsigned waitReadable(int timeoutMs);

    // Connected, and the peer has not closed the connection (unread data aside).
    bool isConnected() const;
    ZKSocketAddress peerAddress() const;

protected:
    void onClosed() override { m_connected = false; }

private:
    // recv's result for what has come within `timeoutMs` (-1 without limit); -1 with errno
    // EAGAIN when the time ran out.
    ssize_t receiveWithin(int fd, void *data, size_t length, int timeoutMs);
    // The status of a read that gave `n` (0 or -1 with errno); any but a time-out ends the
    // connection.
    unsigned readFailure(ssize_t n);

    std::atomic<bool> m_connected{false};
    std::atomic<int> m_connectTimeoutMs{DefaultConnectTimeoutMs};
};

} // namespace zeviq

#endif
