// Messages posted and sent to windows from other threads, timers, and the message loop's
// idle calls and quit.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QWidget>

#include "mfc/CWinApp.h"
#include "mfc/CWnd.h"

namespace {

constexpr UINT WM_RECORD = WM_APP + 1;
constexpr UINT WM_ANSWER = WM_APP + 2;
constexpr UINT WM_BLOCK = WM_APP + 3;

class RecordingWnd : public CWnd {
public:
    struct Entry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool onGuiThread;
    };
    std::vector<Entry> entries;
    std::vector<UINT_PTR> timers;
    std::atomic<bool> blocked{false};

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        bool gui = QThread::currentThread() == qApp->thread();
        if (message == WM_RECORD) {
            entries.push_back({message, wParam, lParam, gui});
            return 0;
        }
        if (message == WM_ANSWER) {
            entries.push_back({message, wParam, lParam, gui});
            return static_cast<LRESULT>(wParam * 2 + lParam);
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

protected:
    void OnTimer(UINT_PTR id) override
    {
        timers.push_back(id);
        entries.push_back({WM_TIMER, id, 0, QThread::currentThread() == qApp->thread()});
    }
};

std::unique_ptr<RecordingWnd> makeWindow()
{
    auto wnd = std::make_unique<RecordingWnd>();
    EXPECT_TRUE(wnd->Create(nullptr, "test", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 7));
    return wnd;
}

// Processes events until done() or a generous bound; never a fixed sleep.
template <typename F>
bool pumpUntil(F done, int maxMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < maxMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

TEST(WndMessages, PostsFromEightThreadsAllArriveInEachThreadsOrder)
{
    auto wnd = makeWindow();
    constexpr int Threads = 8;
    constexpr int PerThread = 10000;
    std::vector<std::thread> threads;
    std::atomic<int> refused{0};
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i) {
                if (!wnd->PostMessage(WM_RECORD, t, i)) {
                    ++refused;
                }
            }
        });
    }
    for (auto &th : threads) {
        th.join();
    }
    ASSERT_EQ(refused.load(), 0);
    ASSERT_TRUE(pumpUntil([&] { return wnd->entries.size() >= Threads * PerThread; }));
    EXPECT_EQ(wnd->entries.size(), size_t(Threads * PerThread));
    std::vector<LPARAM> next(Threads, 0);
    for (const auto &e : wnd->entries) {
        ASSERT_TRUE(e.onGuiThread);
        ASSERT_LT(e.wParam, WPARAM(Threads));
        ASSERT_EQ(e.lParam, next[e.wParam]) << "thread " << e.wParam << " out of order";
        ++next[e.wParam];
    }
}

TEST(WndMessages, SendFromWorkerReturnsTheHandlersResultOnTheGuiThread)
{
    auto wnd = makeWindow();
    std::atomic<LRESULT> result{-1};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = wnd->SendMessage(WM_ANSWER, 20, 2);
        done = true;
    });
    ASSERT_TRUE(pumpUntil([&] { return done.load(); }));
    worker.join();
    EXPECT_EQ(result.load(), 42);
    ASSERT_EQ(wnd->entries.size(), 1u);
    EXPECT_TRUE(wnd->entries[0].onGuiThread);
}

TEST(WndMessages, SendOnTheWindowsOwnThreadCallsAtOnce)
{
    auto wnd = makeWindow();
    EXPECT_EQ(wnd->SendMessage(WM_ANSWER, 1, 1), 3);
    EXPECT_EQ(wnd->entries.size(), 1u);
}

// A worker that sends and waits: the window goes (or the application ends) before the GUI
// thread has handled the message; the sender must be let go with 0 at once.
TEST(WndMessages, SendToAWindowDestroyedWhileTheSenderWaitsReturnsZero)
{
    auto wnd = makeWindow();
    std::atomic<LRESULT> result{-1};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = wnd->SendMessage(WM_ANSWER, 20, 2);
        done = true;
    });
    // The GUI thread processes no event meanwhile, so the send can only wait; whether it has
    // reached the queue yet or not, destroying the window must end it with 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(done.load());
    wnd->DestroyWindow();
    worker.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(result.load(), 0);
    EXPECT_FALSE(wnd->PostMessage(WM_RECORD, 0, 0));
    EXPECT_EQ(wnd->SendMessage(WM_ANSWER, 1, 1), 0);
}

class QuitApp : public CWinApp {
public:
    std::vector<LONG> idleCounts;
    int idleRounds = 0;
    CWnd *target = nullptr;
    std::function<void()> onIdle;

