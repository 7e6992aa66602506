// The advert notify layer on the suite's subscribing client.
#include "nordal/AdvertNotifyClient.h"

#include <cstdlib>
#include <string>

namespace nordal {

// Hands each call to the subscribing client it holds, with 0 in place of the caller's flags.
// servicePort reads the variable afresh each time and accepts it only if the number runs to the
// end of the text and lies within 1 to 65535, so "80x" and "65536" both give 9997.
int AdvertNotifyClient::servicePort()
{
    const char *text = std::getenv("ZK_ADVERT_NOTIFY_PORT");
    if (!text || !*text)
        return DefaultPort;
    char *end = nullptr;
    const long port = std::strtol(text, &end, 10);
    return *end == '\0' && port > 0 && port <= 65535 ? static_cast<int>(port) : DefaultPort;
}

bool AdvertNotifyClient::connect(const zeviq::ZKString &host, int port, int)
{
    return m_client.connect(host, port, 0);
}

bool AdvertNotifyClient::disconnect() { return m_client.disconnect(); }

bool AdvertNotifyClient::isConnected() const { return m_client.isConnected(); }

bool AdvertNotifyClient::waitForNotification(zeviq::ZKMsg &msg)
{
    return m_client.waitForNotification(msg);
}

unsigned AdvertNotifyClient::status() const { return m_client.status(); }

} // namespace nordal
