// KVRServerInfo: a short description of one server of the suite.
#ifndef HESKET_KVRSERVERINFO_H
#define HESKET_KVRSERVERINFO_H

#include "zeviq/ZKIPAddress.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKTime.h"

// A short description of a server of the suite: address, port, title, version and when it
// was last updated.
class KVRServerInfo {
public:
    KVRServerInfo() = default;
    KVRServerInfo(const zeviq::ZKIPAddress &address, int port, const zeviq::ZKString &title,
                  const zeviq::ZKString &version,
                  const zeviq::ZKTime &lastUpdated = zeviq::ZKTime(false));

    const zeviq::ZKIPAddress &addr() const { return m_address; }
    int port() const { return m_port; }
    const zeviq::ZKString &title() const { return m_title; }
    const zeviq::ZKString &version() const { return m_version; }
    const zeviq::ZKTime &lastUpdated() const { return m_lastUpdated; }

    // Same address and port; title, version and time do not count.
    bool operator==(const KVRServerInfo &other) const
    {
        return m_address == other.m_address && m_port == other.m_port;
    }
    // "<title> on <address>:<port>".
    zeviq::ZKString toString() const;

private:
    zeviq::ZKIPAddress m_address;
    int m_port = 0;
    zeviq::ZKString m_title;
    zeviq::ZKString m_version;
    zeviq::ZKTime m_lastUpdated{false};
};

#endif
