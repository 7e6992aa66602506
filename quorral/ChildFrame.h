// ChildFrame: the frame of every document window; it always opens maximised.
#ifndef QUORRAL_CHILDFRAME_H
#define QUORRAL_CHILDFRAME_H

#include "mfc/CFrameWnd.h"

class ChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(ChildFrame)

public:
    // Child, visible, caption, system menu, thick frame, both boxes, maximised, add-to-title.
    static constexpr DWORD Style = 0x51CF8000;

    // A frame shown without a command shows as its style says: maximised.
    void ActivateFrame(int cmd = -1) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
};

#endif
