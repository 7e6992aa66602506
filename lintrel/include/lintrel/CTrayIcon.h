// CTrayIcon, an icon in the desktop's notification area with a tooltip and a context menu,
// and CTrayBackend, the notification area it talks to (the system's, or a test's).
#ifndef LINTREL_CTRAYICON_H
#define LINTREL_CTRAYICON_H

#include <functional>
#include <memory>

#include <QIcon>

#include "lintrel/CSubclassWnd.h"
#include "mfc/CMenu.h"

// The notification area. Mouse events and the return of a notification area (a tray host
// that starts again) come back through the two callbacks.
class CTrayBackend {
public:
    virtual ~CTrayBackend() = default;
    virtual bool add(const QIcon &icon, const QString &tip) = 0;
    virtual bool modify(const QIcon &icon, const QString &tip) = 0;
    virtual bool remove() = 0;

    std::function<void(UINT mouseMessage)> mouse;
    std::function<void()> taskbarCreated;
};

// The system's notification area through QSystemTrayIcon; Qt puts a shown icon back itself
// when a tray host starts again.
std::unique_ptr<CTrayBackend> makeSystemTray();

constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;
constexpr UINT TPM_LEFTBUTTON = 0x0000;

// The message id that stands for the notification area's return.
UINT taskbarCreatedMessage();

class CTrayIcon : public CCmdTarget {
public:
    class CTrayHook : public CSubclassWnd {
    public:
        explicit CTrayHook(CTrayIcon *icon) : m_icon(icon) {}
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    private:
        CTrayIcon *m_icon;
    };

    explicit CTrayIcon(UINT id, std::unique_ptr<CTrayBackend> backend = makeSystemTray());
    ~CTrayIcon() override;

    void SetNotificationWnd(CWnd *wnd, UINT callbackMessage);
    // A null icon removes a shown one; TRUE at once when none is shown.
    BOOL SetIcon(const QIcon &icon);
    BOOL SetIcon(UINT resourceId);
    // At most 127 characters, never half a character; empty clears the tip.
    BOOL SetToolTip(const zeviq::ZKString &tip);
    BOOL SetToolTip(UINT stringId);
    BOOL SetMenu(UINT menuId);
    CMenu *menu() { return &m_menu; }

    virtual LRESULT OnTrayNotify(WPARAM id, LPARAM mouseMessage);
    virtual LRESULT OnTaskBarCreate(WPARAM wParam, LPARAM lParam);

    bool isShown() const { return !m_icon.isNull(); }
    UINT flags() const { return m_flags; }
    const zeviq::ZKString &toolTip() const { return m_tip; }

    static constexpr int MaxTip = 127;

private:
    UINT m_id;
    UINT m_flags = 0;
    UINT m_callbackMessage = 0;
    CWnd *m_wnd = nullptr;
    QIcon m_icon;
    zeviq::ZKString m_tip;
    CMenu m_menu;
    CTrayHook m_notifyHook{this};
    CTrayHook m_topHook{this};
    std::unique_ptr<CTrayBackend> m_backend;
};

#endif
