// A server description and its text form.
#include "hesket/KVRServerInfo.h"

using zeviq::ZKString;

KVRServerInfo::KVRServerInfo(const zeviq::ZKIPAddress &address, int port, const ZKString &title,
                             const ZKString &version, const zeviq::ZKTime &lastUpdated)
    : m_address(address), m_port(port), m_title(title), m_version(version),
      m_lastUpdated(lastUpdated)
{
}

ZKString KVRServerInfo::toString() const
{
    return ZKString::format("%s on %s:%d", m_title, m_address.toString(), m_port);
}
