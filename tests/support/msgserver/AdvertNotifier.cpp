// The stand-in advert notify service: its UDP receiver, subscribers and expiry of services.
#include "AdvertNotifier.h"

#include "brisco/ZKMsgNotifyListener.h"
#include "brisco/ZKMsgProtocol.h"

#include "zeviq/ZKLog.h"
#include "zeviq/ZKMsg.h"
#include "zeviq/ZKSocketAddress.h"
#include "zeviq/ZKThread.h"
#include "zeviq/ZKTime.h"
#include "zeviq/ZKUdpSocket.h"

#include "trevik/zk_status.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

using namespace zeviq;
using util::ZKAdvert;

namespace zktest {

// Keeps a list of services from the adverts that arrive by UDP and tells subscribers when one is
// announced or goes. The Receiver thread loops over two steps: received() decodes a datagram and
// passes its adverts to accept() or refuse(), and expire() drops services not heard from in time.
// announce() and withdraw() reach the same list from the caller's thread, so a mutex guards the
// list and the counts. Notifications are sent after the mutex is released.
struct AdvertNotifier::Impl {
    class Receiver : public ZKThread {
    public:
        explicit Receiver(Impl &owner) : m_owner(owner) {}
        ~Receiver() override { stop(true); }

    protected:
        int run() override
        {
            while (runnable()) {
                std::vector<uint8_t> datagram;
                ZKSocketAddress from;
                // The timeout lets the loop notice a stop and run expire() even when no datagram
                // arrives.
                const unsigned status = m_owner.socket.receive(datagram, &from, 100);
                // Any other error is followed by a pause, so that a receive failing at once does
                // not spin. The runnable() check skips the pause when stop() has closed the
                // socket.
                if (status == ZK_STATUS_SUCCESS)
                    m_owner.received(datagram, from);
                else if (status != ZK_STATUS_TIMEOUT && runnable())
                    ZKThread::sleep(100);
                m_owner.expire();
            }
            return 0;
        }

    private:
        Impl &m_owner;
    };

    struct Service {
        ZKAdvert advert;
        ZKTime lastSeen;
    };

    explicit Impl(ZKLog *l) : log(l) {}

    void notify(unsigned code, const ZKAdvert &advert)
    {
        ZKMsg msg(util::zkMsgNotificationId(code));
        advert.saveToMsg(msg);
        // Without a listener, before start() or after stop(), the notification is dropped, though
        // the list has already changed.
        if (listener)
            listener->notifyClients(msg);
    }

    void refuse(const ZKSocketAddress &from, const ZKString &why)
    {
        ZKLog::log(log, ZKLog::Warn, "AdvertNotifier refused advert from %s: %s", from.host(), why);
        std::lock_guard<std::mutex> guard(mutex);
        ++refused;
        changed.notify_all();
    }

    void received(const std::vector<uint8_t> &datagram, const ZKSocketAddress &from)
    {
        ZKMsg msg;
        if (ZKMsg::decode(datagram.data(), datagram.size(), msg) != ZK_STATUS_SUCCESS) {
            refuse(from, "not a message");
            return;
        }
        int index = 0;
        while (index < msg.getFieldCount()) {
            ZKAdvert advert;
            ZKString error;
            // One datagram may hold several adverts, and loadFromMsg() moves index past what it
            // read. A refused advert does not end the loop, but an index that stays put does,
            // since the same field would be read forever.
            const int before = index;
            if (!advert.loadFromMsg(msg, index, error)) {
                refuse(from, error);
            } else {
                // The sender's address replaces whatever the advert claims, and does so before
                // accept(), so that the list, the log and the notification all carry it.
                advert.set("ipaddr", ZKValue(from.host()));
                accept(advert);
            }
            if (index == before)
                break;
        }
    }

