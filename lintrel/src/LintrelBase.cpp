// The library's application object, made when the library is loaded.
#include "lintrel/LintrelBase.h"

LintrelBase theLintrelBase;

LintrelBase::LintrelBase() { setLibraryObject(); }

BOOL LintrelBase::InitInstance() { return CWinApp::InitInstance(); }

int LintrelBase::ExitInstance() { return CWinApp::ExitInstance(); }
