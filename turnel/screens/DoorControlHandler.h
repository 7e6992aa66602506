// DoorControlHandler: the door command of a code or a bar button, carried out at once: release
// (kind 0), enable access (1), disable access (2) or unlock (3). It is never seen itself.
#ifndef TURNEL_DOORCONTROLHANDLER_H
#define TURNEL_DOORCONTROLHANDLER_H

#include "screens/StateHandler.h"

class DoorControlHandler : public StateHandler {
public:
    using StateHandler::StateHandler;

    bool activate(int param) override;
    void draw(XDC &, CRect &) override {}
};

#endif
