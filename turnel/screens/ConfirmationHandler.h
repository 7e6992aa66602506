// ConfirmationHandler: the base of the control screens that ask Yes or No before they act (mode,
// exit program, clear session); the kind they act on is their state's parameter.
#ifndef TURNEL_CONFIRMATIONHANDLER_H
#define TURNEL_CONFIRMATIONHANDLER_H

#include "screens/StateHandler.h"

class ConfirmationHandler : public StateHandler {
public:
    using StateHandler::StateHandler;

    // Keeps the kind and shows Yes and No.
    bool activate(int param) override;
    // The prompt in a band one heading line below the top, the buttons below it.
    void draw(XDC &dc, CRect &area) override;
    // The localised yes confirms; any other line goes back to the scan-card screen.
    bool onInput(const zeviq::ZKString &line) override;
    // Escape goes back to the scan-card screen.
    bool onChar(UINT ch) override;
    // Yes confirms, No goes back; answers false.
    bool onClick(int x, int y) override;

    // The question for the current kind.
    virtual zeviq::ZKString prompt() const = 0;
    // Carries the current kind out and shows its result.
    virtual void confirm() = 0;

protected:
    void goHome();
    // Shows a result on a message screen (1 info, 2 error, 3 warning) that goes home after
    // the display time-out.
    void showResult(int state, const zeviq::ZKString &text);
};

#endif
