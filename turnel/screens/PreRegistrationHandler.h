// PreRegistrationHandler: asks for the code of a pre-registration made on the web site, copies
// its details into the new member and opens the registration form to review them.
#ifndef TURNEL_PREREGISTRATIONHANDLER_H
#define TURNEL_PREREGISTRATIONHANDLER_H

#include "screens/StateHandler.h"

class PreRegistrationHandler : public StateHandler {
public:
    // Values of the two buttons.
    enum ButtonValue { CancelButton = 0, CheckCode = 1 };

    PreRegistrationHandler(CChildView *view, int index);

    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    bool onChar(UINT ch) override;
    bool activate(int param) override;
    bool onClick(int x, int y) override;
    int getKeyboard() override;
    bool canCancel() override;
    int contentHeight(XDC &dc, int width) override;

private:
    // Draws the prompt, its box and buttons with paint, else only measures them; answers
    // their height.
    int layOut(XDC &dc, const CRect &area, bool paint);
    void cancel();
};

#endif
