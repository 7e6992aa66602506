// A window's own scroll bars, the wheel and the key state: what the bars keep, what a user's
// clicks, drags and wheel turns send the window, and that the bars move only when it says so.
#include <gtest/gtest.h>

#include <vector>

#include <QApplication>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "mfc/CDC.h"
#include "mfc/CWnd.h"

namespace {

// Keeps every scroll request and wheel turn; moves its bars only when told to follow.
class ScrollingWnd : public CWnd {
public:
    struct Request {
        UINT message;
        UINT code;
        UINT position;
    };
    // delta is signed, negative for a turn towards the user, and point is in screen coordinates.
    struct Wheel {
        UINT flags;
        short delta;
        CPoint point;
    };
    std::vector<Request> requests;
    std::vector<Wheel> wheels;
    std::vector<CSize> sizes;
    std::vector<SHORT> controlStates;
    // While false, requests are recorded and the bars stay put, which shows that a bar does not
    // move by itself.
    bool follow = false;

protected:
    // The request is recorded before the bar moves, so it is kept whether or not the window
    // follows.
    void OnHScroll(UINT code, UINT position, CScrollBar *) override
    {
        requests.push_back({WM_HSCROLL, code, position});
        move(SB_HORZ, code, static_cast<int>(position));
    }
    void OnVScroll(UINT code, UINT position, CScrollBar *) override
    {
        requests.push_back({WM_VSCROLL, code, position});
        move(SB_VERT, code, static_cast<int>(position));
    }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override
    {
        wheels.push_back({flags, delta, point});
        return TRUE;
    }
    void OnSize(UINT, int cx, int cy) override { sizes.emplace_back(cx, cy); }
    void OnKeyDown(UINT key, UINT, UINT) override
    {
        // Only Home is recorded. A press of the Control key also arrives here and would otherwise
        // add an entry of its own.
        if (key == VK_HOME) {
            controlStates.push_back(GetKeyState(VK_CONTROL));
        }
    }

private:
    // Does what a scrolling view would do with a request. The new position is not limited here;
    // SetScrollPos holds it inside the range. The horizontal codes SB_PAGELEFT and SB_PAGERIGHT
    // have the same values as SB_PAGEUP and SB_PAGEDOWN, so one switch serves both bars. With page
    // 100 at position 400, a page down sets 500.
    void move(int bar, UINT code, int position)
    {
        if (!follow) {
            return;
        }
        SCROLLINFO info;
        GetScrollInfo(bar, &info);
        switch (code) {
        case SB_PAGEUP: SetScrollPos(bar, info.nPos - static_cast<int>(info.nPage)); break;
        case SB_PAGEDOWN: SetScrollPos(bar, info.nPos + static_cast<int>(info.nPage)); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetScrollPos(bar, position); break;
        default: break;
        }
    }
};

// Both bars start with a maximum of 999, a page of 100 and position 400, and the tests count from
// these numbers. The window is waited for until it is on screen, since some tests ask whether bars
// are visible and where they lie.
class Scrolling : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.Create(nullptr, CString("scrolling"), WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                               CRect(0, 0, 300, 200), nullptr, 1));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd.m_hWnd));
        for (int bar : {SB_HORZ, SB_VERT}) {
            SCROLLINFO info;
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            info.nMax = 999;
            info.nPage = 100;
            info.nPos = 400;
            wnd.SetScrollInfo(bar, &info);
        }
    }
    // Finds the Qt widget behind a bar, to click it and to compare its value with what the window
    // reports. Returns null if there is none of that orientation.
    QScrollBar *bar(Qt::Orientation orientation) const
    {
        for (auto *b : wnd.m_hWnd->findChildren<QScrollBar *>()) {
            if (b->orientation() == orientation) {
                return b;
            }
        }
        return nullptr;
    }
    // The thickness comes from the current style, so the expected rectangles hold under any theme.
    int extent() const { return wnd.m_hWnd->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

    ScrollingWnd wnd;
};

TEST_F(Scrolling, TheBarsStandAlongTheEdgesOutsideTheClientRectangle)
{
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 300 - extent(), 200 - extent()));
    QScrollBar *vertical = bar(Qt::Vertical);
    ASSERT_NE(vertical, nullptr);
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(vertical->geometry(), QRect(300 - extent(), 0, extent(), 200 - extent()));
    // The size handler hears of the client area, not of the whole widget.
    ASSERT_FALSE(wnd.sizes.empty());
    EXPECT_EQ(wnd.sizes.back(), client.Size());

    wnd.sizes.clear();
    wnd.EnableScrollBarCtrl(SB_HORZ, FALSE);
    EXPECT_FALSE(bar(Qt::Horizontal)->isVisible());
    ASSERT_EQ(wnd.sizes.size(), 1u);
    // The client area gains the height of the hidden bar but stays narrower by the vertical one.
    // With a thickness of 16 it goes from 284 x 184 to 284 x 200.
    EXPECT_EQ(wnd.sizes.back(), CSize(300 - extent(), 200));
    wnd.EnableScrollBarCtrl(SB_HORZ, FALSE); // no change, no size message
    EXPECT_EQ(wnd.sizes.size(), 1u);
}

