// The exit-program screen: quitting closes the main window; the rest is asked of the session
// control, whose refusal keeps the kiosk running with a warning.
#include "screens/ExitProgramHandler.h"

#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"
#include "screens/SessionControl.h"

using zeviq::ZKString;

ZKString ExitProgramHandler::prompt() const
{
    // Values other than 1 to 3 get the quit question, and confirm() has the same default, so a new
    // kind needs a case in both switches or it would end the program.
    switch (m_param) {
    case 1: return "Please confirm you wish to LOGOFF";
    case 2: return "Please confirm you wish to REBOOT the computer";
    case 3: return "Please confirm you wish to SHUTDOWN the computer";
    default: return "Please confirm you wish to QUIT the program";
    }
}

void ExitProgramHandler::confirm()
{
    switch (m_param) {
    case 1:
        if (SessionControl::current().logOff())
            showResult(1, "Initiating logoff ...");
        else
            showResult(3, "Failed to initiate logoff ...");
        break;
    case 2:
    // Both kinds share one path: 2 passes true and restarts, 3 passes false and powers off.
    case 3: shutdownComputer(m_param == 2); break;
    default:
        showResult(1, "Shutting down");
        // Posting queues WM_CLOSE and returns at once, so this method finishes before the window
        // handles it; without a main window nothing is posted.
        if (CWnd *main = AfxGetMainWnd())
            main->PostMessage(WM_CLOSE);
        break;
    }
}

void ExitProgramHandler::shutdownComputer(bool restart)
{
    SessionControl &control = SessionControl::current();
    const bool accepted = restart ? control.reboot() : control.powerOff();
    const ZKString what = restart ? "REBOOT" : "SHUTDOWN";
    if (accepted)
        showResult(1, what + " requested");
    else
        showResult(3, what + " request failed");
}
