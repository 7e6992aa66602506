// zeviq::ZKMsgSocket: messages over a TCP connection, with a memory budget for frames.
#ifndef ZEVIQ_ZKMSGSOCKET_H
#define ZEVIQ_ZKMSGSOCKET_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKTcpSocket.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace zeviq {

// Bytes that the frames of several connections, and the messages they decode to, may hold
// together: a server gives its connections one. Each connection holds its first FreeBytes
// without asking; beyond that it takes room here while a frame comes in and for the message
// it hands out, until the next receive or messageDone(), so peers that send large frames,
// however many at once, cannot make a server hold more than the limit.
class ZKMsgFrameBudget {
public:
    static constexpr size_t FreeBytes = 64 * 1024;

    explicit ZKMsgFrameBudget(size_t limit) : m_limit(limit) {}
    void setLimit(size_t bytes) { m_limit = bytes; }
    size_t limit() const { return m_limit; }
    size_t held() const { return m_held; }
    // False, taking nothing, when `bytes` more would pass the limit.
    bool take(size_t bytes);
    void give(size_t bytes) { m_held -= bytes; }

private:
    std::atomic<size_t> m_limit;
    std::atomic<size_t> m_held{0};
};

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
    // Connects a socket of its own to `address`, giving up after `timeoutMs` (-1: the
    // system's limit), with option 12 set; on success it takes the place of the socket held
    // before. The socket's status.
    unsigned connect(const ZKSocketAddress &address, int timeoutMs);
    bool hasSocket() const;
    ZKTcpSocket *socket() const;
    bool isConnected() const;
    // Closes the connection, and ends a connect() in progress at once.
    unsigned close();

    // Status 0, ZK_STATUS_NOT_CONNECTED without a connected socket, ZK_STATUS_INVALID_ARGUMENT
    // for a message too large to send (the connection stays), or the socket's error.
    unsigned send(const ZKMsg &msg);
    // Waits up to `timeoutMs` (-1 without limit) for a message; what `msg` held is let go of
    // first. On any failure the socket is closed: a time-out (ZK_STATUS_TIMEOUT), the peer
    // gone (ZK_STATUS_NOT_CONNECTED), a malformed or oversized frame (ZK_STATUS_MALFORMED),
    // no room in the frame budget (ZK_STATUS_OUT_OF_MEMORY), or the socket's error.
    unsigned receive(ZKMsg &msg, int timeoutMs = -1) { return receive(msg, timeoutMs, -1); }
    // As receive(); besides, the whole frame must have come within `wholeWithinMs` of the
    // call (-1: no such bound).
    unsigned receive(ZKMsg &msg, int timeoutMs, int wholeWithinMs);
    // The message received last has been let go of: its room goes back to the budget now
    // rather than at the next receive.
    void messageDone();

    // Once a frame's first byte has come, the whole frame must follow within this time.
    void setFrameTimeout(int ms) { m_frameTimeoutMs = ms; }
    void setMaxFrameSize(size_t bytes) { m_maxFrameSize = bytes; }
    // Room beyond FreeBytes for an unfinished frame comes from `budget` (null: no limit but
    // the frame size); a frame that cannot get it fails with ZK_STATUS_OUT_OF_MEMORY.
    void setFrameBudget(std::shared_ptr<ZKMsgFrameBudget> budget);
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
    using Clock = std::chrono::steady_clock;
    unsigned fail(ZKTcpSocket &socket, unsigned status);
    // Reads until `count` bytes of the frame at m_inBegin are buffered, waiting until
    // `deadline` when `limited`.
    unsigned fill(ZKTcpSocket &socket, size_t count, bool limited, Clock::time_point deadline);
    // Room to read more of a frame of which `count` bytes are wanted: the buffer grows with
    // what has come, never at once to what a header announces.
    unsigned makeRoom(size_t count);
    // Resizes the buffer, taking or giving back the budget's room.
    bool resizeBuffer(size_t size);
    // Takes or gives back the budget's room so that it covers what a buffer of `bufferSize`
    // and a message of `messageBytes` hold beyond FreeBytes; false, changing nothing, when
    // the budget has not that much left.
    bool charge(size_t bufferSize, size_t messageBytes);
    // Forgets buffered bytes and lets go of a large buffer.
    void dropInput();

    // Bytes read from the socket and not yet handed out; the next frame begins at
    // m_inBegin. Only receive() touches them, one caller at a time.
    std::mutex m_receiveMutex;
    uint64_t m_inFor = 0;
    std::vector<uint8_t> m_in;
    size_t m_inBegin = 0, m_inEnd = 0;
    std::shared_ptr<ZKMsgFrameBudget> m_budget;
    size_t m_charged = 0;      // what m_in and the message handed out hold of the budget
    size_t m_messageBytes = 0; // what the message handed out may hold, at most

    mutable std::mutex m_mutex;
    std::shared_ptr<Holder> m_holder;
    ZKTcpSocket *m_connecting = nullptr; // the socket connect() is making, under m_mutex
    std::atomic<int> m_frameTimeoutMs{DefaultFrameTimeoutMs};
    std::atomic<size_t> m_maxFrameSize{ZKMsg::MaxFrameSize};
    std::atomic<unsigned> m_status{0};
};

} // namespace zeviq

#endif
