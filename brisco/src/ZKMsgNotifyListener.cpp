// The notify listener: accepts subscribers and hands every notification to each.
#include "brisco/ZKMsgNotifyListener.h"

#include "ZKMsgLog.h"
#include "ZKMsgThreadList.h"

#include <memory>

using namespace zeviq;

namespace util {

ZKMsgNotifyListener::ZKMsgNotifyListener(int port, ZKLog *log) : m_listen(port), m_log(log) {}

ZKMsgNotifyListener::~ZKMsgNotifyListener() { stop(true); }

void ZKMsgNotifyListener::stop(bool wait)
{
    ZKThread::stop(false);
    m_listen.wake();
    if (wait)
        waitUntilStopped(-1);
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
    thread->setFrameBudget(m_frameBudget);
    m_clients.add(thread);
    thread->start();
}

void ZKMsgNotifyListener::checkClients() { msgthreads::reapStopped(m_clients); }

void ZKMsgNotifyListener::stopClients() { msgthreads::stopAll(m_clients); }

int ZKMsgNotifyListener::run()
{
    ZKMsgListenSocket::Clients clients;
    clients.add = [this](ZKTcpSocket *socket) { addClient(socket); };
    clients.check = [this] { checkClients(); };
    clients.stopAll = [this] { stopClients(); };
    clients.isEmpty = [this] { return m_clients.isEmpty(); };
    return m_listen.serve(*this, "ZKMsgNotifyListener", m_log, clients);
}

} // namespace util
