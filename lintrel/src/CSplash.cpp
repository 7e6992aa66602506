// The splash screen: its start when events first run, its timer rules, closing on input, and
// a Kill that any thread may call under one process-wide lock.
#include "lintrel/CSplash.h"

#include <mutex>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include "mfc/CDC.h"
#include "mfc/CWinApp.h"

namespace {

// Guards m_wnd and m_backPointer of every splash. It lives outside the objects because finish
// deletes the splash itself. The mutex is not recursive, so code that holds it must not reach Kill
// or finish.
std::mutex &killLock()
{
    static std::mutex lock;
    return lock;
}

// A program started to be embedded or automated shows no splash.
bool commandLineWantsNoSplash()
{
    for (const QString &arg : QCoreApplication::arguments().mid(1)) {
        QString a = arg.toLower();
        if (a == "/embedding" || a == "-embedding" || a == "/automation" || a == "-automation") {
            return true;
        }
    }
    return false;
}

} // namespace

DWORD CSplashWnd::g_dwStyleDefault = WS_POPUP | WS_VISIBLE;
DWORD CSplashWnd::g_dwStyleDefaultEx = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;

CSplash::CSplash(const zeviq::ZKString &file, unsigned duration, unsigned short flags,
                 CSplash **backPointer)
    : m_backPointer(backPointer), m_file(file), m_duration(duration), m_flags(flags)
{
    start();
}

CSplash::CSplash(unsigned resourceId, unsigned duration, unsigned short flags,
                 CSplash **backPointer)
    : m_backPointer(backPointer), m_resourceId(resourceId), m_duration(duration), m_flags(flags)
{
    start();
}

CSplash::~CSplash() = default;

// The splash ends by deleting itself in finish, so it must be created with new. When no window
// comes up, no PostNcDestroy will follow, and finish is called from here.
void CSplash::start()
{
    // As a thread of its own would, it starts once the constructor has returned.
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        if (!InitInstance()) {
            finish();
        }
    });
}

BOOL CSplash::InitInstance()
{
    if (!(m_flags & SPLASH_ALWAYS) && commandLineWantsNoSplash()) {
        return FALSE;
    }
    // A file name takes precedence; the resource id counts when the name is empty.
    CWnd *wnd = m_file.isEmpty() ? OnCreateSplashWnd(m_resourceId, m_duration, m_flags)
                                 : OnCreateSplashWnd(m_file, m_duration, m_flags);
    return wnd != nullptr;
}

CWnd *CSplash::GetMainWnd() const { return m_wnd; }

CWnd *CSplash::OnCreateSplashWnd(const zeviq::ZKString &file, unsigned duration,
                                 unsigned short flags)
{
    auto *wnd = new CSplashWnd(this);
    // Set before Create, because window creation already runs OnCreate and starts the timer. On
    // failure it is cleared before the window is deleted, so it does not dangle.
    m_wnd = wnd;
    if (!wnd->Create(file, duration, flags)) {
        m_wnd = nullptr;
        delete wnd;
        return nullptr;
    }
    return wnd;
}

CWnd *CSplash::OnCreateSplashWnd(unsigned resourceId, unsigned duration, unsigned short flags)
{
    auto *wnd = new CSplashWnd(this);
    m_wnd = wnd;
    if (!wnd->Create(resourceId, duration, flags)) {
        m_wnd = nullptr;
        delete wnd;
        return nullptr;
    }
    return wnd;
}

void CSplash::Kill(CSplash *splash)
{
    std::lock_guard guard(killLock());
    if (!splash || !splash->m_wnd || !splash->m_wnd->IsWindow()) {
        return;
    }
    // Timer and input handlers call Kill with m_owner, so once it is null a repeated call from
    // them does nothing.
    splash->m_wnd->m_owner = nullptr;
    if (splash->m_backPointer) {
        *splash->m_backPointer = nullptr;
        // The caller's pointer is cleared once; finish then finds no back pointer and does not
        // write to the caller's variable again.
        splash->m_backPointer = nullptr;
    }
    // Posted, not sent: closing ends in finish, which takes the same lock, and a direct call from
    // here would block on it.
    splash->m_wnd->PostMessage(WM_CLOSE);
}

