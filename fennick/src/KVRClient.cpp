// The membership server's client: its database request and the thread that connects it.
#include "fennick/KVRClient.h"

#include "zeviq/ZKMsg.h"

#include "trevik/zk_status.h"

using zeviq::ZKString;

KVRClient::KVRClient() : util::ZKMsgClient(true) {}

KVRClient::~KVRClient() { disconnect(); }

bool KVRClient::getDatabaseConnection(int &type, ZKString &parameters)
{
    type = -1;
    parameters.clear();
    if (!isSocketConnected())
        return setStatus(ZK_STATUS_NOT_CONNECTED) == 0;
    // The connection thread connects the same client: one exchange at a time on it.
    zeviq::ZKLockGuard guard(*this);
    zeviq::ZKMsg msg;
    if (!sendAndReceive(msg, static_cast<int>(RequestDatabaseConnection)))
        // A reply of another request is a bad reply; anything else lost the connection.
        return setStatus(status() == ZK_STATUS_BAD_REPLY ? ZK_STATUS_BAD_REPLY
                                                         : ZK_STATUS_NOT_CONNECTED) == 0;
    if (const zeviq::ZKMsgField *field = msg.findField(FieldDatabaseType))
        type = field->value().toInt32();
    if (const zeviq::ZKMsgField *field = msg.findField(FieldDatabaseParameters))
        parameters = field->value().toString();
    return setStatusFromReply(msg) == 0;
}

KVRClientThread::KVRClientThread(KVRClient *client) : m_client(client) {}

KVRClientThread::~KVRClientThread() { shutdown(); }

void KVRClientThread::setConnectionParameters(const ZKString &host, int port, int programId)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_host = host;
    m_port = port;
    m_programId = programId;
}

ZKString KVRClientThread::hostname() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_host;
}

int KVRClientThread::port() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_port;
}

void KVRClientThread::shutdown()
{
    stop(false);
    // Again until the thread has ended: a connect it began just now is ended by the next.
    do
        m_client->disconnect();
    while (!waitUntilStopped(20));
}

int KVRClientThread::run()
{
    while (runnable()) {
        ZKString host;
        int port, programId;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            host = m_host;
            port = m_port;
            programId = m_programId;
        }
        if (!m_client->isConnected() && !host.isEmpty() && port != 0 && programId != 0)
            m_lastStatus = m_client->connect(host, port, programId) ? 0u : m_client->status();
        pause(1000);
    }
    return 0;
}
