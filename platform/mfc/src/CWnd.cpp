// Windows over widgets: the widget's events turned into the window's handlers, timers, and
// messages posted and sent from any thread.
#include "mfc/CWnd.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <unordered_map>

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>
#include <QThread>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include "mfc/CDC.h"
#include "mfc/CFrameWnd.h"
#include "src/keys.h"
#include "src/messaging.h"
#include "zeviq/ZKQt.h"

using namespace mfc::detail;

namespace mfc::detail {

// Installed on the widget, owned by it: hands the widget's events to its window object.
class WndFilter : public QObject {
public:
    // The widget is the filter's parent and deletes it. The link is shared so that the filter can
    // still ask for the owner after the window object has gone.
    WndFilter(QWidget *widget, std::shared_ptr<WndLink> link) : QObject(widget), m_link(link) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        CWnd *owner = m_link->owner;
        // No owner means that the window was destroyed or detached; the widget then handles its
        // events itself.
        if (!owner || watched != parent()) {
            return false;
        }
        return owner->dispatchEvent(event);
    }

    std::shared_ptr<WndLink> m_link;
};

// A window's own scroll bar: a child widget along an edge that reports the user's requests to
// the window and moves only when the window sets it, and the values the window gave it.
class WndScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    // The wheel goes to the window, as over a window's own bar; handed on here, because Qt
    // passes on only the events that come from the window system.
    void wheelEvent(QWheelEvent *event) override
    {
        // The position is worked out again in the window's coordinates, so its handler sees the
        // wheel as if it had happened on the window itself.
        QWidget *window = parentWidget();
        QWheelEvent forwarded(window->mapFromGlobal(event->globalPosition()),
                              event->globalPosition(), event->pixelDelta(), event->angleDelta(),
                              event->buttons(), event->modifiers(), event->phase(),
                              event->inverted());
        QApplication::sendEvent(window, &forwarded);
        // Accepting stops Qt from passing the same turn on to the parent, which would scroll
        // twice.
        event->accept();
    }
};

// Holds the state of both bars, indexed by SB_HORZ and SB_VERT. The values live here and not in
// the widgets, so a window can set a range before a bar has ever been shown.
struct WndScrollBars {
    struct Bar {
        SCROLLINFO info;
        // The place the user last asked for. It is kept in full because the scroll messages carry
        // only 16 bits of it.
        int trackPos = 0;
        bool shown = false;
        // The bar is a child of the window's widget and may be deleted with it. This pointer then
        // turns null, and the destructor leaves the bar alone.
        QPointer<WndScrollBar> widget;
    };
    Bar bars[2];

    WndScrollBars() = default;
    WndScrollBars(const WndScrollBars &) = delete;
    WndScrollBars &operator=(const WndScrollBars &) = delete;
    // A bar left on a detached widget goes with the window; later, as its own signal may be
    // what destroys the window.
    ~WndScrollBars()
    {
        for (Bar &bar : bars) {
            if (bar.widget) {
                bar.widget->hide();
                bar.widget->deleteLater();
            }
        }
    }
};

} // namespace mfc::detail

namespace {

// The window object of each bound widget. It is looked up at every message and at each
// control of a data exchange: a table, where a property of the widget would be looked for among
// its class's properties by name first.
// Never destroyed: widgets outliving the program's statics still leave it.
struct Owners {
    // Held for each access to the table, since lookups may come from threads other than the one
    // that creates windows.
    std::mutex mutex;
    std::unordered_map<const QWidget *, CWnd *> table;
};

Owners &owners()
{
    static auto *o = new Owners;
    return *o;
}

// A null window removes the entry. This must happen when a widget dies, because a new widget could
// get the same address and would be taken for the old window.
void setOwner(const QWidget *widget, CWnd *wnd)
{
    Owners &o = owners();
    std::lock_guard lock(o.mutex);
    if (wnd) {
        o.table[widget] = wnd;
    } else {
        o.table.erase(widget);
    }
}

// The modifiers of the input event being handled; outside one, the keyboard's.
std::optional<Qt::KeyboardModifiers> inputModifiers;
// The screen position of the mouse event being handled.
std::optional<QPoint> inputPosition;

// The highest position a scroll bar takes: its page's last unit reaches the maximum.
int maxScrollPos(const SCROLLINFO &info)
{
    // Limited so that a huge unsigned page size doesn't turn negative as an int.
    const int page = static_cast<int>(std::min<UINT>(info.nPage, 0x7FFFFFFF));
    // With a range of 0 to 99 and a page of 10 the last position is 90. Page 0 gives 99, and a
    // page of 200 gives 0, since the result never falls below nMin.
    return std::max(info.nMin, info.nMax - std::max(page - 1, 0));
}

UINT mouseFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    UINT f = 0;
    if (buttons & Qt::LeftButton) {
        f |= MK_LBUTTON;
    }
    if (buttons & Qt::RightButton) {
        f |= MK_RBUTTON;
    }
    if (buttons & Qt::MiddleButton) {
        f |= MK_MBUTTON;
    }
    if (mods & Qt::ShiftModifier) {
        f |= MK_SHIFT;
    }
    if (mods & Qt::ControlModifier) {
        f |= MK_CONTROL;
    }
    return f;
}

// A control's window text is its content, a window's its title.
QString widgetText(const QWidget *w)
{
    // The first matching class decides, and any widget that is none of these gives its title.
    // DefWindowProc reads text through here for both the length and the content.
    if (auto *e = qobject_cast<const QLineEdit *>(w)) {
        return e->text();
    }
    if (auto *b = qobject_cast<const QAbstractButton *>(w)) {
        return b->text();
    }
    if (auto *l = qobject_cast<const QLabel *>(w)) {
        return l->text();
    }
    if (auto *c = qobject_cast<const QComboBox *>(w)) {
        return c->currentText();
    }
    if (auto *p = qobject_cast<const QPlainTextEdit *>(w)) {
        return p->toPlainText();
    }
    if (auto *t = qobject_cast<const QTextEdit *>(w)) {
        return t->toPlainText();
    }
    return w->windowTitle();
}

void setWidgetText(QWidget *w, const QString &text)
{
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setText(text);
    } else if (auto *l = qobject_cast<QLabel *>(w)) {
        l->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w); c && c->isEditable()) {
        c->setEditText(text);
    } else if (auto *p = qobject_cast<QPlainTextEdit *>(w)) {
        p->setPlainText(text);
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        t->setPlainText(text);
    } else {
        w->setWindowTitle(text);
    }
}

} // namespace

