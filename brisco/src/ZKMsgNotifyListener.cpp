#include "brisco/ZKMsgNotifyListener.h"

#include "ZKMsgLog.h"

#include "trevik/zk_status.h"

#include <chrono>
#include <memory>
#include <vector>

using namespace zeviq;

namespace util {

ZKMsgNotifyListener::ZKMsgNotifyListener(int port, ZKLog *log) : m_port(port), m_log(log) {}

ZKMsgNotifyListener::~ZKMsgNotifyListener()
{
    stop(true);
}

void ZKMsgNotifyListener::setListenAddress(const ZKString &host)
{
    std::lock_guard<std::mutex> guard(m_listeningMutex);
    m_listenHost = host;
}

void ZKMsgNotifyListener::setListening(Listening state)
{
    std::lock_guard<std::mutex> guard(m_listeningMutex);
    m_listening = state;
    m_listeningChanged.notify_all();
}

bool ZKMsgNotifyListener::waitUntilListening(int ms)
{
    std::unique_lock<std::mutex> lock(m_listeningMutex);
    m_listeningChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_listening != Listening::Not; });
    return m_listening == Listening::Yes;
}

void ZKMsgNotifyListener::notifyClients(const ZKMsg &msg)
{
    ZKLockGuard guard(m_clients);
    for (ZKMsgNotifyThread *thread : m_clients)
        thread->addNotification(msg);
}

void ZKMsgNotifyListener::addClient(ZKTcpSocket *socket)
{
    std::unique_ptr<ZKTcpSocket> owned(socket);
    if (m_clients.size() >= m_maxClients) {
        msglog::error(m_log, "ZKMsgNotifyListener refused connection: too many clients");
        return;
    }
    // Subscriber threads log nothing.
    auto *thread = new ZKMsgNotifyThread(owned.release(), true, nullptr);
    m_clients.add(thread);
    thread->start();
}

void ZKMsgNotifyListener::checkClients()
{
    ZKLockGuard guard(m_clients, true);
    std::vector<ZKMsgNotifyThread *> stopped;
    for (ZKMsgNotifyThread *thread : m_clients)
        if (!thread->running())
            stopped.push_back(thread);
    for (ZKMsgNotifyThread *thread : stopped) {
        m_clients.removeValue(thread);
        delete thread;
    }
}

void ZKMsgNotifyListener::stopClients()
{
    ZKLockGuard guard(m_clients);
    for (ZKMsgNotifyThread *thread : m_clients)
        thread->stop(false);
}

int ZKMsgNotifyListener::run()
{
    msglog::info(m_log, "ZKMsgNotifyListener started");
    if (m_socket.open() != ZK_STATUS_SUCCESS) {
        msglog::error(m_log, "ZKMsgNotifyListener failed to open TCP socket");
        setListening(Listening::Failed);
        return 1;
    }
    ZKString host;
    {
        std::lock_guard<std::mutex> guard(m_listeningMutex);
        host = m_listenHost;
    }
    if (m_socket.listen(ZKSocketAddress(host, m_port), 5) != ZK_STATUS_SUCCESS) {
        msglog::error(m_log, "ZKMsgNotifyListener failed to listen on TCP socket");
        m_socket.close();
        setListening(Listening::Failed);
        return 3;
    }
    m_port = m_socket.localPort();
    setListening(Listening::Yes);

    while (runnable()) {
        msglog::trace(m_log, "ZKMsgNotifyListener waiting for connection");
        auto accepted = std::make_unique<ZKTcpSocket>();
        const unsigned status = m_socket.accept(*accepted, 1000);
        if (status == ZK_STATUS_SUCCESS) {
            msglog::info(m_log, "ZKMsgNotifyListener accepted connection from client");
            accepted->setOption(ZK_SOCKET_NODELAY, 1);
            addClient(accepted.release());
        }
        checkClients();
        if (status != ZK_STATUS_SUCCESS && status != ZK_STATUS_TIMEOUT) {
            msglog::info(m_log, "ZKMsgNotifyListener failed to accept connection");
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
