// util::ZKMsgClientListener: the listener of a message server, one client thread per connection.
#ifndef BRISCO_ZKMSGCLIENTLISTENER_H
#define BRISCO_ZKMSGCLIENTLISTENER_H

#include "brisco/ZKMsgClientThread.h"
#include "brisco/ZKMsgListenSocket.h"

#include "zeviq/ZKList.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKThread.h"

#include <atomic>
#include <memory>

namespace zeviq {
class ZKLog;
}

namespace util {

// Listens on a TCP port and starts one client thread per accepted connection. A server
// derives from it and makes its own client threads in createClientThread().
class ZKMsgClientListener : public zeviq::ZKThread {
public:
    // Connections served at once unless setMaxClients() says otherwise. When all places are
    // taken, a new connection takes the place of the client idle longest (no request being
    // handled), which is closed; with none idle, it is closed as soon as it is accepted.
    static constexpr int DefaultMaxClients = 256;
    // A client silent this long is closed, unless setClientIdleTimeout() says otherwise.
    static constexpr int DefaultClientIdleTimeoutMs = 10 * 60 * 1000;
    // What the unfinished requests of all clients may hold together beyond the small
    // buffer each has, unless setFrameMemoryLimit() says otherwise.
    static constexpr size_t DefaultFrameMemoryLimit = 64u * 1024u * 1024u;

    ZKMsgClientListener(int port, zeviq::ZKLog *log);
    // The listener owns its client threads, which a copy never shares.
    ZKMsgClientListener(const ZKMsgClientListener &) = delete;
    ZKMsgClientListener &operator=(const ZKMsgClientListener &) = delete;
    // A derived listener stops and waits for its thread in its own destructor.
    ~ZKMsgClientListener() override;

    // Asks the thread to stop and ends its wait for a connection at once.
    void stop(bool wait = false) override;

    // The local address to listen on; empty (the default) is every interface.
    void setListenAddress(const zeviq::ZKString &host) { m_listen.setListenAddress(host); }
    void setMaxClients(int count) { m_maxClients = count; }
    // Handed to every client thread (see ZKMsgClientThread::setIdleTimeout and
    // setFirstFrameTimeout).
    void setClientIdleTimeout(int ms) { m_clientIdleTimeoutMs = ms; }
    void setClientFirstFrameTimeout(int ms) { m_clientFirstFrameTimeoutMs = ms; }
    // A request that would pass the limit fails, and its connection is closed.
    void setFrameMemoryLimit(size_t bytes) { m_frameBudget->setLimit(bytes); }
    size_t frameMemoryHeld() const { return m_frameBudget->held(); }
    // The port listened on: the one given, or the one the system picked for port 0.
    int port() const { return m_listen.port(); }
    // Waits up to `ms` for the listening socket: true once it listens, false when listening
    // failed or the time ran out.
    bool waitUntilListening(int ms) { return m_listen.waitUntilListening(ms); }
    int clientCount() const { return m_clients.size(); }

protected:
    int run() override;
    // A new client thread for an accepted socket, or null to refuse the connection.
    virtual ZKMsgClientThread *createClientThread(zeviq::ZKTcpSocket *socket) = 0;

    void addClient(zeviq::ZKTcpSocket *socket);
    // Closes and removes the client idle longest; false when none is idle.
    bool closeLongestIdle();
    void checkClients();
    void stopClients();
    zeviq::ZKLog *log() const { return m_log; }

private:
    ZKMsgListenSocket m_listen;
    zeviq::ZKList<ZKMsgClientThread *> m_clients;
    zeviq::ZKLog *m_log;
    std::atomic<int> m_maxClients{DefaultMaxClients};
    std::atomic<int> m_clientIdleTimeoutMs{DefaultClientIdleTimeoutMs};
    std::atomic<int> m_clientFirstFrameTimeoutMs{ZKMsgClientThread::DefaultFirstFrameTimeoutMs};
    const std::shared_ptr<zeviq::ZKMsgFrameBudget> m_frameBudget =
        std::make_shared<zeviq::ZKMsgFrameBudget>(DefaultFrameMemoryLimit);
};

} // namespace util

#endif