const CRuntimeClass CWnd::classCWnd = {"CWnd", nullptr, RUNTIME_CLASS(CCmdTarget)};

const CRuntimeClass *CWnd::GetRuntimeClass() const { return &classCWnd; }

// The link exists from the start, so the other methods use m_link without a null check. It is the
// part shared with other threads, with the filter and with waiting senders.
CWnd::CWnd() : m_link(std::make_shared<WndLink>()) { m_link->owner = this; }

// Cuts the window off before touching the widget. Without an owner in the link, the destroyed
// signal fired by the delete below doesn't call widgetGone on a half-destroyed object.
CWnd::~CWnd()
{
    QWidget *widget = m_hWnd;
    {
        std::lock_guard lock(m_link->mutex);
        m_link->owner = nullptr;
        m_link->widget = nullptr;
    }
    // Threads waiting in SendMessage for this window are released, as no answer will come any
    // more.
    cancelSends(m_link.get());
    // A window made by FromHandle only accompanies its widget, so it doesn't delete it.
    if (widget && !m_ownedByWidget) {
        setOwner(widget, nullptr);
        // A depth above 0 means dispatchEvent is running for this widget. Deleting it now would
        // pull it from under Qt's event delivery, so it is only hidden and freed later.
        if (m_link->depth > 0) {
            widget->hide();
            widget->deleteLater();
        } else {
            delete widget;
        }
    }
}

// Derived windows override this to use another kind of widget, as CScrollView does with a scroll
// area.
QWidget *CWnd::CreateWidget(QWidget *parent) { return new QWidget(parent); }

// Makes the widget, binds it, applies the style and then calls OnCreate. It fails when a window
// already exists, when PreCreateWindow refuses, when the widget can't be bound, or when OnCreate
// returns -1.
BOOL CWnd::Create(const char16_t *, const CString &windowName, DWORD style, const CRect &rect,
                  CWnd *parent, UINT id, CCreateContext *context)
{
    if (m_hWnd) {
        return FALSE;
    }
    CREATESTRUCT cs;
    cs.style = style;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.Width();
    cs.cy = rect.Height();
    cs.lpszName = windowName;
    // The title, the geometry and the style flags below are read back from cs, so changes made to
    // them in this call take effect.
    if (!PreCreateWindow(cs)) {
        return FALSE;
    }
    QWidget *widget = CreateWidget(parent ? parent->m_hWnd : nullptr);
    if (!widget || !bindWidget(widget)) {
        // The widget isn't bound at this point, so no window is told of its end.
        delete widget;
        return FALSE;
    }
    m_id = static_cast<int>(id);
    m_style = style;
    // Without tracking, Qt reports mouse moves only while a button is held, and OnMouseMove and
    // OnSetCursor would miss the rest.
    widget->setMouseTracking(true);
    widget->setWindowTitle(zeviq::toQString(cs.lpszName));
    // An empty rectangle leaves the geometry to Qt or to a layout, as with the panes of a
    // splitter.
    if (cs.cx > 0 && cs.cy > 0) {
        widget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    }
    if (cs.style & WS_DISABLED) {
        widget->setEnabled(false);
    }
    // The bars are laid out before OnCreate, so a handler that asks for the client area there gets
    // it without the bars.
    if (cs.style & (WS_HSCROLL | WS_VSCROLL)) {
        scrollBars().bars[SB_HORZ].shown = (cs.style & WS_HSCROLL) != 0;
        scrollBars().bars[SB_VERT].shown = (cs.style & WS_VSCROLL) != 0;
        layoutScrollBars();
    }
    if (widget->isWindow()) {
        // All bits of WS_OVERLAPPEDWINDOW must be present. A popup that lacks even one of them
        // gets no frame.
        bool bordered = (cs.style & WS_OVERLAPPEDWINDOW) == WS_OVERLAPPEDWINDOW;
        widget->setWindowFlag(Qt::FramelessWindowHint, !bordered && (cs.style & WS_POPUP));
        widget->setWindowFlag(Qt::WindowStaysOnTopHint, (cs.dwExStyle & WS_EX_TOPMOST) != 0);
        if (cs.style & WS_MAXIMIZE) {
            widget->setWindowState(Qt::WindowMaximized); // shown maximised
        }
    }
    // Both pointers are good only during OnCreate. cs is a local of this function, so they are
    // cleared right after the call.
    m_pCreateContext = context;
    m_pCreateStruct = &cs;
    int created = OnCreate();
    m_pCreateContext = nullptr;
    m_pCreateStruct = nullptr;
    if (created == -1) {
        DestroyWindow();
        return FALSE;
    }
    // OnCreate may have closed the window, hence the second look at the handle. Showing comes
    // last, so controls built in OnCreate appear together with the window.
    if (m_hWnd && (cs.style & WS_VISIBLE)) {
        widget->show();
    }
    return m_hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT &) { return TRUE; }

// Ties the window to a widget. It fails if this window has one already or if the widget belongs to
// another window, so the pairing stays one to one.
bool CWnd::bindWidget(QWidget *widget)
{
    if (m_hWnd || !widget || FromHandlePermanent(widget)) {
        return false;
    }
    {
        std::lock_guard lock(m_link->mutex);
        // Posting and sending threads read this copy of the pointer, under the lock; m_hWnd is the
        // window's own copy and isn't locked.
        m_link->widget = widget;
    }
    m_hWnd = widget;
    setOwner(widget, this);
    widget->installEventFilter(new WndFilter(widget, m_link));
    // The signal handler holds the link and not this, because the window may be gone before its
    // widget. Whether link->owner is still set tells the two cases apart.
    auto link = m_link;
    QObject::connect(widget, &QObject::destroyed, [link, widget]() {
        if (link->owner) {
            link->owner->widgetGone();
        }
        setOwner(widget, nullptr);
    });
    return true;
}

