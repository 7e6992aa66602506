// LintrelBase, the library's own application object, which stands beside the program's.
#ifndef LINTREL_LINTRELBASE_H
#define LINTREL_LINTRELBASE_H

#include "mfc/CWinApp.h"

class LintrelBase : public CWinApp {
public:
    LintrelBase();
    BOOL InitInstance() override;
    int ExitInstance() override;
    bool startup() { return true; }
    bool shutdown() { return true; }
};

extern LintrelBase theLintrelBase;

#endif
