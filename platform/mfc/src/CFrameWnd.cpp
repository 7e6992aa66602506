// Frames on QMainWindow and QMdiSubWindow: resources by id, the menu bar with its updates at
// opening, accelerators, the active view and the command route.
#include "mfc/CFrameWnd.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include "mfc/CDocument.h"
#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "src/keys.h"
#include "zeviq/ZKQt.h"

namespace {

// Links a menu action to its command id. An action without the property reads as 0, which
// updateMenu takes to mean that there is nothing to update.
const char *IdProperty = "mfc_id";

// Only the part before the first line break is the caption: "Editor\nNote" gives "Editor".
CString titleOf(UINT id)
{
    CString s = AfxLoadString(id);
    int nl = s.find(u'\n');
    return nl >= 0 ? s.left(nl) : s;
}

// Without FVIRTKEY the key number goes to Qt unchanged, so 83 with FCONTROL becomes Ctrl+S. Key 0
// gives an empty sequence, which LoadAccelTable skips.
QKeySequence sequenceOf(const ACCEL &a)
{
    int key = (a.fVirt & FVIRTKEY) ? mfc::detail::qtKeyFromVirtualKey(a.key) : a.key;
    if (key == 0) {
        return QKeySequence();
    }
    int mods = 0;
    if (a.fVirt & FSHIFT) {
        mods |= Qt::ShiftModifier;
    }
    if (a.fVirt & FCONTROL) {
        mods |= Qt::ControlModifier;
    }
    if (a.fVirt & FALT) {
        mods |= Qt::AltModifier;
    }
    return QKeySequence(key | mods);
}

} // namespace

const CRuntimeClass CFrameWnd::classCFrameWnd = {"CFrameWnd", nullptr, RUNTIME_CLASS(CWnd)};
const CRuntimeClass *CFrameWnd::GetRuntimeClass() const { return &classCFrameWnd; }