// Ends the window's life on its widget, whichever side began it. It reaches other threads first,
// then resets the object so that Create could be used again, and finally lets the object go.
void CWnd::widgetGone()
{
    {
        std::lock_guard lock(m_link->mutex);
        m_link->widget = nullptr;
    }
    cancelSends(m_link.get());
    // The old link stays with the widget's filter and its last events; a new widget gets a
    // new one.
    m_link->owner = nullptr;
    // The fresh link starts without a widget, so messages to this window are refused until it is
    // bound again.
    m_link = std::make_shared<WndLink>();
    m_link->owner = this;
    m_hWnd = nullptr;
    // The Qt timers ended with the widget, so only the list is left to clear.
    m_timers.clear();
    m_scrollBars.reset();
    if (m_ownedByWidget) {
        // A window from FromHandle has no other owner and ends with its widget. No member may be
        // touched after this.
        delete this;
        return;
    }
    // An override may delete the object, as CView's does, so this stays the last statement.
    PostNcDestroy();
}

// Tells the window first, then closes the way for new messages, and only then removes the widget.
// The object itself may be deleted before this returns, so a caller shouldn't use it unless it
// knows that PostNcDestroy keeps it.
BOOL CWnd::DestroyWindow()
{
    QWidget *widget = m_hWnd;
    if (!widget) {
        return FALSE;
    }
    // Runs while the widget and its children still exist, so a handler can still read its
    // controls.
    OnDestroy();
    {
        std::lock_guard lock(m_link->mutex);
        m_link->widget = nullptr;
    }
    cancelSends(m_link.get());
    // From here on a lookup by widget no longer finds this window.
    setOwner(widget, nullptr);
    if (m_link->depth > 0) {
        // One of the widget's own events is on the stack: let Qt delete it after that.
        widget->hide();
        widget->deleteLater();
        // Called by hand, as the widget's own end comes later. It clears the owner in the old
        // link, so the destroyed signal doesn't run it a second time.
        widgetGone();
    } else {
        delete widget; // its destroyed signal ends this window
    }
    return TRUE;
}

BOOL CWnd::Attach(QWidget *widget) { return bindWidget(widget) ? TRUE : FALSE; }

// Gives the widget back alive, and the caller decides what becomes of it. Neither OnDestroy nor
// PostNcDestroy is called, and the window can be attached to another widget afterwards.
QWidget *CWnd::Detach()
{
    QWidget *widget = m_hWnd;
    if (!widget) {
        return nullptr;
    }
    {
        std::lock_guard lock(m_link->mutex);
        m_link->widget = nullptr;
    }
    cancelSends(m_link.get());
    setOwner(widget, nullptr);
    // The filter stays on the widget, but with no owner in its link it lets all events through.
    m_link->owner = nullptr;
    m_link = std::make_shared<WndLink>();
    m_link->owner = this;
    m_hWnd = nullptr;
    m_scrollBars.reset();
    return widget;
}

// Finds only windows already bound and never makes one; FromHandle is the variant that does.
CWnd *CWnd::FromHandlePermanent(QWidget *widget)
{
    if (!widget) {
        return nullptr;
    }
    Owners &o = owners();
    std::lock_guard lock(o.mutex);
    const auto found = o.table.find(widget);
    return found != o.table.end() ? found->second : nullptr;
}

// Gives a window for any widget. For an unbound one it makes a window that is deleted with the
// widget, so the caller must not delete it. A second call finds the same object in the table.
CWnd *CWnd::FromHandle(QWidget *widget)
{
    if (!widget) {
        return nullptr;
    }
    if (CWnd *wnd = FromHandlePermanent(widget)) {
        return wnd;
    }
    auto *wnd = new CWnd;
    wnd->m_ownedByWidget = true;
    wnd->bindWidget(widget);
    return wnd;
}

BOOL CWnd::ShowWindow(int cmd)
{
    if (!m_hWnd) {
        return FALSE;
    }
    // The result tells whether the window was visible before, not whether the call worked. For Qt
    // a child of a hidden parent isn't visible.
    BOOL wasVisible = m_hWnd->isVisible();
    switch (cmd) {
    case SW_HIDE: m_hWnd->hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE: m_hWnd->showMinimized(); break;
    case SW_SHOWMAXIMIZED: m_hWnd->showMaximized(); break;
    case SW_SHOWNORMAL:
    case SW_RESTORE: m_hWnd->showNormal(); break;
    default: m_hWnd->show(); break;
    }
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return m_hWnd && m_hWnd->isVisible(); }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    if (m_hWnd) {
        m_hWnd->setGeometry(x, y, width, height);
        if (repaint) {
            m_hWnd->update();
        }
    }
}

void CWnd::MoveWindow(const CRect &r, BOOL repaint)
{
    MoveWindow(r.left, r.top, r.Width(), r.Height(), repaint);
}

// The widget's area less the bars that are shown, with the origin at 0, 0. For a widget of 200 by
// 100 and a bar extent of 16, a vertical bar gives a right edge of 184.
void CWnd::GetClientRect(CRect *rect) const
{
    if (!m_hWnd) {
        *rect = CRect();
        return;
    }
    *rect = CRect(0, 0, m_hWnd->width(), m_hWnd->height());
    if (m_scrollBars) {
        const int extent = m_hWnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (m_scrollBars->bars[SB_VERT].shown) {
            // A widget narrower than its bar gives an empty area and not a negative width.
            rect->right = std::max(0, rect->right - extent);
        }
        if (m_scrollBars->bars[SB_HORZ].shown) {
            rect->bottom = std::max(0, rect->bottom - extent);
        }
    }
}

void CWnd::GetWindowRect(CRect *rect) const
{
    if (!m_hWnd) {
        *rect = CRect();
        return;
    }
    // Qt's width, height and origin leave out the title bar and frame of the window system, so the
    // rectangle covers the widget alone.
    QPoint p = m_hWnd->mapToGlobal(QPoint(0, 0));
    *rect = CRect(CPoint(p.x(), p.y()), CSize(m_hWnd->width(), m_hWnd->height()));
}

void CWnd::Invalidate(BOOL) { InvalidateRect(nullptr); }

void CWnd::InvalidateRect(const CRect *rect, BOOL)
{
    if (!m_hWnd) {
        return;
    }
    if (rect) {
        m_hWnd->update(rect->left, rect->top, rect->Width(), rect->Height());
    } else {
        // Only marks the area; Qt joins several such requests into one later paint. UpdateWindow
        // paints at once.
        m_hWnd->update();
    }
}

void CWnd::UpdateWindow()
{
    if (m_hWnd) {
        m_hWnd->repaint();
    }
}

// Sent through WindowProc, so a window that overrides it can keep its text elsewhere; by default
// DefWindowProc puts it in the widget. The pointer is good only for the length of the call.
void CWnd::SetWindowText(const CString &text)
{
    if (m_hWnd) {
        WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.t_str()));
    }
}

