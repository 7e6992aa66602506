// The multi-view splitter in a real frame: view ids, which view of a pane is shown and carries
// the pane's id, a view that cannot be made, and the static splitter's pane ids and sizes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

#include "lintrel/CMultiViewSplitter.h"
#include "mfc/CFrameWnd.h"
#include "mfc/CView.h"

namespace {

// Puts a static splitter of one row and two columns into a real frame and checks which view each
// pane shows. The frame creates the splitter in OnCreateClient, during its own Create, so a test
// can call AddView as soon as SetUp is done. Views are made from their runtime class: PaneView
// succeeds, BrokenView fails while its window is being created. The rule under test is that a
// pane's current view is shown and carries the pane's id, while its other views are hidden and
// have id 0.
class PaneView : public CView {
    DECLARE_DYNCREATE(PaneView)
};
IMPLEMENT_DYNCREATE(PaneView, CView)

class BrokenView : public CView {
    DECLARE_DYNCREATE(BrokenView)

protected:
    // Returning -1 from OnCreate makes the creation of the window fail, which is how AddView comes
    // to meet a view that cannot be made.
    int OnCreate() override { return -1; }
};
IMPLEMENT_DYNCREATE(BrokenView, CView)

class SplitFrame : public CFrameWnd {
public:
    // Held by value, so the splitter lives exactly as long as the frame and must not be used after
    // DestroyWindow.
    CMultiViewSplitter splitter;

protected:
    // The result is passed on, so a splitter that cannot be made also fails the frame's Create and
    // with it the ASSERT in SetUp.
    BOOL OnCreateClient(CCreateContext *) override { return splitter.CreateStatic(this, 1, 2); }
};

class Splitter : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new SplitFrame; // deletes itself when its window goes
        ASSERT_TRUE(frame->Create(nullptr, CString("Admin"), WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 600, 400), nullptr, 0));
        frame->ShowWindow(SW_SHOW);
    }
    // The frame deletes itself here, so the pointer is stale afterwards. Each test gets a new
    // fixture object and a new frame.
    void TearDown() override { frame->DestroyWindow(); }

    // The view's pane id, and whether it is shown.
    static std::pair<int, bool> state(CWnd *view)
    {
        // isHidden looks at the widget's own hide state, so the answer does not depend on whether
        // the frame has really appeared on screen.
        return {view->GetDlgCtrlID(), !view->m_hWnd->isHidden()};
    }

    SplitFrame *frame = nullptr;
    CCreateContext context;
};

TEST_F(Splitter, ViewIdsCountFromOneAndAFailedViewUsesNoneAndShowsThePaneAgain)
{
    CMultiViewSplitter &s = frame->splitter;
    const int rightPane = s.IdFromRowCol(0, 1);
    EXPECT_EQ(s.AddView(0, 0, RUNTIME_CLASS(PaneView), &context), 1);
    // The failed view takes no number: the next one that succeeds gets 2, not 3.
    EXPECT_EQ(s.AddView(0, 1, RUNTIME_CLASS(BrokenView), &context), -1);
    EXPECT_EQ(s.AddView(0, 1, RUNTIME_CLASS(PaneView), &context), 2);
    // This time the pane already has a view. After the failure that view must be visible and carry
    // the pane's id, as the next checks show.
    EXPECT_EQ(s.AddView(0, 1, RUNTIME_CLASS(BrokenView), &context), -1);
    EXPECT_EQ(state(s.GetView(2)), std::make_pair(rightPane, true));
    EXPECT_EQ(s.GetPane(0, 1), s.GetView(2));
    EXPECT_EQ(s.AddView(0, 1, RUNTIME_CLASS(PaneView), &context), 3);
    // Adding view 3 to the same pane hides view 2 and takes the pane's id from it. View 2 still
    // exists and can be had by its number.
    EXPECT_EQ(state(s.GetView(2)), std::make_pair(0, false));
    EXPECT_EQ(state(s.GetView(3)), std::make_pair(rightPane, true));
    EXPECT_EQ(s.GetView(4), nullptr);
    // The left pane keeps its view whatever happens to the right one.
    EXPECT_EQ(state(s.GetView(1)), std::make_pair(s.IdFromRowCol(0, 0), true));
    EXPECT_TRUE(s.GetView(1)->IsKindOf(RUNTIME_CLASS(PaneView)));
}

