// The programs' document frame: its one window style, whatever the base would give.
#include "fennick/MDIChildFrame.h"

IMPLEMENT_DYNCREATE(MDIChildFrame, CMDIChildWnd)

BOOL MDIChildFrame::PreCreateWindow(CREATESTRUCT &cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = Style;
    return TRUE;
}
