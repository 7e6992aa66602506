// MainFrame: the back office's main window, which holds the document windows, keeps its
// placement in "qmx/position", shows the current-session totals in its status bar and turns
// the refresh message that worker threads post into a view update of the whole program.
#ifndef QUORRAL_MAINFRAME_H
#define QUORRAL_MAINFRAME_H

#include "mfc/CFrameWnd.h"
#include "zeviq/ZKString.h"

class MainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(MainFrame)

public:
    // The refresh message: wParam the hint, lParam its object.
    static constexpr UINT WmRefreshViews = WM_APP + 5;
    static constexpr UINT_PTR SessionTimer = 1;
    static constexpr UINT SessionTimerMs = 10000;

    MainFrame();

    // Puts the window where "qmx/position" says, or, without a usable placement, shows it
    // normally at two thirds of the screen, centred. A stored rectangle on no screen opens on
    // the primary screen at its stored size.
    void restorePlacement();
    // "Current Session: " and the totals of every facility; what the status bar shows.
    static zeviq::ZKString sessionTotalsText();
    // Shows the totals when the visit log module is on, else hides the bar.
    void updateSessionTotals();

protected:
    int OnCreate() override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnRefreshViews(WPARAM wParam, LPARAM lParam);

private:
    bool m_timerStarted = false;
};

#endif
