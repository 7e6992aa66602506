// The splash screen with short times: closing at its time, once the main window exists, at a
// click, and Kill called twice or from several threads at once clearing the caller's pointer once.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include "TempFolder.h"
#include "lintrel/CSplash.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CWinApp.h"

namespace {

std::atomic<int> splashesGone{0};

class CountedSplash : public CSplash {
public:
    using CSplash::CSplash;
    ~CountedSplash() override { ++splashesGone; }
};

class Splash : public ::testing::Test {
protected:
    void SetUp() override
    {
        splashesGone = 0;
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(QString::fromStdString(folder.file("splash.png")), "PNG");
        file = zeviq::ZKString(folder.file("splash.png"));
    }
    void TearDown() override
    {
        if (app.m_pMainWnd) {
            CWnd *main = app.m_pMainWnd;
            app.m_pMainWnd = nullptr;
            main->DestroyWindow();
        }
    }
    // Runs events until done() holds or about two seconds have passed.
    static bool waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 200 && !done(); ++i) {
            QTest::qWait(10);
        }
        return done();
    }
    CWnd *shown(CSplash *splash) const
    {
        waitFor([&] { return splash == nullptr || splash->GetMainWnd() != nullptr; });
        return splash ? splash->GetMainWnd() : nullptr;
    }

    zktest::TempFolder folder;
    zeviq::ZKString file;
    CWinApp app{u"Splash test"};
};

TEST_F(Splash, FlagsFiveCloseAtTheirTimeWithoutAMainWindow)
{
    CSplash *splash = nullptr;
    splash = new CountedSplash(file, 50, SPLASH_CLOSE_ON_INPUT | SPLASH_CLOSE_ON_TIME, &splash);
    CWnd *wnd = shown(splash);
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(wnd->IsWindowVisible());
    CRect r;
    wnd->GetWindowRect(&r);
    EXPECT_EQ(r.Width(), 120);
    EXPECT_EQ(r.Height(), 80);
    EXPECT_TRUE(wnd->m_hWnd->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(wnd->m_hWnd->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(waitFor([&] { return splash == nullptr && splashesGone == 1; }));
}

TEST_F(Splash, WithoutFlagsItWaitsForTheMainWindow)
{
    CSplash *splash = nullptr;
    splash = new CountedSplash(file, 20, 0, &splash);
    ASSERT_NE(shown(splash), nullptr);
    QTest::qWait(300); // many ticks without a main window
    EXPECT_NE(splash, nullptr);
    EXPECT_EQ(splashesGone, 0);
    auto *frame = new CFrameWnd; // deletes itself when its window goes
    ASSERT_TRUE(frame->Create(nullptr, CString("Main"), WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200),
                              nullptr, 0));
    app.m_pMainWnd = frame;
    EXPECT_TRUE(waitFor([&] { return splash == nullptr && splashesGone == 1; }));
}

TEST_F(Splash, AClickClosesItOnlyWithTheInputFlag)
{
    const unsigned short cases[] = {0, SPLASH_CLOSE_ON_INPUT};
    for (unsigned short flags : cases) {
        splashesGone = 0;
        CSplash *splash = nullptr;
        splash = new CountedSplash(file, SPLASH_NO_TIMER, flags, &splash);
        CWnd *wnd = shown(splash);
        ASSERT_NE(wnd, nullptr) << flags;
        QTest::mouseClick(wnd->m_hWnd, Qt::LeftButton, {}, QPoint(10, 10));
        bool closed = waitFor([&] { return splash == nullptr; });
        EXPECT_EQ(closed, flags == SPLASH_CLOSE_ON_INPUT) << flags;
        if (!closed) {
            CSplash::Kill(splash);
        }
        EXPECT_TRUE(waitFor([&] { return splashesGone == 1; })) << flags;
    }
}

TEST_F(Splash, KillTwiceAndFromManyThreadsClearsTheCallersPointerOnce)
{
    CSplash *splash = nullptr;
    splash = new CountedSplash(file, SPLASH_NO_TIMER, 0, &splash);
    ASSERT_NE(shown(splash), nullptr);
    CSplash::Kill(splash);
    EXPECT_EQ(splash, nullptr);
    CSplash::Kill(splash); // the variable is null now: nothing happens
    EXPECT_TRUE(waitFor([&] { return splashesGone == 1; }));

    // Eight threads and the window's own timer kill at once; the object lives until its window
    // goes, which the events after the race let happen.
    splashesGone = 0;
    CSplash *raced = nullptr;
    raced = new CountedSplash(file, SPLASH_NO_TIMER, SPLASH_CLOSE_ON_TIME, &raced);
    CWnd *wnd = shown(raced);
    ASSERT_NE(wnd, nullptr);
    CSplash *target = raced;
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&] {
            while (!go) {
                std::this_thread::yield();
            }
            CSplash::Kill(target);
        });
    }
    go = true;
    wnd->SendMessage(WM_TIMER, 1);
    for (auto &t : threads) {
        t.join();
    }
    EXPECT_EQ(raced, nullptr);
    EXPECT_TRUE(waitFor([&] { return splashesGone == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(splashesGone, 1);
}

} // namespace
