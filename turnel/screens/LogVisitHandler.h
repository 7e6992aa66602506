// LogVisitHandler: the screen of a member found by the scan, which decides entry or exit,
// checks the member and the room, asks in interactive mode for guests, a session code, a free
// visit and a Yes or No, logs the visit, opens the door and shows the result in its colours.
#ifndef TURNEL_LOGVISITHANDLER_H
#define TURNEL_LOGVISITHANDLER_H

#include "dabrik/TransactionCode.h"
#include "screens/StateHandler.h"

class LogVisitHandler : public StateHandler {
public:
    enum Step {
        Decide = 0,
        AskGuests = 1,
        AskSession = 2,
        ConfirmEntry = 3,
        ConfirmExit = 4,
        OfferFreeVisit = 5,
        Result = 6,
        Refused = 7,
        Warned = 8,
    };

    using StateHandler::StateHandler;

    bool activate(int param) override;
    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    bool onChar(UINT ch) override;
    bool onClick(int x, int y) override;
    COLORREF getBackgroundColor() override;
    COLORREF getTextColor() override;

    void logVisit();
    void cancelVisit();

    // The error screen of a visit the database would not take (or a member it could not
    // look up): nothing opens and nobody is offered anything.
    // The log says which code failed and why.
    static void reportNotLogged(StateHandler &screen, const zeviq::ZKString &code,
                                const char *what = "Visit not logged");

    int guests() const { return m_guests; }
    int logCode() const { return m_logCode; }
    const zeviq::ZKString &elapsedTime() const { return m_elapsed; }
    int overstay() const { return m_overstay; }

private:
    void decide();
    // Yes or No on a confirming step, typed or clicked.
    void answer(bool yes);
    void refuse(const zeviq::ZKString &text);
    void showRefusal(const zeviq::ZKString &text);
    int stepAfterGuests() const;
    bool guestsAsked() const;
    bool sessionAsked() const;
    void colours(COLORREF &background, COLORREF &text);

    int m_guests = 0;
    bool m_present = false;
    int m_logCode = -1;
    zeviq::ZKString m_elapsed;
    TransactionCode m_session;
    int m_overstay = 0;
    int m_freeVisitCost = 0;
    bool m_freeVisitAvailable = false;
    bool m_useFreeVisit = false;
    // Decisions taken again for one scan because another workstation changed the member's
    // presence meanwhile.
    int m_decidedAgain = 0;
};

#endif
