// Messages over TCP: frames sent and received whole, within the frame budget.
#include "zeviq/ZKMsgSocket.h"

#include "trevik/zk_status.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <malloc.h>
#include <memory>

namespace zeviq {

namespace {
std::atomic<uint64_t> s_serial{0};
} // namespace

ZKMsgSocket::~ZKMsgSocket()
{
    reset();
    if (m_budget)
        m_budget->give(m_charged);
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

unsigned ZKMsgSocket::connect(const ZKSocketAddress &address, int timeoutMs)
{
    auto socket = std::make_unique<ZKTcpSocket>();
    socket->setConnectTimeout(timeoutMs);
    unsigned status = socket->open();
    if (status == ZK_STATUS_SUCCESS) {
        // Reachable by close() while it waits, so that a host that never answers does not
        // hold the caller for the whole time-out.
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_connecting = socket.get();
        }
        status = socket->connect(address);
        std::lock_guard<std::mutex> guard(m_mutex);
        m_connecting = nullptr;
    }
    if (status == ZK_STATUS_SUCCESS) {
        socket->setOption(ZK_SOCKET_NODELAY, 1);
        setSocket(socket.release(), true);
    }
    return m_status = status;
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
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_connecting)
        m_connecting->close();
    if (m_holder)
        m_holder->socket->close();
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

namespace {
// One read takes at most this much; a buffer this size is where every connection starts.
constexpr size_t ReadSize = 16384;
// Room given back at once from this much on is handed back to the system too.
constexpr size_t TrimBytes = 1024 * 1024;
} // namespace

bool ZKMsgFrameBudget::take(size_t bytes)
{
    size_t held = m_held.load();
    do {
        if (bytes > m_limit.load() || held > m_limit.load() - bytes)
            return false;
    } while (!m_held.compare_exchange_weak(held, held + bytes));
    return true;
}

void ZKMsgSocket::setFrameBudget(std::shared_ptr<ZKMsgFrameBudget> budget)
{
    std::lock_guard<std::mutex> guard(m_receiveMutex);
    dropInput();
    m_messageBytes = 0;
    charge(m_in.size(), 0);
    m_budget = std::move(budget);
}

void ZKMsgSocket::messageDone()
{
    std::lock_guard<std::mutex> guard(m_receiveMutex);
    m_messageBytes = 0;
    charge(m_in.size(), 0);
}

bool ZKMsgSocket::charge(size_t bufferSize, size_t messageBytes)
{
    const size_t total = bufferSize + messageBytes;
    const size_t charge =
        total > ZKMsgFrameBudget::FreeBytes ? total - ZKMsgFrameBudget::FreeBytes : 0;
    if (m_budget && charge > m_charged && !m_budget->take(charge - m_charged))
        return false;
    if (m_budget && charge < m_charged) {
        m_budget->give(m_charged - charge);
        // The C library keeps large blocks once freed for its next ones; without giving them
        // back, a flood of large frames would leave the process holding far past the budget.
        if (m_charged - charge >= TrimBytes)
            malloc_trim(0);
    }
    m_charged = charge;
    return true;
}

bool ZKMsgSocket::resizeBuffer(size_t size)
{
    if (size < m_in.size()) {
        {
            std::vector<uint8_t> smaller;
            smaller.reserve(size);
            smaller.assign(m_in.begin(), m_in.begin() + std::min(size, m_inEnd));
            smaller.resize(size);
            m_in.swap(smaller);
        }
        return charge(size, m_messageBytes); // less than before: never refused
    }
    if (!charge(size, m_messageBytes))
        return false;
    m_in.reserve(size); // exactly: growing by resize alone may take twice what is charged
    m_in.resize(size);
    return true;
}

namespace {

// The most a decoded message may hold for a whole frame of `bodyLength` bytes after the
// length and magic: its fields, and text widened to UTF-16 (two bytes for each byte).
size_t messageBound(const uint8_t *body, size_t bodyLength)
{
    const size_t count = bodyLength >= 8 ? (size_t(body[4]) << 24 | size_t(body[5]) << 16 |
                                            size_t(body[6]) << 8 | size_t(body[7]))
                                         : 0;
    return count * (sizeof(ZKMsgField) + 32) + 2 * bodyLength;
}

} // namespace

void ZKMsgSocket::dropInput()
{
    m_inBegin = m_inEnd = 0;
    if (m_in.size() > ZKMsgFrameBudget::FreeBytes)
        resizeBuffer(0);
}

unsigned ZKMsgSocket::makeRoom(size_t count)
{
    const size_t room = std::min(count - (m_inEnd - m_inBegin), ReadSize);
    if (m_in.size() - m_inEnd >= room)
        return ZK_STATUS_SUCCESS;
    if (m_inBegin > 0) {
        std::memmove(m_in.data(), m_in.data() + m_inBegin, m_inEnd - m_inBegin);
        m_inEnd -= m_inBegin;
        m_inBegin = 0;
        if (m_in.size() - m_inEnd >= room)
            return ZK_STATUS_SUCCESS;
    }
    // Doubling keeps the copies few; a peer must send bytes to make the buffer grow.
    const size_t size = std::max(m_inEnd + ReadSize, std::min(2 * m_in.size(), count));
    return resizeBuffer(size) ? ZK_STATUS_SUCCESS : ZK_STATUS_OUT_OF_MEMORY;
}

unsigned ZKMsgSocket::fill(ZKTcpSocket &socket, size_t count, bool limited,
                           Clock::time_point deadline)
{
    while (m_inEnd - m_inBegin < count) {
        unsigned status = makeRoom(count);
        if (status != ZK_STATUS_SUCCESS)
            return status;
        int wait = -1;
        if (limited) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())
                    .count();
            wait = left > 0 ? static_cast<int>(left) : 0;
        }
        size_t got = 0;
        status = socket.receiveSome(m_in.data() + m_inEnd, m_in.size() - m_inEnd, wait, got);
        if (status != ZK_STATUS_SUCCESS)
            return status;
        m_inEnd += got;
    }
    return ZK_STATUS_SUCCESS;
}

