// The application object: CWinThread with its message pump and idle loop, CWinApp with the
// program's name, settings key, help file and document templates, and CWinAppEx.
#ifndef MFC_CWINAPP_H
#define MFC_CWINAPP_H

#include <memory>
#include <vector>

#include "mfc/CCmdTarget.h"

class CWnd;
class CDocTemplate;
class QObject;

class CWinThread : public CCmdTarget {
public:
    CWinThread();
    ~CWinThread() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();
    // Runs the message loop until a quit message, then returns ExitInstance's code.
    virtual int Run();
    // Processes the events waiting now; FALSE when a quit message was among them.
    virtual BOOL PumpMessage();
    // Called with counts 0, 1, 2 ... while the queue is empty; TRUE asks for another call.
    virtual BOOL OnIdle(LONG count);

    CWnd *m_pMainWnd = nullptr;
    int exitCode() const { return m_exitCode; }

    static const CRuntimeClass classCWinThread;
    const CRuntimeClass *GetRuntimeClass() const override;

private:
    friend void AfxPostQuitMessage(int);
    int m_exitCode = 0;
};

enum AFX_HELP_TYPE { afxWinHelp = 0, afxHTMLHelp = 1 };

class CWinApp : public CWinThread {
public:
    explicit CWinApp(const char16_t *appName = nullptr);
    ~CWinApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG count) override;
    BOOL OnCmdMsg(UINT id, int code, CCmdUI *ui) override;

    // The settings key: the configuration store's company folder.
    void SetRegistryKey(const CString &key);
    void SetAppID(const CString &id);
    void EnableHtmlHelp() { m_eHelpType = afxHTMLHelp; }
    void AddDocTemplate(CDocTemplate *docTemplate);
    const std::vector<CDocTemplate *> &docTemplates() const { return m_templates; }
    virtual void AddToRecentFileList(const CString &path);
    void LoadStdProfileSettings(UINT maxRecent = 4);
    const std::vector<CString> &recentFiles() const { return m_recentFiles; }

    CString m_pszAppName;
    CString m_pszRegistryKey;
    CString m_pszAppID;
    CString m_pszHelpFilePath;
    AFX_HELP_TYPE m_eHelpType = afxWinHelp;

    static const CRuntimeClass classCWinApp;
    const CRuntimeClass *GetRuntimeClass() const override;

protected:
    // A library's own application object stands beside the program's and is never it.
    void setLibraryObject();

private:
    std::vector<CDocTemplate *> m_templates;
    std::vector<CString> m_recentFiles;
    UINT m_maxRecent = 0;
};

// The extended application: its managers have nothing to start here, so they succeed.
class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(BOOL resourceSmartUpdate = FALSE);
    BOOL InitContextMenuManager() { return TRUE; }
    BOOL InitKeyboardManager() { return TRUE; }
    BOOL InitTooltipManager() { return TRUE; }
    BOOL m_bResourceSmartUpdate;
};

// The program's application object: the first one constructed that is still alive.
CWinApp *AfxGetApp();
// Asks the message loop to end with code once the messages queued before are handled.
void AfxPostQuitMessage(int code);
inline void PostQuitMessage(int code) { AfxPostQuitMessage(code); }
BOOL AfxOleInit();
void AfxEnableControlContainer();
CWnd *AfxGetMainWnd();

#endif
