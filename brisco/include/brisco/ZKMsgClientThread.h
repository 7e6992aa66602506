// util::ZKMsgClientThread: the thread that serves one connected client of a message server.
#ifndef BRISCO_ZKMSGCLIENTTHREAD_H
#define BRISCO_ZKMSGCLIENTTHREAD_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKThread.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace zeviq {
class ZKLog;
}

namespace util {

// Serves one connected client of a message server: receives each request and hands it to
// processMessage(), which answers it. A server derives from it.
class ZKMsgClientThread : public zeviq::ZKThread {
public:
    // Time a new connection has to send its whole first request, unless
    // setFirstFrameTimeout() says otherwise.
    static constexpr int DefaultFirstFrameTimeoutMs = 10000;

    ZKMsgClientThread();
    ZKMsgClientThread(zeviq::ZKTcpSocket *socket, bool ownsSocket, zeviq::ZKLog *log);
    // The thread owns its connection, which a copy never shares.
    ZKMsgClientThread(const ZKMsgClientThread &) = delete;
    ZKMsgClientThread &operator=(const ZKMsgClientThread &) = delete;
    ~ZKMsgClientThread() override;

    // Closes the connection first, so that a pending receive returns at once.
    void stop(bool wait = false) override;

    void setSocket(zeviq::ZKTcpSocket *socket, bool ownsSocket)
    {
        m_socket.setSocket(socket, ownsSocket);
    }
    void setLog(zeviq::ZKLog *log) { m_log = log; }
    zeviq::ZKLog *log() const { return m_log; }
    // Milliseconds a client may stay silent before its connection is closed; -1 (the
    // default) waits without limit.
    void setIdleTimeout(int ms) { m_idleTimeoutMs = ms; }
    // Milliseconds from the start within which the first request must have come whole; a
    // connection that has not sent one by then is closed (-1: no such bound).
    void setFirstFrameTimeout(int ms) { m_firstFrameTimeoutMs = ms; }
    // Where room for large unfinished requests comes from (see ZKMsgSocket::setFrameBudget).
    void setFrameBudget(std::shared_ptr<zeviq::ZKMsgFrameBudget> budget)
    {
        m_socket.setFrameBudget(std::move(budget));
    }
    unsigned lastStatus() const { return m_lastStatus; }
    // Since when (steady clock, in its ticks) the client has had nothing being handled: from
    // its last reply, or the start of the wait for its first request; 0 while a request is
    // being handled.
    int64_t idleSince() const { return m_idleSince; }

protected:
    int run() override;
    virtual bool onStartup() { return true; }
    virtual bool onShutdown() { return true; }
    // Handles one request and sends its reply (id 0x10000000 + the request's code).
    virtual void processMessage(zeviq::ZKMsg &msg) = 0;

    bool sendMsg(const zeviq::ZKMsg &msg);
    bool receiveMsg(zeviq::ZKMsg &msg);
    bool sendStatus(int id, int status, const zeviq::ZKString &text);
    zeviq::ZKMsgSocket &msgSocket() { return m_socket; }

private:
    zeviq::ZKMsgSocket m_socket;
    std::atomic<zeviq::ZKLog *> m_log{nullptr};
    std::atomic<unsigned> m_lastStatus{0};
    std::atomic<int> m_idleTimeoutMs{-1};
    std::atomic<int> m_firstFrameTimeoutMs{DefaultFirstFrameTimeoutMs};
    std::atomic<int64_t> m_idleSince{0};
    bool m_firstFrameDone = false; // only the thread's own receives touch it
};

} // namespace util

#endif