    // A repeated advert renews its entry instead of adding one, yet it is counted and announced
    // again: the same advert three times leaves one service, an accepted count of 3 and three
    // ServiceAdded notifications.
    void accept(const ZKAdvert &advert)
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            bool known = false;
            for (Service &service : services) {
                if (service.advert == advert) {
                    service.advert = advert;
                    service.lastSeen = ZKTime::now();
                    known = true;
                }
            }
            if (!known)
                services.push_back(Service{advert, ZKTime::now()});
            ++accepted;
            // Waiters can wake before notify() below has run, so a successful waitForAccepted()
            // does not mean that subscribers have been told.
            changed.notify_all();
        }
        ZKLog::log(log, ZKLog::Info, "AdvertNotifier service %s at %s", advert.uuid().toString(),
                   advert.connection());
        notify(ServiceAdded, advert);
    }

    void remove(const ZKAdvert &advert)
    {
        bool found = false;
        {
            std::lock_guard<std::mutex> guard(mutex);
            for (auto it = services.begin(); it != services.end(); ++it) {
                if (it->advert == advert) {
                    services.erase(it);
                    found = true;
                    // accept() adds an advert only when no equal one is listed, so the first match
                    // is enough; erase() has also made the iterator invalid.
                    break;
                }
            }
        }
        if (found) {
            ZKLog::log(log, ZKLog::Info, "AdvertNotifier service %s at %s removed",
                       advert.uuid().toString(), advert.connection());
            notify(ServiceRemoved, advert);
        }
    }

    void expire()
    {
        // Expired adverts are collected first and announced once the mutex is free, so sending to
        // subscribers does not hold up the other users of the list.
        std::vector<ZKAdvert> gone;
        {
            std::lock_guard<std::mutex> guard(mutex);
            for (auto it = services.begin(); it != services.end();) {
                // The limit itself counts as expired: with an expiry of 500, a service last seen
                // 500 ms ago goes and one at 499 stays.
                if (it->lastSeen.elapsedMilliseconds() >= expiryMs) {
                    gone.push_back(it->advert);
                    it = services.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const ZKAdvert &advert : gone) {
            ZKLog::log(log, ZKLog::Info, "AdvertNotifier service %s at %s expired",
                       advert.uuid().toString(), advert.connection());
            notify(ServiceRemoved, advert);
        }
    }

    // counter is a reference, read again under the mutex at each wake-up, so it must be a count
    // that changes under that mutex. Counts are totals that start() does not reset: after 3
    // accepted adverts, waiting for one more means count 4. False when the time runs out first.
    bool waitFor(const int &counter, int count, int ms)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(ms),
                                [&] { return counter >= count; });
    }

    ZKLog *log;
    ZKUdpSocket socket;
    std::unique_ptr<util::ZKMsgNotifyListener> listener;
    std::unique_ptr<Receiver> receiver;
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Service> services;
    int accepted = 0;
    int refused = 0;
    // Atomic because setExpiry() writes it without the mutex while the receiver may be reading it.
    std::atomic<int> expiryMs{DefaultExpiryMs};
};

AdvertNotifier::AdvertNotifier(ZKLog *log) : m(std::make_unique<Impl>(log)) {}

AdvertNotifier::~AdvertNotifier() { stop(); }

bool AdvertNotifier::start(int advertPort, int notifyPort)
{
    stop();
    if (m->socket.open() != ZK_STATUS_SUCCESS ||
        m->socket.bind(ZKSocketAddress("127.0.0.1", advertPort)) != ZK_STATUS_SUCCESS)
        return false;
    m->listener = std::make_unique<util::ZKMsgNotifyListener>(notifyPort, m->log);
    m->listener->setListenAddress("127.0.0.1");
    if (!m->listener->start() || !m->listener->waitUntilListening(10000)) {
        stop();
        return false;
    }
    // Started last, since its thread needs the bound socket and sends notifications through the
    // listener.
    m->receiver = std::make_unique<Impl::Receiver>(*m);
    return m->receiver->start();
}

void AdvertNotifier::stop()
{
    // The order matters. The receiver is told to stop before the socket closes, so that it takes
    // the failed receive as its end. Its destructor then stops it for good, and only after that
    // does the listener go, because the thread may notify through it until then. The list and the
    // counts are kept.
    if (m->receiver)
        m->receiver->stop(false);
    m->socket.close();
    m->receiver.reset();
    if (m->listener)
        m->listener->stop(true);
    m->listener.reset();
}

int AdvertNotifier::advertPort() const { return m->socket.localPort(); }

int AdvertNotifier::notifyPort() const { return m->listener ? m->listener->port() : 0; }

void AdvertNotifier::setExpiry(int ms) { m->expiryMs = ms; }

// Takes the same path as an advert from the network, including the count, but leaves the advert's
// own ipaddr as it is.
void AdvertNotifier::announce(const ZKAdvert &advert) { m->accept(advert); }

void AdvertNotifier::withdraw(const ZKAdvert &advert) { m->remove(advert); }

std::vector<ZKAdvert> AdvertNotifier::services() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    std::vector<ZKAdvert> list;
    for (const auto &service : m->services)
        list.push_back(service.advert);
    return list;
}

int AdvertNotifier::acceptedCount() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->accepted;
}

int AdvertNotifier::refusedCount() const
{
    std::lock_guard<std::mutex> guard(m->mutex);
    return m->refused;
}

bool AdvertNotifier::waitForAccepted(int count, int ms) const
{
    return m->waitFor(m->accepted, count, ms);
}

bool AdvertNotifier::waitForRefused(int count, int ms) const
{
    return m->waitFor(m->refused, count, ms);
}

int AdvertNotifier::subscriberCount() const { return m->listener ? m->listener->clientCount() : 0; }

} // namespace zktest
