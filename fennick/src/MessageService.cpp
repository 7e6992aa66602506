// The message service's threads: the advert listener, the message handler and their stops,
// the refresh hints to the main window and which message servers are followed.
#include "MessageService.h"

#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

#include "brisco/ZKAdvert.h"
#include "brisco/ZKNetworkAdapter.h"
#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "zeviq/ZKException.h"
#include "zeviq/ZKIPAddress.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"

#include "trevik/zk_status.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <chrono>

#include <unistd.h>

using zeviq::ZKString;

namespace fennick::detail {

namespace {

// How often a thread that is being stopped has its connection closed again: a connect it
// began just before the stop is ended by the next close.
constexpr int StopPollMs = 20;

// What the message handler is asked after each connect.
constexpr int FeatureEMail = ZKMSClient::FeatureEMail;
constexpr int FeatureSMS = ZKMSClient::FeatureSMS;

} // namespace

void postRefreshHint(int hint)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app)
        return;
    // Windows are looked at only on the GUI thread.
    QMetaObject::invokeMethod(
        app,
        [hint] {
            CWnd *frame = AfxGetMainWnd();
            if (frame && frame->GetSafeHwnd())
                frame->PostMessage(WM_APP + 5, static_cast<WPARAM>(hint), 1);
        },
        Qt::QueuedConnection);
}

bool isFollowedMessageServer(const ZKString &host)
{
    if (host.isEmpty())
        return false;
    zeviq::ZKIPAddress address(host);
    char name[256] = {};
    if (address.isLoopback() || host.equalsIgnoreCase("localhost") ||
        (::gethostname(name, sizeof name - 1) == 0 && host.equalsIgnoreCase(name)))
        return true;
    if (!address.isEmpty()) {
        zeviq::ZKArray<util::ZKNetworkAdapter> adapters;
        util::ZKNetworkAdapter::getLocalAdapters(adapters);
        for (int a = 0; a < adapters.size(); ++a)
            for (int i = 0; i < adapters[a].ipAddressCount(); ++i)
                if (adapters[a].ipAddress(i).toString() == address.toString())
                    return true;
    }
    ZKString hosts =
        theAppConfig.getRegistryString(MessageServerHostsSection, MessageServerHostsValue,
                                       ZKString(), zeviq::ZKRegistryLocalMachine);
    hosts.replaceAll(";", " ");
    hosts.replaceAll(",", " ");
    hosts.replaceAll("\t", " ");
    for (const ZKString &name : hosts.split(u' ', false))
        if (name.equalsIgnoreCase(host))
            return true;
    return false;
}

AdvertListener::~AdvertListener() { shutdown(); }

void AdvertListener::shutdown()
{
    stop(false);
    do
        m_client.disconnect();
    while (!waitUntilStopped(StopPollMs));
}

int AdvertListener::run()
{
    while (runnable()) {
        if (!m_client.isConnected())
            m_client.connect("localhost", nordal::AdvertNotifyClient::servicePort(), 0);
        if (!m_client.isConnected()) {
            pause(1000);
            continue;
        }
        zeviq::ZKMsg msg;
        if (!m_client.waitForNotification(msg)) {
            m_client.disconnect();
            continue;
        }
        util::ZKAdvert advert;
        if (!advert.loadFromMsg(msg))
            continue;
        switch (msg.id() & 0x0FFFFFFFu) {
        case nordal::AdvertNotifyClient::ServiceAdded: theFennick.addService(advert); break;
        case nordal::AdvertNotifyClient::ServiceRemoved: theFennick.removeService(advert); break;
        default: break;
        }
    }
    return 0;
}

MessageHandler::MessageHandler() = default;

MessageHandler::~MessageHandler() { shutdown(); }

void MessageHandler::setServer(const ZKString &host, int port)
{
    std::lock_guard<std::mutex> guard(m_serverMutex);
    m_host = host;
    m_port = port;
}

bool MessageHandler::isServer(const ZKString &host, int port) const
{
    std::lock_guard<std::mutex> guard(m_serverMutex);
    return m_host == host && m_port == port;
}

void MessageHandler::clearServer()
{
    setServer(ZKString(), 0);
    m_client.disconnect();
    m_queue.add(nullptr);
}

void MessageHandler::shutdown()
{
    setServer(ZKString(), 0);
    stop(false);
    m_queue.close();
    do
        m_client.disconnect();
    while (!waitUntilStopped(StopPollMs));
    m_current.reset();
    m_queue.clear();
}

bool MessageHandler::isFeatureEnabled(int feature) const
{
    if (feature == FeatureEMail)
        return m_email;
    if (feature == FeatureSMS)
        return m_sms;
    return false;
}

bool MessageHandler::enqueue(std::unique_ptr<ZKMSMessage> message)
{
    return m_queue.add(std::move(message));
}

void MessageHandler::connectToServer()
{
    ZKString host;
    int port;
    {
        std::lock_guard<std::mutex> guard(m_serverMutex);
        host = m_host;
        port = m_port;
    }
    if (host.isEmpty() || port == 0 || !runnable() || !m_client.connect(host, port, 0))
        return;
    postRefreshHint(HintMessagingOn);
    m_email = m_client.isEnabled(FeatureEMail);
    m_sms = m_client.isEnabled(FeatureSMS);
}

void MessageHandler::sendFirst()
{
    if (!m_current) {
        m_current = m_queue.get(-1);
        if (!m_current)
            return; // woken
    }
    if (m_client.send(*m_current)) {
        m_current.reset();
        return;
    }
    if (m_client.status() == ZK_STATUS_INVALID_ARGUMENT && m_client.isConnected()) {
        // Refused before it went out (a header with a line break, a message too large): it
        // would be refused again each time, and hold up every message behind it.
        zeviq::ZKLog::log(theAppConfig.getLog(), zeviq::ZKLog::Warn,
                          "Message to %s dropped: it cannot be sent",
                          m_current->targetsAsString(ZKMSMessageTarget::To));
        m_current.reset();
        return;
    }
    m_client.disconnect();
    postRefreshHint(HintMessagingOff);
    m_email = false;
    m_sms = false;
}

int MessageHandler::run()
{
    while (runnable()) {
        if (!m_client.isConnected())
            connectToServer();
        if (!m_client.isConnected()) {
            pause(200);
            continue;
        }
        try {
            sendFirst();
        } catch (const zeviq::ZKQueueException &) {
            // woken, or closed by the shutdown
        }
    }
    return 0;
}

} // namespace fennick::detail
