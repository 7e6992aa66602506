// util::ZKAdvertiser: the thread that sends a program's service adverts by UDP.
#ifndef BRISCO_ZKADVERTISER_H
#define BRISCO_ZKADVERTISER_H

#include "brisco/ZKAdvert.h"
#include "brisco/ZKNetworkAdapter.h"

#include "zeviq/ZKArray.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"
#include "zeviq/ZKThread.h"
#include "zeviq/ZKUdpSocket.h"

#include <atomic>
#include <mutex>

namespace zeviq {
class ZKLog;
}

namespace util {

// A thread that sends a set of adverts by UDP, one datagram per advert, every interval:
// to the local machine and to the broadcast address of every local network, or to a fixed
// list of destinations given at construction.
class ZKAdvertiser : public zeviq::ZKThread {
public:
    static constexpr int DefaultInterval = 5000;
    static constexpr int DefaultPort = 9999;

    ZKAdvertiser();
    // Sends to `destinations` and `port` only, never to the local networks' broadcast
    // addresses: for tests and for installations where broadcasting is not wanted.
    ZKAdvertiser(const zeviq::ZKStringArray &destinations, int port);
    // A copy takes the settings and the adverts, with a socket of its own.
    ZKAdvertiser(const ZKAdvertiser &other);
    ZKAdvertiser &operator=(const ZKAdvertiser &other);
    ~ZKAdvertiser() override;

    // Replaces the advert with the same connection text, or appends a copy.
    void add(const ZKAdvert &advert);
    // Removes the first advert with this connection text.
    void remove(const zeviq::ZKString &connection);
    void clear();
    zeviq::ZKList<ZKAdvert> adverts() const;

    int interval() const { return m_interval; }
    int port() const { return m_port; }
    // The destinations of the last send.
    zeviq::ZKStringArray addressList() const;
    void setLog(zeviq::ZKLog *log) { m_log = log; }

    // "localhost" and the broadcast address of every address of the adapters, each once.
    static zeviq::ZKStringArray buildAddressList(const zeviq::ZKArray<ZKNetworkAdapter> &adapters);

protected:
    int run() override;

private:
    void buildAdapterList();
    // Waits for the interval in 100 ms steps, ending early once the thread is asked to stop.
    void pause();

    int m_interval = DefaultInterval;
    int m_port = DefaultPort;
    zeviq::ZKUdpSocket m_socket;
    zeviq::ZKStringArray m_addressList;
    zeviq::ZKList<ZKAdvert> m_adverts;
    bool m_fixedDestinations = false;
    zeviq::ZKStringArray m_destinations;
    std::atomic<zeviq::ZKLog *> m_log{nullptr};
    mutable std::mutex m_mutex;
};

} // namespace util

#endif
