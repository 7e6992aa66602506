// CMainFrame: the visit logger's main window, holding the kiosk view; a normal frame with its
// menu, or a bare full-screen window above the others; its placement kept in "turnel/position".
#ifndef TURNEL_CMAINFRAME_H
#define TURNEL_CMAINFRAME_H

#include "CChildView.h"
#include "mfc/CFrameWnd.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNAMIC(CMainFrame)

public:
    // The frame's resources: title, menu and accelerators 128, and the view's context menu 129.
    static constexpr UINT IdResource = 128;
    static constexpr UINT IdContextMenu = 129;
    static constexpr const char *PositionSection = "turnel/position";
    // The smallest frame: the screens' texts need this much room.
    static constexpr int MinWidth = 640;
    static constexpr int MinHeight = 480;

    CMainFrame();
    ~CMainFrame() override;

    // Adds the menus and accelerator tables to the program's resources; once is enough.
    static void addResources();

    // Places and shows the frame as it was when it last closed.
    void restorePlacement();
    // Switches between the bare full-screen window and the normal frame with its menu.
    void setFullScreen(bool on);
    // Inverts "fullscreen", stores it and applies it.
    void toggleFullScreen();
    // Gives the frame the keyboard and the view the focus. Kiosks often run without a window
    // manager, and then nobody else does: at the start, after a switch and whenever a dialog
    // over the frame closes.
    void takeFocus();

    CChildView &view() { return m_wndView; }

    // Commands go to the view first.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT &cs) override;
    int OnCreate() override;
    void OnSetFocus(CWnd *oldWnd) override;
    void OnClose() override;

private:
    CChildView m_wndView;
};

#endif
