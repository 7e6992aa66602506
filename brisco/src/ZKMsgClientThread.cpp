// The client thread of a message server: its receive loop with idle and first-frame time-outs.
#include "brisco/ZKMsgClientThread.h"

#include "ZKMsgLog.h"

#include "brisco/ZKMsgProtocol.h"

#include "trevik/zk_status.h"

#include <algorithm>
#include <chrono>

using namespace zeviq;

namespace util {

namespace {
// Never 0, which stands for a request being handled.
int64_t idleNow()
{
    return std::max<int64_t>(1, std::chrono::steady_clock::now().time_since_epoch().count());
}
} // namespace

ZKMsgClientThread::ZKMsgClientThread() = default;

ZKMsgClientThread::ZKMsgClientThread(ZKTcpSocket *socket, bool ownsSocket, ZKLog *log) : m_log(log)
{
    m_socket.setSocket(socket, ownsSocket);
}

ZKMsgClientThread::~ZKMsgClientThread() { stop(true); }

void ZKMsgClientThread::stop(bool wait)
{
    m_socket.close();
    ZKThread::stop(wait);
}

bool ZKMsgClientThread::sendMsg(const ZKMsg &msg)
{
    // Idle from the reply on, so that its client, once it has the reply, finds it so.
    if (m_idleSince == 0)
        m_idleSince = idleNow();
    m_lastStatus = m_socket.send(msg);
    if (m_lastStatus == ZK_STATUS_SUCCESS)
        return true;
    msglog::error(m_log, ZKString::format("Failed to send message - error 0x%x - closing socket",
                                          m_lastStatus.load()));
    m_socket.close();
    return false;
}

bool ZKMsgClientThread::receiveMsg(ZKMsg &msg)
{
    if (m_idleSince == 0)
        m_idleSince = idleNow();
    m_lastStatus = m_socket.receive(msg, m_idleTimeoutMs,
                                    m_firstFrameDone ? -1 : m_firstFrameTimeoutMs.load());
    m_firstFrameDone = true;
    if (m_lastStatus == ZK_STATUS_SUCCESS) {
        m_idleSince = 0;
        return true;
    }
    msglog::error(m_log, ZKString::format("Failed to receive message - error 0x%x - closing socket",
                                          m_lastStatus.load()));
    m_socket.close();
    return false;
}

bool ZKMsgClientThread::sendStatus(int id, int status, const ZKString &text)
{
    ZKMsg msg(static_cast<unsigned>(id));
    msg.addInt32(ZK_FIELD_STATUS, status);
    msg.addString(ZK_FIELD_TEXT, text);
    return sendMsg(msg);
}

int ZKMsgClientThread::run()
{
    msglog::info(m_log, "ZKMsgClientThread: started");
    if (!onStartup()) {
        msglog::error(m_log, "ZKMsgClientThread: onStartup failed");
    } else {
        msglog::info(m_log, "ZKMsgClientThread: running");
        ZKMsg msg;
        while (receiveMsg(msg)) {
            if (msglog::debugEnabled(m_log))
                msglog::debug(m_log,
                              ZKString::format("ZKMsgClientThread: Got msg id 0x%08x", msg.id()));
            processMessage(msg);
        }
    }
    msglog::info(m_log, "ZKMsgClientThread: shutting down");
    onShutdown();
    msglog::info(m_log, "ZKMsgClientThread: stopped");
    return 0;
}

} // namespace util
