// zktest::AdvertNotifier: a stand-in for the local advert notify service.
#ifndef ZK_TEST_SUPPORT_ADVERTNOTIFIER_H
#define ZK_TEST_SUPPORT_ADVERTNOTIFIER_H

// A stand-in for the local advert notify service: takes service adverts in over UDP and
// tells every subscriber about them over TCP, with notification 0x301 (service added) for
// every advert it accepts, first or repeated, and 0x302 (service removed) when a service
// has not been advertised again within the expiry time. Subscribers connect with the
// suite's subscribing client (filter 0). Both ports are on 127.0.0.1; port 0 lets the
// system pick one, which advertPort() and notifyPort() then report.

#include "brisco/ZKAdvert.h"

#include "zeviq/ZKString.h"

#include <memory>
#include <vector>

namespace zeviq {
class ZKLog;
}

namespace zktest {

class AdvertNotifier {
public:
    static constexpr unsigned ServiceAdded = 0x301;
    static constexpr unsigned ServiceRemoved = 0x302;
    // In production the service listens for adverts on 9999 and for subscribers on 9997.
    static constexpr int DefaultAdvertPort = 9999;
    static constexpr int DefaultNotifyPort = 9997;
    // Three advert intervals.
    static constexpr int DefaultExpiryMs = 15000;

    explicit AdvertNotifier(zeviq::ZKLog *log = nullptr);
    ~AdvertNotifier();
    AdvertNotifier(const AdvertNotifier &) = delete;
    AdvertNotifier &operator=(const AdvertNotifier &) = delete;

    bool start(int advertPort = 0, int notifyPort = 0);
    void stop();
    int advertPort() const;
    int notifyPort() const;
    void setExpiry(int ms);

    // As if the advert had come in (0x301) or its service had expired (0x302).
    void announce(const util::ZKAdvert &advert);
    void withdraw(const util::ZKAdvert &advert);

    // The services known now (uuid and connection tell them apart), with "ipaddr" set to
    // the address their advert came from.
    std::vector<util::ZKAdvert> services() const;
    int acceptedCount() const;
    // Datagrams and adverts refused as malformed; each is logged and never passed on.
    int refusedCount() const;
    bool waitForAccepted(int count, int ms = 10000) const;
    bool waitForRefused(int count, int ms = 10000) const;
    int subscriberCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

} // namespace zktest

#endif
