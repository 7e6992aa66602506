// The visit logger's main frame: its placement saved at close and restored at the next start,
// full screen at creation and switched at run time, and the view first for focus and
// commands.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "AppTestSupport.h"
#include "CMainFrame.h"
#include "MainApp.h"
#include "ModalAnswer.h"
#include "fennick/AppConfig.h"
#include "options/OptionsWizard.h"
#include "options/OptionsWizardDisplay.h"

using turneltest::KioskInstallation;

namespace {

constexpr auto User = zeviq::ZKRegistryCurrentUser;

int position(const char *name)
{
    return theAppConfig.getRegistryInteger(CMainFrame::PositionSection, name, 0, User);
}

// A click as the window system delivers it: to the widget's top-level window, so that the
// window's handling of popups and grabs runs around the widget's own.
void systemClick(QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), button, {}, widget->mapTo(top, at));
}

// The popup menu on screen once it shows; null when none comes.
QMenu *shownPopup()
{
    QMenu *menu = nullptr;
    QTest::qWaitFor(
        [&] {
            menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            return menu && menu->isVisible() && menu->windowHandle();
        },
        120000);
    return menu;
}

QAction *optionsItem(QMenu *menu)
{
    for (QAction *item : menu->actions())
        if (item->text() == "&Options")
            return item;
    return nullptr;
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

TEST_F(MainFrame, WithNothingSavedTheFrameOpensMaximisedAndKeepsItsMinimumSize)
{
    CMainFrame *frame = start(false);
    EXPECT_TRUE(frame->m_hWnd->isMaximized());
    frame->ShowWindow(SW_SHOWNORMAL);
    frame->MoveWindow(0, 0, 200, 100);
    QApplication::processEvents();
    CRect r;
    frame->GetWindowRect(&r);
    EXPECT_GE(r.Width(), CMainFrame::MinWidth);
    EXPECT_GE(r.Height(), CMainFrame::MinHeight);
    frame->m_hWnd->close();
    EXPECT_GE(position("width"), CMainFrame::MinWidth);
    EXPECT_GE(position("height"), CMainFrame::MinHeight);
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

// File, Options, Display, "Display full screen", OK: into full screen from the menu bar's File
// menu, which the switch takes away while its item's command runs, and out of it from the
// view's context menu, the one menu full screen has. The clicks go to the windows as the window
// system delivers them, so that the menus' and windows' own handling runs around the command.
TEST_F(MainFrame, TheOptionsSwitchFullScreenBothWaysFromTheMenuItemsThatOpenedThem)
{
    CMainFrame *frame = start(false);
    theApp.m_pMainWnd = frame;
    QTest::qWaitForWindowExposed(frame->m_hWnd);
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        bool answered = false;
        zktest::answerModal(
            [&](QWidget *modal) {
                auto *sheet = dynamic_cast<OptionsWizard *>(CWnd::FromHandlePermanent(modal));
                ASSERT_NE(sheet, nullptr);
                auto *display = dynamic_cast<OptionsWizardDisplay *>(
                    sheet->GetPageID(OptionsWizardDisplay::IDD));
                ASSERT_NE(display, nullptr);
                sheet->SetActivePage(display);
                QApplication::processEvents();
                auto *box = qobject_cast<QAbstractButton *>(
                    display->GetDlgItem(OptionsWizardDisplay::IDC_FULL_SCREEN)->m_hWnd);
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->isChecked(), !on);
                box->click();
                answered = true;
                sheet->PressButton(IDOK);
            },
            120);
        if (on) {
            QMenuBar *bar = frame->mainWindow()->menuBar();
            QAction *fileItem = nullptr;
            for (QAction *top : bar->actions())
                if (top->menu() && optionsItem(top->menu()))
                    fileItem = top;
            ASSERT_NE(fileItem, nullptr);
            systemClick(bar, bar->actionGeometry(fileItem).center());
            QMenu *file = shownPopup();
            ASSERT_EQ(file, fileItem->menu());
            // Told after the frame's own handler of the item, which runs the command: the menu
            // must still be there then, and go only once the event loop is back.
            QPointer<QMenu> alive(file);
            bool thereAfterTheCommand = false;
            QObject::connect(file, &QMenu::triggered,
                             [&] { thereAfterTheCommand = !alive.isNull(); });
            systemClick(file, file->actionGeometry(optionsItem(file)).center());
            EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 120000));
            EXPECT_TRUE(thereAfterTheCommand);
            EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 120000));
        } else {
            // The context menu runs its own loop: its item is clicked from there.
            bool chosen = false;
            QTimer::singleShot(0, [&] {
                QMenu *context = shownPopup();
                ASSERT_NE(context, nullptr);
                QAction *options = optionsItem(context);
                ASSERT_NE(options, nullptr);
                chosen = true;
                systemClick(context, context->actionGeometry(options).center());
            });
            QWidget *view = frame->view().m_hWnd;
            systemClick(view, view->rect().center(), Qt::RightButton);
            EXPECT_TRUE(QTest::qWaitFor([&] { return chosen; }, 120000));
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 120000));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(frame->m_hWnd->isFullScreen(), on);
        EXPECT_EQ(hasMenu(frame), !on);
    }
    // Not the main window any more when it goes, so that the application does not end.
    theApp.m_pMainWnd = nullptr;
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
