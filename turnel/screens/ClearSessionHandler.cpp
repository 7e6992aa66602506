// The clear-session screen: the sessions of the kiosk's organisation and facility cleared or
// closed with an exit each, and the result, which says so when the database refused it.
#include "screens/ClearSessionHandler.h"

#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"

using zeviq::ZKString;

ZKString ClearSessionHandler::prompt() const
{
    return m_param == 1 ? "Please confirm you wish to log an exit for all members in this session"
                        : "Please confirm you wish to clear the current session data";
}

void ClearSessionHandler::confirm()
{
    const bool logExits = m_param == 1;
    const int terminal = theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                                         zeviq::ZKRegistryLocalMachine);
    if (!theFennick.clearVisitSession(theApp.m_organisation.id(), theApp.m_facility.id(), logExits,
                                      theApp.m_location, theApp.m_hostName, terminal,
                                      theAppConfig.getOperatorID())) {
        showResult(2, logExits ? "Exits could not be logged - nothing was changed"
                               : "Session data could not be cleared - nothing was changed");
        return;
    }
    showResult(1, logExits ? "Exit logged for all members in current session"
                           : "Current Session Data Cleared");
}