void CSplash::finish()
{
    {
        std::lock_guard guard(killLock());
        m_wnd = nullptr;
        if (m_backPointer) {
            *m_backPointer = nullptr;
            m_backPointer = nullptr;
        }
    }
    // The inner block has released the lock by now, so the destructor runs without it. Nothing may
    // use the splash after this call.
    delete this;
}

BOOL CSplashWnd::Create(const zeviq::ZKString &file, unsigned duration, unsigned short flags)
{
    // The picture comes first because createWindow takes its size from it; duration and flags must
    // also be set by then, as OnCreate reads the duration during creation.
    m_picture.Load(file);
    m_duration = duration;
    m_flags = flags;
    return createWindow();
}

BOOL CSplashWnd::Create(unsigned resourceId, unsigned duration, unsigned short flags)
{
    m_picture.Load(resourceId);
    m_duration = duration;
    m_flags = flags;
    return createWindow();
}

BOOL CSplashWnd::createWindow()
{
    CSize size = m_picture.GetImageSize();
    // The window starts at the top left corner, and OnCreate moves it to the centre of the primary
    // screen.
    return CWnd::Create(nullptr, CString(), g_dwStyleDefault, CRect(0, 0, size.cx, size.cy),
                        nullptr, 0);
}

BOOL CSplashWnd::PreCreateWindow(CREATESTRUCT &cs)
{
    cs.dwExStyle = g_dwStyleDefaultEx;
    return CWnd::PreCreateWindow(cs);
}

int CSplashWnd::OnCreate()
{
    if (g_dwStyleDefaultEx & WS_EX_TOOLWINDOW) {
        m_hWnd->setWindowFlag(Qt::Tool); // no taskbar button
    }
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        m_hWnd->move(area.center() - QPoint(m_hWnd->width() / 2, m_hWnd->height() / 2));
    }
    // Paints now, so the picture is visible even if the program stays busy before it handles
    // events again.
    UpdateWindow();
    m_hWnd->raise();
    m_hWnd->activateWindow();
    // Without a timer the splash stays until input closes it, if the flags allow that, or until
    // Kill is called.
    if (m_duration != SPLASH_NO_TIMER) {
        SetTimer(1, m_duration);
    }
    return 0;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_picture.Render(&dc, client);
}

// The first tick comes after m_duration. With SPLASH_CLOSE_ON_TIME it closes the splash at once;
// otherwise the splash waits for a main window. With 2000 and no main window yet, the same timer
// is reset and looks again at about 2100, 2200 and so on.
void CSplashWnd::OnTimer(UINT_PTR)
{
    CWnd *main = AfxGetMainWnd();
    if ((m_flags & SPLASH_CLOSE_ON_TIME) || (main && main->IsWindow())) {
        // Stopped first, since the close is just posted and further ticks could arrive before it.
        KillTimer(1);
        CSplash::Kill(m_owner);
    } else {
        SetTimer(1, 100); // again ten times a second until the main window exists
    }
}

void CSplashWnd::closeOnInput()
{
    if (m_flags & SPLASH_CLOSE_ON_INPUT) {
        CSplash::Kill(m_owner);
    } else {
        Default();
    }
}

void CSplashWnd::OnKeyDown(UINT, UINT, UINT) { closeOnInput(); }
void CSplashWnd::OnLButtonDown(UINT, CPoint) { closeOnInput(); }
void CSplashWnd::OnRButtonDown(UINT, CPoint) { closeOnInput(); }

void CSplashWnd::PostNcDestroy()
{
    if (CWnd *main = AfxGetMainWnd(); main && main->IsWindow()) {
        main->m_hWnd->raise();
        main->m_hWnd->activateWindow();
    }
    // Copied because the member is gone after delete this. m_owner would not do here, as Kill has
    // set it to null.
    CSplash *splash = m_splash;
    delete this;
    splash->finish(); // the splash ends with its window
}
