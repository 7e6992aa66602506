// RegistrationHandler: the member registration menu a new card leads to, a picture for
// registering now, one for continuing a pre-registration and one to go back; with only one of
// the two kinds switched on it goes straight to that screen.
#ifndef TURNEL_REGISTRATIONHANDLER_H
#define TURNEL_REGISTRATIONHANDLER_H

#include "lintrel/StartPage.h"
#include "screens/StateHandler.h"

class RegistrationHandler : public StateHandler {
public:
    RegistrationHandler(CChildView *view, int index);

    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    bool onChar(UINT ch) override;
    bool activate(int param) override;
    bool onClick(int x, int y) override;
    int getKeyboard() override;
    bool canCancel() override;

    // Each picture's id is the state it leads to.
    const CStartPageLayout &layout() const { return m_layout; }

private:
    CStartPageLayout m_layout{0, 0};
};

#endif
