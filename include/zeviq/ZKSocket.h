// zeviq::ZKSocket: the base of the TCP and UDP sockets, and its options.
#ifndef ZEVIQ_ZKSOCKET_H
#define ZEVIQ_ZKSOCKET_H

#include "zeviq/ZKSocketAddress.h"

#include <atomic>
#include <functional>
#include <map>
#include <mutex>

namespace zeviq {

// Options of setOption.
enum ZKSocketOption {
    ZK_SOCKET_REUSEADDR = 1,
    ZK_SOCKET_KEEPALIVE = 2,
    ZK_SOCKET_BROADCAST = 3,
    // Set on every message connection: small request and reply frames go out at once.
    ZK_SOCKET_NODELAY = 12,
};

// What the TCP and UDP sockets share: the descriptor, its options and a close that is safe
// while another thread waits on the socket. Closing shuts the socket down first, which wakes
// that thread at once; the descriptor itself is released only once no call uses it any more,
// so a waiting thread never meets a descriptor number that was handed out again.
class ZKSocket {
public:
    ZKSocket(const ZKSocket &) = delete;
    ZKSocket &operator=(const ZKSocket &) = delete;
    virtual ~ZKSocket();

    bool isOpen() const;
    // Status 0 also when the socket was not open.
    unsigned close();
    // Status 0, ZK_STATUS_INVALID_ARGUMENT for an unknown option, or the system's error.
    // Options set before the descriptor is made (or remade) are applied to it.
    unsigned setOption(int option, int value);
    ZKSocketAddress localAddress() const { return endAddress(false); }
    int localPort() const { return localAddress().port(); }
    // The result of the last operation.
    unsigned status() const { return m_status; }

protected:
    explicit ZKSocket(int type);

    // Makes the descriptor for `family` (AF_INET or AF_INET6), remaking it when the family
    // differs from the one it has.
    unsigned ensureFamily(int family);
    // Runs `call` on the open socket's descriptor with the system form of `address`, the
    // descriptor made to fit its family first; records and returns what `call` returns, or
    // the failure that came before it.
    using AddressCall = std::function<unsigned(int fd, const sockaddr *address, unsigned length)>;
    unsigned callWith(const ZKSocketAddress &address, const AddressCall &call);
    // Binds the open socket (an empty host is every interface, port 0 any free port). TCP
    // listeners and UDP sockets bind through it.
    unsigned bindTo(const ZKSocketAddress &address);
    // The address at the other end (`peer`) or at this one; empty when there is none.
    ZKSocketAddress endAddress(bool peer) const;
    unsigned openDescriptor(int family);
    // A descriptor held for the length of one call: -1 when the socket is closed. Taking and
    // giving it back costs no lock; only the last user of a closing socket takes one.
    class Use {
    public:
        explicit Use(const ZKSocket &socket);
        ~Use();
        Use(const Use &) = delete;
        Use &operator=(const Use &) = delete;
        int fd() const { return m_fd; }

    private:
        const ZKSocket &m_socket;
        int m_fd;
    };
    // Takes over a descriptor made elsewhere (by accept).
    void adopt(int fd, int family);
    unsigned setStatus(unsigned status)
    {
        m_status = status;
        return status;
    }
    static unsigned systemStatus(int error);
    virtual void onClosed() {}
    // Gives `fd` (this socket's descriptor) a receive time-out of about `ms` (-1: none), no
    // longer than `ms`, and makes no system call when the one it has is close enough below.
    // A receive may thus end a little early: its caller looks at the time and goes on.
    bool setReceiveTimeout(int fd, int ms);

    mutable std::mutex m_mutex;

private:
    unsigned applyOption(int fd, int option, int value);
    // Gives back one use; the last one of a closing socket releases the descriptor.
    void release() const;
    // Releases the descriptor of a closing socket that no call uses; under m_mutex.
    void finishClose() const;

    const int m_type;
    // Changed under m_mutex; read without it by Use. A closing descriptor is shut down and
    // released by whoever sees the last use go.
    mutable std::atomic<int> m_fd{-1};
    int m_family = 0;
    mutable std::atomic<int> m_users{0};
    mutable std::atomic<bool> m_closing{false};
    std::map<int, int> m_options;
    std::atomic<int> m_receiveTimeoutMs{-1}; // what the descriptor has, -1 for none
    std::atomic<unsigned> m_status{0};
};

} // namespace zeviq

#endif
