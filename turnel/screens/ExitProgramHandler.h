// ExitProgramHandler: the screen that confirms quitting the kiosk (kind 0), logging the user off
// (1), restarting (2) or shutting the computer down (3).
#ifndef TURNEL_EXITPROGRAMHANDLER_H
#define TURNEL_EXITPROGRAMHANDLER_H

#include "screens/ConfirmationHandler.h"

class ExitProgramHandler : public ConfirmationHandler {
public:
    using ConfirmationHandler::ConfirmationHandler;

    zeviq::ZKString prompt() const override;
    void confirm() override;
    // Asks for the restart (true) or the power-off and shows whether it was accepted.
    void shutdownComputer(bool restart);
};

#endif
