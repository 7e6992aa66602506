// The subscribing client: its subscription handshake, reconnects and notifications.
#include "brisco/ZKMsgNotifyClient.h"

#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKTcpSocket.h"

#include "trevik/zk_status.h"

#include <memory>

using namespace zeviq;

namespace util {

ZKMsgNotifyClient::ZKMsgNotifyClient() = default;

ZKMsgNotifyClient::~ZKMsgNotifyClient()
{
    stop(true);
    ZKThreadMutexLocker guard(m_lock);
    m_socket.reset();
}

void ZKMsgNotifyClient::setConnectionParameters(const ZKString &host, int port, unsigned filter)
{
    ZKThreadMutexLocker guard(m_lock);
    m_runHost = host;
    m_runPort = port;
    m_runFilter = filter;
}

ZKString ZKMsgNotifyClient::host() const
{
    ZKThreadMutexLocker guard(m_lock);
    return m_host;
}

bool ZKMsgNotifyClient::connect(const ZKString &host, int port, unsigned filter)
{
    ZKThreadMutexLocker guard(m_lock);
    if (isSocketConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;

    unsigned status = m_socket.connect(ZKSocketAddress(host, port), m_connectTimeoutMs);
    if (status == ZK_STATUS_SUCCESS)
        status = subscribe(filter);
    setStatus(status);
    if (status == ZK_STATUS_SUCCESS) {
        m_host = host;
        m_port = port;
        m_filter = filter;
        return true;
    }
    m_socket.reset();
    return false;
}

unsigned ZKMsgNotifyClient::subscribe(unsigned filter)
{
    ZKMsg msg(zkMsgRequestId(ZK_MSG_SUBSCRIBE));
    msg.addUInt32(ZK_FIELD_FILTER, filter);
    unsigned status = m_socket.send(msg);
    if (status == ZK_STATUS_SUCCESS)
        status = m_socket.receive(msg, ReplyTimeoutMs);
    if (status == ZK_STATUS_SUCCESS) {
        const ZKMsgField *field = msg.findField(ZK_FIELD_STATUS);
        if (msg.id() != zkMsgReplyId(ZK_MSG_SUBSCRIBE) || !field)
            status = ZK_STATUS_BAD_REPLY;
        else
            status = field->value().toUInt32();
    }
    return status;
}

bool ZKMsgNotifyClient::disconnect()
{
    // Not under the object's lock, as in stop(): a connect or subscription in progress
    // holds it, and closing is what ends its wait.
    m_socket.close();
    return m_status == 0;
}

bool ZKMsgNotifyClient::isSocketConnected() const { return m_socket.isConnected(); }

bool ZKMsgNotifyClient::isConnected() const { return m_socket.isConnected(); }

bool ZKMsgNotifyClient::waitForNotification(ZKMsg &msg)
{
    if (!isConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    // A failed receive closes the connection, so that run() subscribes again.
    unsigned status = m_socket.receive(msg, -1);
    if (status == ZK_STATUS_SUCCESS && msg.kind() != ZK_MSG_KIND_NOTIFICATION)
        status = ZK_STATUS_BAD_REPLY;
    return setStatus(status) == 0;
}

bool ZKMsgNotifyClient::sendAndReceive(ZKMsg &msg, int expectedId)
{
    if (!isConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    unsigned status = m_socket.send(msg);
    if (status == ZK_STATUS_SUCCESS)
        status = m_socket.receive(msg, ReplyTimeoutMs);
    if (status == ZK_STATUS_SUCCESS && msg.id() != static_cast<unsigned>(expectedId))
        status = ZK_STATUS_BAD_REPLY;
    return setStatus(status) == 0;
}

ZKString ZKMsgNotifyClient::getServerName() const
{
    ZKThreadMutexLocker guard(m_lock); // a subscription in progress has not stored them yet
    if (!isConnected())
        return ZKString();
    return ZKString::format("%s:%d", m_host, m_port.load());
}

void ZKMsgNotifyClient::stop(bool wait)
{
    ZKThread::stop(false);
    // Not under the object's lock: a subscription in progress holds it while it waits for
    // its answer, and closing is what ends that wait.
    m_socket.close();
    waitUntilStopped(250);
    if (wait)
        waitUntilStopped(-1);
}

void ZKMsgNotifyClient::processNotification(ZKMsg &) {}

int ZKMsgNotifyClient::run()
{
    while (runnable()) {
        if (!isConnected()) {
            ZKString host;
            int port;
            unsigned filter;
            {
                ZKThreadMutexLocker guard(m_lock);
                host = m_runHost;
                port = m_runPort;
                filter = m_runFilter;
            }
            if (!host.isEmpty() && port != 0 && runnable())
                connect(host, port, filter);
        }
        if (!isConnected()) {
            sleep(100);
            continue;
        }
        // A stop that came while connect() was still making the socket closed nothing;
        // seen here, it ends the thread before a wait that nothing would end.
        if (!runnable())
            break;
        ZKMsg msg;
        if (waitForNotification(msg))
            processNotification(msg);
    }
    return 0;
}

} // namespace util