unsigned ZKMsgSocket::receive(ZKMsg &msg, int timeoutMs, int wholeWithinMs)
{
    const auto holder = current();
    if (!holder)
        return m_status = ZK_STATUS_NOT_CONNECTED;
    ZKTcpSocket &socket = *holder->socket;
    const size_t maxSize = m_maxFrameSize;
    std::lock_guard<std::mutex> guard(m_receiveMutex);
    // The message handed out last is done with.
    msg = ZKMsg();
    m_messageBytes = 0;
    charge(m_in.size(), 0);
    if (m_inFor != holder->serial) {
        m_inFor = holder->serial; // bytes of an earlier connection never count
        dropInput();
    }
    auto failed = [&](unsigned status) {
        msg = ZKMsg();
        m_messageBytes = 0;
        dropInput();
        charge(m_in.size(), 0);
        return fail(socket, status);
    };

    // The wait for a message to begin may be long; a frame once begun must come whole
    // within the frame time-out of its first byte.
    const auto start = Clock::now();
    const auto wholeUntil = start + std::chrono::milliseconds(wholeWithinMs);
    auto waitUntil = start + std::chrono::milliseconds(timeoutMs);
    if (wholeWithinMs >= 0 && (timeoutMs < 0 || wholeUntil < waitUntil))
        waitUntil = wholeUntil;
    unsigned status = fill(socket, 1, timeoutMs >= 0 || wholeWithinMs >= 0, waitUntil);
    const int frameMs = m_frameTimeoutMs;
    bool limited = frameMs >= 0;
    auto frameUntil = Clock::now() + std::chrono::milliseconds(frameMs);
    if (wholeWithinMs >= 0 && (!limited || wholeUntil < frameUntil)) {
        limited = true;
        frameUntil = wholeUntil;
    }
    if (status == ZK_STATUS_SUCCESS)
        status = fill(socket, ZKMsg::HeaderSize, limited, frameUntil);
    if (status != ZK_STATUS_SUCCESS)
        return failed(status);
    size_t bodyLength = 0;
    status = ZKMsg::decodeHeader(m_in.data() + m_inBegin, bodyLength, maxSize);
    if (status == ZK_STATUS_SUCCESS)
        status = fill(socket, ZKMsg::HeaderSize + bodyLength, limited, frameUntil);
    // The message's room is taken before it is made, so that decoding never passes the budget.
    if (status == ZK_STATUS_SUCCESS) {
        const size_t bound = messageBound(m_in.data() + m_inBegin + ZKMsg::HeaderSize, bodyLength);
        if (charge(m_in.size(), bound))
            m_messageBytes = bound;
        else
            status = ZK_STATUS_OUT_OF_MEMORY;
    }
    if (status == ZK_STATUS_SUCCESS)
        status =
            ZKMsg::decode(m_in.data() + m_inBegin, ZKMsg::HeaderSize + bodyLength, msg, maxSize);
    if (status != ZK_STATUS_SUCCESS)
        return failed(status);
    m_inBegin += ZKMsg::HeaderSize + bodyLength;
    if (m_inBegin == m_inEnd)
        m_inBegin = m_inEnd = 0;
    if (m_in.size() > ZKMsgFrameBudget::FreeBytes) {
        // A large frame is done: keep what came after it and give its room back.
        const size_t left = m_inEnd - m_inBegin;
        std::memmove(m_in.data(), m_in.data() + m_inBegin, left);
        m_inBegin = 0;
        m_inEnd = left;
        resizeBuffer(std::max(left, ReadSize));
    }
    return m_status = ZK_STATUS_SUCCESS;
}

} // namespace zeviq
