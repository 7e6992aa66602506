// UDP sockets: bind, broadcast, sendTo and receive.
#include "zeviq/ZKUdpSocket.h"

#include "trevik/zk_status.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace zeviq {

ZKUdpSocket::ZKUdpSocket() : ZKSocket(SOCK_DGRAM) {}

ZKUdpSocket::~ZKUdpSocket() { close(); }

unsigned ZKUdpSocket::open() { return openDescriptor(AF_INET); }

unsigned ZKUdpSocket::bind(const ZKSocketAddress &address) { return bindTo(address); }

unsigned ZKUdpSocket::broadcast(bool enable)
{
    return setOption(ZK_SOCKET_BROADCAST, enable ? 1 : 0);
}

unsigned ZKUdpSocket::sendTo(const ZKSocketAddress &address, const void *data, size_t length)
{
    if (length > MaxDatagram)
        return setStatus(ZK_STATUS_INVALID_ARGUMENT);
    return callWith(address, [&](int fd, const sockaddr *sa, unsigned saLength) {
        ssize_t n;
        do
            n = ::sendto(fd, data, length, MSG_NOSIGNAL, sa, saLength);
        while (n < 0 && errno == EINTR);
        return n < 0 ? systemStatus(errno) : ZK_STATUS_SUCCESS;
    });
}

unsigned ZKUdpSocket::receive(std::vector<uint8_t> &data, ZKSocketAddress *from, int timeoutMs)
{
    // Cleared before the first check, so that a failed call leaves the caller an empty buffer and
    // not an earlier datagram.
    data.clear();
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_OPEN);
    pollfd p{use.fd(), POLLIN, 0};
    int rc;
    // A negative timeoutMs waits without limit and 0 only looks. A signal starts the wait again
    // with the full timeout.
    do
        rc = ::poll(&p, 1, timeoutMs);
    while (rc < 0 && errno == EINTR);
    if (rc == 0)
        return setStatus(ZK_STATUS_TIMEOUT);
    if (rc < 0)
        return setStatus(systemStatus(errno));
    // The wait can be long and the socket may have been closed meanwhile, so this is checked again
    // before reading.
    if (!isOpen())
        return setStatus(ZK_STATUS_NOT_OPEN);
    // recvfrom drops the part of a datagram that does not fit, so the buffer starts at the largest
    // size and is cut to n afterwards. An n of 0 is an empty datagram and succeeds.
    data.resize(MaxDatagram);
    sockaddr_storage sa{};
    socklen_t saLength = sizeof sa;
    // Data that poll reported can be gone by now; MSG_DONTWAIT turns that into EAGAIN, reported
    // below as a timeout, instead of blocking.
    const ssize_t n = ::recvfrom(use.fd(), data.data(), data.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr *>(&sa), &saLength);
    if (n < 0) {
        data.clear();
        return setStatus(errno == EAGAIN ? ZK_STATUS_TIMEOUT : systemStatus(errno));
    }
    data.resize(static_cast<size_t>(n));
    if (from)
        *from = ZKSocketAddress::fromSystem(reinterpret_cast<sockaddr *>(&sa));
    return setStatus(ZK_STATUS_SUCCESS);
}

} // namespace zeviq
