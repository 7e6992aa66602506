#ifndef HESKET_ZKMSNOTIFYCLIENT_H
#define HESKET_ZKMSNOTIFYCLIENT_H

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKThread.h"
#include "zeviq/ZKThreadMutex.h"

#include <atomic>

// A thread that keeps a TCP connection to a notifying server and hands every notification
// (a message of kind 3) to processNotification(). It sends nothing: the server starts
// sending as soon as the connection is open. While it runs it reconnects every 100 ms.
class ZKMSNotifyClient : public zeviq::ZKThread {
public:
    ZKMSNotifyClient();
    // A client owns its connection, which a copy never shares.
    ZKMSNotifyClient(const ZKMSNotifyClient &) = delete;
    ZKMSNotifyClient &operator=(const ZKMSNotifyClient &) = delete;
    // A derived class stops the thread in its own destructor (stop(true)).
    ~ZKMSNotifyClient() override;

    void setConnectionParameters(const zeviq::ZKString &host, int port);
    // The third argument is not used.
    bool connect(const zeviq::ZKString &host, int port, int);
    bool disconnect();
    bool isConnected() const;
    bool isSocketConnected() const;
    bool waitForNotification(zeviq::ZKMsg &msg);
    // Sends `msg` as it is and requires the answer's id to be `expectedId`.
    bool sendAndReceive(zeviq::ZKMsg &msg, int expectedId);
    // "host:port" while connected, else empty.
    zeviq::ZKString getServerName() const;

    // Ends run(): closes the connection and waits up to 250 ms for the thread (without
    // limit with wait).
    void stop(bool wait = false) override;

    unsigned status() const { return m_status; }
    zeviq::ZKString host() const;
    int port() const { return m_port; }

    // How long an answer to sendAndReceive may take.
    static constexpr int ReplyTimeoutMs = 30000;

protected:
    int run() override;
    virtual void processNotification(zeviq::ZKMsg &msg);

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
    zeviq::ZKString m_runHost;
    int m_runPort = 0;
    mutable zeviq::ZKThreadMutex m_lock{true};
};

#endif
