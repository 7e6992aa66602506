#include "brisco/ZKMsgClientListener.h"

#include "ZKMsgLog.h"

#include "trevik/zk_status.h"

#include <chrono>
#include <memory>
#include <vector>

using namespace zeviq;

namespace util {

ZKMsgClientListener::ZKMsgClientListener(int port, ZKLog *log) : m_port(port), m_log(log) {}

ZKMsgClientListener::~ZKMsgClientListener()
{
    stop(true);
}

void ZKMsgClientListener::setListenAddress(const ZKString &host)
{
    std::lock_guard<std::mutex> guard(m_listeningMutex);
    m_listenHost = host;
}

void ZKMsgClientListener::setListening(Listening state)
{
    std::lock_guard<std::mutex> guard(m_listeningMutex);
    m_listening = state;
    m_listeningChanged.notify_all();
}

bool ZKMsgClientListener::waitUntilListening(int ms)
{
    std::unique_lock<std::mutex> lock(m_listeningMutex);
    m_listeningChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_listening != Listening::Not; });
    return m_listening == Listening::Yes;
}

void ZKMsgClientListener::addClient(ZKTcpSocket *socket)
{
    std::unique_ptr<ZKTcpSocket> owned(socket);
    if (m_clients.size() >= m_maxClients) {
        msglog::error(m_log, "ZKMsgClientListener refused connection: too many clients");
        return;
    }
    ZKMsgClientThread *thread = createClientThread(socket);
    if (!thread)
        return; // the refused connection is closed with its socket
    thread->setSocket(owned.release(), true);
    thread->setLog(m_log);
    thread->setIdleTimeout(m_clientIdleTimeoutMs);
    m_clients.add(thread);
    thread->start();
}

void ZKMsgClientListener::checkClients()
{
    ZKLockGuard guard(m_clients, true);
    std::vector<ZKMsgClientThread *> stopped;
    for (ZKMsgClientThread *thread : m_clients)
        if (!thread->running())
            stopped.push_back(thread);
    for (ZKMsgClientThread *thread : stopped) {
        m_clients.removeValue(thread);
        delete thread;
    }
}

void ZKMsgClientListener::stopClients()
{
    ZKLockGuard guard(m_clients);
    for (ZKMsgClientThread *thread : m_clients)
        thread->stop(false);
}

int ZKMsgClientListener::run()
{
    msglog::info(m_log, "ZKMsgClientListener started");
    if (m_socket.open() != ZK_STATUS_SUCCESS) {
        msglog::error(m_log, "ZKMsgClientListener failed to open TCP socket");
        setListening(Listening::Failed);
        return 1;
    }
    ZKString host;
    {
        std::lock_guard<std::mutex> guard(m_listeningMutex);
        host = m_listenHost;
    }
    if (m_socket.listen(ZKSocketAddress(host, m_port), 5) != ZK_STATUS_SUCCESS) {
        msglog::error(m_log, "ZKMsgClientListener failed to listen on TCP socket");
        m_socket.close();
        setListening(Listening::Failed);
        return 3;
    }
    m_port = m_socket.localPort();
    setListening(Listening::Yes);

    while (runnable()) {
        msglog::trace(m_log, "ZKMsgClientListener waiting for connection");
        auto accepted = std::make_unique<ZKTcpSocket>();
        const unsigned status = m_socket.accept(*accepted, 1000);
        if (status == ZK_STATUS_SUCCESS) {
            msglog::info(m_log, "ZKMsgClientListener accepted connection from client");
            accepted->setOption(ZK_SOCKET_NODELAY, 1);
            addClient(accepted.release());
        }
        checkClients();
        if (status != ZK_STATUS_SUCCESS && status != ZK_STATUS_TIMEOUT) {
            msglog::info(m_log, "ZKMsgClientListener failed to accept connection");
            break;
        }
    }

    m_socket.close();
    setListening(Listening::Not);
    stopClients();
    for (;;) {
        checkClients();
        if (m_clients.isEmpty())
            break;
        sleep(100);
    }
    return 0;
}

} // namespace util
