// The application base's connection to the membership server (run mode 2): starting and
// stopping the connection thread, its state in words, and the About box's entry point.
#include "fennick/AboutDialog.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "fennick/WaitingMessageDialog.h"

#include "zeviq/ZKCheckedFormat.h"

#include "LibraryResources.h"

using zeviq::ZKString;

namespace {

bool isServerClient() { return theAppConfig.getRunMode() == AppConfig::RunServerClient; }

} // namespace

unsigned Fennick::connectToServer(const ZKString &host, int port, int programId)
{
    if (!isServerClient())
        return 0;
    m_kvrThread.setConnectionParameters(host, port, programId);
    m_kvrThread.start();
    WaitingMessageDialog waiting;
    return waiting.DoModal() == IDOK ? 0 : 0xFFFFFFFFu;
}

unsigned Fennick::disconnectFromServer()
{
    if (!isServerClient())
        return 0;
    m_kvrThread.shutdown();
    return m_kvrClient.disconnect() ? 0 : m_kvrClient.status();
}

bool Fennick::isConnected() const
{
    if (!isServerClient())
        return theAppDB.isOpen();
    return m_kvrThread.isConnected();
}

void Fennick::getServerConnectionStatus(ZKString &text) const
{
    const ZKString host = m_kvrThread.hostname();
    const int port = m_kvrThread.port();
    // The texts may show the host and the port; one that asks for more falls back.
    if (m_kvrClient.status() == KVRClient::StatusNotEnabled)
        text = zeviq::zk_formatChecked(getString(20054), "This module is not enabled on server %s",
                                       host, port);
    else
        text = zeviq::zk_formatChecked(
            getString(20074), "Waiting for connection to membership server on %s", host, port);
}

int Fennick::dlgAbout()
{
    const fennick::detail::LibraryResources own(m_resources);
    AboutDialog about;
    return static_cast<int>(about.DoModal());
}
