// Window hooks on real widgets and the notification-area icon against a fake tray (the
// offscreen platform has no tray host) and against the real one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "lintrel/CSubclassWnd.h"
#include "lintrel/CTrayIcon.h"
#include "mfc/CWinApp.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

namespace {

// WM_APP and above is the range Windows leaves to applications, so no system message can be
// mistaken for this one.
constexpr UINT WM_PING = WM_APP + 7;

// Writes its name before it passes the message on, so the order of names in the log is the order
// in which the chain was walked. Passing on is essential: a hook that kept the message would cut
// off the hooks behind it and the window itself.
class RecordingHook : public CSubclassWnd {
public:
    RecordingHook(std::vector<std::string> &log, std::string name) : m_log(log), m_name(name) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PING) {
            m_log.push_back(m_name);
        }
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }

private:
    // A reference to the fixture's log, shared with the window and the other hooks, so all entries
    // fall into one sequence.
    std::vector<std::string> &m_log;
    std::string m_name;
};

// The end of the chain: it answers the ping itself and does not hand it to CWnd. The log pointer
// starts null and must be set before the first ping arrives.
class PingWnd : public CWnd {
public:
    std::vector<std::string> *log = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PING) {
            log->push_back("window");
            return 9;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class Hooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        wnd = new PingWnd;
        wnd->log = &log;
        ASSERT_TRUE(wnd->Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 1));
    }
    // Hooks are locals of the test bodies and are gone by now, so the window object outlives each
    // of them.
    void TearDown() override { delete wnd; }

    // A message through the window's queue, as other threads' messages come.
    std::vector<std::string> ping()
    {
        // Emptied first, so that the result holds this ping's entries alone and a test can ping
        // several times.
        log.clear();
        wnd->PostMessage(WM_PING, 0, 0);
        // PostMessage only queues; the log stays empty until the event loop has run here.
        QCoreApplication::processEvents();
        return log;
    }

    std::vector<std::string> log;
    PingWnd *wnd = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(Hooks, TwoHooksBothSeeEveryMessageTheLaterFirst)
{
    RecordingHook first(log, "first"), second(log, "second");
    first.HookWindow(wnd);
    second.HookWindow(wnd);
    // The map holds just the head of the chain, the hook set last; the earlier one is reached
    // through nextHook().
    EXPECT_EQ(CSubclassWndMap::instance().Lookup(wnd->m_hWnd), &second);
    EXPECT_EQ(second.nextHook(), &first);
    EXPECT_EQ(ping(), (Log{"second", "first", "window"}));
}

TEST_F(Hooks, RemovingEitherHookKeepsTheOtherAndRemovingBothRestoresTheWindow)
{
    // The two cases take different paths: "first" sits behind the head and must be unlinked from
    // the middle, while "second" is the head, so the map entry has to pass to "first".
    struct Case {
        const char *removeFirst;
        Log afterOne;
    };
    for (const Case &c :
         {Case{"first", {"second", "window"}}, Case{"second", {"first", "window"}}}) {
        RecordingHook first(log, "first"), second(log, "second");
        first.HookWindow(wnd);
        second.HookWindow(wnd);
        (std::string(c.removeFirst) == "first" ? first : second).Unhook();
        EXPECT_EQ(ping(), c.afterOne) << c.removeFirst;
        // One of these two calls meets a hook that is already off, so a repeated Unhook must leave
        // the rest of the chain alone.
        first.Unhook();
        second.Unhook();
        EXPECT_EQ(CSubclassWndMap::instance().Lookup(wnd->m_hWnd), nullptr);
        EXPECT_EQ(ping(), Log{"window"}) << c.removeFirst;
    }
}

TEST_F(Hooks, HookingAgainMovesTheHookInsteadOfChainingItTwice)
{
    RecordingHook first(log, "first");
    first.HookWindow(wnd);
    // Were the hook linked in a second time, it would follow itself and the ping would log "first"
    // more than once.
    first.HookWindow(wnd);
    EXPECT_EQ(ping(), (Log{"first", "window"}));
    // Hooking a null window means unhooking. The cast gives the null its CWnd * type for the call.
    first.HookWindow(static_cast<CWnd *>(nullptr));
    EXPECT_FALSE(first.IsHooked());
    EXPECT_EQ(ping(), Log{"window"});
}

TEST_F(Hooks, DestroyingTheWindowTakesEveryHookOff)
{
    RecordingHook first(log, "first"), second(log, "second");
    first.HookWindow(wnd);
    second.HookWindow(wnd);
    // Read before the window is destroyed, because the lookup afterwards needs the old handle
    // value.
    HWND handle = wnd->m_hWnd;
    wnd->DestroyWindow();
    EXPECT_FALSE(first.IsHooked());
    EXPECT_FALSE(second.IsHooked());
    EXPECT_EQ(CSubclassWndMap::instance().Lookup(handle), nullptr);
    first.Unhook(); // does nothing more
}

