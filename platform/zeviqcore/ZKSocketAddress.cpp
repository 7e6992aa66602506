// Hosts and ports: their text form and the system's socket addresses.
#include "zeviq/ZKSocketAddress.h"

#include "trevik/zk_status.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace zeviq {

// Converts between a host with a port and the system's socket address structures. toSystem()
// resolves the host and fills an IPv4 or IPv6 structure, and fromSystem() turns either kind back.
// The text form puts an IPv6 host in brackets, since its own colons would hide where the port
// begins.
ZKString ZKSocketAddress::toString() const
{
    if (ZKIPAddress(m_host).isIPv6())
        return ZKString::format("[%s]:%d", m_host, m_port);
    return ZKString::format("%s:%d", m_host, m_port);
}

unsigned ZKSocketAddress::toSystem(sockaddr_storage &out, unsigned &length, int &family) const
{
    // Clears the whole storage, so the fields not set below, such as the IPv6 scope, are zero.
    std::memset(&out, 0, sizeof out);
    if (m_port < 0 || m_port > 65535)
        return ZK_STATUS_INVALID_ARGUMENT;
    // The "any" host skips resolving and keeps this zero address.
    ZKIPAddress address(0u);
    if (!isAnyHost()) {
        const unsigned status = ZKIPAddress::resolve(m_host, address);
        if (status != ZK_STATUS_SUCCESS)
            return status;
    }
    if (address.isIPv4()) {
        auto *sin = reinterpret_cast<sockaddr_in *>(&out);
        sin->sin_family = AF_INET;
        sin->sin_port = htons(static_cast<uint16_t>(m_port));
        sin->sin_addr.s_addr = htonl(address.toUInt32());
        length = sizeof(sockaddr_in);
        family = AF_INET;
    } else {
        auto *sin6 = reinterpret_cast<sockaddr_in6 *>(&out);
        sin6->sin6_family = AF_INET6;
        sin6->sin6_port = htons(static_cast<uint16_t>(m_port));
        // The IPv6 bytes are copied without swapping.
        std::memcpy(sin6->sin6_addr.s6_addr, address.bytes(), 16);
        length = sizeof(sockaddr_in6);
        family = AF_INET6;
    }
    return ZK_STATUS_SUCCESS;
}

ZKSocketAddress ZKSocketAddress::fromSystem(const sockaddr *address)
{
    if (!address)
        return {};
    if (address->sa_family == AF_INET) {
        const auto *sin = reinterpret_cast<const sockaddr_in *>(address);
        return ZKSocketAddress(ZKIPAddress(static_cast<uint32_t>(ntohl(sin->sin_addr.s_addr))),
                               ntohs(sin->sin_port));
    }
    if (address->sa_family == AF_INET6) {
        const auto *sin6 = reinterpret_cast<const sockaddr_in6 *>(address);
        return ZKSocketAddress(ZKIPAddress::fromIPv6Bytes(sin6->sin6_addr.s6_addr),
                               ntohs(sin6->sin6_port));
    }
    // Other families, such as local sockets, give a default address.
    return {};
}

} // namespace zeviq
