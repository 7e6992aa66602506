// Plays one kiosk at an entry door for the tests of kiosks deciding at once: started on the
// installation the test made (its stores come through the environment, the door relay with
// them), it says "ready" once it shows the scan screen, types the code of each "scan CODE"
// line it reads as a keyboard-wedge scanner does and answers with the screen's text, and at
// the end of its input closes as Exit does.
#include <iostream>
#include <string>

#include <QApplication>

#include "CChildView.h"
#include "CMainFrame.h"
#include "MainApp.h"

int main(int argc, char **argv)
{
    QApplication qt(argc, argv);
    theApp.setCommandLine("--entrymode");
    if (!theApp.InitInstance()) {
        theApp.ExitInstance();
        return 1;
    }
    auto *frame = dynamic_cast<CMainFrame *>(theApp.m_pMainWnd);
    if (!frame)
        return 1;
    CChildView &view = frame->view();
    std::cout << "ready" << std::endl;
    std::string line;
    while (std::getline(std::cin, line) && line.rfind("scan ", 0) == 0) {
        if (view.stateIndex() != CChildView::StateScanCard)
            view.goToNextState();
        for (const unsigned char c : line.substr(5))
            view.typeCharacter(c);
        view.typeCharacter(13);
        std::cout << view.m_stateText.toUtf8() << std::endl;
    }
    theApp.closeKiosk();
    QApplication::processEvents();
    theApp.ExitInstance();
    return 0;
}
