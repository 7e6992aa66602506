// TCP sockets: connect, listen, accept, send and receive with time-outs.
#include "zeviq/ZKTcpSocket.h"

#include "trevik/zk_status.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace zeviq {

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until `deadline`, -1 for no limit.
int remaining(bool limited, Clock::time_point deadline)
{
    // The deadline is not looked at without a limit, so callers may pass one made from a negative
    // time-out.
    if (!limited)
        return -1;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // A passed deadline gives 0, since a negative value would make poll wait without end. Parts of
    // a millisecond are cut off, so 0.9 ms left also gives 0.
    return left > 0 ? static_cast<int>(left) : 0;
}

// 0 when readable (or hung up), ZK_STATUS_TIMEOUT, or a system error.
unsigned pollIn(int fd, int timeoutMs)
{
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int rc = ::poll(&p, 1, timeoutMs);
        if (rc > 0)
            return ZK_STATUS_SUCCESS;
        if (rc == 0)
            return ZK_STATUS_TIMEOUT;
        // A signal only interrupts the wait, so EINTR goes round again and other errors are
        // returned.
        if (errno != EINTR)
            return static_cast<unsigned>(errno);
    }
}

} // namespace

ZKTcpSocket::ZKTcpSocket() : ZKSocket(SOCK_STREAM) {}

ZKTcpSocket::~ZKTcpSocket() { close(); }

unsigned ZKTcpSocket::open() { return openDescriptor(AF_INET); }

// The work is done in the function handed to callWith, and m_connected is set only after it
// reports success. A negative m_connectTimeoutMs waits without limit.
unsigned ZKTcpSocket::connect(const ZKSocketAddress &address)
{
    const unsigned status = callWith(address, [this](int fd, const sockaddr *sa, unsigned length) {
        // Without an answer the system keeps sending SYNs for minutes: wait no longer than
        // the time-out, for a socket that is non-blocking only while it connects.
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
            return systemStatus(errno);
        int error = 0;
        if (::connect(fd, sa, length) != 0) {
            error = errno;
            // EINPROGRESS is the usual answer of a non-blocking connect. After EINTR the attempt
            // also goes on in the background, so both wait for its result instead of calling
            // connect again.
            if (error == EINPROGRESS || error == EINTR) {
                const int timeoutMs = m_connectTimeoutMs;
                const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
                pollfd p{fd, POLLOUT, 0};
                int rc;
                // The time left is worked out anew on each round, so signals do not lengthen the
                // wait: with 1000 ms and a signal after 400, the next poll gets about 600.
                do
                    rc = ::poll(&p, 1, remaining(timeoutMs >= 0, deadline));
                while (rc < 0 && errno == EINTR);
                // Becoming writable only means that the attempt has ended. SO_ERROR tells how: 0
                // for a connection, otherwise the error, which lands in the same variable as the
                // other failures.
                socklen_t size = sizeof error;
                if (rc == 0)
                    error = ETIMEDOUT;
                else if (rc < 0)
                    error = errno;
                else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                    error = errno;
            }
        }
        ::fcntl(fd, F_SETFL, flags);
        // Both the time-out of the poll above and the system's own ETIMEDOUT arrive here and give
        // the same status.
        if (error == ETIMEDOUT)
            return ZK_STATUS_TIMEOUT;
        if (error != 0)
            return systemStatus(error);
        return isOpen() ? ZK_STATUS_SUCCESS : ZK_STATUS_NOT_OPEN; // closed meanwhile
    });
    if (status == ZK_STATUS_SUCCESS)
        m_connected = true;
    return status;
}

unsigned ZKTcpSocket::listen(const ZKSocketAddress &address, int backlog)
{
    // A restarted server can take its port back while old connections linger in TIME_WAIT;
    // a port that another socket listens on is still refused.
    setOption(ZK_SOCKET_REUSEADDR, 1);
    unsigned status = bindTo(address);
    if (status != ZK_STATUS_SUCCESS)
        return status;
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_OPEN);
    // A backlog of 0 or less is replaced by 5.
    if (::listen(use.fd(), backlog > 0 ? backlog : 5) != 0)
        return setStatus(systemStatus(errno));
    return setStatus(ZK_STATUS_SUCCESS);
}

// Waits for a connection with poll, then moves it into client. On every failure client is left as
// it was, because it is closed only once a new descriptor is there.
unsigned ZKTcpSocket::accept(ZKTcpSocket &client, int timeoutMs)
{
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_OPEN);
    unsigned status = pollIn(use.fd(), timeoutMs);
    if (status != ZK_STATUS_SUCCESS)
        return setStatus(status);
    // The socket may have been closed while poll waited, so its state is asked again before
    // accept4.
    if (!isOpen())
        return setStatus(ZK_STATUS_NOT_OPEN);
    sockaddr_storage sa{};
    socklen_t length = sizeof sa;
    // SOCK_CLOEXEC sets the flag together with the creation, so a program started by another
    // thread at that moment does not inherit the descriptor.
    const int fd = ::accept4(use.fd(), reinterpret_cast<sockaddr *>(&sa), &length, SOCK_CLOEXEC);
    if (fd < 0) {
        // The peer may have given up between poll and accept: nothing came.
        if (errno == EAGAIN || errno == ECONNABORTED || errno == EINTR)
            return setStatus(ZK_STATUS_TIMEOUT);
        return setStatus(systemStatus(errno));
    }
    // The old connection of client must go before the new descriptor is adopted. The family comes
    // from the peer address that accept4 filled in.
    client.close();
    client.adopt(fd, sa.ss_family);
    client.m_connected = true;
    client.setStatus(ZK_STATUS_SUCCESS);
    return setStatus(ZK_STATUS_SUCCESS);
}