void CWnd::GetWindowText(CString &text) const { text = GetWindowText(); }

CString CWnd::GetWindowText() const
{
    if (!m_hWnd) {
        return CString();
    }
    // WindowProc isn't const, though reading the text changes nothing in the default handling.
    auto *self = const_cast<CWnd *>(this);
    const auto length = static_cast<int>(self->WindowProc(WM_GETTEXTLENGTH, 0, 0));
    if (length <= 0) {
        return CString();
    }
    // One unit more than the length, for the closing zero. The text "abc" has length 3, needs a
    // buffer of 4, and returns 3 as copied.
    std::vector<char16_t> buffer(static_cast<std::size_t>(length) + 1);
    const auto copied = static_cast<int>(
        self->WindowProc(WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())));
    // An overriding WindowProc could return any number, so the count is kept within the buffer.
    return CString(buffer.data(), std::clamp(copied, 0, length));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add)
{
    const DWORD old = m_style;
    // Removal comes first, so a bit named in both arguments ends up set. Only the stored style
    // changes; the widget isn't altered.
    m_style = (m_style & ~remove) | add;
    return m_style != old ? TRUE : FALSE;
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add)
{
    const DWORD old = m_exStyle;
    m_exStyle = (m_exStyle & ~remove) | add;
    return m_exStyle != old ? TRUE : FALSE;
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    if (!m_hWnd) {
        return FALSE;
    }
    // The result is the state before the call, and it is TRUE when the window was disabled.
    BOOL wasDisabled = !m_hWnd->isEnabled();
    m_hWnd->setEnabled(enable != FALSE);
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return m_hWnd && m_hWnd->isEnabled(); }

CWnd *CWnd::SetFocus()
{
    // The old focus window is read before the change, as it is the return value.
    CWnd *old = GetFocus();
    if (m_hWnd) {
        m_hWnd->setFocus(Qt::OtherFocusReason);
    }
    return old;
}

CWnd *CWnd::GetFocus()
{
    // The widget with the focus may be an inner part of a control, so the search goes up to the
    // nearest one that has a window object.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (CWnd *wnd = FromHandlePermanent(w)) {
            return wnd;
        }
    }
    return nullptr;
}

int CWnd::SetDlgCtrlID(int id)
{
    int old = m_id;
    m_id = id;
    return old;
}

