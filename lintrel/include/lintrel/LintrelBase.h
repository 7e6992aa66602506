// LintrelBase, the library's own application object, which stands beside the program's.
#ifndef LINTREL_LINTRELBASE_H
#define LINTREL_LINTRELBASE_H

#include "mfc/CWinApp.h"
#include "zeviq/ZKResource.h"
#include "zeviq/ZKStringArray.h"

class LintrelBase : public CWinApp {
public:
    LintrelBase();
    BOOL InitInstance() override;
    int ExitInstance() override;
    bool startup() { return true; }
    bool shutdown() { return true; }

    // The list picker: each row string split at the separator characters gives one row of
    // cells under the column titles (a title may carry the colour list's alignment suffix).
    // selected becomes the picked row on IDOK and stays -1 on IDCANCEL.
    INT_PTR dlgSelectByList(const zeviq::ZKString &title, const zeviq::ZKStringArray &columns,
                            const zeviq::ZKStringArray &rows, const zeviq::ZKString &separators,
                            int &selected, CWnd *parent = nullptr);

private:
    // The library's numbered strings, searched first while its entry point runs.
    zeviq::ZKResourceModule m_resources;
};

extern LintrelBase theLintrelBase;

#endif