TEST_F(Splitter, ShowViewSwapsWhichViewIsShownAndCarriesThePaneId)
{
    CMultiViewSplitter &s = frame->splitter;
    const int rightPane = s.IdFromRowCol(0, 1);
    int first = s.AddView(0, 1, RUNTIME_CLASS(PaneView), &context);
    int second = s.AddView(0, 1, RUNTIME_CLASS(PaneView), &context);
    struct Step {
        int show;
        int current;
    };
    // Showing the shown view again changes nothing; an id never added does nothing.
    const Step steps[] = {
        {first, first}, {first, first}, {second, second}, {99, second}, {-1, second}};
    for (const Step &step : steps) {
        s.ShowView(step.show);
        // Reset for each step, so the number compared below must come from this call.
        int shown = 0;
        CWnd *current = s.GetCurrentView(0, 1, &shown);
        int hidden = step.current == first ? second : first;
        EXPECT_EQ(shown, step.current) << "show " << step.show;
        EXPECT_EQ(current, s.GetView(step.current)) << "show " << step.show;
        EXPECT_EQ(s.GetPane(0, 1), current) << "show " << step.show;
        EXPECT_EQ(state(current), std::make_pair(rightPane, true)) << "show " << step.show;
        EXPECT_EQ(state(s.GetView(hidden)), std::make_pair(0, false)) << "show " << step.show;
    }
}

TEST_F(Splitter, AnEmptyPaneHasNoCurrentViewAndLeavesTheIdAlone)
{
    // A value GetCurrentView would not give here, which shows that an empty pane leaves the
    // variable unwritten.
    int id = 77;
    EXPECT_EQ(frame->splitter.GetCurrentView(0, 0, &id), nullptr);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(frame->splitter.GetCurrentView(0, 0, nullptr), nullptr);
    EXPECT_EQ(frame->splitter.GetPane(0, 0), nullptr);
}

TEST_F(Splitter, PaneIdsStartAtTheFirstPaneIdAndColumnsTakeTheirIdealWidth)
{
    CMultiViewSplitter &s = frame->splitter;
    // The id is 0xE900 + row * 16 + column, so row 2, column 3 gives 0xE900 + 0x20 + 3 = 0xE923.
    // It is pure arithmetic and also works for cells this splitter of one row does not have.
    const std::tuple<int, int, int> ids[] = {
        {0, 0, 0xE900}, {0, 1, 0xE901}, {1, 0, 0xE910}, {2, 3, 0xE923}};
    for (const auto &[row, column, id] : ids) {
        EXPECT_EQ(s.IdFromRowCol(row, column), id) << row << "," << column;
    }
    EXPECT_EQ(s.GetRowCount(), 1);
    EXPECT_EQ(s.GetColumnCount(), 2);
    EXPECT_EQ(frame->mainWindow()->centralWidget(), s.m_hWnd);
    s.AddView(0, 0, RUNTIME_CLASS(PaneView), &context);
    s.AddView(0, 1, RUNTIME_CLASS(PaneView), &context);
    s.SetColumnInfo(0, 150, 40);
    s.SetColumnInfo(1, 300, 40);
    // The column settings are applied to the panes here, and the pending events are then handled
    // before the widths are read.
    s.RecalcLayout();
    QApplication::processEvents();
    int ideal = 0;
    int minimum = 0;
    s.GetColumnInfo(0, ideal, minimum);
    // The ideal width reads back as it was set, even though the pane itself is stretched to fill
    // the frame.
    EXPECT_EQ(std::make_pair(ideal, minimum), std::make_pair(150, 40));
    int left = s.GetPane(0, 0)->m_hWnd->width();
    int right = s.GetPane(0, 1)->m_hWnd->width();
    // The frame is wider than both ideals: the splitter keeps their proportion.
    EXPECT_NEAR(static_cast<double>(right) / left, 2.0, 0.1);
}

} // namespace
