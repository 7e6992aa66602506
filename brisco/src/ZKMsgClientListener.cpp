// The message server's listener: accepts connections and starts a client thread for each.
#include "brisco/ZKMsgClientListener.h"

#include "ZKMsgLog.h"
#include "ZKMsgThreadList.h"

#include <memory>

using namespace zeviq;

namespace util {

ZKMsgClientListener::ZKMsgClientListener(int port, ZKLog *log) : m_listen(port), m_log(log) {}

ZKMsgClientListener::~ZKMsgClientListener() { stop(true); }

void ZKMsgClientListener::stop(bool wait)
{
    ZKThread::stop(false);
    m_listen.wake();
    if (wait)
        waitUntilStopped(-1);
}

void ZKMsgClientListener::addClient(ZKTcpSocket *socket)
{
    std::unique_ptr<ZKTcpSocket> owned(socket);
    if (m_clients.size() >= m_maxClients)
        checkClients();
    if (m_clients.size() >= m_maxClients && !closeLongestIdle()) {
        msglog::error(m_log, "ZKMsgClientListener refused connection: too many clients");
        return;
    }
    ZKMsgClientThread *thread = createClientThread(socket);
    if (!thread)
        return; // the refused connection is closed with its socket
    thread->setSocket(owned.release(), true);
    thread->setLog(m_log);
    thread->setIdleTimeout(m_clientIdleTimeoutMs);
    thread->setFirstFrameTimeout(m_clientFirstFrameTimeoutMs);
    thread->setFrameBudget(m_frameBudget);
    m_clients.add(thread);
    thread->start();
}

bool ZKMsgClientListener::closeLongestIdle()
{
    ZKMsgClientThread *longest = nullptr;
    {
        ZKLockGuard guard(m_clients, true);
        int64_t since = 0;
        for (ZKMsgClientThread *thread : m_clients) {
            const int64_t idle = thread->idleSince();
            if (idle != 0 && (longest == nullptr || idle < since)) {
                longest = thread;
                since = idle;
            }
        }
        if (longest == nullptr)
            return false;
        m_clients.removeValue(longest);
    }
    msglog::info(m_log, "ZKMsgClientListener closed the client idle longest to make room");
    // Idle, it ends at once; one that has just been sent a request ends after handling it.
    longest->stop(true);
    delete longest;
    return true;
}

void ZKMsgClientListener::checkClients() { msgthreads::reapStopped(m_clients); }

void ZKMsgClientListener::stopClients() { msgthreads::stopAll(m_clients); }

int ZKMsgClientListener::run()
{
    ZKMsgListenSocket::Clients clients;
    clients.add = [this](ZKTcpSocket *socket) { addClient(socket); };
    clients.check = [this] { checkClients(); };
    clients.stopAll = [this] { stopClients(); };
    clients.isEmpty = [this] { return m_clients.isEmpty(); };
    return m_listen.serve(*this, "ZKMsgClientListener", m_log, clients);
}

} // namespace util
