// CSubclassWnd, a hook that sees a window's messages before the window does, any number of
// them chained on one window, and CSubclassWndMap, which knows each window's latest hook.
#ifndef LINTREL_CSUBCLASSWND_H
#define LINTREL_CSUBCLASSWND_H

#include <map>

#include "mfc/CWnd.h"

class QObject;

// Window messages a hook sees besides the numbered ones posted and sent to the window.
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;

class CSubclassWnd : public CObject {
public:
    CSubclassWnd();
    ~CSubclassWnd() override;
    CSubclassWnd(const CSubclassWnd &) = delete;
    CSubclassWnd &operator=(const CSubclassWnd &) = delete;

    // A window puts this hook first in its chain; null takes it off. A hook is on one window
    // at most, once.
    BOOL HookWindow(HWND wnd);
    BOOL HookWindow(CWnd *wnd) { return HookWindow(wnd ? wnd->m_hWnd : nullptr); }
    void Unhook();
    BOOL IsHooked() const { return m_hWnd != nullptr; }
    HWND hookedWindow() const { return m_hWnd; }
    CSubclassWnd *nextHook() const { return m_pNext; }

    // Derived hooks handle what they want and end by calling the base, which passes the
    // message on down the chain to the window; a message not passed on goes no further.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Passes the message being handled on.
    LRESULT Default();

private:
    friend class CSubclassWndMap;
    class Filter;
    void detached();

    HWND m_hWnd = nullptr;
    CSubclassWnd *m_pNext = nullptr;
    Filter *m_filter = nullptr;
    bool m_passOn = false;
};

// The head of each hooked window's chain.
class CSubclassWndMap {
public:
    static CSubclassWndMap &instance();
    CSubclassWnd *Lookup(HWND wnd) const;

private:
    friend class CSubclassWnd;
    void add(CSubclassWnd *hook);
    void remove(CSubclassWnd *hook);
    std::map<HWND, CSubclassWnd *> m_heads;
};

#endif
