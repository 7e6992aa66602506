// The listening socket of the message listeners: bind, listen and the accept loop.
#include "brisco/ZKMsgListenSocket.h"

#include "ZKMsgLog.h"

#include "zeviq/ZKThread.h"

#include "trevik/zk_status.h"

#include <chrono>
#include <memory>

using namespace zeviq;

namespace util {

void ZKMsgListenSocket::setListenAddress(const ZKString &host)
{
    std::lock_guard<std::mutex> guard(m_listeningMutex);
    m_listenHost = host;
}

void ZKMsgListenSocket::setListening(Listening state)
{
    std::lock_guard<std::mutex> guard(m_listeningMutex);
    m_listening = state;
    m_listeningChanged.notify_all();
}

bool ZKMsgListenSocket::waitUntilListening(int ms)
{
    std::unique_lock<std::mutex> lock(m_listeningMutex);
    m_listeningChanged.wait_for(lock, std::chrono::milliseconds(ms),
                                [this] { return m_listening != Listening::Not; });
    return m_listening == Listening::Yes;
}

int ZKMsgListenSocket::serve(const ZKThread &thread, const char *name, ZKLog *log,
                             const Clients &clients)
{
    const ZKString prefix(name);
    msglog::info(log, prefix + " started");
    if (m_socket.open() != ZK_STATUS_SUCCESS) {
        msglog::error(log, prefix + " failed to open TCP socket");
        setListening(Listening::Failed);
        return 1;
    }
    ZKString host;
    {
        std::lock_guard<std::mutex> guard(m_listeningMutex);
        host = m_listenHost;
    }
    if (m_socket.listen(ZKSocketAddress(host, m_port), 5) != ZK_STATUS_SUCCESS) {
        msglog::error(log, prefix + " failed to listen on TCP socket");
        m_socket.close();
        setListening(Listening::Failed);
        return 3;
    }
    m_port = m_socket.localPort();
    setListening(Listening::Yes);

    while (thread.runnable()) {
        msglog::trace(log, prefix + " waiting for connection");
        auto accepted = std::make_unique<ZKTcpSocket>();
        const unsigned status = m_socket.accept(*accepted, 1000);
        if (status == ZK_STATUS_SUCCESS) {
            msglog::info(log, prefix + " accepted connection from client");
            accepted->setOption(ZK_SOCKET_NODELAY, 1);
            clients.add(accepted.release());
        }
        clients.check();
        if (status != ZK_STATUS_SUCCESS && status != ZK_STATUS_TIMEOUT) {
            if (thread.runnable()) // else a stop closed the socket to end the wait
                msglog::info(log, prefix + " failed to accept connection");
            break;
        }
    }

    m_socket.close();
    setListening(Listening::Not);
    clients.stopAll();
    for (;;) {
        clients.check();
        if (clients.isEmpty())
            break;
        ZKThread::sleep(100);
    }
    return 0;
}

} // namespace util
