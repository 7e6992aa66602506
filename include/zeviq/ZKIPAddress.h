// zeviq::ZKIPAddress: an IPv4 or IPv6 address.
#ifndef ZEVIQ_ZKIPADDRESS_H
#define ZEVIQ_ZKIPADDRESS_H

#include "zeviq/ZKString.h"

#include <array>
#include <cstdint>

namespace zeviq {

// An IPv4 or IPv6 address, or empty. Text forms are dotted quads and the usual IPv6 literals;
// host names are looked up with resolve().
class ZKIPAddress {
public:
    enum Family { Empty = 0, IPv4 = 4, IPv6 = 6 };

    ZKIPAddress() = default;
    // An IPv4 address in host byte order (0x7F000001 is 127.0.0.1).
    explicit ZKIPAddress(uint32_t ipv4);
    // A dotted or IPv6 literal (brackets allowed); anything else gives an empty address.
    explicit ZKIPAddress(const ZKString &text);
    ZKIPAddress(const char *text) : ZKIPAddress(ZKString(text)) {}
    // Sixteen bytes in network order.
    static ZKIPAddress fromIPv6Bytes(const uint8_t *bytes);

    // A literal or a host name looked up through the system resolver; IPv4 answers first.
    // Status 0, or ZK_STATUS_INVALID_ARGUMENT when the name cannot be resolved.
    static unsigned resolve(const ZKString &host, ZKIPAddress &address);

    Family family() const { return m_family; }
    bool isEmpty() const { return m_family == Empty; }
    bool isIPv4() const { return m_family == IPv4; }
    bool isIPv6() const { return m_family == IPv6; }
    bool isLoopback() const;
    // IPv4 in host byte order; 0 for an empty or IPv6 address.
    uint32_t toUInt32() const;
    // Dotted quad, IPv6 text, or empty text.
    ZKString toString() const;
    const uint8_t *bytes() const { return m_bytes.data(); }

    friend bool operator==(const ZKIPAddress &a, const ZKIPAddress &b)
    {
        return a.m_family == b.m_family && a.m_bytes == b.m_bytes;
    }

private:
    Family m_family = Empty;
    std::array<uint8_t, 16> m_bytes{}; // IPv4 uses the first four
};

} // namespace zeviq

#endif