namespace {

// Depth first, in the order findChildren lists them, stopping at the first, without a list of
// every descendant made at each call: a dialog's data exchange asks for each of its controls
// in turn. The caller holds the table's lock for the whole walk. Only widgets are walked into:
// a widget's parent is always a widget, so layouts, timers and other objects hold none.
CWnd *findDlgItem(const Owners &o, const QObject *parent, int id)
{
    // The table is read directly, because FromHandlePermanent would lock the mutex that the caller
    // already holds, and the thread would wait for itself.
    for (QObject *child : parent->children()) {
        if (!child->isWidgetType())
            continue;
        const auto found = o.table.find(static_cast<QWidget *>(child));
        if (found != o.table.end() && found->second->GetDlgCtrlID() == id) {
            return found->second;
        }
        // A child's whole subtree is searched before its next sibling. Widgets without a window
        // object are searched too, which finds controls inside plain containers.
        if (CWnd *found = findDlgItem(o, child, id)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

CWnd *CWnd::GetDlgItem(int id) const
{
    if (!m_hWnd) {
        return nullptr;
    }
    Owners &o = owners();
    // Held over the whole walk, so the table can't change between two lookups.
    std::lock_guard lock(o.mutex);
    return findDlgItem(o, m_hWnd, id);
}

void CWnd::ScreenToClient(CPoint *point) const
{
    if (m_hWnd && point) {
        const QPoint at = m_hWnd->mapFromGlobal(QPoint(point->x, point->y));
        *point = CPoint(at.x(), at.y());
    }
}

// Gives the nearest ancestor that has a window object and passes over plain widgets. For a
// splitter's pane the cell and the inner splitters are skipped, and the CSplitterWnd is found.
CWnd *CWnd::GetParent() const
{
    for (QWidget *w = m_hWnd ? m_hWnd->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (CWnd *wnd = FromHandlePermanent(w)) {
            return wnd;
        }
    }
    return nullptr;
}

CFrameWnd *CWnd::GetParentFrame() const
{
    // Starts at the parent, so a frame asking for its own parent frame doesn't get itself.
    for (CWnd *w = GetParent(); w; w = w->GetParent()) {
        if (w->IsFrameWnd()) {
            return static_cast<CFrameWnd *>(w);
        }
    }
    return nullptr;
}

// Qt chooses its own timer numbers, so the caller's id is kept beside Qt's. dispatchEvent turns
// one into the other, and KillTimer needs both. Returns 0 when there is no widget or Qt starts no
// timer.
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void *)
{
    if (!m_hWnd) {
        return 0;
    }
    KillTimer(id); // setting a timer again replaces it
    int qtId = m_hWnd->startTimer(static_cast<int>(elapse));
    if (qtId == 0) {
        return 0;
    }
    m_timers.push_back({id, qtId});
    return id;
}

// FALSE means that no timer had this id; SetTimer ignores that when it clears the way for a new
// one.
BOOL CWnd::KillTimer(UINT_PTR id)
{
    for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
        if (it->id == id) {
            if (m_hWnd) {
                m_hWnd->killTimer(it->qtId);
            }
            m_timers.erase(it);
            return TRUE;
        }
    }
    return FALSE;
}

void CWnd::SetCursor(const QCursor &cursor)
{
    if (m_hWnd) {
        m_hWnd->setCursor(cursor);
    }
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT *wp) const
{
    if (!m_hWnd || !wp) {
        return FALSE;
    }
    // The geometry the window returns to when it is no longer maximised or minimised. Qt may have
    // none to give, and then the current one is used.
    QRect normal = m_hWnd->normalGeometry();
    if (!normal.isValid()) {
        normal = m_hWnd->geometry();
    }
    wp->flags = 0;
    wp->showCmd = m_hWnd->isMinimized()   ? SW_SHOWMINIMIZED
                  : m_hWnd->isMaximized() ? SW_SHOWMAXIMIZED
                                          : SW_SHOWNORMAL;
    wp->rcNormalPosition =
        CRect(CPoint(normal.x(), normal.y()), CSize(normal.width(), normal.height()));
    return TRUE;
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT *wp)
{
    if (!m_hWnd || !wp) {
        return FALSE;
    }
    const CRect &r = wp->rcNormalPosition;
    // The order matters: a rectangle set in the normal state becomes the one to restore to, and
    // only after that is the window maximised, minimised or hidden as showCmd asks.
    m_hWnd->showNormal();
    m_hWnd->setGeometry(r.left, r.top, r.Width(), r.Height());
    ShowWindow(static_cast<int>(wp->showCmd));
    return TRUE;
}

BOOL GetCursorPos(CPoint *point)
{
    if (!point) {
        return FALSE;
    }
    // During a mouse event this is the place where the event happened; the pointer itself may have
    // moved on by the time the handler asks.
    const QPoint at = inputPosition ? *inputPosition : QCursor::pos();
    *point = CPoint(at.x(), at.y());
    return TRUE;
}

SHORT GetKeyState(int virtualKey)
{
    // During an input event the modifiers are those the event came with, so a key released since
    // then still counts as held.
    const Qt::KeyboardModifiers mods =
        inputModifiers ? *inputModifiers : QGuiApplication::keyboardModifiers();
    Qt::KeyboardModifier mod;
    switch (virtualKey) {
    case VK_SHIFT: mod = Qt::ShiftModifier; break;
    case VK_CONTROL: mod = Qt::ControlModifier; break;
    case VK_MENU: mod = Qt::AltModifier; break;
    // Only Shift, Control and Alt are known; every other key reads as not pressed.
    default: return 0;
    }
    // 0x8000 is the top bit of a SHORT, so a held key gives a negative number.
    return (mods & mod) ? static_cast<SHORT>(0x8000) : 0;
}

// Made on first use. Windows that never ask for bars keep a null m_scrollBars, which the other
// methods take as having none.
WndScrollBars &CWnd::scrollBars()
{
    if (!m_scrollBars) {
        m_scrollBars = std::make_unique<WndScrollBars>();
    }
    return *m_scrollBars;
}

// Places the bars along the edges and makes each bar's widget when it is first shown. Create, a
// resize and EnableScrollBarCtrl call this whenever the edges or the visible bars may have
// changed.
void CWnd::layoutScrollBars()
{
    if (!m_hWnd || !m_scrollBars) {
        return;
    }
    const int extent = m_hWnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    CRect client;
    // The client area already leaves out the shown bars, so its right and bottom edges are where
    // they start. At 200 by 100 with both bars and an extent of 16, the vertical bar sits at x 184
    // with height 84, and the corner stays free.
    GetClientRect(&client);
    for (int which : {SB_HORZ, SB_VERT}) {
        WndScrollBars::Bar &bar = m_scrollBars->bars[which];
        // A bar that was shown once keeps its widget when hidden and is still placed below; one
        // never shown isn't made.
        if (!bar.shown && !bar.widget) {
            continue;
        }
        if (!bar.widget) {
            const auto orientation = which == SB_VERT ? Qt::Vertical : Qt::Horizontal;
            bar.widget = new WndScrollBar(orientation, m_hWnd);
            // Clicking a bar must not take the keyboard focus from the window.
            bar.widget->setFocusPolicy(Qt::NoFocus);
            WndScrollBar *widget = bar.widget;
            const UINT message = which == SB_VERT ? WM_VSCROLL : WM_HSCROLL;
            // The bar is also the context of the connection, so the lambda is dropped when the bar
            // is deleted.
            QObject::connect(widget, &QAbstractSlider::actionTriggered, widget,
                             [this, widget, which, message](int action) {
                                 UINT code;
                                 switch (action) {
                                 case QAbstractSlider::SliderSingleStepAdd:
                                     code = SB_LINEDOWN;
                                     break;
                                 case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
                                 case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
                                 case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
                                 case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
                                 case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
                                 case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
                                 default: return;
                                 }
                                 // The bar stays where it is until the window moves it.
                                 const int track = widget->sliderPosition();
                                 widget->setSliderPosition(widget->value());
                                 // Stored before the message goes out, because a handler may ask
                                 // for SIF_TRACKPOS. The message has only 16 bits for it: 70000
                                 // would arrive as 4464.
                                 scrollBars().bars[which].trackPos = track;
                                 SendMessage(message,
                                             MAKEWPARAM(code, static_cast<unsigned>(track)));
                             });
            QObject::connect(
                widget, &QAbstractSlider::sliderReleased, widget, [this, which, message] {
                    const int track = scrollBars().bars[which].trackPos;
                    // The end of a drag is reported as its own message, with the last position
                    // tracked, so a window that ignores SB_THUMBTRACK can scroll now.
                    SendMessage(message,
                                MAKEWPARAM(SB_THUMBPOSITION, static_cast<unsigned>(track)));
                });
            // Hands the values stored so far to the new widget. SetScrollInfo writes the range,
            // page and position to the widget whatever the mask says.
            SetScrollInfo(which, &bar.info, FALSE);
        }
        if (which == SB_VERT) {
            bar.widget->setGeometry(client.right, 0, extent, client.Height());
        } else {
            bar.widget->setGeometry(0, client.bottom, client.Width(), extent);
        }
        bar.widget->setVisible(bar.shown);
    }
}

void CWnd::EnableScrollBarCtrl(int bar, BOOL enable)
{
    if (!m_hWnd || bar < SB_HORZ || bar > SB_BOTH) {
        return;
    }
    bool changed = false;
    for (int which : {SB_HORZ, SB_VERT}) {
        if (bar == which || bar == SB_BOTH) {
            WndScrollBars::Bar &b = scrollBars().bars[which];
            // Compared before the new state is written, so a call that changes nothing sends no
            // OnSize.
            changed = changed || b.shown != (enable != FALSE);
            b.shown = enable != FALSE;
        }
    }
    layoutScrollBars();
    if (changed) {
        // The client area changed size, as a window's does when its bar comes or goes.
        CRect client;
        GetClientRect(&client);
        OnSize(0, client.Width(), client.Height());
    }
}

// Takes only the parts named in fMask, stores them and passes the result to the bar if there is
// one. It needs a window but no visible bar.
BOOL CWnd::SetScrollInfo(int bar, const SCROLLINFO *info, BOOL)
{
    if (!m_hWnd || !info || (bar != SB_HORZ && bar != SB_VERT)) {
        return FALSE;
    }
    WndScrollBars::Bar &b = scrollBars().bars[bar];
    if (info->fMask & SIF_RANGE) {
        b.info.nMin = info->nMin;
        // A maximum below the minimum is raised to it, so the range holds at least one unit.
        b.info.nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        b.info.nPage = info->nPage;
    }
    if (info->fMask & SIF_POS) {
        b.info.nPos = info->nPos;
    }
    // Done even when only the range or page changed, as the old position may now lie outside. With
    // 0 to 99 and a page of 10, a position of 95 becomes 90.
    b.info.nPos = std::clamp(b.info.nPos, b.info.nMin, maxScrollPos(b.info));
    if (b.widget) {
        const int span = b.info.nMax - b.info.nMin + 1;
        b.widget->setRange(b.info.nMin, maxScrollPos(b.info));
        // The widget gets a page step of at least 1, even when the stored page is 0.
        b.widget->setPageStep(static_cast<int>(std::clamp<UINT>(b.info.nPage, 1, 0x7FFFFFFF)));
        // Setting the value sends no scroll message: the window listens to user actions and slider
        // releases and not to value changes. A handler can therefore call this without starting a
        // loop.
        b.widget->setValue(b.info.nPos);
        // A page that covers the whole range leaves nothing to scroll. A range of 0 to 99 has a
        // span of 100, so a page of 100 disables the bar.
        b.widget->setEnabled(b.info.nPage < static_cast<UINT>(span));
    }
    return TRUE;
}

// Fills only the fields named in mask and leaves the others as the caller had them. A window
// without bars gives default values.
BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO *info, UINT mask) const
{
    if (!info || (bar != SB_HORZ && bar != SB_VERT)) {
        return FALSE;
    }
    const SCROLLINFO kept = m_scrollBars ? m_scrollBars->bars[bar].info : SCROLLINFO();
    info->fMask = mask;
    if (mask & SIF_RANGE) {
        info->nMin = kept.nMin;
        info->nMax = kept.nMax;
    }
    if (mask & SIF_PAGE) {
        info->nPage = kept.nPage;
    }
    if (mask & SIF_POS) {
        info->nPos = kept.nPos;
    }
    if (mask & SIF_TRACKPOS) {
        info->nTrackPos = m_scrollBars ? m_scrollBars->bars[bar].trackPos : 0;
    }
    return TRUE;
}

int CWnd::SetScrollPos(int bar, int position, BOOL redraw)
{
    // Read before the change, since the old position is the result.
    const int previous = GetScrollPos(bar);
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(bar, &info, redraw);
    return previous;
}

int CWnd::GetScrollPos(int bar) const
{
    SCROLLINFO info;
    GetScrollInfo(bar, &info, SIF_POS);
    return info.nPos;
}

// Queues a message from any thread and doesn't wait. FALSE means that there is no widget, that the
// application is ending, or that Qt's application object doesn't exist.
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto link = m_link;
    // The lock is held until the event is queued. DestroyWindow and the destructor clear
    // link->widget under the same lock before they delete the widget, so it can't vanish between
    // the test and the post.
    std::lock_guard lock(link->mutex);
    if (!link->widget || applicationEnding() || !QCoreApplication::instance()) {
        return FALSE;
    }
    QCoreApplication::postEvent(link->widget, new MessageEvent(message, wParam, lParam));
    return TRUE;
}

