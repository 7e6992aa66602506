#include "zeviq/ZKMsgSocket.h"

#include "trevik/zk_status.h"

#include <cstring>

namespace zeviq {

ZKMsgSocket::~ZKMsgSocket()
{
    reset();
}

void ZKMsgSocket::setSocket(ZKTcpSocket *socket, bool ownsSocket)
{
    std::shared_ptr<Holder> previous;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_holder && socket && m_holder->socket == socket) {
            m_holder->owned = ownsSocket;
            return;
        }
        previous = std::move(m_holder);
        if (socket)
            m_holder = std::make_shared<Holder>(socket, ownsSocket);
    }
    if (previous)
        previous->socket->close(); // deleted with the last user
}

std::shared_ptr<ZKMsgSocket::Holder> ZKMsgSocket::current() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_holder;
}

bool ZKMsgSocket::hasSocket() const
{
    return current() != nullptr;
}

ZKTcpSocket *ZKMsgSocket::socket() const
{
    const auto holder = current();
    return holder ? holder->socket : nullptr;
}

bool ZKMsgSocket::isConnected() const
{
    const auto holder = current();
    return holder && holder->socket->isConnected();
}

unsigned ZKMsgSocket::close()
{
    const auto holder = current();
    if (holder)
        holder->socket->close();
    return ZK_STATUS_SUCCESS;
}

unsigned ZKMsgSocket::fail(ZKTcpSocket &socket, unsigned status)
{
    socket.close();
    m_status = status;
    return status;
}

unsigned ZKMsgSocket::send(const ZKMsg &msg)
{
    const auto holder = current();
    if (!holder)
        return m_status = ZK_STATUS_NOT_CONNECTED;
    std::vector<uint8_t> frame;
    unsigned status = msg.encode(frame, m_maxFrameSize);
    if (status == ZK_STATUS_SUCCESS)
        status = holder->socket->send(frame.data(), frame.size());
    return m_status = status;
}

unsigned ZKMsgSocket::receive(ZKMsg &msg, int timeoutMs)
{
    const auto holder = current();
    if (!holder)
        return m_status = ZK_STATUS_NOT_CONNECTED;
    ZKTcpSocket &socket = *holder->socket;
    const size_t maxSize = m_maxFrameSize;

    // The wait for a message to begin may be long; a frame once begun must come whole.
    unsigned status = socket.waitReadable(timeoutMs);
    if (status != ZK_STATUS_SUCCESS)
        return fail(socket, status);
    std::vector<uint8_t> frame(ZKMsg::HeaderSize);
    status = socket.receive(frame.data(), frame.size(), m_frameTimeoutMs);
    if (status != ZK_STATUS_SUCCESS)
        return fail(socket, status);
    size_t bodyLength = 0;
    status = ZKMsg::decodeHeader(frame.data(), bodyLength, maxSize);
    if (status != ZK_STATUS_SUCCESS)
        return fail(socket, status);
    frame.resize(ZKMsg::HeaderSize + bodyLength);
    status = socket.receive(frame.data() + ZKMsg::HeaderSize, bodyLength, m_frameTimeoutMs);
    if (status != ZK_STATUS_SUCCESS)
        return fail(socket, status);
    status = ZKMsg::decode(frame.data(), frame.size(), msg, maxSize);
    if (status != ZK_STATUS_SUCCESS)
        return fail(socket, status);
    return m_status = ZK_STATUS_SUCCESS;
}

} // namespace zeviq
