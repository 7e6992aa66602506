// CZeviqApp, the application class every GUI program of the suite derives its own from: the
// common start, views refreshed across documents, a message pump for long loops and names for
// single-instance objects.
#ifndef LINTREL_CZEVIQAPP_H
#define LINTREL_CZEVIQAPP_H

#include "mfc/CView.h"
#include "mfc/CWinApp.h"
#include "zeviq/ZKString.h"

namespace util {
class ZKAppConfig;
}

class CZeviqApp : public CWinAppEx {
public:
    // What a single-instance name is unique to.
    enum ExclusionType {
        ExclusionSystem = 0,  // the machine
        ExclusionDesktop = 1, // the display the process runs on
        ExclusionSession = 2, // the login session
        ExclusionTrustee = 3, // the user account
    };

    // The first object made with main set is the program's main one (m_pMainApp); a later
    // one has its flag cleared.
    CZeviqApp(util::ZKAppConfig *config, bool main);
    ~CZeviqApp() override;

    // FALSE without a configuration or when CreateDocTemplates fails.
    BOOL InitInstance() override;
    void SetAppTitle(const zeviq::ZKString &title);
    virtual void UpdateAllViews(CView *sender, LPARAM hint, CObject *object);
    virtual void SetHelpFile(const zeviq::ZKString &path, bool htmlHelp);
    // The Help command (ID_HELP): the program's help page, else the package's, else the help
    // index, shown through the configuration; a message box when none can be shown.
    void OnAppHelp();
    virtual BOOL CreateDocTemplates() { return TRUE; }
    // Handles the events waiting now, then the idle calls; a quit met meanwhile is queued
    // again so that the main loop still ends.
    void DoMessageProcessing();
    static zeviq::ZKString createExclusionName(const zeviq::ZKString &base, ExclusionType type);

    util::ZKAppConfig *configuration() const { return m_config; }
    bool isMainApp() const { return m_main; }

    static CZeviqApp *m_pMainApp;

protected:
    util::ZKAppConfig *m_config;
    bool m_main;
};

#endif
