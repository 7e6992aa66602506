// Hooks as event filters on the window's widget: the filter installed last sees an event
// first, and the widget's destruction takes every hook off.
#include "lintrel/CSubclassWnd.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QObject>
#include <QResizeEvent>
#include <QTimerEvent>
#include <QWidget>

namespace {

LPARAM pointParam(const QPoint &p)
{
    // x goes into the low 16 bits and y into the next 16: (3, 5) gives 0x00050003. The mask keeps
    // a negative x from spilling into y, so -1 is stored as 0xFFFF.
    return static_cast<LPARAM>((p.x() & 0xFFFF) | ((p.y() & 0xFFFF) << 16));
}

// The message an event stands for; false for events a hook does not see.
bool messageOf(QEvent *event, UINT &message, WPARAM &wParam, LPARAM &lParam)
{
    wParam = 0;
    lParam = 0;
    switch (event->type()) {
    case QEvent::Paint: message = WM_PAINT; return true;
    case QEvent::Resize: {
        QSize s = static_cast<QResizeEvent *>(event)->size();
        message = WM_SIZE;
        lParam = pointParam(QPoint(s.width(), s.height()));
        return true;
    }
    case QEvent::Close: message = WM_CLOSE; return true;
    case QEvent::FocusIn: message = WM_SETFOCUS; return true;
    case QEvent::FocusOut: message = WM_KILLFOCUS; return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        message = event->type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
        wParam = static_cast<WPARAM>(static_cast<QKeyEvent *>(event)->nativeVirtualKey());
        // Where the platform gives no native key code, the Qt key takes its place. Its values
        // differ from the virtual key codes for keys such as Escape.
        if (wParam == 0) {
            wParam = static_cast<WPARAM>(static_cast<QKeyEvent *>(event)->key());
        }
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        lParam = pointParam(e->position().toPoint());
        bool right = e->button() == Qt::RightButton;
        switch (event->type()) {
        case QEvent::MouseMove: message = WM_MOUSEMOVE; break;
        case QEvent::MouseButtonPress: message = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN; break;
        case QEvent::MouseButtonRelease: message = right ? WM_RBUTTONUP : WM_LBUTTONUP; break;
        default: message = WM_LBUTTONDBLCLK; break;
        }
        return true;
    }
    case QEvent::Timer:
        message = WM_TIMER;
        wParam = static_cast<WPARAM>(static_cast<QTimerEvent *>(event)->timerId());
        return true;
    default: return CWnd::messageOfEvent(event, message, wParam, lParam);
    }
}

} // namespace

// The link between a hook and its widget. It is a child of the widget and dies with it, telling
// the hook through detached. A hook that comes off first sets m_hook to null, and the filter then
// does nothing more.
class CSubclassWnd::Filter : public QObject {
public:
    explicit Filter(CSubclassWnd *hook) : m_hook(hook) {}
    // Destroyed with the widget while still on: the hook comes off.
    ~Filter() override
    {
        if (m_hook) {
            m_hook->detached();
        }
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        if (!m_hook || watched != m_hook->m_hWnd || !messageOf(event, message, wParam, lParam)) {
            return false;
        }
        CSubclassWnd *hook = m_hook;
        // Cleared before each message and set by the base WindowProc and by Default. A handler
        // that returns without calling either has therefore swallowed the event.
        hook->m_passOn = false;
        LRESULT result = hook->WindowProc(message, wParam, lParam);
        // The handler may have unhooked or even deleted the hook, so m_hook is tested before hook
        // is used again. The filter itself is still there, because Unhook deletes it later.
        if (!m_hook) {
            return false; // the hook came off while it handled the message
        }
        if (hook->m_passOn) {
            return false;
        }
        CWnd::replyToEvent(event, result);
        // A close event starts out accepted, so a swallowed one must be ignored explicitly or the
        // window would close all the same.
        if (event->type() == QEvent::Close) {
            event->ignore();
        }
        return true;
    }

    CSubclassWnd *m_hook;
};

CSubclassWndMap &CSubclassWndMap::instance()
{
    static CSubclassWndMap map;
    return map;
}

CSubclassWnd *CSubclassWndMap::Lookup(HWND wnd) const
{
    auto it = m_heads.find(wnd);
    return it == m_heads.end() ? nullptr : it->second;
}

// The new hook becomes the head of its window's chain and points to the former head, matching the
// order in which Qt calls the filters. m_hWnd must be set already, as it is the key.
void CSubclassWndMap::add(CSubclassWnd *hook)
{
    hook->m_pNext = Lookup(hook->m_hWnd);
    m_heads[hook->m_hWnd] = hook;
}

// Takes a hook out at any place in the chain. With C, B, A and C at the head, removing B links C
// to A, and removing C makes B the head. The map entry goes with the last hook.
void CSubclassWndMap::remove(CSubclassWnd *hook)
{
    auto it = m_heads.find(hook->m_hWnd);
    if (it == m_heads.end()) {
        return;
    }
    if (it->second == hook) {
        if (hook->m_pNext) {
            it->second = hook->m_pNext;
        } else {
            m_heads.erase(it);
        }
    } else {
        for (CSubclassWnd *h = it->second; h; h = h->m_pNext) {
            if (h->m_pNext == hook) {
                h->m_pNext = hook->m_pNext;
                break;
            }
        }
    }
    hook->m_pNext = nullptr;
}

CSubclassWnd::CSubclassWnd() = default;

CSubclassWnd::~CSubclassWnd() { Unhook(); }

// A hook sits on one window at a time, so the earlier one is let go first. Passing null just
// unhooks and counts as success.
BOOL CSubclassWnd::HookWindow(HWND wnd)
{
    Unhook();
    if (!wnd) {
        return TRUE;
    }
    m_hWnd = wnd;
    CSubclassWndMap::instance().add(this);
    m_filter = new Filter(this);
    m_filter->setParent(wnd); // goes with the widget
    wnd->installEventFilter(m_filter);
    return TRUE;
}

// Reached from Unhook and from the filter's destructor. The filter loses its hook first, so that
// its own destruction does not come back here. m_hWnd is cleared last because remove looks the
// chain up by it.
void CSubclassWnd::detached()
{
    if (m_filter) {
        m_filter->m_hook = nullptr;
    }
    CSubclassWndMap::instance().remove(this);
    m_filter = nullptr;
    m_hWnd = nullptr;
}

void CSubclassWnd::Unhook()
{
    if (!m_hWnd) {
        return;
    }
    // Both are copied because detached clears the members.
    Filter *filter = m_filter;
    HWND wnd = m_hWnd;
    detached();
    if (filter) {
        wnd->removeEventFilter(filter);
        filter->deleteLater(); // it may be handling one of the widget's events right now
    }
}

LRESULT CSubclassWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    // Asks for the event to go on to the next filter and the widget; the returned 0 is then not
    // used as a reply.
    m_passOn = true;
    return 0;
}

// For handlers that want the normal handling too. It runs after WindowProc has returned, not
// during this call, so code after Default still runs ahead of the widget.
LRESULT CSubclassWnd::Default()
{
    m_passOn = true;
    return 0;
}
