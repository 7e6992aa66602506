// The notification-area icon: its flags, tooltip and menu, the hooks that bring it its
// mouse events, and the system tray behind a small interface.
#include "lintrel/CTrayIcon.h"

#include <QCursor>
#include <QEvent>
#include <QSystemTrayIcon>
#include <QWidget>

#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

namespace {

// Turns tray activations into the two mouse messages OnTrayNotify acts on: a context request
// becomes WM_RBUTTONUP and a double click WM_LBUTTONDBLCLK. Other activations, such as a single
// click, are dropped.
class SystemTray : public CTrayBackend {
public:
    SystemTray()
    {
        QObject::connect(&m_icon, &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) {
                             if (!mouse) {
                                 return;
                             }
                             if (reason == QSystemTrayIcon::Context) {
                                 mouse(WM_RBUTTONUP);
                             } else if (reason == QSystemTrayIcon::DoubleClick) {
                                 mouse(WM_LBUTTONDBLCLK);
                             }
                         });
    }
    bool add(const QIcon &icon, const QString &tip) override
    {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) {
            return false; // no tray host: the icon counts as not shown
        }
        m_icon.setIcon(icon);
        m_icon.setToolTip(tip);
        m_icon.show();
        return m_icon.isVisible();
    }
    bool modify(const QIcon &icon, const QString &tip) override
    {
        m_icon.setIcon(icon);
        m_icon.setToolTip(tip);
        return m_icon.isVisible();
    }
    bool remove() override
    {
        m_icon.hide();
        return true;
    }

private:
    QSystemTrayIcon m_icon;
};

} // namespace

std::unique_ptr<CTrayBackend> makeSystemTray() { return std::make_unique<SystemTray>(); }

UINT taskbarCreatedMessage()
{
    // Registered once, so each call returns the same id. The remainder is at most 0x3FFE, which
    // keeps the id between 0xC000 and 0xFFFE, the range of registered messages; an event type of
    // 65535 leaves 3 and gives 0xC003.
    static const UINT id = 0xC000 + static_cast<UINT>(QEvent::registerEventType()) % 0x3FFF;
    return id;
}

LRESULT CTrayIcon::CTrayHook::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Both hooks run this code, so the window is compared as well: a message with the same number
    // at the top-level window is not taken for the icon's.
    if (message == m_icon->m_callbackMessage && m_icon->m_wnd &&
        hookedWindow() == m_icon->m_wnd->m_hWnd) {
        m_icon->OnTrayNotify(wParam, lParam);
    } else if (message == taskbarCreatedMessage()) {
        m_icon->OnTaskBarCreate(wParam, lParam);
    }
    // Handled messages are passed on too, so the window still gets them.
    return CSubclassWnd::WindowProc(message, wParam, lParam);
}

CTrayIcon::CTrayIcon(UINT id, std::unique_ptr<CTrayBackend> backend)
    : m_id(id), m_backend(std::move(backend))
{
    // A click travels as a message to the notification window, where m_notifyHook picks it up and
    // calls OnTrayNotify. Before SetNotificationWnd has named a window and a message, clicks are
    // dropped.
    m_backend->mouse = [this](UINT mouseMessage) {
        if (m_wnd && m_callbackMessage) {
            m_wnd->SendMessage(m_callbackMessage, m_id, static_cast<LPARAM>(mouseMessage));
        }
    };
    // Goes to the hooked top-level window if there is one, otherwise to the notification window,
    // so that one of the two hooks sees it.
    m_backend->taskbarCreated = [this] {
        if (CWnd *target =
                m_topHook.IsHooked() ? CWnd::FromHandle(m_topHook.hookedWindow()) : m_wnd) {
            target->SendMessage(taskbarCreatedMessage(), 0, 0);
        }
    };
}

CTrayIcon::~CTrayIcon()
{
    if (isShown()) {
        m_backend->remove();
    }
    m_notifyHook.Unhook();
    m_topHook.Unhook();
}

