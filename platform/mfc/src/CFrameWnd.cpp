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

const char *IdProperty = "mfc_id";

CString titleOf(UINT id)
{
    CString s = AfxLoadString(id);
    int nl = s.find(u'\n');
    return nl >= 0 ? s.left(nl) : s;
}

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

QMainWindow *CFrameWnd::mainWindow() const { return qobject_cast<QMainWindow *>(m_hWnd); }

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
    if (context && context->m_pNewViewClass) {
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    }
    return TRUE;
}

void CFrameWnd::setClientWidget(QWidget *widget)
{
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
    QMainWindow *w = mainWindow();
    if (w) {
        w->menuBar()->clear();
    }
    // A command of the old menu may be what asked for the change: its menu goes once the
    // command has returned to the event loop.
    if (m_menu) {
        if (QMenu *old = m_menu->Detach()) {
            old->hide();
            old->deleteLater();
        }
        m_menu.reset();
    }
    if (!menu) {
        if (w) {
            w->menuBar()->hide();
        }
        return TRUE;
    }
    m_menu = std::make_unique<CMenu>();
    m_menu->Attach(menu->Detach());
    installMenuBar();
    return TRUE;
}

void CFrameWnd::installMenuBar()
{
    QMainWindow *w = mainWindow();
    QMenu *top = m_menu ? m_menu->GetSafeHmenu() : nullptr;
    if (!w || !top) {
        return;
    }
    for (QAction *a : top->actions()) {
        w->menuBar()->addAction(a);
    }
    w->menuBar()->show();
    for (QMenu *popup : top->findChildren<QMenu *>()) {
        QObject::connect(popup, &QMenu::aboutToShow, w, [this, popup] { updateMenu(popup); });
        QObject::connect(popup, &QMenu::triggered, w, [this, popup](QAction *a) {
            if (a->parent() == popup && !a->menu()) {
                SendMessage(WM_COMMAND, a->property(IdProperty).toUInt(), 0);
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

BOOL CFrameWnd::LoadAccelTable(UINT id)
{
    const std::vector<ACCEL> *table = mfc::findAccelerators(id);
    if (!table || !m_hWnd) {
        return FALSE;
    }
    std::vector<QKeySequence> seen;
    for (const ACCEL &a : *table) {
        QKeySequence seq = sequenceOf(a);
        if (seq.isEmpty() || std::find(seen.begin(), seen.end(), seq) != seen.end()) {
            continue; // a key listed twice runs its first entry only
        }
        seen.push_back(seq);
        auto *shortcut = new QShortcut(seq, m_hWnd);
        shortcut->setContext(Qt::WindowShortcut);
        UINT cmd = a.cmd;
        QObject::connect(shortcut, &QShortcut::activated, m_hWnd,
                         [this, cmd] { SendMessage(WM_COMMAND, cmd, 0); });
    }
    return TRUE;
}

BOOL CFrameWnd::ModifyStyle(DWORD remove, DWORD add)
{
    m_style = (m_style & ~remove) | add;
    if (m_hWnd && m_hWnd->isWindow()) {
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

BOOL CFrameWnd::routeOwnCommand(UINT id, int code, CCmdUI *ui)
{
    if (CWnd::OnCmdMsg(id, code, ui)) {
        return TRUE;
    }
    CWinApp *app = AfxGetApp();
    return m_routeToApp && app && app->OnCmdMsg(id, code, ui);
}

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
    return w;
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

CMDIChildWnd::CMDIChildWnd() { m_routeToApp = false; }

QWidget *CMDIChildWnd::CreateWidget(QWidget *parent)
{
    auto *frame = dynamic_cast<CMDIFrameWnd *>(CWnd::FromHandlePermanent(parent));
    QMdiArea *area = frame ? frame->mdiArea() : nullptr;
    if (!area) {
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

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd *parent, CCreateContext *context)
{
    m_nIDResource = resourceId;
    m_style = style;
    if (!parent) {
        parent = AfxGetMainWnd();
    }
    return Create(nullptr, titleOf(resourceId), style, CRect(), parent, 0, context);
}

CMDIFrameWnd *CMDIChildWnd::GetMDIFrame() const
{
    return dynamic_cast<CMDIFrameWnd *>(GetParentFrame());
}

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
