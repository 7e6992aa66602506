// CWnd, a window over a Qt widget: creation, geometry, text, timers, the handlers of its
// events and numbered messages posted or sent to it from any thread.
#ifndef MFC_CWND_H
#define MFC_CWND_H

#include <memory>
#include <vector>

#include "mfc/CCmdTarget.h"

class QWidget;
class QCursor;
class QEvent;
class CDC;
class CFrameWnd;
class CScrollBar;
struct CCreateContext;

namespace mfc::detail {
struct WndLink;
class WndFilter;
struct WndScrollBars;
} // namespace mfc::detail

// Whether a key was down when the message being handled was made (the high bit, so the
// result is negative): VK_SHIFT, VK_CONTROL and VK_MENU.
SHORT GetKeyState(int virtualKey);
// The mouse's position on the screen; while a mouse message is handled, where it was made.
BOOL GetCursorPos(CPoint *point);

constexpr DWORD WS_EX_TOPMOST = 0x00000008;

// What a window is made with; PreCreateWindow may change it first.
struct CREATESTRUCT {
    DWORD style = 0;
    DWORD dwExStyle = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    CString lpszName;
};

struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = 0;
    CPoint ptMinPosition;
    CPoint ptMaxPosition;
    CRect rcNormalPosition;
};

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd &) = delete;
    CWnd &operator=(const CWnd &) = delete;

    // Creates the window's widget as a child of parent (top level without one).
    virtual BOOL Create(const char16_t *className, const CString &windowName, DWORD style,
                        const CRect &rect, CWnd *parent, UINT id,
                        CCreateContext *context = nullptr);
    virtual BOOL DestroyWindow();
    // Binds this object to a widget made elsewhere; the widget's destruction detaches it.
    BOOL Attach(QWidget *widget);
    QWidget *Detach();
    // The object bound to a widget; FromHandle binds a new one, owned by the widget, when none
    // is bound yet.
    static CWnd *FromHandlePermanent(QWidget *widget);
    static CWnd *FromHandle(QWidget *widget);

    QWidget *GetSafeHwnd() const { return m_hWnd; }
    BOOL IsWindow() const { return m_hWnd != nullptr; }

    BOOL ShowWindow(int cmd);
    BOOL IsWindowVisible() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const CRect &rect, BOOL repaint = TRUE);
    void GetClientRect(CRect *rect) const;
    void GetWindowRect(CRect *rect) const;
    void ScreenToClient(CPoint *point) const;
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const CRect *rect, BOOL erase = TRUE);
    void UpdateWindow();
    // The text goes through WindowProc as WM_SETTEXT, and is read back with WM_GETTEXTLENGTH
    // and WM_GETTEXT, so that a window class can keep a text of its own.
    void SetWindowText(const CString &text);
    void GetWindowText(CString &text) const;
    CString GetWindowText() const;
    // The style bits given to Create, and the extended ones, as the window's class reads them.
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add);
    BOOL ModifyStyleEx(DWORD remove, DWORD add);
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    CWnd *SetFocus();
    static CWnd *GetFocus();
    int GetDlgCtrlID() const { return m_id; }
    int SetDlgCtrlID(int id);
    CWnd *GetDlgItem(int id) const;
    CWnd *GetParent() const;
    CFrameWnd *GetParentFrame() const;
    virtual BOOL IsFrameWnd() const { return FALSE; }
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void *unused = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // The cursor shown over this window.
    void SetCursor(const QCursor &cursor);
    BOOL GetWindowPlacement(WINDOWPLACEMENT *placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT *placement);

    // The window's own scroll bars (SB_HORZ, SB_VERT), shown along its right and bottom edges
    // and taken off its client rectangle. A bar shows from WS_HSCROLL/WS_VSCROLL at creation
    // or from EnableScrollBarCtrl; one whose range holds no more than its page stays shown,
    // greyed. Setting never sends WM_HSCROLL/WM_VSCROLL: those come from the user's clicks,
    // and the window moves the bar itself, as its handler decides.
    BOOL SetScrollInfo(int bar, const SCROLLINFO *info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO *info, UINT mask = SIF_ALL) const;
    // The position kept within min .. max - max(page - 1, 0); returns the previous one.
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    void EnableScrollBarCtrl(int bar, BOOL enable = TRUE);

    // Posting queues the message on the window's thread and never waits; it fails once the
    // window is gone or the application is ending. Sending from the window's own thread calls
    // WindowProc at once; from another thread it waits for the window's thread to handle it,
    // and returns 0 as soon as the window is destroyed or the application is ending.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // The numbered message a posted or sent event carries (false for any other event), and
    // the answer that a hook gives to a sent one in the window's place.
    static bool messageOfEvent(const QEvent *event, UINT &message, WPARAM &wParam, LPARAM &lParam);
    static void replyToEvent(QEvent *event, LRESULT result);

    static const CRuntimeClass classCWnd;
    const CRuntimeClass *GetRuntimeClass() const override;

    QWidget *m_hWnd = nullptr;

protected:
    // Sees the styles and the rectangle before the widget is made; FALSE fails the creation.
    // A top-level window without the overlapped styles but with WS_POPUP has no border, and
    // WS_EX_TOPMOST keeps it above the others.
    virtual BOOL PreCreateWindow(CREATESTRUCT &cs);
    // The widget this class of window stands on; the base makes a plain QWidget.
    virtual QWidget *CreateWidget(QWidget *parent);
    // Lets the widget do what it does for the event being handled.
    void Default();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    virtual int OnCreate();
    virtual void OnDestroy();
    // Called once the widget is gone; frames and views delete themselves here.
    virtual void PostNcDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC *dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    // Asked for the cursor as the mouse enters, moves over or is pressed on window wnd (this
    // window, or a child asking its parent first), before the mouse handler; TRUE when the
    // cursor is set. The default asks the parent of a child window and otherwise leaves the
    // cursor the widget has.
    virtual BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message);
    virtual void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    virtual void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    virtual void OnChar(UINT ch, UINT repeat, UINT flags);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnClose();
    virtual void OnSetFocus(CWnd *oldWnd);
    virtual void OnKillFocus(CWnd *newWnd);
    virtual void OnContextMenu(CWnd *wnd, CPoint point);
    // A click or drag on the window's own scroll bar (bar null) or a sent WM_HSCROLL/WM_VSCROLL.
    virtual void OnHScroll(UINT code, UINT position, CScrollBar *bar);
    virtual void OnVScroll(UINT code, UINT position, CScrollBar *bar);
    // delta in WHEEL_DELTA steps per notch, positive away from the user; point on the screen.
    // FALSE lets the widget scroll as it would.
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    // The creation context and the styles while Create runs (OnCreate reads them), else null.
    CCreateContext *m_pCreateContext = nullptr;
    const CREATESTRUCT *m_pCreateStruct = nullptr;

private:
    friend class mfc::detail::WndFilter;
    bool bindWidget(QWidget *widget);
    void widgetGone();
    bool dispatchEvent(QEvent *event);
    mfc::detail::WndScrollBars &scrollBars();
    void layoutScrollBars();

    std::shared_ptr<mfc::detail::WndLink> m_link;
    int m_id = 0;
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    bool *m_defaultFlag = nullptr;
    bool m_ownedByWidget = false;
    struct Timer {
        UINT_PTR id;
        int qtId;
    };
    std::vector<Timer> m_timers;
    std::unique_ptr<mfc::detail::WndScrollBars> m_scrollBars;
};

#endif
