// nordal::AdvertNotifyClient: a subscriber of the local advert service.
#ifndef NORDAL_ADVERTNOTIFYCLIENT_H
#define NORDAL_ADVERTNOTIFYCLIENT_H

#include "brisco/ZKMsgNotifyClient.h"

#include "zeviq/ZKMsg.h"
#include "zeviq/ZKString.h"

namespace nordal {

// Subscribes to the advert service of this machine, which relays the service adverts it
// hears as notifications 0x301 (service added) and 0x302 (service removed), each carrying
// the advert. The caller drives it from a thread of its own: connect, wait for notifications,
// disconnect. disconnect() may come from another thread and ends a wait in progress.
class AdvertNotifyClient {
public:
    static constexpr unsigned ServiceAdded = 0x301;
    static constexpr unsigned ServiceRemoved = 0x302;
    static constexpr int DefaultPort = 9997;

    AdvertNotifyClient() = default;
    AdvertNotifyClient(const AdvertNotifyClient &) = delete;
    AdvertNotifyClient &operator=(const AdvertNotifyClient &) = delete;

    // The port of this machine's advert service: DefaultPort, or the one the environment
    // variable ZK_ADVERT_NOTIFY_PORT names (tests and a second installation move it).
    static int servicePort();

    // Connects and subscribes to every advert; `flags` is not used.
    bool connect(const zeviq::ZKString &host, int port, int flags);
    bool disconnect();
    bool isConnected() const;
    // Waits without limit for the next notification; false when the connection failed or
    // was closed, or what came was no notification.
    bool waitForNotification(zeviq::ZKMsg &msg);
    unsigned status() const;

private:
    util::ZKMsgNotifyClient m_client;
};

} // namespace nordal

#endif