// Delivers a message and returns its answer. On the window's own thread it is a direct call; from
// another thread it queues the message and blocks until dispatchEvent answers or the window goes
// away. Without a widget the result is 0.
LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    auto link = m_link; // this object may be gone by the time the answer comes
    QWidget *widget;
    {
        std::lock_guard lock(link->mutex);
        widget = link->widget;
        if (!widget) {
            return 0;
        }
        if (widget->thread() != QThread::currentThread()) {
            // From here on null means that the widget belongs to another thread.
            widget = nullptr;
        }
    }
    // The link's lock is released before the message is delivered, because a handler may destroy
    // the window, and that takes the same lock.
    if (widget) {
        // On the window's own thread at once, through the hooks on its widget.
        auto answer = std::make_shared<PendingSend>();
        MessageEvent event(message, wParam, lParam, answer);
        QCoreApplication::sendEvent(widget, &event);
        return answer->result;
    }
    auto send = std::make_shared<PendingSend>();
    // The target lets cancelSends find the senders that wait for this window.
    send->target = link.get();
    // Registered before the event is posted, so a window that ends in between finds this sender
    // and can release it.
    if (!registerSend(send)) {
        return 0;
    }
    {
        std::lock_guard lock(link->mutex);
        // Tested again, as the lock was free for a moment and the widget may have gone since.
        if (!link->widget || !QCoreApplication::instance()) {
            unregisterSend(send);
            return 0;
        }
        QCoreApplication::postEvent(link->widget, new MessageEvent(message, wParam, lParam, send));
    }
    LRESULT result;
    {
        std::unique_lock lock(send->mutex);
        // The condition is tested before sleeping too, so an answer that came early isn't missed,
        // and a wake-up without an answer goes back to waiting.
        send->done.wait(lock, [&] { return send->finished; });
        result = send->result;
    }
    unregisterSend(send);
    return result;
}

