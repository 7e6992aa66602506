// The back office: makes the Qt application, starts the program and runs it until its main
// window closes. A first argument names a file to open in place of the start page. SIGTERM
// and SIGINT close the main window as the user does, so that the placement is saved.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <QApplication>
#include <QSocketNotifier>

#include "QMX.h"

namespace {

int signalPipe[2] = {-1, -1};

// Only writes one byte: the event loop does the rest.
extern "C" void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool catchSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    return ::sigaction(SIGTERM, &action, nullptr) == 0 &&
           ::sigaction(SIGINT, &action, nullptr) == 0;
}

} // namespace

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
    if (!catchSignals())
        return 1;
    QSocketNotifier notifier(signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, [] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {}
        if (CWnd *main = AfxGetMainWnd())
            main->PostMessage(WM_CLOSE);
    });
    return theApp.Run();
}
