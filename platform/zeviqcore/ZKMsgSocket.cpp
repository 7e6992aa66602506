#include "zeviq/ZKMsgSocket.h"

#include "trevik/zk_status.h"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace zeviq {

namespace {
std::atomic<uint64_t> s_serial{0};
} // namespace

ZKMsgSocket::~ZKMsgSocket() { reset(); }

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
            m_holder = std::make_shared<Holder>(socket, ownsSocket, ++s_serial);
    }
    if (previous)
        previous->socket->close(); // deleted with the last user
}

std::shared_ptr<ZKMsgSocket::Holder> ZKMsgSocket::current() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_holder;
}

bool ZKMsgSocket::hasSocket() const { return current() != nullptr; }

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

unsigned ZKMsgSocket::fill(ZKTcpSocket &socket, size_t count, int timeoutMs)
{
    constexpr size_t ReadSize = 16384;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    while (m_inEnd - m_inBegin < count) {
        if (m_in.size() - m_inBegin < count || m_in.size() - m_inEnd < ReadSize) {
            // Move what is left to the front, then make room for the rest of the frame.
            if (m_inBegin > 0) {
                std::memmove(m_in.data(), m_in.data() + m_inBegin, m_inEnd - m_inBegin);
                m_inEnd -= m_inBegin;
                m_inBegin = 0;
            }
            const size_t wanted = std::max(count, m_inEnd + ReadSize);
            if (m_in.size() < wanted)
                m_in.resize(wanted);
        }
        int wait = -1;
        if (timeoutMs >= 0) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        size_t got = 0;
        const unsigned status =
            socket.receiveSome(m_in.data() + m_inEnd, m_in.size() - m_inEnd, wait, got);
        if (status != ZK_STATUS_SUCCESS)
            return status;
        m_inEnd += got;
    }
    return ZK_STATUS_SUCCESS;
}

unsigned ZKMsgSocket::receive(ZKMsg &msg, int timeoutMs)
{
    const auto holder = current();
    if (!holder)
        return m_status = ZK_STATUS_NOT_CONNECTED;
    ZKTcpSocket &socket = *holder->socket;
    const size_t maxSize = m_maxFrameSize;
    std::lock_guard<std::mutex> guard(m_receiveMutex);
    if (m_inFor != holder->serial) {
        m_inFor = holder->serial; // bytes of an earlier connection never count
        m_inBegin = m_inEnd = 0;
    }
    auto failed = [&](unsigned status) {
        m_inBegin = m_inEnd = 0;
        return fail(socket, status);
    };

    // The wait for a message to begin may be long; a frame once begun must come whole.
    unsigned status = fill(socket, 1, timeoutMs);
    if (status == ZK_STATUS_SUCCESS)
        status = fill(socket, ZKMsg::HeaderSize, m_frameTimeoutMs);
    if (status != ZK_STATUS_SUCCESS)
        return failed(status);
    size_t bodyLength = 0;
    status = ZKMsg::decodeHeader(m_in.data() + m_inBegin, bodyLength, maxSize);
    if (status == ZK_STATUS_SUCCESS)
        status = fill(socket, ZKMsg::HeaderSize + bodyLength, m_frameTimeoutMs);
    if (status == ZK_STATUS_SUCCESS)
        status =
            ZKMsg::decode(m_in.data() + m_inBegin, ZKMsg::HeaderSize + bodyLength, msg, maxSize);
    if (status != ZK_STATUS_SUCCESS)
        return failed(status);
    m_inBegin += ZKMsg::HeaderSize + bodyLength;
    if (m_inBegin == m_inEnd)
        m_inBegin = m_inEnd = 0;
    return m_status = ZK_STATUS_SUCCESS;
}

} // namespace zeviq