// Turns one Qt event into calls of the window's handlers. The result goes back through the event
// filter: true keeps the event from the widget, false lets Qt's own handling follow. A handler
// asks for that default by calling Default(), as the base versions of most input handlers do.
bool CWnd::dispatchEvent(QEvent *event)
{
    // Handlers may delete this object, so the link is held here. link->owner == this is the test
    // used before members are touched again.
    auto link = m_link;
    bool isDefault = false;
    bool *previous = m_defaultFlag;
    // Default() writes through this pointer. The previous one is kept because a handler can cause
    // another event for the same window before it returns.
    m_defaultFlag = &isDefault;
    // Tells DestroyWindow and the destructor that an event is on the stack, so that they put off
    // deleting the widget.
    ++link->depth;
    // Saved for the same nesting: when an inner event is done, the outer handler again sees its
    // own modifiers and position.
    const std::optional<Qt::KeyboardModifiers> outerModifiers = inputModifiers;
    const std::optional<QPoint> outerPosition = inputPosition;
    if (const auto *input = dynamic_cast<const QInputEvent *>(event)) {
        inputModifiers = input->modifiers();
    }
    if (const auto *pointer = dynamic_cast<const QSinglePointEvent *>(event)) {
        inputPosition = pointer->globalPosition().toPoint();
    }
    bool handled = true;
    // Each case calls one handler and ends there: the handler may have destroyed this object.
    switch (event->type()) {
    case QEvent::Paint: {
        {
            // This painter has its own block because Qt allows one active painter per widget at a
            // time, and CView::OnPaint makes its own dc afterwards.
            QPainter painter(m_hWnd);
            CDC dc(&painter);
            OnEraseBkgnd(&dc);
        }
        if (link->owner == this) {
            // The base OnEraseBkgnd calls Default(), and that must not count as the answer of
            // OnPaint.
            isDefault = false;
            OnPaint();
        }
        // A window that paints itself keeps Qt's painting out; one that leaves it to Default()
        // lets the widget draw itself.
        handled = !isDefault;
        break;
    }
    case QEvent::Resize: {
        // The bars move to the new edges first, then the handler hears the size of the client area
        // and not of the whole widget.
        layoutScrollBars();
        CRect client;
        GetClientRect(&client);
        OnSize(0, client.Width(), client.Height());
        handled = false;
        break;
    }
    case QEvent::Wheel: {
        auto *e = static_cast<QWheelEvent *>(event);
        const QPoint global = e->globalPosition().toPoint();
        // The handler takes a short, so a larger turn is cut to its limits and doesn't change
        // sign.
        const int delta = std::clamp(e->angleDelta().y(), -32768, 32767);
        // The wheel counts as used only if the handler returned TRUE and didn't call Default().
        // Otherwise the widget gets the event.
        handled = OnMouseWheel(mouseFlags(e->buttons(), e->modifiers()), static_cast<short>(delta),
                               CPoint(global.x(), global.y())) &&
                  !isDefault;
        break;
    }
    case QEvent::Enter:
        OnSetCursor(this, HTCLIENT, WM_MOUSEMOVE);
        handled = false;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        QPoint p = e->position().toPoint();
        CPoint pt(p.x(), p.y());
        UINT flags = mouseFlags(e->buttons(), e->modifiers());
        bool left = e->button() == Qt::LeftButton;
        bool right = e->button() == Qt::RightButton;
        // The cursor is settled before the mouse message, as a window system asks for it.
        if (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress) {
            const UINT message = event->type() == QEvent::MouseMove ? WM_MOUSEMOVE
                                 : right                            ? WM_RBUTTONDOWN
                                                                    : WM_LBUTTONDOWN;
            OnSetCursor(this, HTCLIENT, message);
            // The cursor handler may have ended the window. handled is still true here, so the
            // event isn't passed on to the widget.
            if (link->owner != this) {
                break;
            }
            // Clears what the cursor handler may have set, so only the mouse handler decides about
            // this event.
            isDefault = false;
        }
        // Moves are tested first, because Qt names no button for them and they would otherwise
        // reach the last branch.
        if (event->type() == QEvent::MouseMove) {
            OnMouseMove(flags, pt);
        } else if (event->type() == QEvent::MouseButtonDblClick && left) {
            OnLButtonDblClk(flags, pt);
        } else if (event->type() == QEvent::MouseButtonRelease && left) {
            OnLButtonUp(flags, pt);
        } else if (event->type() == QEvent::MouseButtonRelease && right) {
            OnRButtonUp(flags, pt);
        } else if (left) {
            OnLButtonDown(flags, pt);
        } else if (right) {
            // A double click of the right button comes here as well, as a second press; only the
            // left button has a double-click handler.
            OnRButtonDown(flags, pt);
        } else {
            // Other buttons, such as the middle one, have no handler and are left to the widget.
            isDefault = true;
        }
        handled = !isDefault;
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto *e = static_cast<QKeyEvent *>(event);
        UINT vk = virtualKeyFromQt(e->key());
        // An automatic repeat is reported as 2 and a first press as 1; it isn't a count of the
        // presses.
        UINT repeat = e->isAutoRepeat() ? 2 : 1;
        if (event->type() == QEvent::KeyRelease) {
            OnKeyUp(vk, 1, 0);
            handled = !isDefault;
            break;
        }
        // One key press can give two calls, OnKeyDown and then OnChar, and each has its own
        // default. If only OnChar is overridden, typing a letter leaves keyDefault true and
        // charDefault false, so the event counts as handled.
        bool keyDefault = true;
        // A key without a virtual code skips OnKeyDown but can still give a character.
        if (vk) {
            OnKeyDown(vk, repeat, 0);
            keyDefault = isDefault;
        }
        QString text = e->text();
        bool charDefault = true;
        // OnKeyDown may have ended the window. With Control held the key is a command and gives no
        // character.
        if (link->owner == this && !text.isEmpty() && !(e->modifiers() & Qt::ControlModifier)) {
            isDefault = false;
            OnChar(text.at(0).unicode(), repeat, 0);
            charDefault = isDefault;
        }
        handled = !(keyDefault && charDefault);
        break;
    }
    case QEvent::Timer: {
        int qtId = static_cast<QTimerEvent *>(event)->timerId();
        // A timer not in the list belongs to the widget itself, such as a blinking text cursor,
        // and has to reach it.
        handled = false;
        for (const auto &t : m_timers) {
            if (t.qtId == qtId) {
                // The id is copied and the loop left after the call, because the handler may kill
                // or set timers and so change the list being walked.
                UINT_PTR id = t.id;
                handled = true;
                OnTimer(id);
                break;
            }
        }
        break;
    }
    case QEvent::Close:
        // The window decides: by default it destroys itself, a handler may refuse.
        event->ignore();
        OnClose();
        break;
    case QEvent::FocusIn:
        // The other window isn't looked up, so handlers get null here and in OnKillFocus. The
        // event goes on to the widget, which needs it for its own focus state.
        OnSetFocus(nullptr);
        handled = false;
        break;
    case QEvent::FocusOut:
        OnKillFocus(nullptr);
        handled = false;
        break;
    case QEvent::ContextMenu: {
        auto *e = static_cast<QContextMenuEvent *>(event);
        OnContextMenu(this, CPoint(e->globalPos().x(), e->globalPos().y()));
        handled = !isDefault;
        break;
    }
    default:
        // The type number comes from a function at run time, so it can't be a case label.
        if (event->type() == MessageEvent::eventType()) {
            auto *e = static_cast<MessageEvent *>(event);
            // Copied so that the answer's state outlives anything the handler does. For a posted
            // message it is null, as nobody waits.
            auto pending = e->pending;
            if (pending) {
                // The lock covers only this test and is released before the handler runs, which
                // may take long.
                std::lock_guard lock(pending->mutex);
                if (pending->finished) {
                    break; // the sender has stopped waiting
                }
            }
            LRESULT result = WindowProc(e->message, e->wParam, e->lParam);
            if (pending) {
                // Stores the answer and lets the sender go on, be it a thread blocked in
                // SendMessage or the direct call there.
                finishSend(*pending, result);
            }
        } else {
            handled = false;
        }
        break;
    }
    --link->depth;
    inputModifiers = outerModifiers;
    inputPosition = outerPosition;
    // The member is written only if the object still owns this link; the lines above use the link
    // and locals alone.
    if (link->owner == this) {
        m_defaultFlag = previous;
    }
    return handled;
}

