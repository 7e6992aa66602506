// The message service's two threads, inside the library only: the advert listener that learns
// where the message server runs, and the message handler that keeps the connection to it and
// sends the queued messages.
#ifndef FENNICK_SRC_MESSAGESERVICE_H
#define FENNICK_SRC_MESSAGESERVICE_H

#include "hesket/ZKMSClient.h"
#include "hesket/ZKMSMessage.h"
#include "nordal/AdvertNotifyClient.h"
#include "zeviq/ZKQueue.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKThread.h"

#include <atomic>
#include <memory>
#include <mutex>

// Kept apart from the programs' own classes: the visit logger has a screen class of the
// same name as the handler.
namespace fennick::detail {

// The view hints that tell the main window messaging went on (18) or off (19).
enum MessagingHint { HintMessagingOn = 18, HintMessagingOff = 19 };
// Hands the hint to the program's main window on the GUI thread; nothing without one.
void postRefreshHint(int hint);

// The machine-wide setting that names further hosts whose message server adverts are
// followed: names or addresses separated by ",", ";" or blanks.
constexpr const char *MessageServerHostsSection = "common/messaging";
constexpr const char *MessageServerHostsValue = "MessageServerHosts";
// Whether an advert of a message server on host is followed: the host is this machine (a
// loopback address, its name, one of its addresses) or one the setting names.
bool isFollowedMessageServer(const zeviq::ZKString &host);

class AdvertListener : public zeviq::ZKThread {
public:
    ~AdvertListener() override;
    // Stops the thread and waits until it has ended, ending its connect or wait at once.
    void shutdown();

protected:
    int run() override;

private:
    nordal::AdvertNotifyClient m_client;
};

class MessageHandler : public zeviq::ZKThread {
public:
    MessageHandler();
    ~MessageHandler() override;

    void setServer(const zeviq::ZKString &host, int port);
    bool isServer(const zeviq::ZKString &host, int port) const;
    // Forgets the server and drops the connection; the handler idles until it gets another.
    void clearServer();
    // Stops the thread and waits until it has ended; the messages still queued are deleted.
    void shutdown();

    bool isConnected() const { return m_client.isConnected(); }
    bool isFeatureEnabled(int feature) const;
    // False when the queue no longer takes messages.
    bool enqueue(std::unique_ptr<ZKMSMessage> message);
    size_t queued() const { return m_queue.size(); }

protected:
    int run() override;

private:
    void connectToServer();
    void sendFirst();

    ZKMSClient m_client;
    mutable std::mutex m_serverMutex;
    zeviq::ZKString m_host;
    int m_port = 0;
    // A null entry only wakes the waiting thread.
    zeviq::ZKQueue<std::unique_ptr<ZKMSMessage>> m_queue;
    // Taken from the queue and not yet sent: it goes first after a reconnect.
    std::unique_ptr<ZKMSMessage> m_current;
    std::atomic<bool> m_email{false};
    std::atomic<bool> m_sms{false};
};

} // namespace fennick::detail

#endif