// A tray that records what the icon asks of it.
class FakeTray : public CTrayBackend {
public:
    // Kept outside the tray object because the icon takes ownership of its backend; the test goes
    // on reading the counts and switching refuse through this struct.
    struct State {
        int adds = 0;
        int removes = 0;
        bool shown = false;
        QString tip;
        bool refuse = false;
    };
    explicit FakeTray(State &s) : m_s(s) {}
    bool add(const QIcon &, const QString &tip) override
    {
        // A refused attempt is counted too, which lets a test tell a retried add from a modify.
        ++m_s.adds;
        m_s.shown = !m_s.refuse;
        m_s.tip = tip;
        return !m_s.refuse;
    }
    bool modify(const QIcon &, const QString &tip) override
    {
        m_s.tip = tip;
        // Succeeds only while the icon is shown, like a tray that does not know the icon it is
        // asked to change.
        return m_s.shown;
    }
    bool remove() override
    {
        ++m_s.removes;
        m_s.shown = false;
        return true;
    }

private:
    State &m_s;
};

constexpr UINT ID_TRAY = 5;
constexpr UINT WM_TRAY = WM_APP + 9;
constexpr UINT IDR_TRAY = 140;
// Must lie within the range CommandWnd listens to, 32000 to 32999, or the chosen command would not
// be recorded.
constexpr UINT ID_OPEN = 32001;

class CommandWnd : public CWnd {
public:
    std::vector<UINT> commands;
    CommandWnd()
    {
        AddCommandRange(32000, 32999, [this](UINT id) { commands.push_back(id); });
    }
};

class Tray : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The program's resources are shared by the whole process, so leftovers of another test
        // are cleared before this one's are added.
        mfc::ResourceModule::program().clear();
        mfc::ResourceModule::program().addIcon(IDR_TRAY, QIcon(QPixmap(16, 16)));
        mfc::ResourceModule::program().addMenu(
            IDR_TRAY, {{"Tray", 0, {{"&Open", ID_OPEN}, {"&Options", 32002}, {"E&xit", 32003}}}});
        ASSERT_TRUE(wnd.Create(nullptr, "tray", 0, CRect(0, 0, 10, 10), nullptr, 1));
        auto backend = std::make_unique<FakeTray>(tray);
        // Taken before the move, which empties the unique_ptr. It stays valid only as long as the
        // icon that now owns the tray.
        fake = backend.get();
        icon = std::make_unique<CTrayIcon>(ID_TRAY, std::move(backend));
        icon->SetNotificationWnd(&wnd, WM_TRAY);
    }
    void TearDown() override
    {
        // The icon goes while the window it notifies, the tray state and the resources still
        // exist.
        icon.reset();
        mfc::ResourceModule::program().clear();
    }

    // Declared before the icon, hence destroyed after it: the backend inside the icon refers to
    // this state.
    FakeTray::State tray;
    FakeTray *fake = nullptr;
    CommandWnd wnd;
    std::unique_ptr<CTrayIcon> icon;
};

TEST_F(Tray, ToolTipsAreCutTo127WithoutSplittingACharacter)
{
    struct Case {
        ZKString tip;
        int expectedLength;
        bool flag;
    };
    // 126 + 2 + 4 = 132 units. A plain cut at 127 would keep the first half of the pair, so the
    // tip has to end at 126.
    std::u16string pairAtTheCut(126, u'a');
    pairAtTheCut += u"\U0001F600tail"; // a surrogate pair in units 127 and 128
    const Case cases[] = {
        {ZKString(200, u'x'), 127, true},
        {ZKString(127, u'y'), 127, true},
        {ZKString(pairAtTheCut), 126, true},
        {ZKString(), 0, false},
    };
    // One icon serves all cases in turn, so the empty tip at the end must also clear the NIF_TIP
    // flag set by those before it.
    for (const auto &c : cases) {
        EXPECT_TRUE(icon->SetToolTip(c.tip));
        EXPECT_EQ(icon->toolTip().length(), c.expectedLength);
        EXPECT_EQ(icon->toolTip(), c.tip.left(c.expectedLength));
        EXPECT_EQ((icon->flags() & NIF_TIP) != 0, c.flag);
    }
}