IMPLEMENT_DYNAMIC(CFrameWndEx, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

QWidget *CFrameWnd::CreateWidget(QWidget *parent) { return new QMainWindow(parent); }

// Null for an MDI child, whose widget is a QMdiSubWindow; showMenuBar and setClientWidget depend
// on that test.
QMainWindow *CFrameWnd::mainWindow() const { return qobject_cast<QMainWindow *>(m_hWnd); }

// A menu template must exist for the id, even an empty one, or no window is made. The create
// context is handed on so that OnCreate can build the view; a missing icon or accelerator table
// does not fail the load.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd *parent, CCreateContext *context)
{
    const mfc::MenuTemplate *menu = mfc::findMenu(resourceId);
    if (!menu) {
        return FALSE;
    }
    m_nIDResource = resourceId;
    m_style = style;
    if (!Create(nullptr, titleOf(resourceId), style, CRect(), parent, 0, context)) {
        return FALSE;
    }
    QIcon icon = AfxLoadIcon(resourceId);
    if (!icon.isNull()) {
        m_hWnd->setWindowIcon(icon);
    }
    CMenu loaded;
    loaded.LoadFromTemplate(*menu);
    // SetMenu detaches the Qt menu from the local object, so the menu survives the end of this
    // function.
    SetMenu(&loaded);
    LoadAccelTable(resourceId);
    return TRUE;
}

int CFrameWnd::OnCreate()
{
    if (m_pCreateStruct) {
        m_style = m_pCreateStruct->style; // as PreCreateWindow left it
    }
    if (!OnCreateClient(m_pCreateContext)) {
        return -1;
    }
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CCreateContext *context)
{
    // A frame without a view class is valid and just starts with no client.
    if (context && context->m_pNewViewClass) {
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

void CFrameWnd::setClientWidget(QWidget *widget)
{
    // Only the first widget becomes the client; a later one does not replace it.
    if (QMainWindow *w = mainWindow(); w && !w->centralWidget()) {
        w->setCentralWidget(widget);
    }
}

CWnd *CFrameWnd::CreateView(CCreateContext *context, UINT id)
{
    if (!context || !context->m_pNewViewClass) {
        return nullptr;
    }
    CObject *object = context->m_pNewViewClass->CreateObject();
    auto *wnd = dynamic_cast<CWnd *>(object);
    if (!wnd) {
        delete object;
        return nullptr;
    }
    if (!wnd->Create(nullptr, CString(), WS_CHILD | WS_VISIBLE, CRect(), this, id, context)) {
        return nullptr; // a view deletes itself when its widget goes
    }
    if (id == AFX_IDW_PANE_FIRST) {
        setClientWidget(wnd->m_hWnd);
    }
    return wnd;
}

void CFrameWnd::SetActiveView(CView *view, BOOL notify)
{
    CView *old = m_pViewActive;
    if (view == old) {
        return;
    }
    // The new view is stored before either notification, so handlers that ask for the active view
    // already get it.
    m_pViewActive = view;
    if (notify && old) {
        old->OnActivateView(FALSE, view, old);
    }
    if (notify && view) {
        view->OnActivateView(TRUE, view, old);
    }
}

CDocument *CFrameWnd::GetActiveDocument()
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

// A null document updates every view under the frame; otherwise only that document's views are
// updated. The first match becomes active if none was, and the window is shown only after the
// views have had their first update.
void CFrameWnd::InitialUpdateFrame(CDocument *doc, BOOL makeVisible)
{
    CView *first = nullptr;
    if (m_hWnd) {
        for (QWidget *child : m_hWnd->findChildren<QWidget *>()) {
            auto *view = dynamic_cast<CView *>(CWnd::FromHandlePermanent(child));
            if (view && (!doc || view->GetDocument() == doc)) {
                view->OnInitialUpdate();
                if (!first) {
                    first = view;
                }
            }
        }
    }
    if (!m_pViewActive && first) {
        SetActiveView(first);
    }
    if (makeVisible) {
        ActivateFrame();
    }
}

void CFrameWnd::ActivateFrame(int cmd)
{
    if (!m_hWnd) {
        return;
    }
    ShowWindow(cmd == -1 ? SW_SHOW : cmd);
    m_hWnd->raise();
    m_hWnd->activateWindow();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd) {
        m_hWnd->updateGeometry();
    }
}

BOOL CFrameWnd::SetMenu(CMenu *menu)
{
    releaseMenu();
    if (menu) {
        m_menu = std::make_unique<CMenu>();
        // Takes the menu over from the caller, whose object is left empty.
        m_menu->Attach(menu->Detach());
        connectMenu(m_menu->GetSafeHmenu());
    }
    installMenuBar();
    return TRUE;
}

void CFrameWnd::releaseMenu()
{
    // A command of the old menu may be what asked for the change: its menu goes once the
    // command has returned to the event loop.
    if (m_menu) {
        if (QMenu *old = m_menu->Detach()) {
            old->hide();
            old->deleteLater();
        }
        m_menu.reset();
    }
}

void CFrameWnd::installMenuBar() { showMenuBar(m_menu ? m_menu->GetSafeHmenu() : nullptr); }

void CFrameWnd::showMenuBar(QMenu *top)
{
    QMainWindow *w = mainWindow();
    if (!w) {
        return;
    }
    QMenuBar *bar = w->menuBar();
    // The same actions are already in place, so the bar is not torn down and rebuilt on every
    // activation.
    if (top && bar->actions() == top->actions()) {
        return;
    }
    bar->clear();
    if (!top) {
        bar->hide();
        return;
    }
    bar->addActions(top->actions());
    bar->show();
}

// Popups are wired to the command frame, not necessarily to the frame that owns them: an MDI
// child's commands go to its MDI frame, which routes them on. Using the target's widget as context
// ends the connections when that widget is destroyed.
void CFrameWnd::connectMenu(QMenu *top)
{
    CFrameWnd *target = commandFrame();
    if (!top || !target || !target->m_hWnd) {
        return;
    }
    QWidget *context = target->m_hWnd;
    for (QMenu *popup : top->findChildren<QMenu *>()) {
        QObject::connect(popup, &QMenu::aboutToShow, context,
                         [target, popup] { target->updateMenu(popup); });
        QObject::connect(popup, &QMenu::triggered, context, [target, popup](QAction *a) {
            // Qt also emits triggered from the menus above a submenu; checking the parent sends
            // the command once, from the popup that owns the action.
            if (a->parent() == popup && !a->menu()) {
                target->SendMessage(WM_COMMAND, a->property(IdProperty).toUInt(), 0);
            }
        });
    }
}

void CFrameWnd::updateMenu(QMenu *menu)
{
    for (QAction *a : menu->actions()) {
        UINT id = a->property(IdProperty).toUInt();
        if (id != 0 && !a->menu()) {
            CCmdUI ui(id, a);
            UpdateCommandUI(&ui);
        }
    }
}

// Adds to the shortcuts already loaded, with earlier entries taking precedence. Each shortcut is a
// child of the window and disappears with it.
BOOL CFrameWnd::LoadAccelTable(UINT id)
{
    const std::vector<ACCEL> *table = mfc::findAccelerators(id);
    CFrameWnd *target = commandFrame();
    if (!table || !m_hWnd || !target) {
        return FALSE;
    }
    for (const ACCEL &a : *table) {
        QKeySequence seq = sequenceOf(a);
        auto known = [&seq](const auto &entry) { return entry.first == seq; };
        if (seq.isEmpty() || std::find_if(m_accelerators.begin(), m_accelerators.end(), known) !=
                                 m_accelerators.end()) {
            continue; // a key listed twice runs its first entry only
        }
        auto *shortcut = new QShortcut(seq, m_hWnd);
        shortcut->setContext(Qt::WindowShortcut);
        // A child's keys wait for their frame to become the active child.
        shortcut->setEnabled(target == this);
        UINT cmd = a.cmd;
        QObject::connect(shortcut, &QShortcut::activated, m_hWnd,
                         [target, cmd] { target->SendMessage(WM_COMMAND, cmd, 0); });
        m_accelerators.emplace_back(seq, shortcut);
    }
    return TRUE;
}

BOOL CFrameWnd::ModifyStyle(DWORD remove, DWORD add)
{
    // Bits are removed before others are added, so a bit named in both ends up set.
    m_style = (m_style & ~remove) | add;
    if (m_hWnd && m_hWnd->isWindow()) {
        // Every bit of WS_OVERLAPPEDWINDOW is needed to keep the border; taking away just the
        // caption makes the window frameless.
        bool frameless = (m_style & WS_OVERLAPPEDWINDOW) != WS_OVERLAPPEDWINDOW;
        if (m_hWnd->windowFlags().testFlag(Qt::FramelessWindowHint) != frameless) {
            // Qt hides a window whose flags change; a style change must not.
            bool shown = m_hWnd->isVisible();
            m_hWnd->setWindowFlag(Qt::FramelessWindowHint, frameless);
            if (shown) {
                m_hWnd->show();
            }
        }
    }
    return TRUE;
}

// The part of the route after the view or child: this frame first, then the application if
// m_routeToApp allows it.
BOOL CFrameWnd::routeOwnCommand(UINT id, int code, CCmdUI *ui)
{
    if (CWnd::OnCmdMsg(id, code, ui)) {
        return TRUE;
    }
    CWinApp *app = AfxGetApp();
    return m_routeToApp && app && app->OnCmdMsg(id, code, ui);
}

// The active view gets the first chance, so its handler hides one for the same command in the
// frame or application.
BOOL CFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, ui)) {
        return TRUE;
    }
    return routeOwnCommand(id, code, ui);
}

