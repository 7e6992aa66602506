// A kiosk's main frame on the framework layer: its placement saved to the configuration store
// when it closes and restored at the next start, and full screen switched on and off, done
// the way the kiosk program does them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>

#include "TempFolder.h"
#include "brisco/ZKAppConfig.h"
#include "mfc/CFrameWnd.h"
#include "mfc/Resources.h"

namespace {

constexpr UINT IDR_MAIN = 128;
const zeviq::ZKString Position("position");
constexpr auto User = zeviq::ZKRegistryCurrentUser;

class KioskFrame : public CFrameWnd {
public:
    KioskFrame(util::ZKAppConfig &config, bool fullScreen) : config(config), fullScreen(fullScreen)
    {
    }

    void restorePlacement()
    {
        int x = read("xpos"), y = read("ypos"), width = read("width"), height = read("height");
        int state = read("state");
        if ((width != 0 && height != 0 && (state == 3 || state == 1)) || fullScreen) {
            if (fullScreen) {
                SetMenu(nullptr);
                ModifyStyle(WS_OVERLAPPEDWINDOW, 0);
            }
            WINDOWPLACEMENT wp;
            wp.showCmd = static_cast<UINT>(state);
            wp.rcNormalPosition = CRect(x, y, x + width, y + height);
            SetWindowPlacement(&wp);
        } else {
            ShowWindow(SW_SHOWNORMAL);
        }
        UpdateWindow();
    }

    void setFullScreen(bool on)
    {
        const DWORD styles = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
        if (on) {
            ShowWindow(SW_SHOWNORMAL);
            SetMenu(nullptr);
            ModifyStyle(styles, 0);
            ShowWindow(SW_SHOWMAXIMIZED);
        } else {
            CMenu menu;
            menu.LoadMenu(IDR_MAIN);
            SetMenu(&menu);
            ModifyStyle(0, styles);
            ShowWindow(SW_SHOWNORMAL);
        }
        fullScreen = on;
    }

    util::ZKAppConfig &config;
    bool fullScreen;

protected:
    BOOL PreCreateWindow(CREATESTRUCT &cs) override
    {
        if (!CFrameWnd::PreCreateWindow(cs)) {
            return FALSE;
        }
        if (fullScreen) {
            cs.style = WS_POPUP;
            cs.dwExStyle = WS_EX_TOPMOST;
        } else {
            cs.style = WS_OVERLAPPEDWINDOW | WS_MAXIMIZE | FWS_ADDTOTITLE;
        }
        cs.dwExStyle &= ~WS_EX_CLIENTEDGE;
        return TRUE;
    }

    void OnClose() override
    {
        WINDOWPLACEMENT wp;
        if (GetWindowPlacement(&wp)) {
            const CRect &r = wp.rcNormalPosition;
            write("xpos", r.left);
            write("ypos", r.top);
            write("width", r.Width());
            write("height", r.Height());
            write("state", wp.showCmd == SW_SHOWMINIMIZED ? 1 : static_cast<int>(wp.showCmd));
        }
        CFrameWnd::OnClose();
    }

private:
    int read(const char *name) { return config.getRegistryInteger(Position, name, 0, User); }
    void write(const char *name, int value)
    {
        config.setRegistryInteger(Position, name, value, User);
    }
};

class Placement : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto &res = mfc::ResourceModule::program();
        res.clear();
        res.addMenu(IDR_MAIN, {{"&File", 0, {{"E&xit", ID_APP_EXIT}}}});
    }
    void TearDown() override { mfc::ResourceModule::program().clear(); }

    // A frame made and placed as the program's start does it; it deletes itself when closed.
    KioskFrame *start(bool fullScreen)
    {
        auto *frame = new KioskFrame(config, fullScreen);
        frame->LoadFrame(IDR_MAIN, 0);
        frame->restorePlacement();
        QApplication::processEvents();
        return frame;
    }
    static bool hasMenu(KioskFrame *f)
    {
        return f->GetMenu() != nullptr && !f->mainWindow()->menuBar()->isHidden();
    }
    static bool frameless(KioskFrame *f)
    {
        return f->m_hWnd->windowFlags().testFlag(Qt::FramelessWindowHint);
    }

    zktest::TempFolder folder;
    zktest::MovedRegistry registry{folder};
    util::ZKAppConfig config{"turnel"};
};

