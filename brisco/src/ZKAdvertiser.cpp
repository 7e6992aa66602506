// The advert thread: its destinations (local machine and broadcast addresses or a fixed list)
// and the datagrams it sends every interval.
#include "brisco/ZKAdvertiser.h"

#include "ZKMsgLog.h"

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKSocket.h"
#include "zeviq/ZKSocketAddress.h"

#include "trevik/zk_status.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace zeviq;

namespace util {

ZKAdvertiser::ZKAdvertiser() = default;

ZKAdvertiser::ZKAdvertiser(const ZKStringArray &destinations, int port)
    : m_port(port), m_fixedDestinations(true), m_destinations(destinations)
{
}

ZKAdvertiser::ZKAdvertiser(const ZKAdvertiser &other) : ZKThread(other) { *this = other; }

ZKAdvertiser &ZKAdvertiser::operator=(const ZKAdvertiser &other)
{
    if (this == &other)
        return *this;
    ZKThread::operator=(other);
    ZKList<ZKAdvert> adverts;
    {
        std::lock_guard<std::mutex> guard(other.m_mutex);
        adverts = other.m_adverts;
    }
    std::lock_guard<std::mutex> guard(m_mutex);
    m_interval = other.m_interval;
    m_port = other.m_port;
    m_addressList = other.m_addressList;
    m_adverts = adverts;
    m_fixedDestinations = other.m_fixedDestinations;
    m_destinations = other.m_destinations;
    m_log = other.m_log.load();
    return *this;
}

ZKAdvertiser::~ZKAdvertiser() { stop(true); }

void ZKAdvertiser::add(const ZKAdvert &advert)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    const ZKString connection = advert.connection();
    for (ZKAdvert &held : m_adverts) {
        if (held.connection() == connection) {
            held = advert;
            return;
        }
    }
    m_adverts.add(advert);
}

void ZKAdvertiser::remove(const ZKString &connection)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    int index = 0;
    for (const ZKAdvert &held : m_adverts) {
        if (held.connection() == connection) {
            m_adverts.remove(index);
            return;
        }
        ++index;
    }
}

void ZKAdvertiser::clear()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_adverts.clear();
}

ZKList<ZKAdvert> ZKAdvertiser::adverts() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_adverts;
}

ZKStringArray ZKAdvertiser::addressList() const { return m_addressList; }

ZKStringArray ZKAdvertiser::buildAddressList(const ZKArray<ZKNetworkAdapter> &adapters)
{
    ZKStringArray list;
    list.add("localhost");
    for (const ZKNetworkAdapter &adapter : adapters.toVector()) {
        for (int i = 0; i < adapter.ipAddressCount(); ++i) {
            const uint32_t address = adapter.ipAddress(i).toUInt32();
            const uint32_t mask = adapter.ipAddressMask(i).toUInt32();
            const ZKString broadcast = ZKIPAddress((address & mask) | ~mask).toString();
            if (!list.contains(broadcast))
                list.add(broadcast);
        }
    }
    return list;
}

void ZKAdvertiser::buildAdapterList()
{
    if (m_fixedDestinations) {
        m_addressList = m_destinations;
        return;
    }
    ZKArray<ZKNetworkAdapter> adapters;
    ZKNetworkAdapter::getLocalAdapters(adapters);
    m_addressList = buildAddressList(adapters);
}

void ZKAdvertiser::pause()
{
    for (int left = m_interval; left > 0 && runnable(); left -= 100)
        ZKThread::sleep(std::min(left, 100));
}

int ZKAdvertiser::run()
{
    msglog::info(m_log, "ZKAdvertiser started");
    while (runnable()) {
        if (!m_socket.isOpen()) {
            if (m_socket.open() != ZK_STATUS_SUCCESS) {
                // A socket that cannot be had now may be had later (descriptors run out,
                // the network comes up): keep trying every interval.
                msglog::error(
                    m_log,
                    ZKString::format("ZKAdvertiser failed to open UDP socket (0x%08x) - retrying",
                                     m_socket.status()));
                pause();
                continue;
            }
            m_socket.broadcast(true);
        }

        // The adverts are copied so that add, remove and clear never wait for a pass.
        std::vector<ZKAdvert> adverts;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            adverts = m_adverts.toVector();
        }
        for (const ZKAdvert &advert : adverts) {
            if (!runnable())
                break;
            ZKMsg msg(0);
            advert.saveToMsg(msg);
            std::vector<uint8_t> bytes;
            if (msg.encode(bytes, ZKUdpSocket::MaxDatagram) != ZK_STATUS_SUCCESS) {
                msglog::error(m_log,
                              ZKString::format("ZKAdvertiser advert %s does not fit in a datagram",
                                               advert.connection()));
                continue;
            }
            buildAdapterList();
            for (const ZKString &address : m_addressList.toVector()) {
                if (!m_socket.isOpen())
                    break; // reopened in the next pass
                if (m_socket.sendTo(ZKSocketAddress(address, m_port), bytes) != ZK_STATUS_SUCCESS) {
                    msglog::error(m_log,
                                  ZKString::format("ZKAdvertiser failed to send to %s:%d (0x%08x)",
                                                   address, m_port, m_socket.status()));
                    m_socket.close();
                }
            }
        }
        if (runnable())
            pause();
    }
    m_socket.close();
    msglog::info(m_log, "ZKAdvertiser stopped");
    return 0;
}

} // namespace util