    BOOL OnIdle(LONG count) override
    {
        idleCounts.push_back(count);
        if (count == 0) {
            ++idleRounds;
        }
        if (onIdle) {
            onIdle();
        }
        return count < 2;
    }
};

TEST(WndMessages, EndingTheApplicationReleasesAWaitingSenderAndRefusesLaterPosts)
{
    QuitApp app;
    auto wnd = makeWindow();
    std::atomic<LRESULT> result{-1};
    std::atomic<bool> sending{false};
    std::thread worker;
    // The quit is queued before the worker's send, as a view closing at shutdown would meet
    // one: the loop ends without handling the send, and the waiting worker must be let go.
    app.onIdle = [&] {
        if (!sending.exchange(true)) {
            AfxPostQuitMessage(3);
            worker = std::thread([&] { result = wnd->SendMessage(WM_ANSWER, 20, 2); });
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    };
    int code = app.Run();
    worker.join();
    EXPECT_EQ(code, 3);
    EXPECT_EQ(result.load(), 0);
    EXPECT_TRUE(wnd->entries.empty());
    EXPECT_FALSE(wnd->PostMessage(WM_RECORD, 1, 1));
    std::atomic<LRESULT> late{-1};
    std::thread after([&] { late = wnd->SendMessage(WM_ANSWER, 20, 2); });
    after.join();
    EXPECT_EQ(late.load(), 0);
}

// As when a main window closes in a program that pumps Qt's events itself and never runs the
// framework's loop: the quit ends nothing and leaves no ending state behind.
TEST(WndMessages, AQuitThatNoLoopOfTheFrameworkMeetsEndsNothing)
{
    QuitApp app;
    auto wnd = makeWindow();
    AfxPostQuitMessage(7);
    QCoreApplication::processEvents();
    EXPECT_TRUE(wnd->PostMessage(WM_RECORD, 1, 1));
    ASSERT_TRUE(pumpUntil([&] { return wnd->entries.size() == 1; }));
    std::atomic<LRESULT> result{-1};
    std::thread worker([&] { result = wnd->SendMessage(WM_ANSWER, 20, 2); });
    ASSERT_TRUE(pumpUntil([&] { return result.load() != -1; }));
    worker.join();
    EXPECT_EQ(result.load(), 42);
    // The next loop runs until a quit of its own.
    app.onIdle = [&] {
        if (app.idleRounds == 2) {
            AfxPostQuitMessage(2);
        } else if (app.idleRounds == 1 && app.idleCounts.back() == 0) {
            wnd->PostMessage(WM_RECORD, 2, 2);
        }
    };
    EXPECT_EQ(app.Run(), 2);
    EXPECT_EQ(wnd->entries.size(), 3u);
}

TEST(WndMessages, IdleCountsRiseFromZeroUntilOnIdleDeclinesAndRestartAfterAnEvent)
{
    QuitApp app;
    auto wnd = makeWindow();
    app.onIdle = [&] {
        if (app.idleRounds == 1 && app.idleCounts.size() == 3) {
            wnd->PostMessage(WM_RECORD, 0, 0); // wakes the loop: a second round
        } else if (app.idleRounds == 2 && app.idleCounts.back() == 2) {
            AfxPostQuitMessage(0);
        }
    };
    EXPECT_EQ(app.Run(), 0);
    ASSERT_GE(app.idleCounts.size(), 6u);
    EXPECT_EQ(std::vector<LONG>(app.idleCounts.begin(), app.idleCounts.begin() + 3),
              (std::vector<LONG>{0, 1, 2}));
    EXPECT_EQ(app.idleCounts[3], 0);
    EXPECT_EQ(wnd->entries.size(), 1u);
}

TEST(WndMessages, TimersCallOnTimerWithTheirIdOnTheGuiThreadUntilKilled)
{
    auto wnd = makeWindow();
    EXPECT_EQ(wnd->SetTimer(11, 5), 11u);
    EXPECT_EQ(wnd->SetTimer(12, 5), 12u);
    ASSERT_TRUE(pumpUntil([&] {
        return std::count(wnd->timers.begin(), wnd->timers.end(), 11) >= 2 &&
               std::count(wnd->timers.begin(), wnd->timers.end(), 12) >= 2;
    }));
    EXPECT_TRUE(wnd->KillTimer(11));
    EXPECT_FALSE(wnd->KillTimer(11));
    QCoreApplication::processEvents();
    wnd->timers.clear();
    ASSERT_TRUE(pumpUntil([&] { return wnd->timers.size() >= 3; }));
    for (auto id : wnd->timers) {
        EXPECT_EQ(id, 12u);
    }
    for (const auto &e : wnd->entries) {
        EXPECT_TRUE(e.onGuiThread);
    }
}

} // namespace