void CTrayIcon::SetNotificationWnd(CWnd *wnd, UINT callbackMessage)
{
    m_wnd = wnd;
    m_callbackMessage = callbackMessage;
    m_notifyHook.HookWindow(wnd);
    QWidget *top = wnd && wnd->m_hWnd ? wnd->m_hWnd->window() : nullptr;
    // The second hook is for a notification window inside another window. If the window is itself
    // top-level, null takes this hook off, since two hooks there would each answer a taskbar
    // message.
    m_topHook.HookWindow(top && top != wnd->m_hWnd ? top : nullptr);
}

BOOL CTrayIcon::SetIcon(const QIcon &icon)
{
    if (m_callbackMessage && m_wnd) {
        m_flags |= NIF_MESSAGE;
    }
    QString tip = zeviq::toQString(m_tip);
    // A null icon means removal, and with nothing shown that already counts as done.
    if (icon.isNull()) {
        if (!isShown()) {
            return TRUE;
        }
        bool ok = m_backend->remove();
        m_icon = QIcon();
        return ok;
    }
    // Asked before m_icon is replaced, because a filled m_icon marks the icon as shown. The answer
    // decides between changing the existing entry and adding a new one.
    bool wasShown = isShown();
    m_icon = icon;
    m_flags |= NIF_ICON;
    bool ok = wasShown ? m_backend->modify(icon, tip) : m_backend->add(icon, tip);
    if (!ok) {
        m_icon = QIcon(); // not shown: a later SetIcon tries to add it again
    }
    return ok;
}

BOOL CTrayIcon::SetIcon(UINT resourceId)
{
    return SetIcon(resourceId ? AfxLoadIcon(resourceId) : QIcon());
}

BOOL CTrayIcon::SetToolTip(const zeviq::ZKString &tip)
{
    int n = tip.length() < MaxTip ? tip.length() : MaxTip;
    // A cut between the two halves of a surrogate pair would leave half a character.
    if (n == MaxTip && n < tip.length()) {
        char16_t last = tip.t_str()[n - 1];
        if (last >= 0xD800 && last <= 0xDBFF) {
            --n;
        }
    }
    m_tip = tip.left(n);
    if (m_tip.isEmpty()) {
        m_flags &= ~NIF_TIP;
    } else {
        m_flags |= NIF_TIP;
    }
    // While the icon is hidden the tip is just stored, and SetIcon hands it over when it adds the
    // icon.
    if (isShown()) {
        return m_backend->modify(m_icon, zeviq::toQString(m_tip));
    }
    return TRUE;
}

BOOL CTrayIcon::SetToolTip(UINT stringId) { return SetToolTip(AfxLoadString(stringId)); }

BOOL CTrayIcon::SetMenu(UINT menuId) { return m_menu.LoadMenu(menuId); }

LRESULT CTrayIcon::OnTrayNotify(WPARAM id, LPARAM mouseMessage)
{
    if (id != m_id || (mouseMessage != WM_RBUTTONUP && mouseMessage != WM_LBUTTONDBLCLK)) {
        return 0;
    }
    // The first submenu of the loaded menu serves as the popup; without one the click is not
    // handled.
    CMenu *popup = m_menu.GetSubMenu(0);
    if (!popup) {
        return 0;
    }
    if (mouseMessage == WM_RBUTTONUP) {
        // TRUE means by position: the first item is marked as the default, the same one a double
        // click runs.
        popup->SetDefaultItem(0, TRUE);
        QPoint at = QCursor::pos();
        if (m_wnd && m_wnd->m_hWnd) {
            // The window is activated before the menu opens; otherwise the menu can stay open when
            // the user clicks elsewhere.
            m_wnd->m_hWnd->activateWindow();
        }
        popup->TrackPopupMenu(TPM_LEFTBUTTON, at.x(), at.y(), m_wnd);
    } else if (m_wnd) {
        // A double click sends the first item's command, as if it had been picked from the menu.
        m_wnd->SendMessage(WM_COMMAND, popup->GetMenuItemID(0), 0);
    }
    return 1;
}

LRESULT CTrayIcon::OnTaskBarCreate(WPARAM, LPARAM)
{
    QIcon icon = m_icon;
    // A new taskbar does not know the icon. Emptying m_icon makes SetIcon add it again instead of
    // changing an entry that is gone; the local copy keeps the image meanwhile.
    m_icon = QIcon();
    if (!icon.isNull()) {
        SetIcon(icon);
    }
    return 0;
}
