// VisitorInHandler: asks a visitor's title, first names and surname step by step, asks
// "Accept?", then stores the visitor as a member record with the visitor flag and logs the entry.
#ifndef TURNEL_VISITORINHANDLER_H
#define TURNEL_VISITORINHANDLER_H

#include "screens/StateHandler.h"

class VisitorInHandler : public StateHandler {
public:
    // Steps, kept in the state's parameter; 0 starts a new visitor.
    enum Step { Start = 0, Title = 1, FirstNames = 2, Surname = 3, Confirm = 4 };

    VisitorInHandler(CChildView *view, int index);

    void draw(XDC &dc, CRect &area) override;
    bool onInput(const zeviq::ZKString &line) override;
    bool onChar(UINT ch) override;
    bool activate(int param) override;
    bool onClick(int x, int y) override;
    int getKeyboard() override;
    bool canCancel() override;
    int contentHeight(XDC &dc, int width) override;

    int step() const { return m_step; }

private:
    // Draws the steps' texts with paint, else only measures them; answers their height.
    int layOut(XDC &dc, const CRect &area, bool paint);
    void accept();
    void cancel();
};

#endif
