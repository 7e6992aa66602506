#include "hesket/ZKMSNotifyClient.h"

#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKSocket.h"
#include "zeviq/ZKSocketAddress.h"
#include "zeviq/ZKTcpSocket.h"

#include "trevik/zk_status.h"

#include <memory>

using namespace zeviq;

ZKMSNotifyClient::ZKMSNotifyClient() = default;

ZKMSNotifyClient::~ZKMSNotifyClient()
{
    stop(true);
    ZKThreadMutexLocker guard(m_lock);
    m_socket.reset();
}

void ZKMSNotifyClient::setConnectionParameters(const ZKString &host, int port)
{
    ZKThreadMutexLocker guard(m_lock);
    m_runHost = host;
    m_runPort = port;
}

ZKString ZKMSNotifyClient::host() const
{
    ZKThreadMutexLocker guard(m_lock);
    return m_host;
}

bool ZKMSNotifyClient::connect(const ZKString &host, int port, int)
{
    ZKThreadMutexLocker guard(m_lock);
    if (isSocketConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;

    auto socket = std::make_unique<ZKTcpSocket>();
    unsigned status = socket->open();
    if (status == ZK_STATUS_SUCCESS)
        status = socket->connect(ZKSocketAddress(host, port));
    if (status == ZK_STATUS_SUCCESS) {
        socket->setOption(ZK_SOCKET_NODELAY, 1);
        m_socket.setSocket(socket.release(), true);
        m_host = host;
        m_port = port;
    } else {
        m_socket.reset();
    }
    return setStatus(status) == 0;
}

bool ZKMSNotifyClient::disconnect()
{
    ZKThreadMutexLocker guard(m_lock);
    m_socket.close();
    return m_status == 0;
}

bool ZKMSNotifyClient::isConnected() const
{
    return m_socket.isConnected();
}

bool ZKMSNotifyClient::isSocketConnected() const
{
    return m_socket.isConnected();
}

bool ZKMSNotifyClient::waitForNotification(ZKMsg &msg)
{
    if (!isConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    // A failed receive closes the connection, so that run() connects again.
    unsigned status = m_socket.receive(msg, -1);
    if (status == ZK_STATUS_SUCCESS && msg.kind() != util::ZK_MSG_KIND_NOTIFICATION)
        status = ZK_STATUS_BAD_REPLY;
    return setStatus(status) == 0;
}

bool ZKMSNotifyClient::sendAndReceive(ZKMsg &msg, int expectedId)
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

ZKString ZKMSNotifyClient::getServerName() const
{
    ZKThreadMutexLocker guard(m_lock);
    if (!isConnected())
        return ZKString();
    return ZKString::format("%s:%d", m_host, m_port.load());
}

void ZKMSNotifyClient::stop(bool wait)
{
    ZKThread::stop(false);
    m_socket.close();
    waitUntilStopped(250);
    if (wait)
        waitUntilStopped(-1);
}

void ZKMSNotifyClient::processNotification(ZKMsg &) {}

int ZKMSNotifyClient::run()
{
    while (runnable()) {
        if (!isConnected()) {
            ZKString host;
            int port;
            {
                ZKThreadMutexLocker guard(m_lock);
                host = m_runHost;
                port = m_runPort;
            }
            if (!host.isEmpty() && port != 0 && runnable())
                connect(host, port, 0);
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
