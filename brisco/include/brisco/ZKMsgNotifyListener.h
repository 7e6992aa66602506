// util::ZKMsgNotifyListener: the server side of notifications, handing each to every subscriber.
#ifndef BRISCO_ZKMSGNOTIFYLISTENER_H
#define BRISCO_ZKMSGNOTIFYLISTENER_H

#include "brisco/ZKMsgListenSocket.h"
#include "brisco/ZKMsgNotifyThread.h"

#include "zeviq/ZKList.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKThread.h"

#include <atomic>
#include <memory>

namespace zeviq {
class ZKLog;
}

namespace util {

// Accepts subscribers on a TCP port and hands every notification to all of them.
class ZKMsgNotifyListener : public zeviq::ZKThread {
public:
    static constexpr int DefaultMaxClients = 256;
    // What the unfinished subscriptions may hold together beyond the small buffer each has.
    static constexpr size_t DefaultFrameMemoryLimit = 64u * 1024u * 1024u;

    ZKMsgNotifyListener(int port, zeviq::ZKLog *log);
    ZKMsgNotifyListener(const ZKMsgNotifyListener &) = delete;
    ZKMsgNotifyListener &operator=(const ZKMsgNotifyListener &) = delete;
    ~ZKMsgNotifyListener() override;

    // Asks the thread to stop and ends its wait for a connection at once.
    void stop(bool wait = false) override;

    // Gives each current subscriber its own copy of `msg`. Any thread may call it.
    void notifyClients(const zeviq::ZKMsg &msg);

    // The local address to listen on; empty (the default) is every interface.
    void setListenAddress(const zeviq::ZKString &host) { m_listen.setListenAddress(host); }
    void setMaxClients(int count) { m_maxClients = count; }
    void setFrameMemoryLimit(size_t bytes) { m_frameBudget->setLimit(bytes); }
    int port() const { return m_listen.port(); }
    bool waitUntilListening(int ms) { return m_listen.waitUntilListening(ms); }
    int clientCount() const { return m_clients.size(); }

protected:
    int run() override;
    void addClient(zeviq::ZKTcpSocket *socket);
    void checkClients();
    void stopClients();

private:
    ZKMsgListenSocket m_listen;
    zeviq::ZKList<ZKMsgNotifyThread *> m_clients;
    zeviq::ZKLog *m_log;
    std::atomic<int> m_maxClients{DefaultMaxClients};
    const std::shared_ptr<zeviq::ZKMsgFrameBudget> m_frameBudget =
        std::make_shared<zeviq::ZKMsgFrameBudget>(DefaultFrameMemoryLimit);
};

} // namespace util

#endif
