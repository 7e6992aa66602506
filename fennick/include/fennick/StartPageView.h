// StartPageView: the start page, or a grey waiting page until the program's database (or, as
// a client of the membership server, its connection) is there.
#ifndef FENNICK_STARTPAGEVIEW_H
#define FENNICK_STARTPAGEVIEW_H

#include "lintrel/StartPageView.h"

class StartPageView : public CStartPageView {
    DECLARE_DYNCREATE(StartPageView)

public:
    static constexpr COLORREF WaitingColor = 0x646464; // RGB (100, 100, 100)

    // As a client of the membership server: connected; else the database is open.
    static bool isReady();

protected:
    void OnDraw(CDC *dc) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    // The start page's cursor once ready; the arrow on the waiting page.
    BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message) override;
};

#endif
