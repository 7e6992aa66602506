// util::ZKMsgClient: the client side of a request/reply connection to a server of the suite.
#ifndef BRISCO_ZKMSGCLIENT_H
#define BRISCO_ZKMSGCLIENT_H

#include "zeviq/ZKLockableObject.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKMsgSocket.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTcpSocket.h"

#include <atomic>

namespace util {

class ZKAppInfo;

// The client side of a request/reply connection to one of the suite's servers. connect()
// and disconnect() hold the object's lock; a caller that shares one client between threads
// serialises its requests itself. No operation throws: results are the boolean and status().
class ZKMsgClient : public zeviq::ZKLockableObject {
public:
    // How long a reply may take before the connection is given up.
    static constexpr int DefaultReplyTimeoutMs = 30000;

    explicit ZKMsgClient(bool sendHello);
    // A client owns its connection, which is never shared by a copy.
    ZKMsgClient(const ZKMsgClient &) = delete;
    ZKMsgClient &operator=(const ZKMsgClient &) = delete;
    ~ZKMsgClient() override;

    virtual bool connect(const zeviq::ZKString &host, int port, int clientType);
    // May come from another thread: it ends a connect or an exchange in progress at once.
    virtual bool disconnect();
    // One exchange: `msg` goes out as request `code` and holds the reply on return.
    virtual bool sendAndReceive(zeviq::ZKMsg &msg, int code);
    virtual bool isConnected() const;
    virtual bool isSocketConnected() const;
    virtual bool getServerInfo(ZKAppInfo &info);
    virtual bool sysmsg(int value);
    virtual bool notify(const zeviq::ZKMsg &msg);
    virtual bool notify(int code, const zeviq::ZKString &text);
    virtual bool login(const zeviq::ZKString &user, const zeviq::ZKString &password);
    virtual bool logout();

    // "host:port" while the socket is connected, else empty.
    zeviq::ZKString getServerName() const;

    unsigned status() const { return m_status; }
    zeviq::ZKString host() const;
    int port() const { return m_port; }
    int type() const { return m_clientType; }
    bool isLoginRequired() const { return m_loginRequired; }
    bool isLoggedIn() const { return m_loggedIn; }
    int loginId() const { return m_loginId; }
    // Milliseconds to wait for a reply (-1 without limit).
    void setReplyTimeout(int ms) { m_replyTimeoutMs = ms; }
    // Milliseconds that connect() waits for the server to answer (-1: the system's limit).
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }

protected:
    virtual bool getLoginRequired();
    // Status from reply field 1, or ZK_STATUS_BAD_REPLY without it.
    unsigned setStatusFromReply(const zeviq::ZKMsg &reply);
    unsigned setStatus(unsigned status)
    {
        m_status = status;
        return status;
    }
    bool result() const { return m_status == 0; }

private:
    void closeConnection();

    zeviq::ZKMsgSocket m_socket;
    std::atomic<unsigned> m_status{0};
    zeviq::ZKString m_host;
    std::atomic<int> m_port{0};
    std::atomic<int> m_clientType{0};
    const bool m_sendHello;
    std::atomic<bool> m_loginRequired{false};
    std::atomic<bool> m_loggedIn{false};
    std::atomic<int> m_loginId{-1};
    std::atomic<int> m_replyTimeoutMs{DefaultReplyTimeoutMs};
    std::atomic<int> m_connectTimeoutMs{zeviq::ZKTcpSocket::DefaultConnectTimeoutMs};
};

} // namespace util

#endif
