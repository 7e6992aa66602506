// util::ZKMsgNotifyClient: the subscribing client of a notify listener.
#ifndef BRISCO_ZKMSGNOTIFYCLIENT_H
#define BRISCO_ZKMSGNOTIFYCLIENT_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTcpSocket.h"
#include "zeviq/ZKThread.h"
#include "zeviq/ZKThreadMutex.h"

#include <atomic>

namespace util {

// The subscriber's side: subscribes to a notify listener, subscribes again whenever the
// connection is lost while the thread runs, and hands each notification to
// processNotification().
class ZKMsgNotifyClient : public zeviq::ZKThread {
public:
    // How long the subscription's answer may take.
    static constexpr int ReplyTimeoutMs = 30000;

    ZKMsgNotifyClient();
    ZKMsgNotifyClient(const ZKMsgNotifyClient &) = delete;
    ZKMsgNotifyClient &operator=(const ZKMsgNotifyClient &) = delete;
    // A derived class stops the thread in its own destructor (stop(true)).
    ~ZKMsgNotifyClient() override;

    // What run() uses to connect and reconnect.
    void setConnectionParameters(const zeviq::ZKString &host, int port, unsigned filter);
    bool connect(const zeviq::ZKString &host, int port, unsigned filter);
    // May come from another thread: it ends a connect, subscription or wait in progress.
    bool disconnect();
    bool isSocketConnected() const;
    bool isConnected() const;
    // Receives one notification (a message of kind 3).
    bool waitForNotification(zeviq::ZKMsg &msg);
    // Sends `msg` as it is and requires the answer's id to be `expectedId`.
    bool sendAndReceive(zeviq::ZKMsg &msg, int expectedId);
    zeviq::ZKString getServerName() const;

    // Ends run(): closes the connection and waits up to 250 ms for the thread (without
    // limit with wait).
    void stop(bool wait = false) override;

    unsigned status() const { return m_status; }
    zeviq::ZKString host() const;
    int port() const { return m_port; }
    // Milliseconds that connect() waits for the server to answer (-1: the system's limit).
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }

protected:
    int run() override;
    virtual void processNotification(zeviq::ZKMsg &msg);
    // The exchange that follows a new connection, under the object's lock; its status
    // decides whether the connection is kept. Servers that start sending at once need none.
    virtual unsigned subscribe(unsigned filter);

private:
    unsigned setStatus(unsigned status)
    {
        m_status = status;
        return status;
    }

    zeviq::ZKMsgSocket m_socket;
    std::atomic<unsigned> m_status{0};
    zeviq::ZKString m_host;
    std::atomic<int> m_port{0};
    std::atomic<unsigned> m_filter{0};
    std::atomic<int> m_connectTimeoutMs{zeviq::ZKTcpSocket::DefaultConnectTimeoutMs};
    // What setConnectionParameters() gave.
    zeviq::ZKString m_runHost;
    int m_runPort = 0;
    unsigned m_runFilter = 0;
    mutable zeviq::ZKThreadMutex m_lock{true};
};

} // namespace util

#endif