void CFrameWnd::OnClose()
{
    CDocument *doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this)) {
        return;
    }
    DestroyWindow();
}

// The frame deletes itself here, so it must be created with new and not used after DestroyWindow.
// Losing the main window also ends the message loop.
void CFrameWnd::PostNcDestroy()
{
    CWinApp *app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    delete this;
}

QWidget *CMDIFrameWnd::CreateWidget(QWidget *parent)
{
    auto *w = new QMainWindow(parent);
    auto *area = new QMdiArea(w);
    w->setCentralWidget(area);
    QObject::connect(area, &QMdiArea::subWindowActivated, w, [this] { OnUpdateFrameMenu(); });
    return w;
}

void CMDIFrameWnd::installMenuBar() { OnUpdateFrameMenu(); }

// Chooses the menu bar and the live shortcuts for the active child, falling back to the frame's
// own. It runs on activation, after a child loads and while one is being destroyed.
void CMDIFrameWnd::OnUpdateFrameMenu(CMDIChildWnd *leaving)
{
    QMdiArea *area = mdiArea();
    if (!area) {
        return; // on the way out
    }
    CMDIChildWnd *active = MDIGetActive();
    // A child being destroyed may still be the area's current window, so it passes itself in and
    // is treated as no longer active.
    if (active == leaving) {
        active = nullptr;
    }
    QMenu *own = active && active->m_menu ? active->m_menu->GetSafeHmenu() : nullptr;
    if (own && own->actions().isEmpty()) {
        own = nullptr;
    }
    showMenuBar(own ? own : m_menu ? m_menu->GetSafeHmenu() : nullptr);

    std::vector<QKeySequence> childKeys;
    for (QMdiSubWindow *sub : area->subWindowList()) {
        auto *child = dynamic_cast<CMDIChildWnd *>(CWnd::FromHandlePermanent(sub));
        if (!child) {
            continue;
        }
        for (auto &[seq, shortcut] : child->m_accelerators) {
            if (shortcut) {
                // With two children that both define Ctrl+F, only the active one's shortcut is
                // enabled, and the loop below turns off the frame's Ctrl+F too.
                shortcut->setEnabled(child == active);
            }
            if (child == active) {
                childKeys.push_back(seq);
            }
        }
    }
    // Two live shortcuts of one key would both stay silent: the child's key wins.
    for (auto &[seq, shortcut] : m_accelerators) {
        if (shortcut) {
            shortcut->setEnabled(std::find(childKeys.begin(), childKeys.end(), seq) ==
                                 childKeys.end());
        }
    }
}

