// The back office: makes the Qt application, starts the program and runs it until its main
// window closes. A first argument names a file to open in place of the start page. SIGTERM
// and SIGINT close the main window as the user does, so that the placement is saved.
#include <QApplication>

#include "QMX.h"
#include "fennick/EndSignals.h"

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    std::vector<zeviq::ZKString> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(zeviq::ZKString::fromUtf8(argv[i]));
    theApp.setArguments(arguments);
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    // Caught once the program is up, so that an early signal ends it at once.
    const EndSignals endSignals([] {
        if (CWnd *main = AfxGetMainWnd())
            main->PostMessage(WM_CLOSE);
    });
    if (!endSignals.caught())
        return 1;
    return theApp.Run();
}
