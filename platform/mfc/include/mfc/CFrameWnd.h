// Frames: CFrameWnd (a main window with its menu, accelerators, icon and title from a
// resource id and its active view), CFrameWndEx, and the MDI frame and child frames.
#ifndef MFC_CFRAMEWND_H
#define MFC_CFRAMEWND_H

#include <memory>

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
    void installMenuBar();
    void updateMenu(QMenu *menu);

    friend class CSplitterWnd; // a splitter made as the first pane becomes the frame's client
    CView *m_pViewActive = nullptr;
    UINT m_nIDResource = 0;
    DWORD m_style = WS_OVERLAPPEDWINDOW;
    std::unique_ptr<CMenu> m_menu;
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

protected:
    QWidget *CreateWidget(QWidget *parent) override;
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNAMIC(CMDIChildWnd)

public:
    CMDIChildWnd();
    BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd *parent = nullptr,
                   CCreateContext *context = nullptr) override;
    void ActivateFrame(int cmd = -1) override;
    CMDIFrameWnd *GetMDIFrame() const;
    void MDIActivate();

protected:
    QWidget *CreateWidget(QWidget *parent) override;
    void setClientWidget(QWidget *widget) override;
};

#endif