// Lets code that watches a widget's events read a message out of one. For any other event it
// returns false and leaves the arguments as they were.
bool CWnd::messageOfEvent(const QEvent *event, UINT &message, WPARAM &wParam, LPARAM &lParam)
{
    if (event->type() != MessageEvent::eventType()) {
        return false;
    }
    auto *e = static_cast<const MessageEvent *>(event);
    message = e->message;
    wParam = e->wParam;
    lParam = e->lParam;
    return true;
}

// Answers a sent message from outside WindowProc, so that the sender gets result. Posted messages
// have no waiting sender, and other events are ignored.
void CWnd::replyToEvent(QEvent *event, LRESULT result)
{
    if (event->type() == MessageEvent::eventType()) {
        if (auto pending = static_cast<MessageEvent *>(event)->pending) {
            finishSend(*pending, result);
        }
    }
}

// Marks the event being dispatched as not handled. When no event is being dispatched and the
// pointer is null, the call does nothing.
void CWnd::Default()
{
    if (m_defaultFlag) {
        *m_defaultFlag = true;
    }
}

// Routes a message to its handler; posted and sent messages, and the text functions, come through
// here. A derived window can override this to catch a message before its handler does.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // A command that nobody handled goes on to the default handling, which returns 0 for it as
    // well.
    case WM_COMMAND: return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
    case WM_CLOSE: OnClose(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_HSCROLL:
        OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar *>(lParam));
        return 0;
    case WM_VSCROLL:
        OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar *>(lParam));
        return 0;
    case WM_MOUSEWHEEL:
        // The high word holds a signed turn: a delta of -120 is packed as 0xFF88, and the cast to
        // short makes it -120 again.
        return OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)),
                            CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
    case WM_SETCURSOR:
        // FromHandle and not the plain lookup, so the handler gets a window object even for a
        // widget that had none.
        return OnSetCursor(FromHandle(reinterpret_cast<QWidget *>(wParam)), LOWORD(lParam),
                           HIWORD(lParam));
    default: return DefWindowProc(message, wParam, lParam);
    }
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The widget holds the text of a plain window.
    switch (message) {
    case WM_SETTEXT:
        if (m_hWnd) {
            const auto *text = reinterpret_cast<const char16_t *>(lParam);
            // A null pointer clears the text.
            setWidgetText(m_hWnd, text ? QString::fromUtf16(text) : QString());
        }
        return TRUE;
    // The length is in UTF-16 units and leaves out the closing zero, so a buffer needs one unit
    // more.
    case WM_GETTEXTLENGTH: return m_hWnd ? widgetText(m_hWnd).size() : 0;
    case WM_GETTEXT: {
        auto *buffer = reinterpret_cast<char16_t *>(lParam);
        // A buffer of size 0 has no room even for the closing zero, and the subtraction below
        // would give -1.
        if (!m_hWnd || !buffer || wParam == 0) {
            return 0;
        }
        const QString text = widgetText(m_hWnd);
        // One unit is kept for the closing zero. With the text "hello" and a buffer of 4, three
        // units are copied and 3 is returned.
        const auto n = std::min<qsizetype>(text.size(), static_cast<qsizetype>(wParam) - 1);
        std::copy_n(reinterpret_cast<const char16_t *>(text.utf16()), n, buffer);
        buffer[n] = u'\0';
        return n;
    }
    default: return 0;
    }
}

// Asks the update handler first and then runs the command. Both go through OnCmdMsg, so whoever
// would handle the command is also found for its state, a view's document included.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM)
{
    UINT id = LOWORD(wParam);
    // A command its update handler disables is dropped, whether it came from a menu, an
    // accelerator or a posted message.
    CCmdUI ui(id);
    // All three parts are needed: an update handler that only sets a check mark or a text hasn't
    // changed the enabling, and its command still runs.
    if (OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &ui) && ui.enableChanged() && !ui.isEnabled()) {
        // TRUE marks the dropped command as dealt with, so it isn't offered to the default
        // handling.
        return TRUE;
    }
    return OnCmdMsg(id, CN_COMMAND, nullptr);
}

int CWnd::OnCreate() { return 0; }
void CWnd::OnDestroy() {}
// Does nothing here, so a plain window object outlives its widget and its owner frees it. Classes
// that free themselves override it.
void CWnd::PostNcDestroy() {}
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC *)
{
    Default();
    return TRUE;
}
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
BOOL CWnd::OnSetCursor(CWnd *wnd, UINT hitTest, UINT message)
{
    // A child lets its parent decide first; a window's parent is only its owner.
    if (!m_hWnd || m_hWnd->isWindow()) {
        return FALSE;
    }
    CWnd *parent = GetParent();
    if (!parent) {
        return FALSE;
    }
    // The parent's own OnSetCursor asks its parent in turn, so the outermost window decides first.
    // The window under the mouse is passed along unchanged, so each one asked can tell where the
    // mouse is.
    return parent->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(wnd ? wnd->m_hWnd : m_hWnd),
                               MAKELPARAM(hitTest, message)) != FALSE;
}
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }
void CWnd::OnTimer(UINT_PTR) {}
// Closing destroys the window unless an override refuses by not calling this.
void CWnd::OnClose() { DestroyWindow(); }
void CWnd::OnSetFocus(CWnd *) {}
void CWnd::OnKillFocus(CWnd *) {}
void CWnd::OnContextMenu(CWnd *, CPoint) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar *) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar *) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    // Both signs are needed: the flag tells dispatchEvent to leave the event to the widget, and
    // FALSE is the answer for a caller that came through WindowProc.
    Default();
    return FALSE;
}