QMdiArea *CMDIFrameWnd::mdiArea() const
{
    QMainWindow *w = mainWindow();
    return w ? qobject_cast<QMdiArea *>(w->centralWidget()) : nullptr;
}

CMDIChildWnd *CMDIFrameWnd::MDIGetActive() const
{
    QMdiArea *area = mdiArea();
    QMdiSubWindow *sub = area ? area->currentSubWindow() : nullptr;
    return dynamic_cast<CMDIChildWnd *>(CWnd::FromHandlePermanent(sub));
}

void CMDIFrameWnd::MDIActivate(CWnd *child)
{
    QMdiArea *area = mdiArea();
    auto *sub = child ? qobject_cast<QMdiSubWindow *>(child->m_hWnd) : nullptr;
    if (area && sub) {
        area->setActiveSubWindow(sub);
    }
}

CFrameWnd *CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd *child = MDIGetActive();
    return child ? static_cast<CFrameWnd *>(child) : this;
}

// The frame holds no document of its own; with no active child the answer is null.
CDocument *CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd *child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, CCmdUI *ui)
{
    CMDIChildWnd *child = MDIGetActive();
    if (child && child->OnCmdMsg(id, code, ui)) {
        return TRUE;
    }
    return routeOwnCommand(id, code, ui);
}

// The MDI frame asks its active child first and then the application itself. If the child also
// went to the application, the application would handle commands ahead of the MDI frame.
CMDIChildWnd::CMDIChildWnd() { m_routeToApp = false; }

CMDIChildWnd::~CMDIChildWnd() = default;

// Falls back to the child itself when it has no MDI frame, so connectMenu and LoadAccelTable still
// get a target.
CFrameWnd *CMDIChildWnd::commandFrame()
{
    CMDIFrameWnd *frame = GetMDIFrame();
    return frame ? static_cast<CFrameWnd *>(frame) : this;
}

void CMDIChildWnd::OnDestroy()
{
    CFrameWnd::OnDestroy();
    if (CMDIFrameWnd *frame = GetMDIFrame()) {
        frame->OnUpdateFrameMenu(this);
    }
}

QWidget *CMDIChildWnd::CreateWidget(QWidget *parent)
{
    auto *frame = dynamic_cast<CMDIFrameWnd *>(CWnd::FromHandlePermanent(parent));
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area) {
        // A child can only live in an MDI frame's area; any other parent gives no widget.
        return nullptr;
    }
    auto *sub = new QMdiSubWindow;
    sub->setAttribute(Qt::WA_DeleteOnClose, false); // closing goes through OnClose
    area->addSubWindow(sub);
    return sub;
}

void CMDIChildWnd::setClientWidget(QWidget *widget)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(m_hWnd); sub && !sub->widget()) {
        sub->setWidget(widget);
    }
}

// Unlike the base version, a missing or empty menu is fine, because the MDI frame then shows its
// own. A null parent means the application's main window.
BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd *parent, CCreateContext *context)
{
    m_nIDResource = resourceId;
    m_style = style;
    if (!parent) {
        parent = AfxGetMainWnd();
    }
    if (!Create(nullptr, titleOf(resourceId), style, CRect(), parent, 0, context)) {
        return FALSE;
    }
    if (const mfc::MenuTemplate *menu = mfc::findMenu(resourceId); menu && !menu->empty()) {
        m_menu = std::make_unique<CMenu>();
        m_menu->LoadFromTemplate(*menu);
        connectMenu(m_menu->GetSafeHmenu());
    }
    LoadAccelTable(resourceId);
    if (CMDIFrameWnd *frame = GetMDIFrame()) {
        // Needed after loading: the child's menu did not exist when its window was activated, and
        // LoadAccelTable leaves its shortcuts disabled until this call.
        frame->OnUpdateFrameMenu();
    }
    return TRUE;
}

CMDIFrameWnd *CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd *>(GetParentFrame());
}

// Activation goes through the MDI area, which also brings the child's menu and keys into use.
void CMDIChildWnd::ActivateFrame(int cmd)
{
    if (!m_hWnd) {
        return;
    }
    ShowWindow(cmd == -1 ? SW_SHOW : cmd);
    MDIActivate();
}

void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd *frame = GetMDIFrame()) {
        frame->MDIActivate(this);
    }
}
