// The visit logger's main frame: its resources, its placement in "turnel/position", full
// screen as a bare window kept above the others, and the kiosk view as its one pane.
#include "CMainFrame.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "fennick/FramePlacement.h"
#include "mfc/Resources.h"

#include "zeviq/ZKRegistry.h"

using zeviq::ZKRegistryCurrentUser;

namespace {

// Sees every dialog of the program close and hands the keyboard back to the frame once no
// other modal window is left.
class FocusReturn : public QObject {
public:
    explicit FocusReturn(QWidget *window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && qobject_cast<QDialog *>(watched) &&
            static_cast<QWidget *>(watched)->isWindow()) {
            // Once the dialog's own loop has returned and its window is gone.
            QTimer::singleShot(0, this, [this] {
                auto *frame = dynamic_cast<CMainFrame *>(CWnd::FromHandlePermanent(m_window));
                if (frame && m_window->isVisible() && !QApplication::activeModalWidget())
                    frame->takeFocus();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
};

constexpr UINT IdAutoMode = 30001;
constexpr UINT IdEntryMode = 30002;
constexpr UINT IdExitMode = 30003;
constexpr UINT IdSearchMember = 30007;
constexpr UINT IdSelectMember = 30008;
constexpr UINT IdEditCopy = 57634;
constexpr UINT IdEditCut = 57635;
constexpr UINT IdEditPaste = 57637;
constexpr UINT IdEditUndo = 57643;
constexpr UINT IdNextPane = 57680;
constexpr UINT IdPrevPane = 57681;
constexpr WORD VkBack = 0x08;
constexpr WORD VkInsert = 0x2D;
constexpr WORD VkDelete = 0x2E;
constexpr WORD VkF6 = 0x75;
constexpr WORD VkF7 = 0x76;
constexpr WORD VkF8 = 0x77;
// The styles a normal frame has and a full-screen one lacks.
constexpr DWORD FrameStyles = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;

} // namespace

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame() = default;

void CMainFrame::addResources()
{
    auto &resources = mfc::ResourceModule::program();
    const mfc::MenuTemplate modes = {
        {"&Auto Mode", IdAutoMode}, {"&Entry Mode", IdEntryMode}, {"E&xit Mode", IdExitMode}};
    resources.addMenu(IdResource,
                      {{"&File", 0, {{"&Options", MainApp::IdOptions}, {}, {"E&xit", ID_APP_EXIT}}},
                       {"&Mode", 0, modes},
                       {"&Help", 0, {{"&About this program...", MainApp::IdAppAbout}}}});
    resources.addMenu(IdContextMenu, {{"",
                                       0,
                                       {{"&Select member\tF9", IdSelectMember},
                                        {"&Search for member\tShift+F9", IdSearchMember},
                                        {},
                                        {"&Options", MainApp::IdOptions},
                                        {"&Mode", 0, modes},
                                        {},
                                        {"&About this program...", MainApp::IdAppAbout},
                                        {"E&xit", ID_APP_EXIT}}}});
    resources.addAccelerators(IdResource, {{FVIRTKEY, VkF6, IdAutoMode},
                                           {FVIRTKEY, VkF7, IdEntryMode},
                                           {FVIRTKEY, VkF8, IdExitMode},
                                           {FVIRTKEY | FCONTROL, 'C', IdEditCopy},
                                           {FVIRTKEY | FCONTROL, VkInsert, IdEditCopy},
                                           {FVIRTKEY | FCONTROL, 'X', IdEditCut},
                                           {FVIRTKEY | FSHIFT, VkDelete, IdEditCut},
                                           {FVIRTKEY | FCONTROL, 'V', IdEditPaste},
                                           {FVIRTKEY | FSHIFT, VkInsert, IdEditPaste},
                                           {FVIRTKEY | FCONTROL, 'Z', IdEditUndo},
                                           {FVIRTKEY | FALT, VkBack, IdEditUndo},
                                           {FVIRTKEY, VkF6, IdNextPane},
                                           {FVIRTKEY | FSHIFT, VkF6, IdPrevPane}});
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT &cs)
{
    if (!CFrameWnd::PreCreateWindow(cs))
        return FALSE;
    if (theApp.m_fullScreen) {
        cs.style = WS_POPUP;
        cs.dwExStyle = WS_EX_TOPMOST;
    } else {
        cs.style = FrameStyles;
    }
    cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

int CMainFrame::OnCreate()
{
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndView.Create(nullptr, CString(), WS_CHILD | WS_VISIBLE, CRect(), this,
                          AFX_IDW_PANE_FIRST))
        return -1;
    setClientWidget(m_wndView.m_hWnd);
    m_hWnd->setMinimumSize(MinWidth, MinHeight);
    new FocusReturn(m_hWnd); // goes with the window
    return 0;
}

void CMainFrame::OnSetFocus(CWnd *) { m_wndView.SetFocus(); }

BOOL CMainFrame::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    if (m_wndView.OnCmdMsg(id, code, ui))
        return TRUE;
    return CFrameWnd::OnCmdMsg(id, code, ui);
}

void CMainFrame::OnClose()
{
    // A write would set the damaged file aside and leave the kiosk's options at their
    // defaults; it stays as it is for whoever repairs it.
    if (!zeviq::zk_registry_isDamaged(ZKRegistryCurrentUser))
        FramePlacement::save(*this, PositionSection);
    CFrameWnd::OnClose();
}

void CMainFrame::restorePlacement()
{
    const FramePlacement saved = FramePlacement::read(PositionSection);
    const int x = saved.x, y = saved.y;
    const int width = saved.width, height = saved.height;
    const int state = saved.state;
    const bool fullScreen = theApp.m_fullScreen;
    if ((width != 0 && height != 0 && (state == SW_SHOWMAXIMIZED || state == SW_SHOWNORMAL)) ||
        fullScreen) {
        if (fullScreen) {
            SetMenu(nullptr);
            ModifyStyle(WS_OVERLAPPEDWINDOW, 0);
        }
        WINDOWPLACEMENT wp;
        wp.showCmd = static_cast<UINT>(state);
        wp.rcNormalPosition = CRect(x, y, x + width, y + height);
        SetWindowPlacement(&wp);
        // The full-screen kiosk is one window: the view covers the screen whatever state
        // was saved, as it would if it were a window of its own beside a hidden frame.
        if (fullScreen)
            m_hWnd->showFullScreen();
    } else {
        // Nothing saved: the frame opens maximised, as its style asks. Without a window
        // manager nobody maximises it, so its normal size is the screen's to start with.
        if (QScreen *screen = m_hWnd->screen())
            m_hWnd->setGeometry(screen->availableGeometry());
        ShowWindow(SW_SHOWMAXIMIZED);
    }
    UpdateWindow();
    takeFocus();
}

void CMainFrame::takeFocus()
{
    m_hWnd->activateWindow();
    m_wndView.SetFocus();
}

void CMainFrame::setFullScreen(bool on)
{
    if (on) {
        ShowWindow(SW_SHOWNORMAL);
        SetMenu(nullptr);
        ModifyStyle(FrameStyles, 0);
        ModifyStyleEx(0, WS_EX_TOPMOST);
        m_hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        m_hWnd->showFullScreen();
    } else {
        CMenu menu;
        menu.LoadMenu(IdResource);
        SetMenu(&menu);
        ModifyStyle(0, FrameStyles);
        ModifyStyleEx(WS_EX_TOPMOST, 0);
        m_hWnd->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        ShowWindow(SW_SHOWNORMAL);
    }
    // A window whose flags changed is made anew, and without a window manager has no keyboard.
    takeFocus();
}

void CMainFrame::toggleFullScreen()
{
    theApp.m_fullScreen = !theApp.m_fullScreen;
    theAppConfig.setRegistryInteger(MainApp::OptionsSection, "fullscreen",
                                    theApp.m_fullScreen ? 1 : 0, ZKRegistryCurrentUser);
    setFullScreen(theApp.m_fullScreen);
}
