/*
 * Replaces the style the base class prepared and turns the default show command into a maximised
 * one.
 */
#include "ChildFrame.h"

IMPLEMENT_DYNCREATE(ChildFrame, CMDIChildWnd)

BOOL ChildFrame::PreCreateWindow(CREATESTRUCT &cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    cs.style = Style;
    return TRUE;
}

void ChildFrame::ActivateFrame(int cmd)
{
    CMDIChildWnd::ActivateFrame(cmd == -1 ? SW_SHOWMAXIMIZED : cmd);
}
