// util::ZKMsgNotifyThread: the thread that writes queued notifications to one subscriber.
#ifndef BRISCO_ZKMSGNOTIFYTHREAD_H
#define BRISCO_ZKMSGNOTIFYTHREAD_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKQueue.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKThread.h"

#include <atomic>
#include <memory>

namespace zeviq {
class ZKLog;
}

namespace util {

// Serves one subscriber: takes its subscription, then writes every queued notification to
// its connection.
class ZKMsgNotifyThread : public zeviq::ZKThread {
public:
    // Notifications waiting for one subscriber; a subscriber that falls this far behind is
    // dropped rather than let the server's memory grow without bound.
    static constexpr size_t MaxQueuedNotifications = 10000;
    // Time a new connection has to send its subscription.
    static constexpr int SubscribeTimeoutMs = 30000;

    ZKMsgNotifyThread(zeviq::ZKTcpSocket *socket, bool ownsSocket, zeviq::ZKLog *log);
    ZKMsgNotifyThread(const ZKMsgNotifyThread &) = delete;
    ZKMsgNotifyThread &operator=(const ZKMsgNotifyThread &) = delete;
    ~ZKMsgNotifyThread() override;

    // Queues a copy of `msg`; false when it could not be queued. Any thread may call it.
    virtual bool addNotification(const zeviq::ZKMsg &msg);
    void stop(bool wait = false) override;

    unsigned filter() const { return m_filter; }
    // The whole subscription must have come within this time.
    void setSubscribeTimeout(int ms) { m_subscribeTimeoutMs = ms; }
    // Where room for a large unfinished request comes from (see ZKMsgSocket::setFrameBudget).
    void setFrameBudget(std::shared_ptr<zeviq::ZKMsgFrameBudget> budget)
    {
        m_socket.setFrameBudget(std::move(budget));
    }

protected:
    int run() override;
    bool sendMsg(const zeviq::ZKMsg &msg);

private:
    zeviq::ZKMsgSocket m_socket;
    zeviq::ZKQueue<std::unique_ptr<zeviq::ZKMsg>> m_queue{MaxQueuedNotifications};
    zeviq::ZKLog *m_log;
    std::atomic<unsigned> m_filter{0};
    std::atomic<int> m_subscribeTimeoutMs{SubscribeTimeoutMs};
};

} // namespace util

#endif
