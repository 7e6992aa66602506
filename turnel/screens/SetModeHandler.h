// SetModeHandler: the screen that confirms a change of the kiosk's mode (0 automatic entry and
// exit, 1 entry only, 2 exit only).
#ifndef TURNEL_SETMODEHANDLER_H
#define TURNEL_SETMODEHANDLER_H

#include "screens/ConfirmationHandler.h"

class SetModeHandler : public ConfirmationHandler {
public:
    using ConfirmationHandler::ConfirmationHandler;

    // The mode already set is refused on the error screen.
    bool activate(int param) override;
    zeviq::ZKString prompt() const override;
    void confirm() override;
};

#endif
