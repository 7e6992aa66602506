// The sockets' shared part: descriptors, binding, options, addresses and closing from another
// thread.
#include "zeviq/ZKSocket.h"

#include "trevik/zk_status.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>

namespace zeviq {

// Owns one socket descriptor and lets several threads use it while another closes it. Code that
// needs the descriptor holds a Use, which raises m_users; close() shuts the socket down and marks
// it closing, and whichever comes last, close() or the final release(), closes the descriptor.
// Options are kept in m_options and applied to every descriptor that is opened or adopted.
// bindTo() goes through callWith(), which converts the address and replaces the open descriptor
// when the address is of another family.
ZKSocket::ZKSocket(int type) : m_type(type) {}

ZKSocket::~ZKSocket() { close(); }

unsigned ZKSocket::systemStatus(int error)
{
    // An errno of 0 names no error, so a failure that left it unset gets a status of its own.
    return error == 0 ? ZK_STATUS_INVALID_ARGUMENT : static_cast<unsigned>(error);
}

bool ZKSocket::isOpen() const { return m_fd >= 0 && !m_closing; }

unsigned ZKSocket::openDescriptor(int family)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_fd >= 0)
        return setStatus(ZK_STATUS_ALREADY_OPEN);
    const int fd = ::socket(family, m_type | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return setStatus(systemStatus(errno));
    // Options go on before m_fd is set, so that no Use gets a descriptor without them. One that
    // fails does not stop the open.
    for (const auto &[option, value] : m_options)
        applyOption(fd, option, value);
    m_fd = fd;
    m_family = family;
    // A new descriptor has no receive time-out. The cached value has to say so, or
    // setReceiveTimeout() could skip a call that is needed.
    m_receiveTimeoutMs = -1;
    return setStatus(ZK_STATUS_SUCCESS);
}

unsigned ZKSocket::ensureFamily(int family)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_fd >= 0 && m_closing)
            return setStatus(ZK_STATUS_NOT_OPEN);
        if (m_fd >= 0 && m_family == family)
            return ZK_STATUS_SUCCESS;
        if (m_fd >= 0) {
            // Marked closing first, so that no call takes the descriptor meanwhile.
            m_closing = true;
            // A Use counts itself before it reads the closing mark, so either its count shows here
            // or it sees the mark and backs off.
            if (m_users > 0) {
                m_closing = false;
                return setStatus(ZK_STATUS_BUSY);
            }
            ::close(m_fd);
            m_fd = -1;
            m_closing = false;
        }
    }
    // Called once the lock is released, since openDescriptor() takes the same non-recursive mutex.
    return openDescriptor(family);
}

unsigned ZKSocket::callWith(const ZKSocketAddress &address, const AddressCall &call)
{
    sockaddr_storage sa;
    unsigned length = 0;
    int family = 0;
    unsigned status = address.toSystem(sa, length, family);
    if (status != ZK_STATUS_SUCCESS)
        return setStatus(status);
    // Checked before ensureFamily(), which would open a fresh descriptor for a socket that is
    // closed.
    if (!isOpen())
        return setStatus(ZK_STATUS_NOT_OPEN);
    status = ensureFamily(family);
    if (status != ZK_STATUS_SUCCESS)
        return setStatus(status);
    // Held until the call returns, so that a close() meanwhile cannot free the descriptor number
    // for reuse.
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_NOT_OPEN);
    return setStatus(call(use.fd(), reinterpret_cast<const sockaddr *>(&sa), length));
}

unsigned ZKSocket::bindTo(const ZKSocketAddress &address)
{
    return callWith(address, [](int fd, const sockaddr *sa, unsigned length) {
        return ::bind(fd, sa, length) == 0 ? ZK_STATUS_SUCCESS : systemStatus(errno);
    });
}

void ZKSocket::adopt(int fd, int family)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_fd = fd;
    m_family = family;
    m_closing = false;
    m_receiveTimeoutMs = -1;
    for (const auto &[option, value] : m_options)
        applyOption(fd, option, value);
}

unsigned ZKSocket::close()
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_fd < 0)
            return ZK_STATUS_SUCCESS;
        if (!m_closing) {
            // Wakes any thread that waits in poll, recv or accept on this socket.
            ::shutdown(m_fd, SHUT_RDWR);
            m_closing = true;
        }
        // With users left this closes nothing, and the last release() does it instead.
        finishClose();
    }
    onClosed();
    return ZK_STATUS_SUCCESS;
}

