// The cursor a window shows: its set-cursor handler is asked as the mouse enters, moves over or
// is pressed on it, before its mouse handler, and a child that leaves it to the default lets
// its parent decide.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "mfc/CWnd.h"

namespace {

// Logs what it is asked and what its mouse handlers see. A window that decides for itself or
// for its children sets its cursor and answers TRUE; else it leaves it to the default.
class CursorWnd : public CWnd {
public:
    CursorWnd(std::string name, std::vector<std::string> &log) : m_name(std::move(name)), m_log(log)
    {
    }
    bool decidesForItself = false;
    bool decidesForChildren = false;
    Qt::CursorShape shape = Qt::ArrowCursor;

protected:
    BOOL OnSetCursor(CWnd *wnd, UINT hitTest, UINT message) override
    {
        const bool itself = wnd == this;
        const auto *asker = dynamic_cast<CursorWnd *>(wnd);
        m_log.push_back(m_name + " asked for " + (asker ? asker->m_name : "?") + " " +
                        std::to_string(hitTest) + " " + std::to_string(message));
        if (itself ? !decidesForItself : !decidesForChildren) {
            return CWnd::OnSetCursor(wnd, hitTest, message);
        }
        SetCursor(QCursor(shape));
        return TRUE;
    }
    void OnMouseMove(UINT, CPoint) override { m_log.push_back(m_name + " move"); }
    void OnLButtonDown(UINT, CPoint) override { m_log.push_back(m_name + " down"); }

private:
    std::string m_name;
    std::vector<std::string> &m_log;
};

// The last entries of the log.
std::vector<std::string> last(const std::vector<std::string> &log, size_t n)
{
    return std::vector<std::string>(
        log.end() - static_cast<std::ptrdiff_t>(std::min(n, log.size())), log.end());
}

TEST(WndCursor, TheHandlerIsAskedBeforeTheMouseHandlerAndAChildsParentDecidesFirst)
{
    std::vector<std::string> log;
    auto frame = std::make_unique<CursorWnd>("frame", log);
    frame->decidesForChildren = true;
    frame->shape = Qt::CrossCursor;
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
    frame->m_hWnd->setCursor(Qt::WaitCursor); // what the frame's widget shows of its own
    CursorWnd pane("pane", log);
    ASSERT_TRUE(
        pane.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 120), frame.get(), 2));
    CursorWnd link("link", log);
    link.decidesForItself = true;
    link.shape = Qt::PointingHandCursor;
    ASSERT_TRUE(
        link.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(160, 20, 260, 120), frame.get(), 3));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame->m_hWnd, 60000));

    const std::string move = " " + std::to_string(HTCLIENT) + " " + std::to_string(WM_MOUSEMOVE);
    const struct {
        const char *where;
        QWidget *over;
        QPoint at;
        std::vector<std::string> logged;
        Qt::CursorShape shape;
    } cases[] = {
        {"the frame's own area",
         frame->m_hWnd,
         QPoint(7, 151),
         {"frame asked for frame" + move, "frame move"},
         Qt::WaitCursor},
        {"the pane",
         pane.m_hWnd,
         QPoint(50, 50),
         {"pane asked for pane" + move, "frame asked for pane" + move, "pane move"},
         Qt::CrossCursor},
        {"the link",
         link.m_hWnd,
         QPoint(50, 50),
         {"link asked for link" + move, "link move"},
         Qt::PointingHandCursor},
        {"the pane again",
         pane.m_hWnd,
         QPoint(60, 60),
         {"pane asked for pane" + move, "frame asked for pane" + move, "pane move"},
         Qt::CrossCursor},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        QTest::mouseMove(c.over, c.at);
        EXPECT_EQ(last(log, c.logged.size()), c.logged);
        EXPECT_EQ(c.over->cursor().shape(), c.shape);
    }

    QTest::mousePress(pane.m_hWnd, Qt::LeftButton, {}, QPoint(60, 60));
    const std::string press = " " + std::to_string(HTCLIENT) + " " + std::to_string(WM_LBUTTONDOWN);
    EXPECT_EQ(last(log, 3),
              (std::vector<std::string>{"pane asked for pane" + press,
                                        "frame asked for pane" + press, "pane down"}));
    QTest::mouseRelease(pane.m_hWnd, Qt::LeftButton, {}, QPoint(60, 60));

    // The message reaches the same handler.
    EXPECT_EQ(frame->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(link.m_hWnd),
                                 MAKELPARAM(HTCLIENT, WM_RBUTTONDOWN)),
              TRUE);
    EXPECT_EQ(log.back(), "frame asked for link 1 " + std::to_string(WM_RBUTTONDOWN));
    frame->DestroyWindow();
}

} // namespace
