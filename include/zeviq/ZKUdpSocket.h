// zeviq::ZKUdpSocket: a UDP socket for whole datagrams.
#ifndef ZEVIQ_ZKUDPSOCKET_H
#define ZEVIQ_ZKUDPSOCKET_H

#include "zeviq/ZKSocket.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zeviq {

// A UDP socket: whole datagrams out with sendTo, in with receive.
class ZKUdpSocket : public ZKSocket {
public:
    // The largest datagram payload that receive takes.
    static constexpr size_t MaxDatagram = 65507;

    ZKUdpSocket();
    ~ZKUdpSocket() override;

    unsigned open();
    // Binds to a local address (empty host: every interface; port 0: any free port).
    unsigned bind(const ZKSocketAddress &address);
    // Allows or forbids sending to broadcast addresses.
    unsigned broadcast(bool enable);
    // One datagram. A payload over MaxDatagram gives ZK_STATUS_INVALID_ARGUMENT.
    unsigned sendTo(const ZKSocketAddress &address, const void *data, size_t length);
    unsigned sendTo(const ZKSocketAddress &address, const std::vector<uint8_t> &data)
    {
        return sendTo(address, data.data(), data.size());
    }
    // Waits up to `timeoutMs` (-1 without limit) for one datagram; ZK_STATUS_TIMEOUT when
    // none came. `from`, when given, gets the sender.
    unsigned receive(std::vector<uint8_t> &data, ZKSocketAddress *from, int timeoutMs);
};

} // namespace zeviq

#endif
