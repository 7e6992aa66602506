// The kiosk view with the door-release thread on a pseudo-terminal: the state the thread
// writes reaches the mode line from the thread's posts, and a guest let in releases the door.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <string>

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "CChildView.h"
#include "MainApp.h"
#include "dorvex/DBDatabase.h"
#include "fennick/AppConfig.h"

using zeviq::ZKString;

namespace {

const std::string LockBytes("\xFF\x01\x00", 3);
const std::string UnlockBytes("\xFF\x01\x01", 3);

class ViewWithDoor : public ::testing::Test {
protected:
    void SetUp() override
    {
        char name[128];
        ASSERT_EQ(0, openpty(&m_master, &m_slave, name, nullptr, nullptr));
        ASSERT_TRUE(theAppConfig.init(MainApp::ProgramId, nullptr, true, true))
            << db::DBDatabase::lastErrorText().toUtf8();
        install.module(MainApp::ModuleDoorRelease, true);
        install.module(MainApp::ModuleGuests, true);
        install.machine("common/doorrelease", "Enabled", 1);
        install.option("DoorReleaseEnabled", 1);
        install.machine("common/doorrelease", "DeviceName", std::string(name).substr(5));
        theApp.loadStyles();
        theApp.m_interactiveMode = 1;
        theApp.m_doorReleaseEnabled = true;
        theApp.m_doorReleaseOnEntry = true;
        theApp.m_doorReleaseTimeMS = 300;
        theApp.m_facility.clear();
        theApp.m_facility.id(3);
        theApp.m_organisation.clear();
        theApp.m_organisation.id(1);
        // A release another case ordered while the thread was stopped would still be running
        // when this case starts it: the door starts locked.
        theApp.m_doorRelease.setState(Locked);
    }

    void TearDown() override
    {
        if (view.IsWindow()) {
            view.DestroyWindow();
        }
        theApp.m_doorRelease.stop(true);
        theAppConfig.closeDatabase();
        ::close(m_master);
        ::close(m_slave);
    }

    // What the relay received so far, while the view's events are handled.
    bool arrives(const std::string &bytes)
    {
        return QTest::qWaitFor(
            [&] {
                char buf[64];
                pollfd p{m_master, POLLIN, 0};
                while (::poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) {
                    const ssize_t n = ::read(m_master, buf, sizeof buf);
                    if (n <= 0) {
                        break;
                    }
                    m_received.append(buf, static_cast<size_t>(n));
                }
                return m_received.find(bytes) != std::string::npos;
            },
            10000);
    }

    turneltest::KioskInstallation install;
    CChildView view;
    int m_master = -1;
    int m_slave = -1;
    std::string m_received;
};

TEST_F(ViewWithDoor, TheWrittenStateReachesTheModeLineAndAGuestReleasesTheDoor)
{
    ASSERT_TRUE(view.Create(nullptr, ZKString(), WS_VISIBLE, CRect(0, 0, 800, 600), nullptr, 0));
    ASSERT_TRUE(theApp.m_doorRelease.start());
    ASSERT_TRUE(arrives(LockBytes));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.doorState() == Locked; }));
    EXPECT_EQ("Interactive Mode, Door Locked", view.modeText().toUtf8());
    view.updateButtons();
    ASSERT_NE(nullptr, view.findButton(CChildView::ButtonReleaseDoor));
    EXPECT_TRUE(view.findButton(CChildView::ButtonReleaseDoor)->m_enabled);
    EXPECT_FALSE(view.findButton(CChildView::ButtonActivateDoor)->m_enabled);

    m_received.clear();
    view.onButton(CChildView::ButtonGuestIn);
    EXPECT_TRUE(arrives(UnlockBytes));
    EXPECT_TRUE(arrives(LockBytes));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.doorState() == Locked; }));
}

} // namespace