TEST_F(Scrolling, TheInformationKeptAndThePositionHeldInsideTheRange)
{
    struct Case {
        int min, max;
        UINT page;
        int pos;
        // The position is held between min and max - page + 1, or max itself when the page is 0.
        // For 0 to 999 with page 100 the highest is 900, so 950 becomes 900. For 10 to 20 with
        // page 50 the upper limit would be -29, below the minimum, and the minimum wins.
        int kept;
    };
    for (const Case &c : {
             Case{0, 999, 100, 400, 400},
             Case{0, 999, 100, 950, 900}, // the page's last unit at the maximum
             Case{0, 999, 100, -5, 0},
             Case{0, 23337, 0, 30000, 23337}, // no page: the maximum itself
             Case{10, 20, 50, 15, 10},        // a page larger than the range
         }) {
        SCOPED_TRACE(testing::Message() << c.max << " page " << c.page << " pos " << c.pos);
        SCROLLINFO info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMin = c.min;
        info.nMax = c.max;
        info.nPage = c.page;
        info.nPos = c.pos;
        ASSERT_TRUE(wnd.SetScrollInfo(SB_VERT, &info));
        SCROLLINFO back;
        ASSERT_TRUE(wnd.GetScrollInfo(SB_VERT, &back));
        EXPECT_EQ(back.nMin, c.min);
        EXPECT_EQ(back.nMax, c.max);
        EXPECT_EQ(back.nPage, c.page);
        EXPECT_EQ(back.nPos, c.kept);
        EXPECT_EQ(bar(Qt::Vertical)->value(), c.kept);
        // A bar with nothing to scroll is disabled: 10 to 20 is 11 units, and a page of 50 covers
        // them all. The other cases stay enabled.
        EXPECT_EQ(bar(Qt::Vertical)->isEnabled(), c.page < static_cast<UINT>(c.max - c.min + 1));
    }
    // SetScrollPos returns the position before the call, which the last case left at 10.
    EXPECT_EQ(wnd.SetScrollPos(SB_VERT, 12), 10);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 10); // the range is still 10 .. 20 with page 50
    EXPECT_TRUE(wnd.requests.empty());        // setting a bar sends nothing
}

TEST_F(Scrolling, ClicksInTheTrackAskTheWindowWhichMovesTheBarItself)
{
    QScrollBar *horizontal = bar(Qt::Horizontal);
    ASSERT_NE(horizontal, nullptr);
    // Left of the thumb (at 40 % of the track): one page to the left is asked for.
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(extent() + 3, extent() / 2));
    ASSERT_EQ(wnd.requests.size(), 1u);
    EXPECT_EQ(wnd.requests[0].message, WM_HSCROLL);
    // The click lands 3 pixels past the arrow button, in the track before the thumb. Press and
    // release together must give exactly one request.
    EXPECT_EQ(wnd.requests[0].code, SB_PAGELEFT);
    EXPECT_EQ(wnd.GetScrollPos(SB_HORZ), 400);
    EXPECT_EQ(horizontal->value(), 400); // a window that does not move it keeps it

    wnd.follow = true;
    QScrollBar *vertical = bar(Qt::Vertical);
    // This click lies 3 pixels above the lower arrow button, below the thumb. The window now
    // follows, so 400 plus the page of 100 gives 500, in the window's own record and in the Qt bar
    // alike.
    QTest::mouseClick(vertical, Qt::LeftButton, {},
                      QPoint(extent() / 2, vertical->height() - extent() - 3));
    ASSERT_EQ(wnd.requests.size(), 2u);
    EXPECT_EQ(wnd.requests[1].message, WM_VSCROLL);
    EXPECT_EQ(wnd.requests[1].code, SB_PAGEDOWN);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 500);
    EXPECT_EQ(vertical->value(), 500);
}

