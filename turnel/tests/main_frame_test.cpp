// The visit logger's main frame: its placement saved at close and restored at the next start,
// full screen at creation and switched at run time, and the view first for focus and
// commands.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "MainApp.h"
#include "fennick/AppConfig.h"

using turneltest::KioskInstallation;

namespace {

constexpr auto User = zeviq::ZKRegistryCurrentUser;

int position(const char *name)
{
    return theAppConfig.getRegistryInteger(CMainFrame::PositionSection, name, 0, User);
}

class MainFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        CMainFrame::addResources();
        theApp.loadProgramStrings();
    }
    void TearDown() override { theApp.m_fullScreen = false; }

    // A frame made and placed as the program's start does it; it deletes itself when closed.
    static CMainFrame *start(bool fullScreen)
    {
        theApp.m_fullScreen = fullScreen;
        auto *frame = new CMainFrame;
        frame->LoadFrame(CMainFrame::IdResource, 0);
        frame->restorePlacement();
        QApplication::processEvents();
        return frame;
    }
    static bool hasMenu(CMainFrame *f)
    {
        return f->GetMenu() != nullptr && !f->mainWindow()->menuBar()->isHidden();
    }
    static bool frameless(CMainFrame *f)
    {
        return f->m_hWnd->windowFlags().testFlag(Qt::FramelessWindowHint);
    }
    static bool onTop(CMainFrame *f)
    {
        return f->m_hWnd->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    }

    KioskInstallation install;
};

TEST_F(MainFrame, ClosingSavesThePlacementAndTheNextStartShowsItAsSaved)
{
    struct Case {
        const char *name;
        int showAtClose;
        int saved;
        bool maximisedAfter;
    };
    const Case cases[] = {
        {"normal", SW_SHOWNORMAL, 1, false},
        {"maximised", SW_SHOWMAXIMIZED, 3, true},
        {"minimised", SW_SHOWMINIMIZED, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CMainFrame *frame = start(false);
        EXPECT_TRUE(hasMenu(frame));
        EXPECT_FALSE(frameless(frame));
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(30, 40, 640, 480);
        frame->ShowWindow(c.showAtClose);
        QApplication::processEvents();
        frame->m_hWnd->close();
        EXPECT_EQ(position("xpos"), 30);
        EXPECT_EQ(position("ypos"), 40);
        EXPECT_EQ(position("width"), 640);
        EXPECT_EQ(position("height"), 480);
        EXPECT_EQ(position("state"), c.saved);

        CMainFrame *again = start(false);
        EXPECT_TRUE(again->IsWindowVisible());
        EXPECT_EQ(again->m_hWnd->isMaximized(), c.maximisedAfter);
        EXPECT_FALSE(again->m_hWnd->isMinimized());
        if (!c.maximisedAfter) {
            CRect r;
            again->GetWindowRect(&r);
            EXPECT_EQ(r.Width(), 640);
            EXPECT_EQ(r.Height(), 480);
        }
        again->DestroyWindow();
    }
}

TEST_F(MainFrame, TheFirstStartShowsTheFrameWithItsViewAsItsPane)
{
    CMainFrame *frame = start(false);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_EQ(frame->mainWindow()->centralWidget(), frame->view().m_hWnd);
    EXPECT_EQ(frame->view().GetDlgCtrlID(), static_cast<int>(AFX_IDW_PANE_FIRST));
    EXPECT_EQ(frame->GetWindowText().str(), "Virir Uvovod");
    frame->DestroyWindow();
}

TEST_F(MainFrame, AFullScreenStartIsABareWindowAboveTheOthersWhateverStateWasSaved)
{
    install.user(CMainFrame::PositionSection, "xpos", 10);
    install.user(CMainFrame::PositionSection, "ypos", 10);
    install.user(CMainFrame::PositionSection, "width", 300);
    install.user(CMainFrame::PositionSection, "height", 200);
    for (int state : {0, 1, 3}) {
        SCOPED_TRACE(state);
        install.user(CMainFrame::PositionSection, "state", state);
        CMainFrame *frame = start(true);
        EXPECT_TRUE(frame->IsWindowVisible());
        EXPECT_TRUE(frame->view().IsWindowVisible());
        EXPECT_TRUE(frame->m_hWnd->isFullScreen());
        EXPECT_FALSE(hasMenu(frame));
        EXPECT_TRUE(frameless(frame));
        EXPECT_TRUE(onTop(frame));
        frame->DestroyWindow();
    }
}

TEST_F(MainFrame, TogglingTwiceBringsTheOptionTheMenuAndTheStylesBack)
{
    CMainFrame *frame = start(false);
    const DWORD styles = frame->GetStyle();

    frame->toggleFullScreen();
    QApplication::processEvents();
    EXPECT_TRUE(theApp.m_fullScreen);
    EXPECT_EQ(theAppConfig.getRegistryInteger(MainApp::OptionsSection, "fullscreen", -1, User), 1);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->m_hWnd->isFullScreen());
    EXPECT_FALSE(hasMenu(frame));
    EXPECT_TRUE(frameless(frame));
    EXPECT_TRUE(onTop(frame));

    frame->toggleFullScreen();
    QApplication::processEvents();
    EXPECT_FALSE(theApp.m_fullScreen);
    EXPECT_EQ(theAppConfig.getRegistryInteger(MainApp::OptionsSection, "fullscreen", -1, User), 0);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->m_hWnd->isFullScreen());
    EXPECT_TRUE(hasMenu(frame));
    EXPECT_FALSE(frameless(frame));
    EXPECT_FALSE(onTop(frame));
    EXPECT_EQ(frame->GetStyle(), styles);
    frame->DestroyWindow();
}

TEST_F(MainFrame, TheViewTakesTheFocusAndTheModeCommandsFirst)
{
    CMainFrame *frame = start(false);
    frame->m_hWnd->activateWindow();
    frame->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(CWnd::GetFocus(), &frame->view());

    const struct {
        UINT command;
        int mode;
    } cases[] = {{30002, 1}, {30003, 2}, {30001, 0}};
    for (const auto &c : cases) {
        EXPECT_TRUE(frame->OnCmdMsg(c.command, CN_COMMAND, nullptr)) << c.command;
        EXPECT_EQ(frame->view().m_mode, c.mode) << c.command;
    }
    frame->DestroyWindow();
}

} // namespace
