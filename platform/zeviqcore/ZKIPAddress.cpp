// IP addresses: text forms, families and name look-ups.
#include "zeviq/ZKIPAddress.h"

#include "trevik/zk_status.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

namespace zeviq {

// Stores an address as a family and its bytes in network order, with IPv4 in the first four.
// Numbers passed in or out are in host order and are converted at the edge. Text is parsed as IPv4
// first, then as IPv6, and resolve() asks for a name look-up only when the text is not an address
// itself.
ZKIPAddress::ZKIPAddress(uint32_t ipv4) : m_family(IPv4)
{
    const uint32_t n = htonl(ipv4);
    std::memcpy(m_bytes.data(), &n, 4);
}

ZKIPAddress::ZKIPAddress(const ZKString &text)
{
    std::string s = text.stripped().toUtf8();
    // Takes off the brackets used around IPv6 addresses in URLs, so "[::1]" is read as "::1".
    if (s.size() >= 2 && s.front() == '[' && s.back() == ']')
        s = s.substr(1, s.size() - 2);
    if (inet_pton(AF_INET, s.c_str(), m_bytes.data()) == 1)
        m_family = IPv4;
    else if (inet_pton(AF_INET6, s.c_str(), m_bytes.data()) == 1)
        m_family = IPv6;
    else
        m_bytes.fill(0);
}

// The pointer must lead to 16 readable bytes in network order.
ZKIPAddress ZKIPAddress::fromIPv6Bytes(const uint8_t *bytes)
{
    ZKIPAddress a;
    a.m_family = IPv6;
    std::memcpy(a.m_bytes.data(), bytes, 16);
    return a;
}

// Returns its status without recording it as the last one. The address is replaced at once, so a
// failed look-up does not leave the caller's earlier value in it.
unsigned ZKIPAddress::resolve(const ZKString &host, ZKIPAddress &address)
{
    address = ZKIPAddress(host);
    if (!address.isEmpty())
        return ZK_STATUS_SUCCESS;
    const std::string name = host.stripped().toUtf8();
    if (name.empty())
        return ZK_STATUS_INVALID_ARGUMENT;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type avoids getting the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *list = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &list) != 0 || !list)
        return ZK_STATUS_INVALID_ARGUMENT;
    const addrinfo *pick = nullptr;
    for (const addrinfo *ai = list; ai; ai = ai->ai_next) {
        // The first IPv4 address wins even when IPv6 ones are listed before it; otherwise the
        // first IPv6 address is used.
        if (ai->ai_family == AF_INET) {
            pick = ai;
            break;
        }
        if (ai->ai_family == AF_INET6 && !pick)
            pick = ai;
    }
    unsigned status = ZK_STATUS_INVALID_ARGUMENT;
    if (pick && pick->ai_family == AF_INET) {
        const auto *sin = reinterpret_cast<const sockaddr_in *>(pick->ai_addr);
        address = ZKIPAddress(static_cast<uint32_t>(ntohl(sin->sin_addr.s_addr)));
        status = ZK_STATUS_SUCCESS;
    } else if (pick) {
        const auto *sin6 = reinterpret_cast<const sockaddr_in6 *>(pick->ai_addr);
        address = fromIPv6Bytes(sin6->sin6_addr.s6_addr);
        status = ZK_STATUS_SUCCESS;
    }
    // `pick` points into this list, so it is released only after the address has been copied out.
    freeaddrinfo(list);
    return status;
}

bool ZKIPAddress::isLoopback() const
{
    // The whole range with a first byte of 127 is loopback, not just one address.
    if (m_family == IPv4)
        return m_bytes[0] == 127;
    if (m_family == IPv6) {
        static const uint8_t loop[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
        return std::memcmp(m_bytes.data(), loop, 16) == 0;
    }
    return false;
}

// Bytes 1, 2, 3, 4 give 0x01020304. Other families give 0, the same as the all-zero IPv4 address.
uint32_t ZKIPAddress::toUInt32() const
{
    if (m_family != IPv4)
        return 0;
    uint32_t n;
    std::memcpy(&n, m_bytes.data(), 4);
    return ntohl(n);
}

ZKString ZKIPAddress::toString() const
{
    // Starts out zeroed, so an address without a family gives empty text.
    char text[INET6_ADDRSTRLEN] = {};
    if (m_family == IPv4)
        inet_ntop(AF_INET, m_bytes.data(), text, sizeof text);
    else if (m_family == IPv6)
        inet_ntop(AF_INET6, m_bytes.data(), text, sizeof text);
    return ZKString(text);
}

} // namespace zeviq