TEST_F(Placement, TheFirstStartShowsTheFrameNormalAndClosingSavesWhereItWas)
{
    KioskFrame *frame = start(false);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->m_hWnd->isMaximized());
    EXPECT_TRUE(hasMenu(frame));
    EXPECT_FALSE(frameless(frame));
    frame->MoveWindow(40, 50, 640, 480);
    QApplication::processEvents();
    frame->m_hWnd->close();
    EXPECT_EQ(config.getRegistryInteger(Position, "width", 0, User), 640);
    EXPECT_EQ(config.getRegistryInteger(Position, "height", 0, User), 480);
    EXPECT_EQ(config.getRegistryInteger(Position, "state", 0, User), 1);

    KioskFrame *again = start(false);
    CRect r;
    again->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 640);
    EXPECT_EQ(r.Height(), 480);
    again->DestroyWindow();
}

TEST_F(Placement, TheStateAtCloseIsWhatTheNextStartShowsAndMinimisedComesBackNormal)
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
        KioskFrame *frame = start(false);
        frame->MoveWindow(10, 20, 500, 400);
        frame->ShowWindow(c.showAtClose);
        QApplication::processEvents();
        frame->m_hWnd->close();
        EXPECT_EQ(config.getRegistryInteger(Position, "state", 0, User), c.saved) << c.name;
        EXPECT_EQ(config.getRegistryInteger(Position, "width", 0, User), 500) << c.name;

        KioskFrame *again = start(false);
        EXPECT_TRUE(again->IsWindowVisible()) << c.name;
        EXPECT_EQ(again->m_hWnd->isMaximized(), c.maximisedAfter) << c.name;
        EXPECT_FALSE(again->m_hWnd->isMinimized()) << c.name;
        again->DestroyWindow();
    }
}

TEST_F(Placement, FullScreenDropsMenuAndBorderAndTogglingTwiceBringsThemBack)
{
    KioskFrame *frame = start(false);
    frame->setFullScreen(true);
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->m_hWnd->isMaximized());
    EXPECT_FALSE(hasMenu(frame));
    EXPECT_TRUE(frameless(frame));
    EXPECT_EQ(frame->GetStyle() & WS_OVERLAPPEDWINDOW, 0u);

    frame->setFullScreen(false);
    QApplication::processEvents();
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frame->m_hWnd->isMaximized());
    EXPECT_TRUE(hasMenu(frame));
    EXPECT_FALSE(frameless(frame));
    EXPECT_EQ(frame->GetStyle() & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    frame->DestroyWindow();
}

TEST_F(Placement, AFrameMadeFullScreenIsABorderlessTopmostWindowWithoutAMenu)
{
    config.setRegistryInteger(Position, "width", 300, User);
    config.setRegistryInteger(Position, "height", 200, User);
    config.setRegistryInteger(Position, "state", 1, User);
    KioskFrame *frame = start(true);
    EXPECT_TRUE(frameless(frame));
    EXPECT_TRUE(frame->m_hWnd->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(hasMenu(frame));
    EXPECT_TRUE(frame->IsWindowVisible());
    frame->DestroyWindow();

    // Saved state 0: the placement hides the frame itself.
    config.setRegistryInteger(Position, "state", 0, User);
    KioskFrame *hidden = start(true);
    EXPECT_FALSE(hidden->IsWindowVisible());
    hidden->DestroyWindow();
}

TEST_F(Placement, AStyleChangeAloneLeavesAShownFrameShown)
{
    KioskFrame *frame = start(false);
    ASSERT_TRUE(frame->IsWindowVisible());
    frame->ModifyStyle(WS_OVERLAPPEDWINDOW, 0);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frameless(frame));
    frame->ModifyStyle(0, WS_OVERLAPPEDWINDOW);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_FALSE(frameless(frame));
    frame->DestroyWindow();
}

} // namespace
