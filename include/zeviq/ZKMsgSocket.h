#ifndef ZEVIQ_ZKMSGSOCKET_H
#define ZEVIQ_ZKMSGSOCKET_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKTcpSocket.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace zeviq {

// Sends and receives whole messages over a TCP socket. It may own the socket. The socket
// can be closed from another thread while one waits in receive(), which then returns at
// once; the socket object is released only after the last call that uses it.
class ZKMsgSocket {
public:
    // Once the first byte of a frame has come, the rest must follow within this time.
    static constexpr int DefaultFrameTimeoutMs = 30000;

    ZKMsgSocket() = default;
    ZKMsgSocket(ZKTcpSocket *socket, bool ownsSocket) { setSocket(socket, ownsSocket); }
    ZKMsgSocket(const ZKMsgSocket &) = delete;
    ZKMsgSocket &operator=(const ZKMsgSocket &) = delete;
    ~ZKMsgSocket();

    // Takes the socket (deleting it at the end when owned); a socket held before is
    // closed, and deleted when it was owned. Handing in the socket it holds only changes
    // the ownership.
    void setSocket(ZKTcpSocket *socket, bool ownsSocket);
    // Closes and lets go of the socket.
    void reset() { setSocket(nullptr, false); }
    bool hasSocket() const;
    ZKTcpSocket *socket() const;
    bool isConnected() const;
    unsigned close();

    // Status 0, ZK_STATUS_NOT_CONNECTED without a connected socket, ZK_STATUS_INVALID_ARGUMENT
    // for a message too large to send (the connection stays), or the socket's error.
    unsigned send(const ZKMsg &msg);
    // Waits up to `timeoutMs` (-1 without limit) for a message. On any failure the socket is
    // closed: a time-out (ZK_STATUS_TIMEOUT), the peer gone (ZK_STATUS_NOT_CONNECTED), a
    // malformed or oversized frame (ZK_STATUS_MALFORMED), or the socket's error.
    unsigned receive(ZKMsg &msg, int timeoutMs = -1);

    void setFrameTimeout(int ms) { m_frameTimeoutMs = ms; }
    void setMaxFrameSize(size_t bytes) { m_maxFrameSize = bytes; }
    unsigned status() const { return m_status; }

private:
    // Keeps the socket alive while a call uses it; deletes it at the end when owned.
    struct Holder {
        ZKTcpSocket *socket;
        std::atomic<bool> owned;
        const uint64_t serial; // tells one connection from the next
        Holder(ZKTcpSocket *s, bool o, uint64_t n) : socket(s), owned(o), serial(n) {}
        ~Holder()
        {
            if (owned)
                delete socket;
        }
    };
    std::shared_ptr<Holder> current() const;
    unsigned fail(ZKTcpSocket &socket, unsigned status);
    // Reads until `count` bytes are buffered.
    unsigned fill(ZKTcpSocket &socket, size_t count, int timeoutMs);

    // Bytes read from the socket and not yet handed out; the next frame begins at
    // m_inBegin. Only receive() touches them, one caller at a time.
    std::mutex m_receiveMutex;
    uint64_t m_inFor = 0;
    std::vector<uint8_t> m_in;
    size_t m_inBegin = 0, m_inEnd = 0;

    mutable std::mutex m_mutex;
    std::shared_ptr<Holder> m_holder;
    std::atomic<int> m_frameTimeoutMs{DefaultFrameTimeoutMs};
    std::atomic<size_t> m_maxFrameSize{ZKMsg::MaxFrameSize};
    std::atomic<unsigned> m_status{0};
};

} // namespace zeviq

#endif
