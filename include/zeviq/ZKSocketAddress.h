// zeviq::ZKSocketAddress: a host and a port.
#ifndef ZEVIQ_ZKSOCKETADDRESS_H
#define ZEVIQ_ZKSOCKETADDRESS_H

#include "zeviq/ZKIPAddress.h"
#include "zeviq/ZKString.h"

struct sockaddr;
struct sockaddr_storage;

namespace zeviq {

// A host and a port. The host is a name or a literal address; an empty host stands for
// every local interface (when listening or binding).
class ZKSocketAddress {
public:
    ZKSocketAddress() = default;
    ZKSocketAddress(const ZKString &host, int port) : m_host(host), m_port(port) {}
    ZKSocketAddress(const char *host, int port) : m_host(host), m_port(port) {}
    ZKSocketAddress(const ZKIPAddress &address, int port) : m_host(address.toString()), m_port(port)
    {
    }

    const ZKString &host() const { return m_host; }
    int port() const { return m_port; }
    void setHost(const ZKString &host) { m_host = host; }
    void setPort(int port) { m_port = port; }
    bool isAnyHost() const { return m_host.stripped().isEmpty(); }

    // "host:port", with an IPv6 host in brackets.
    ZKString toString() const;

    // Fills a system address; `family` is AF_INET or AF_INET6. Status 0, or
    // ZK_STATUS_INVALID_ARGUMENT for a host that cannot be resolved or a port out of range.
    unsigned toSystem(sockaddr_storage &out, unsigned &length, int &family) const;
    static ZKSocketAddress fromSystem(const sockaddr *address);

private:
    ZKString m_host;
    int m_port = 0;
};

} // namespace zeviq

#endif