TEST_F(Scrolling, DraggingTheThumbTracksItAndEndsWithItsPosition)
{
    wnd.follow = true;
    QScrollBar *vertical = bar(Qt::Vertical);
    // The slider must be down before it is moved, as Qt reports a move as a drag only then. The
    // move gives SB_THUMBTRACK and letting go gives SB_THUMBPOSITION, both with the position 700.
    vertical->setSliderDown(true);
    vertical->setSliderPosition(700); // what a drag of the thumb does
    vertical->setSliderDown(false);
    ASSERT_EQ(wnd.requests.size(), 2u);
    EXPECT_EQ(wnd.requests[0].code, SB_THUMBTRACK);
    EXPECT_EQ(wnd.requests[0].position, 700u);
    EXPECT_EQ(wnd.requests[1].code, SB_THUMBPOSITION);
    EXPECT_EQ(wnd.requests[1].position, 700u);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 700);
    SCROLLINFO info;
    wnd.GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS);
    EXPECT_EQ(info.nTrackPos, 700);
}

TEST_F(Scrolling, SentRequestsAndWheelMessagesReachTheHandlers)
{
    // 40000 does not fit a signed 16-bit number and would turn negative if the upper half of
    // wParam were read as one. It also lies beyond the range, yet the handler gets it as sent.
    wnd.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000));
    ASSERT_EQ(wnd.requests.size(), 1u);
    EXPECT_EQ(wnd.requests[0].code, SB_THUMBTRACK);
    EXPECT_EQ(wnd.requests[0].position, 40000u);
    // The macros keep the low 16 bits, so -240 travels as 65296 and must be read back as a signed
    // short; the same goes for the x of -20. The TRUE that comes back is OnMouseWheel's own
    // result.
    EXPECT_EQ(wnd.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(MK_SHIFT, static_cast<unsigned>(-240)),
                              MAKELPARAM(static_cast<unsigned>(-20), 30)),
              TRUE);
    ASSERT_EQ(wnd.wheels.size(), 1u);
    EXPECT_EQ(wnd.wheels[0].flags, MK_SHIFT);
    EXPECT_EQ(wnd.wheels[0].delta, -240);
    EXPECT_EQ(wnd.wheels[0].point, CPoint(-20, 30));
}

TEST_F(Scrolling, TheWheelOverTheWindowOrItsBarGoesToTheWindow)
{
    // A delta of -100 is no multiple of the usual 120 and must arrive unrounded. The case with the
    // bar as its target shows that a turn over the bar also goes to the window.
    struct Case {
        QWidget *target;
        int delta;
        Qt::KeyboardModifiers modifiers;
        UINT flags;
    };
    for (const Case &c : {
             Case{wnd.m_hWnd, 240, Qt::NoModifier, 0},
             Case{wnd.m_hWnd, -100, Qt::ControlModifier, MK_CONTROL},
             Case{bar(Qt::Vertical), -120, Qt::NoModifier, 0},
         }) {
        SCOPED_TRACE(c.delta);
        wnd.wheels.clear();
        const QPointF local(5, 5);
        const QPointF global = c.target->mapToGlobal(local);
        QWheelEvent event(local, global, QPoint(), QPoint(0, c.delta), Qt::NoButton, c.modifiers,
                          Qt::NoScrollPhase, false);
        // sendEvent delivers before it returns, so the result can be checked without running the
        // event loop.
        QApplication::sendEvent(c.target, &event);
        ASSERT_EQ(wnd.wheels.size(), 1u);
        EXPECT_EQ(wnd.wheels[0].delta, c.delta);
        EXPECT_EQ(wnd.wheels[0].flags, c.flags);
        EXPECT_EQ(wnd.wheels[0].point, CPoint(global.toPoint().x(), global.toPoint().y()));
        EXPECT_EQ(bar(Qt::Vertical)->value(), 400); // the bar did not scroll itself
    }
}

TEST_F(Scrolling, TheKeyStateIsTheOneOfTheKeyBeingHandled)
{
    wnd.m_hWnd->setFocus();
    QTest::keyClick(wnd.m_hWnd, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(wnd.m_hWnd, Qt::Key_Home);
    ASSERT_EQ(wnd.controlStates.size(), 2u);
    // A key that is down sets the top bit of the SHORT, which makes it negative. The second Home
    // comes without Control and must read exactly 0, so nothing may remain from the first.
    EXPECT_LT(wnd.controlStates[0], 0);
    EXPECT_EQ(wnd.controlStates[1], 0);
}

// The window has a vertical bar, so the width expected of the device context is the client's and
// not the full 300. The resolution is compared with the widget's own, which keeps the test
// independent of the screen.
TEST(ClientDC, MeasuresAtTheWindowsResolutionAndClientSize)
{
    CWnd wnd;
    ASSERT_TRUE(
        wnd.Create(nullptr, CString("measure"), WS_VSCROLL, CRect(0, 0, 300, 200), nullptr, 1));
    CClientDC dc(&wnd);
    CRect client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), wnd.m_hWnd->logicalDpiY());
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), client.Width());
    EXPECT_FALSE(dc.IsPrinting());
    EXPECT_GT(dc.GetTextExtent(CString(" ")).cy, 0);
}

} // namespace