// Returns success only when all bytes were handed to the system, which does not mean that the peer
// has read them. On failure the caller is not told how many went out.
unsigned ZKTcpSocket::send(const void *data, size_t length)
{
    Use use(*this);
    if (use.fd() < 0 || !m_connected)
        return setStatus(ZK_STATUS_NOT_CONNECTED);
    const auto *p = static_cast<const char *>(data);
    while (length > 0) {
        // The system may take fewer bytes than offered, so the loop moves on by n. MSG_NOSIGNAL
        // turns a closed connection into EPIPE; without it SIGPIPE would by default end the
        // process.
        const ssize_t n = ::send(use.fd(), p, length, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return setStatus(errno == EPIPE ? ZK_STATUS_NOT_CONNECTED : systemStatus(errno));
        }
        p += n;
        length -= static_cast<size_t>(n);
    }
    return setStatus(ZK_STATUS_SUCCESS);
}

// One read for receive and receiveSome, with the result of recv: a byte count, 0 for an orderly
// close, or -1 with errno set for readFailure. A negative timeoutMs waits without limit.
ssize_t ZKTcpSocket::receiveWithin(int fd, void *data, size_t length, int timeoutMs)
{
    // A blocking read with the socket's receive time-out: where data is waiting, as on most
    // calls, that is the only system call.
    const bool limited = timeoutMs >= 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const int wait = remaining(limited, deadline);
        ssize_t n;
        // With no time left, only what has already arrived is taken. MSG_DONTWAIT is needed
        // because a receive time-out of zero would mean waiting for ever.
        if (wait == 0) {
            n = ::recv(fd, data, length, MSG_DONTWAIT);
        } else {
            if (!setReceiveTimeout(fd, wait))
                return -1;
            n = ::recv(fd, data, length, 0);
        }
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        // The time-out the socket had may have been a little shorter than the time left.
        if ((errno == EAGAIN || errno == EWOULDBLOCK) && wait != 0 &&
            remaining(limited, deadline) != 0)
            continue;
        return -1;
    }
}

// Fills the whole buffer, going round until length bytes are there. After a time-out or a close,
// received still tells how many bytes at the start of data are valid.
unsigned ZKTcpSocket::receive(void *data, size_t length, int timeoutMs, size_t *received)
{
    size_t got = 0;
    if (received)
        *received = 0;
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_CONNECTED);
    const bool limited = timeoutMs >= 0;
    // One deadline covers all rounds: with 500 ms and a first part after 200, the rest has about
    // 300.
    const auto deadline = Clock::now() + std::chrono::milliseconds(limited ? timeoutMs : 0);
    auto *p = static_cast<char *>(data);
    unsigned status = ZK_STATUS_SUCCESS;
    while (got < length) {
        const ssize_t n =
            receiveWithin(use.fd(), p + got, length - got, remaining(limited, deadline));
        if (n <= 0) {
            status = readFailure(n);
            break;
        }
        got += static_cast<size_t>(n);
    }
    if (received)
        *received = got;
    return setStatus(status);
}

// Returns after the first bytes that arrive, up to length, where receive waits for the full count.
unsigned ZKTcpSocket::receiveSome(void *data, size_t length, int timeoutMs, size_t &received)
{
    received = 0;
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_CONNECTED);
    const ssize_t n = receiveWithin(use.fd(), data, length, timeoutMs);
    if (n <= 0)
        return setStatus(readFailure(n));
    received = static_cast<size_t>(n);
    return setStatus(ZK_STATUS_SUCCESS);
}

// Turns a failed read into a status. It reads errno, so it must be called straight after
// receiveWithin, before another system call can change it.
unsigned ZKTcpSocket::readFailure(ssize_t n)
{
    // A time-out says nothing against the connection, so m_connected stays set and the caller may
    // read again.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return ZK_STATUS_TIMEOUT;
    m_connected = false;
    // With n equal to 0 errno was not set by the read, so it is not looked at.
    return n == 0 || errno == ECONNRESET ? ZK_STATUS_NOT_CONNECTED : systemStatus(errno);
}

// Success does not promise data: a closed connection also makes the socket readable, and the next
// receive then reports it.
unsigned ZKTcpSocket::waitReadable(int timeoutMs)
{
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_CONNECTED);
    return setStatus(pollIn(use.fd(), timeoutMs));
}

// Asks the system without waiting and without taking data from the stream. m_connected alone is
// not enough, as it does not notice a peer that has closed since the last read.
bool ZKTcpSocket::isConnected() const
{
    if (!m_connected)
        return false;
    Use use(*this);
    if (use.fd() < 0)
        return false;
    pollfd p{use.fd(), POLLIN | POLLRDHUP, 0};
    // No event means that neither data nor a close has come in.
    if (::poll(&p, 1, 0) <= 0)
        return true;
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL))
        return false;
    if (p.revents & (POLLRDHUP | POLLIN)) {
        // Data still waiting counts as connected; an orderly close with nothing left does not.
        char byte;
        // MSG_PEEK leaves the byte for the next receive. A result of 0 means the peer has closed
        // and everything was read.
        const ssize_t n = ::recv(use.fd(), &byte, 1, MSG_PEEK | MSG_DONTWAIT);
        return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
    }
    return true;
}

ZKSocketAddress ZKTcpSocket::peerAddress() const { return endAddress(true); }

} // namespace zeviq
