// Frames: CFrameWnd (a main window with its menu, accelerators, icon and title from a
// resource id and its active view), CFrameWndEx, and the MDI frame and child frames.
#ifndef MFC_CFRAMEWND_H
#define MFC_CFRAMEWND_H

#include <memory>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

#include "mfc/CMenu.h"
#include "mfc/CWnd.h"

class CView;
class CDocument;
class CDocTemplate;
class QMainWindow;
class QMenu;

struct CCreateContext {
    const CRuntimeClass *m_pNewViewClass = nullptr;
    CDocument *m_pCurrentDoc = nullptr;
    CDocTemplate *m_pNewDocTemplate = nullptr;
    CView *m_pLastView = nullptr;
    class CFrameWnd *m_pCurrentFrame = nullptr;
};

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;

class CFrameWnd : public CWnd {
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame with the title (the string's first line), icon, menu and accelerator
    // table of one resource id; FALSE when the id has no menu.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW,
                           CWnd *parent = nullptr, CCreateContext *context = nullptr);
    BOOL IsFrameWnd() const override { return TRUE; }

    CView *GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView *view, BOOL notify = TRUE);
    virtual CFrameWnd *GetActiveFrame() { return this; }
    virtual CDocument *GetActiveDocument();
    CWnd *CreateView(CCreateContext *context, UINT id = AFX_IDW_PANE_FIRST);
    void InitialUpdateFrame(CDocument *doc, BOOL makeVisible);
    virtual void ActivateFrame(int cmd = -1);
    virtual void RecalcLayout(BOOL notify = TRUE);

    // The menu bar: SetMenu takes the menu's items over; null removes the bar.
    CMenu *GetMenu() const { return m_menu.get(); }
    BOOL SetMenu(CMenu *menu);
    BOOL LoadAccelTable(UINT id);
    // Removes and adds styles: without WS_OVERLAPPEDWINDOW the frame has no border.
    BOOL ModifyStyle(DWORD remove, DWORD add);
    DWORD GetStyle() const { return m_style; }

    // Commands go to the active view first, then to the frame, then to the application.
    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;
    QMainWindow *mainWindow() const;

    static const CRuntimeClass classCFrameWnd;
    const CRuntimeClass *GetRuntimeClass() const override;

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    virtual BOOL OnCreateClient(CCreateContext *context);
    // Shows the frame's view widget in the frame.
    virtual void setClientWidget(QWidget *widget);
    int OnCreate() override;
    void OnClose() override;
    void PostNcDestroy() override;
    // The route below the view: the frame and, for a top-level frame, the application.
    BOOL routeOwnCommand(UINT id, int code, CCmdUI *ui);
    // The frame whose menu bar shows this frame's menu and whose route its keys and menu
    // items start: the frame itself, or a child's MDI frame.
    virtual CFrameWnd *commandFrame() { return this; }
    // Ties a menu's popups to commandFrame(): their updates when they open, their items' commands.
    void connectMenu(QMenu *top);
    // Shows top's items in this frame's menu bar; null hides the bar.
    void showMenuBar(QMenu *top);
    virtual void installMenuBar();
    void updateMenu(QMenu *menu);
    // Drops the frame's menu once the event loop is back.
    void releaseMenu();

    friend class CSplitterWnd; // a splitter made as the first pane becomes the frame's client
    CView *m_pViewActive = nullptr;
    UINT m_nIDResource = 0;
    DWORD m_style = WS_OVERLAPPEDWINDOW;
    std::unique_ptr<CMenu> m_menu;
    // The keys of the frame's accelerator table, each with its shortcut.
    std::vector<std::pair<QKeySequence, QPointer<QShortcut>>> m_accelerators;
    bool m_routeToApp = true;
};

class CFrameWndEx : public CFrameWnd {
    DECLARE_DYNAMIC(CFrameWndEx)
};

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIFrameWnd)

public:
    CMDIChildWnd *MDIGetActive() const;
    void MDIActivate(CWnd *child);
    CFrameWnd *GetActiveFrame() override;
    CDocument *GetActiveDocument() override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;
    class QMdiArea *mdiArea() const;
    // While a child frame with a menu of its own is active the menu bar shows that menu, else
    // the frame's; the active child's accelerator keys are live and win over the frame's.
    // leaving is a child on its way out, no longer counted as active.
    void OnUpdateFrameMenu(CMDIChildWnd *leaving = nullptr);

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void installMenuBar() override;
};

// A child frame takes the menu and the accelerator table of its resource id (its document
// template's): the MDI frame shows and runs them while the child is active. An id without a
// menu, or with an empty one, leaves the MDI frame's menu in place.
class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)

public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd *parent = nullptr,
                   CCreateContext *context = nullptr) override;
    void ActivateFrame(int cmd = -1) override;
    CMDIFrameWnd *GetMDIFrame() const;
    void MDIActivate();

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void setClientWidget(QWidget *widget) override;
    CFrameWnd *commandFrame() override;
    void installMenuBar() override {}
    void OnDestroy() override;

    friend class CMDIFrameWnd;
};

#endif
