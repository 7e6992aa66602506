// ClearSessionHandler: the screen that confirms clearing the kiosk's current visit sessions
// (kind 0) or logging an exit for everybody present (kind 1).
#ifndef TURNEL_CLEARSESSIONHANDLER_H
#define TURNEL_CLEARSESSIONHANDLER_H

#include "screens/ConfirmationHandler.h"

class ClearSessionHandler : public ConfirmationHandler {
public:
    using ConfirmationHandler::ConfirmationHandler;

    zeviq::ZKString prompt() const override;
    void confirm() override;
};

#endif
