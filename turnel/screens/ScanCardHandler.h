// ScanCardHandler: the kiosk's home screen, which asks for a card and decides what a submitted
// line is: a command code, a member's code or number, a code offered registration, or none.
#ifndef TURNEL_SCANCARDHANDLER_H
#define TURNEL_SCANCARDHANDLER_H

#include "screens/StateHandler.h"

class ScanCardHandler : public StateHandler {
public:
    using StateHandler::StateHandler;

    bool activate(int param) override;
    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    // Refuses, with a beep, what no card code holds: control characters and code units that
    // are no text.
    bool onChar(UINT ch) override;

    // The control screen and its kind a whole line stands for; false when it is no command.
    static bool findCommand(const zeviq::ZKString &line, int &state, int &param);
    // Whether an unknown code may be registered under the prefix rules of the options.
    static bool mayRegister(const zeviq::ZKString &code);

private:
    void showInvalidCode(const zeviq::ZKString &line);
};

#endif
