// MDIChildFrame: the programs' document frame, made through the run-time class mechanism.
#ifndef FENNICK_MDICHILDFRAME_H
#define FENNICK_MDICHILDFRAME_H

#include "mfc/CFrameWnd.h"

class MDIChildFrame : public CMDIChildWnd {
    DECLARE_DYNCREATE(MDIChildFrame)

public:
    // Child, visible, caption, system menu, thick frame, both boxes, maximised, add-to-title.
    static constexpr DWORD Style = 0x51CF8000;

    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
};

#endif