TEST_F(Tray, SetIconShowsChangesAndRemovesAndZeroOnAHiddenIconDoesNothing)
{
    EXPECT_TRUE(icon->SetIcon(0u));
    EXPECT_EQ(tray.removes, 0);
    EXPECT_FALSE(icon->isShown());
    // Set while the icon is hidden; the text has to be kept and handed to the tray with the later
    // add.
    icon->SetToolTip(ZKString("Visits"));
    EXPECT_TRUE(icon->SetIcon(IDR_TRAY));
    EXPECT_TRUE(icon->isShown());
    EXPECT_EQ(tray.adds, 1);
    EXPECT_EQ(tray.tip, "Visits");
    EXPECT_TRUE(icon->flags() & NIF_MESSAGE);
    EXPECT_TRUE(icon->SetIcon(IDR_TRAY));
    EXPECT_EQ(tray.adds, 1) << "a shown icon is changed, not added again";
    EXPECT_TRUE(icon->SetIcon(0u));
    EXPECT_FALSE(icon->isShown());
    EXPECT_EQ(tray.removes, 1);
}

TEST_F(Tray, ARefusedAddLeavesTheIconNotShownSoTheNextOneTriesAgain)
{
    tray.refuse = true;
    EXPECT_FALSE(icon->SetIcon(IDR_TRAY));
    EXPECT_FALSE(icon->isShown());
    tray.refuse = false;
    EXPECT_TRUE(icon->SetIcon(IDR_TRAY));
    // The refused add and the second one. Had the icon taken itself for shown, it would have
    // called modify and the count would have stayed at 1.
    EXPECT_EQ(tray.adds, 2);
}

TEST_F(Tray, RightClickShowsTheFirstPopupWithItsFirstItemAsDefault)
{
    ASSERT_TRUE(icon->SetMenu(IDR_TRAY));
    ASSERT_TRUE(icon->SetIcon(IDR_TRAY));
    QString defaultItem;
    int items = 0;
    // Queued before the click, because the popup runs inside fake->mouse() and the test only gets
    // control back once it has closed. The lambda runs while the menu is open, inspects it and
    // closes it by choosing an item.
    QTimer::singleShot(0, [&] {
        auto *popup = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        ASSERT_NE(popup, nullptr);
        items = static_cast<int>(popup->actions().size());
        if (popup->defaultAction()) {
            defaultItem = popup->defaultAction()->text();
            EXPECT_TRUE(popup->defaultAction()->font().bold());
        }
        // With nothing selected yet, Down goes to the first item and Return triggers it.
        QTest::keyClick(popup, Qt::Key_Down);
        QTest::keyClick(popup, Qt::Key_Return);
    });
    fake->mouse(WM_RBUTTONUP);
    EXPECT_EQ(items, 3);
    EXPECT_EQ(defaultItem, "&Open");
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.commands, std::vector<UINT>{ID_OPEN}) << "the chosen item's command";
}

TEST_F(Tray, DoubleClickSendsTheFirstItemsCommandAndOtherEventsNothing)
{
    ASSERT_TRUE(icon->SetMenu(IDR_TRAY));
    // No event processing follows, so the command must have reached the window by the time mouse()
    // returns. The icon was not shown either: the menu alone is enough.
    fake->mouse(WM_LBUTTONDBLCLK);
    fake->mouse(WM_LBUTTONDOWN);
    EXPECT_EQ(wnd.commands, std::vector<UINT>{ID_OPEN});
    EXPECT_EQ(icon->OnTrayNotify(ID_TRAY + 1, WM_LBUTTONDBLCLK), 0) << "another icon's id";
}

TEST_F(Tray, AReturningTrayShowsAShownIconAgainAndLeavesAHiddenOneHidden)
{
    fake->taskbarCreated();
    // The icon has not been shown yet, so a tray that comes back has nothing to restore.
    EXPECT_EQ(tray.adds, 0);
    ASSERT_TRUE(icon->SetIcon(IDR_TRAY));
    tray.shown = false; // the tray host went and came back
    fake->taskbarCreated();
    EXPECT_EQ(tray.adds, 2);
    EXPECT_TRUE(icon->isShown());
}

TEST(SystemTray, WithoutATrayHostTheIconReportsNotShown)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, "tray", 0, CRect(0, 0, 10, 10), nullptr, 1));
    // Built without a backend argument, so it talks to the platform's own tray. Adding fails
    // there, while setting a tip and removing a hidden icon still succeed.
    CTrayIcon icon(1);
    icon.SetNotificationWnd(&wnd, WM_APP + 9);
    EXPECT_FALSE(icon.SetIcon(QIcon(QPixmap(16, 16))));
    EXPECT_FALSE(icon.isShown());
    EXPECT_TRUE(icon.SetToolTip(ZKString("tip")));
    EXPECT_TRUE(icon.SetIcon(0u));
}

} // namespace
