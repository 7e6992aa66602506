// The visit logger: makes the Qt application, starts the kiosk and runs it until its window
// closes. SIGTERM and SIGINT close it as its Exit command does, so the placement is saved,
// the door is left locked and the program ends with status 0.
#include <QApplication>

#include "MainApp.h"
#include "fennick/EndSignals.h"

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    zeviq::ZKString commandLine;
    for (int i = 1; i < argc; ++i)
        commandLine += (i > 1 ? " " : "") + zeviq::ZKString::fromUtf8(argv[i]);
    theApp.setCommandLine(commandLine);

    const EndSignals endSignals([] { theApp.endOnSignal(); });
    if (!endSignals.caught())
        return 1;

    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    return theApp.Run();
}
