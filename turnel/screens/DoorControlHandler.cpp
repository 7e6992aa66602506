// The door screen: the application object's door command of the kind, and its message.
#include "screens/DoorControlHandler.h"

#include "MainApp.h"

using zeviq::ZKString;

bool DoorControlHandler::activate(int param)
{
    m_param = param;
    ZKString text;
    bool done = false;
    switch (param) {
    case 1: done = theApp.enableDoorAccess(text); break;
    case 2: done = theApp.disableDoorAccess(text); break;
    case 3: done = theApp.unlockDoor(text); break;
    default: done = theApp.releaseDoor(text); break;
    }
    // The application object refuses every command while door codes are not obeyed.
    if (done)
        setState(1, 0, text, 6, 0, theApp.getDisplayTimeout());
    else
        setState(3, 0, "Door access not available", 6, 0, theApp.getDisplayTimeout());
    return true;
}
