// The main window's placement across real starts of the back office: the first start without
// one, a maximised and a minimised close and what the next start makes of them, stored
// placements that are not used, and one that lies on no screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "MainFrame.h"
#include "OfficeTestSupport.h"
#include "fennick/AppConfig.h"

namespace {

// Starts the back office several times and checks where its main window comes up. A Placement
// carries the same five numbers between three places: store and stored write and read them under
// qmx/position, shown asks the live window, and expectPlacement compares two of them. Each start
// sits in its own scope, so one office is gone before the next begins, while the installation
// around them keeps the stored values.
struct Placement {
    int x, y, width, height, state;
};

Placement stored()
{
    // The default of -1 makes a value that was never written show up as a mismatch.
    auto get = [](const char *key) {
        return theAppConfig.getRegistryInteger("qmx/position", key, -1,
                                               zeviq::ZKRegistryCurrentUser);
    };
    return {get("xpos"), get("ypos"), get("width"), get("height"), get("state")};
}

void store(quorraltest::Installation &install, const Placement &p)
{
    install.user("qmx/position", "xpos", p.x);
    install.user("qmx/position", "ypos", p.y);
    install.user("qmx/position", "width", p.width);
    install.user("qmx/position", "height", p.height);
    install.user("qmx/position", "state", p.state);
}

// The placement the running program's main window has now.
Placement shown(const quorraltest::RunningOffice &office)
{
    WINDOWPLACEMENT wp;
    if (!office.frame() || !office.frame()->GetWindowPlacement(&wp))
        return {-1, -1, -1, -1, -1};
    // The normal rectangle is the one the window restores to, so a maximised window still reports
    // 40, 30, 420, 310 here and only showCmd tells that it is maximised.
    const CRect &r = wp.rcNormalPosition;
    return {r.left, r.top, r.Width(), r.Height(), static_cast<int>(wp.showCmd)};
}

void expectPlacement(const Placement &got, const Placement &want)
{
    EXPECT_EQ(got.x, want.x);
    EXPECT_EQ(got.y, want.y);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.state, want.state);
}

// Without a usable placement: normal, two thirds of the primary screen, centred.
Placement firstStart()
{
    // The halves must round as the program rounds them: with 1920 by 1080 available at 0, 0 the
    // size is 1280 by 720, QRect's centre is 959, 539, and the corner is 319, 179.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int width = screen.width() * 2 / 3, height = screen.height() * 2 / 3;
    return {screen.center().x() - width / 2, screen.center().y() - height / 2, width, height,
            SW_SHOWNORMAL};
}

TEST(Placement, MaximisedAndMinimisedClosesAcrossStarts)
{
    quorraltest::Installation install;
    {
        quorraltest::RunningOffice office;
        ASSERT_TRUE(office.started());
        SCOPED_TRACE("first start");
        expectPlacement(shown(office), firstStart());
        // Set before maximising, this becomes the rectangle to restore to, which the close has to
        // store instead of the maximised size.
        office.frame()->m_hWnd->setGeometry(QRect(40, 30, 420, 310));
        office.frame()->m_hWnd->showMaximized();
        QApplication::processEvents();
        office.close();
    }
    expectPlacement(stored(), {40, 30, 420, 310, SW_SHOWMAXIMIZED});
    {
        quorraltest::RunningOffice office;
        ASSERT_TRUE(office.started());
        SCOPED_TRACE("after a maximised close");
        EXPECT_TRUE(office.frame()->m_hWnd->isMaximized());
        expectPlacement(shown(office), {40, 30, 420, 310, SW_SHOWMAXIMIZED});
        // Back to normal first, so that the window is minimised from the normal state; the close
        // then stores SW_SHOWNORMAL.
        office.frame()->m_hWnd->showNormal();
        office.frame()->m_hWnd->showMinimized();
        QApplication::processEvents();
        office.close();
    }
    expectPlacement(stored(), {40, 30, 420, 310, SW_SHOWNORMAL});
    {
        quorraltest::RunningOffice office;
        ASSERT_TRUE(office.started());
        SCOPED_TRACE("after a minimised close");
        EXPECT_FALSE(office.frame()->m_hWnd->isMinimized());
        EXPECT_FALSE(office.frame()->m_hWnd->isMaximized());
        expectPlacement(shown(office), {40, 30, 420, 310, SW_SHOWNORMAL});
    }
}

TEST(Placement, StoredPlacementsThatAreNotUsedOrLieOnNoScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The first four are dropped as a whole for the first start's placement. The last keeps its
    // size and is only centred: on 1920 by 1080 at 0, 0 it lands at 810, 440.
    const struct {
        const char *name;
        Placement stored;
        Placement expected;
    } cases[] = {
        {"width 0", {10, 10, 0, 300, SW_SHOWNORMAL}, firstStart()},
        {"height 0", {10, 10, 300, 0, SW_SHOWNORMAL}, firstStart()},
        {"state 2", {10, 10, 300, 200, SW_SHOWMINIMIZED}, firstStart()},
        {"state 5", {10, 10, 300, 200, 5}, firstStart()},
        {"on a screen since removed",
         {screen.right() + 5000, screen.bottom() + 5000, 300, 200, SW_SHOWNORMAL},
         {screen.x() + (screen.width() - 300) / 2, screen.y() + (screen.height() - 200) / 2, 300,
          200, SW_SHOWNORMAL}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        quorraltest::Installation install;
        // Must come before the office is made, which reads the placement as it starts.
        store(install, c.stored);
        quorraltest::RunningOffice office;
        ASSERT_TRUE(office.started());
        expectPlacement(shown(office), c.expected);
        EXPECT_TRUE(office.frame()->m_hWnd->isVisible());
    }
}

} // namespace