void ZKSocket::finishClose() const
{
    if (m_closing && m_users == 0 && m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
        m_closing = false;
    }
}

void ZKSocket::release() const
{
    // fetch_sub() returns the count before the subtraction, so 1 means the last user. The mark is
    // read here without the lock and checked again under it in finishClose().
    if (m_users.fetch_sub(1) == 1 && m_closing) {
        std::lock_guard<std::mutex> guard(m_mutex);
        finishClose();
    }
}

ZKSocket::Use::Use(const ZKSocket &socket) : m_socket(socket), m_fd(-1)
{
    // Counted as a user before looking, so that a close in between leaves the descriptor
    // open; the closing mark is read before the descriptor, as close() and ensureFamily()
    // clear it only after the descriptor is gone.
    ++socket.m_users;
    const bool closing = socket.m_closing;
    const int fd = socket.m_fd;
    if (!closing && fd >= 0)
        m_fd = fd;
    else
        socket.release();
}

ZKSocket::Use::~Use()
{
    if (m_fd >= 0)
        m_socket.release();
}

unsigned ZKSocket::applyOption(int fd, int option, int value)
{
    int rc;
    switch (option) {
    case ZK_SOCKET_REUSEADDR:
        rc = setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value);
        break;
    case ZK_SOCKET_KEEPALIVE:
        rc = setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &value, sizeof value);
        break;
    case ZK_SOCKET_BROADCAST:
        rc = setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &value, sizeof value);
        break;
    case ZK_SOCKET_NODELAY:
        if (m_type != SOCK_STREAM)
            return ZK_STATUS_INVALID_ARGUMENT;
        rc = setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value);
        break;
    default: return ZK_STATUS_INVALID_ARGUMENT;
    }
    return rc == 0 ? ZK_STATUS_SUCCESS : systemStatus(errno);
}

unsigned ZKSocket::setOption(int option, int value)
{
    if (option != ZK_SOCKET_REUSEADDR && option != ZK_SOCKET_KEEPALIVE &&
        option != ZK_SOCKET_BROADCAST && option != ZK_SOCKET_NODELAY)
        return setStatus(ZK_STATUS_INVALID_ARGUMENT);
    if (option == ZK_SOCKET_NODELAY && m_type != SOCK_STREAM)
        return setStatus(ZK_STATUS_INVALID_ARGUMENT);
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Kept even while no descriptor is open. The lock ends before the Use below, whose
        // release() may take the same mutex.
        m_options[option] = value;
    }
    Use use(*this);
    if (use.fd() < 0)
        return setStatus(ZK_STATUS_SUCCESS);
    return setStatus(applyOption(use.fd(), option, value));
}

bool ZKSocket::setReceiveTimeout(int fd, int ms)
{
    if (ms == 0)
        ms = 1; // a time-out of 0 would be none at all
    const int current = m_receiveTimeoutMs;
    // A cached time-out slightly shorter than the one asked for is kept, which saves a system
    // call: for 1600 ms, 1498 to 1600 will do (1600 - 100 - 2). A longer one is replaced, as the
    // wait would overrun.
    if (ms < 0 ? current < 0 : current >= 0 && current <= ms && current >= ms - ms / 16 - 2)
        return true;
    timeval tv{};
    if (ms > 0) {
        tv.tv_sec = ms / 1000;
        tv.tv_usec = (ms % 1000) * 1000;
    }
    if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) != 0)
        return false;
    m_receiveTimeoutMs = ms < 0 ? -1 : ms;
    return true;
}

// Gives a default address when the socket is closed or the system has none to report, as for the
// peer of an unconnected socket.
ZKSocketAddress ZKSocket::endAddress(bool peer) const
{
    Use use(*this);
    if (use.fd() < 0)
        return {};
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto *sa = reinterpret_cast<sockaddr *>(&address);
    if ((peer ? ::getpeername(use.fd(), sa, &length) : ::getsockname(use.fd(), sa, &length)) != 0)
        return {};
    return ZKSocketAddress::fromSystem(sa);
}

} // namespace zeviq
