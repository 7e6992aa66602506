// The message client: connect with hello and login, requests and their replies, logout.
#include "brisco/ZKMsgClient.h"

#include "brisco/ZKAppInfo.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKTcpSocket.h"

#include "trevik/zk_status.h"

#include <memory>

using namespace zeviq;

namespace util {

ZKMsgClient::ZKMsgClient(bool sendHello) : m_sendHello(sendHello) {}

ZKMsgClient::~ZKMsgClient() { disconnect(); }

ZKString ZKMsgClient::host() const
{
    ZKLockGuard guard(*this);
    return m_host;
}

void ZKMsgClient::closeConnection()
{
    m_socket.reset();
    m_loginRequired = false;
    m_loggedIn = false;
    m_loginId = -1;
}

bool ZKMsgClient::connect(const ZKString &host, int port, int clientType)
{
    ZKLockGuard guard(*this);
    if (isSocketConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;

    if (setStatus(m_socket.connect(ZKSocketAddress(host, port), m_connectTimeoutMs)) ==
        ZK_STATUS_SUCCESS) {
        if (m_sendHello) {
            ZKMsg msg;
            msg.addInt32(ZK_FIELD_CLIENT_TYPE, clientType);
            if (sendAndReceive(msg, ZK_MSG_HELLO))
                setStatusFromReply(msg);
        }
    }
    if (m_status == ZK_STATUS_SUCCESS) {
        m_host = host;
        m_port = port;
        m_clientType = clientType;
        if (getLoginRequired())
            return true;
    }
    // A connect that fails leaves no connection behind, so that isConnected() never
    // reports a connection whose login requirement is unknown.
    closeConnection();
    return false;
}

bool ZKMsgClient::disconnect()
{
    // Closed before the lock is taken: a connect in progress holds it, and closing is what
    // ends that connect's wait for a host that does not answer.
    m_socket.close();
    ZKLockGuard guard(*this);
    closeConnection();
    return result();
}

bool ZKMsgClient::sendAndReceive(ZKMsg &msg, int code)
{
    // Without a connection the send fails; one that the server has closed shows in the send
    // or the receive that fails. A look before every request would cost a system call.
    const unsigned c = static_cast<unsigned>(code);
    msg.setId(zkMsgRequestId(c));
    unsigned status = m_socket.send(msg);
    if (status != ZK_STATUS_SUCCESS) {
        setStatus(status);
        disconnect();
        return false;
    }
    // A reply that fails to arrive whole leaves the stream out of step (or the server
    // silent): the connection cannot carry another exchange.
    status = m_socket.receive(msg, m_replyTimeoutMs);
    if (status != ZK_STATUS_SUCCESS) {
        setStatus(status);
        disconnect();
        return false;
    }
    if (msg.kind() != ZK_MSG_KIND_REPLY || msg.code() != zkMsgCode(c))
        status = ZK_STATUS_BAD_REPLY;
    return setStatus(status) == 0;
}

unsigned ZKMsgClient::setStatusFromReply(const ZKMsg &reply)
{
    const ZKMsgField *field = reply.findField(ZK_FIELD_STATUS);
    return setStatus(field ? field->value().toUInt32() : ZK_STATUS_BAD_REPLY);
}

bool ZKMsgClient::isSocketConnected() const { return m_socket.isConnected(); }

bool ZKMsgClient::isConnected() const
{
    return isSocketConnected() && (!m_loginRequired || m_loggedIn);
}

ZKString ZKMsgClient::getServerName() const
{
    ZKLockGuard guard(*this); // a connect in progress has not stored them yet
    if (!isSocketConnected())
        return ZKString();
    return ZKString::format("%s:%d", m_host, m_port.load());
}

bool ZKMsgClient::getLoginRequired()
{
    m_loginRequired = false;
    if (!isSocketConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    ZKMsg msg;
    if (!sendAndReceive(msg, ZK_MSG_LOGIN_REQUIRED))
        return false;
    const ZKMsgField *field = msg.findField(ZK_FIELD_LOGIN_REQUIRED);
    if (!field)
        return setStatus(ZK_STATUS_BAD_REPLY) == 0;
    m_loginRequired = field->value().toBoolean();
    return setStatus(ZK_STATUS_SUCCESS) == 0;
}

bool ZKMsgClient::getServerInfo(ZKAppInfo &info)
{
    info.clear();
    ZKMsg msg;
    if (!sendAndReceive(msg, ZK_MSG_SERVER_INFO))
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    info.loadFromMsg(msg);
    return setStatus(ZK_STATUS_SUCCESS) == 0;
}

bool ZKMsgClient::sysmsg(int value)
{
    ZKMsg msg;
    msg.addInt32(ZK_FIELD_SYSMSG_VALUE, value);
    if (sendAndReceive(msg, ZK_MSG_SYSMSG))
        setStatusFromReply(msg);
    return result();
}

bool ZKMsgClient::notify(const ZKMsg &msg)
{
    ZKMsg copy(msg);
    if (sendAndReceive(copy, ZK_MSG_NOTIFY))
        setStatusFromReply(copy);
    return result();
}

bool ZKMsgClient::notify(int code, const ZKString &text)
{
    ZKMsg msg;
    msg.addInt32(ZK_FIELD_NOTICE_CODE, code);
    msg.addString(ZK_FIELD_TEXT, text);
    if (sendAndReceive(msg, ZK_MSG_NOTIFY))
        setStatusFromReply(msg);
    return result();
}

bool ZKMsgClient::login(const ZKString &user, const ZKString &password)
{
    ZKMsg msg;
    msg.addString(ZK_FIELD_USER, user);
    msg.addString(ZK_FIELD_PASSWORD, password);
    if (sendAndReceive(msg, ZK_MSG_LOGIN) && setStatusFromReply(msg) == ZK_STATUS_SUCCESS) {
        m_loggedIn = true;
        m_loginId = -1;
        if (const ZKMsgField *id = msg.findField(ZK_FIELD_LOGIN_ID))
            m_loginId = id->value().toInt32();
    }
    return result();
}

bool ZKMsgClient::logout()
{
    if (!isConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    ZKMsg msg;
    if (sendAndReceive(msg, ZK_MSG_LOGOUT))
        setStatusFromReply(msg);
    m_loggedIn = false;
    m_loginRequired = false;
    m_loginId = -1;
    return result();
}

} // namespace util
