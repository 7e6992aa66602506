// The subscriber thread: takes the subscription and writes the queued notifications.
#include "brisco/ZKMsgNotifyThread.h"

#include "ZKMsgLog.h"

#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKException.h"

#include "trevik/zk_status.h"

using namespace zeviq;

namespace util {

namespace {
// How often a thread with nothing to send looks whether its subscriber is still there.
constexpr int PeerCheckMs = 500;
} // namespace

ZKMsgNotifyThread::ZKMsgNotifyThread(ZKTcpSocket *socket, bool ownsSocket, ZKLog *log)
    : m_socket(socket, ownsSocket), m_log(log)
{
}

ZKMsgNotifyThread::~ZKMsgNotifyThread() { stop(true); }

bool ZKMsgNotifyThread::addNotification(const ZKMsg &msg)
{
    if (m_queue.add(std::make_unique<ZKMsg>(msg)))
        return true;
    if (!m_queue.isClosed() && m_queue.size() >= m_queue.maxItems()) {
        // The subscriber does not keep up: drop it; it can subscribe again.
        m_socket.close();
        m_queue.switchOff(false);
    }
    return false;
}

void ZKMsgNotifyThread::stop(bool wait)
{
    m_queue.close(false);
    m_socket.close();
    ZKThread::stop(wait);
}

bool ZKMsgNotifyThread::sendMsg(const ZKMsg &msg)
{
    if (m_socket.send(msg) == ZK_STATUS_SUCCESS)
        return true;
    msglog::error(m_log, "ZKMsgNotifyThread: Failed to send status message - closing socket");
    m_socket.close();
    m_queue.switchOff(false);
    return false;
}

int ZKMsgNotifyThread::run()
{
    msglog::info(m_log, "ZKMsgNotifyThread: Started");
    ZKMsg msg;
    bool subscribed = false;
    if (m_socket.receive(msg, m_subscribeTimeoutMs, m_subscribeTimeoutMs) == ZK_STATUS_SUCCESS &&
        msg.id() == zkMsgRequestId(ZK_MSG_SUBSCRIBE)) {
        if (const ZKMsgField *filter = msg.findField(ZK_FIELD_FILTER)) {
            m_filter = filter->value().toUInt32();
            msg.clear();
            m_socket.messageDone(); // the only request a subscriber sends
            msg.setId(zkMsgReplyId(ZK_MSG_SUBSCRIBE));
            msg.addInt32(ZK_FIELD_STATUS, 0);
            subscribed = sendMsg(msg);
        }
    }
    if (!subscribed)
        m_socket.close(); // a refused subscription gets no reply, only the end of the connection

    while (subscribed) {
        std::unique_ptr<ZKMsg> notification;
        try {
            notification = m_queue.get(PeerCheckMs);
        } catch (const ZKQueueException &e) {
            // Nothing to send: carry on while the subscriber is still connected.
            if (e.status() == ZK_STATUS_TIMEOUT && m_socket.isConnected())
                continue;
            break;
        }
        if (!notification)
            break;
        msglog::info(m_log, ZKString::format("ZKMsgNotifyThread: Got notification message 0x%08x",
                                             notification->id()));
        if (!sendMsg(*notification))
            break;
    }
    m_socket.close();
    msglog::info(m_log, "ZKMsgNotifyThread: Stopped");
    return 0;
}

} // namespace util
