// The page view in a real window under the offscreen platform: the scroll ranges of a tall
// page, the wheel, the keys and the scroll bar as a user works them, fitting on a resize, what
// it paints (nothing while printing) and the printable rectangle inside its margins.
#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QWheelEvent>

#include "CapsDC.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/GPageView.h"
#include "mfc/CPrintInfo.h"

namespace {

// A page of one black rectangle, or of a paragraph of text; the test reads what the view keeps.
class TestPageView : public GPageView {
    DECLARE_DYNCREATE(TestPageView)
public:
    CSize block{200, 5000};
    zeviq::ZKString text;
    int builds = 0;
    bool inkWhilePrinting = false;
    bool grabWhilePrinting = false;

    using GPageView::AdjustScrollPosition;
    using GPageView::GetPrintRect;
    using GPageView::GetScrollPosition;
    using GPageView::ScrollToPosition;
    GPage &page() { return m_page; }
    int factor() const { return scrollDivisor(); }
    bool printing() const { return m_bPrinting; }

protected:
    void BuildPage() override
    {
        ++builds;
        m_page.clear();
        if (text.isEmpty()) {
            m_page.body()->add(new GRect(block.cx, block.cy, 0, GCOLOR_NONE, 0), true);
        } else {
            m_page.setDefaultFont(m_font);
            m_page.body()->addString(text);
        }
        m_bPageBuilt = true;
    }
    void OnPrint(CDC *dc, CPrintInfo *info) override
    {
        GPageView::OnPrint(dc, info);
        if (grabWhilePrinting) {
            inkWhilePrinting = inkWhilePrinting || hasInk(m_hWnd->grab().toImage());
        }
    }

public:
    static bool hasInk(const QImage &image)
    {
        const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        for (int y = 0; y < grey.height(); ++y) {
            const uchar *line = grey.constScanLine(y);
            for (int x = 0; x < grey.width(); ++x) {
                if (line[x] < 128) {
                    return true;
                }
            }
        }
        return false;
    }
};
IMPLEMENT_DYNCREATE(TestPageView, GPageView)

class PageView : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (view) {
            view->DestroyWindow(); // the view deletes itself
        }
        mfc::setDefaultPrinterName(CString());
    }
    // A shown view of the size, painted once.
    TestPageView *show(CSize page, int width = 300, int height = 200)
    {
        view = new TestPageView;
        view->block = page;
        return create(width, height);
    }
    TestPageView *showText(const zeviq::ZKString &text, int width, int height)
    {
        view = new TestPageView;
        view->text = text;
        return create(width, height);
    }
    TestPageView *create(int width, int height)
    {
        if (!view->Create(nullptr, CString("page"), WS_VISIBLE, CRect(0, 0, width, height), nullptr,
                          1) ||
            !QTest::qWaitForWindowExposed(view->m_hWnd)) {
            return nullptr;
        }
        paint();
        return view;
    }
    void paint()
    {
        view->m_hWnd->repaint();
        QApplication::processEvents();
    }
    // One blank of the view font ("Arial", 10 points) on the window.
    CSize blank()
    {
        CClientDC dc(view);
        GFont font(zeviq::ZKString(u"Arial"), 10);
        CFont *old = font.select(&dc);
        const CSize size = dc.GetTextExtent(CString(" "));
        dc.SelectObject(old);
        return size;
    }
    SCROLLINFO info(int bar) const
    {
        SCROLLINFO i;
        view->GetScrollInfo(bar, &i);
        return i;
    }
    CRect client() const
    {
        CRect r;
        view->GetClientRect(&r);
        return r;
    }
    void wheel(int delta)
    {
        const QPointF local(20, 20);
        QWheelEvent event(local, view->m_hWnd->mapToGlobal(local), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->m_hWnd, &event);
    }

    TestPageView *view = nullptr;
};

TEST_F(PageView, ATallPageCountsItsVerticalRangeInUnitsOfTheScrollFactor)
{
    struct Case {
        int height;
        int factor;
        int max; // (height + 12) / factor
    };
    for (const Case &c : {Case{70000, 3, 23337}, Case{32755, 1, 32767}, Case{32756, 2, 16384}}) {
        SCOPED_TRACE(c.height);
        ASSERT_NE(show(CSize(200, c.height)), nullptr);
        EXPECT_EQ(view->factor(), c.factor);
        const SCROLLINFO v = info(SB_VERT);
        EXPECT_EQ(v.nMin, 0);
        EXPECT_EQ(v.nMax, c.max);
        EXPECT_EQ(v.nPage, static_cast<UINT>(client().Height() / c.factor));
        // The bottom, in pixels, is the page's height less the window's.
        QTest::keyClick(view->m_hWnd, Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(view->GetScrollPosition().y / c.factor,
                  (c.height - client().Height()) / c.factor);
        view->DestroyWindow();
        view = nullptr;
    }
}

TEST_F(PageView, WheelTurnsScrollByWholeNotchesOfLineSteps)
{
    struct Case {
        int height;
        int delta;
        int lines; // line steps down
    };
    for (const Case &c : {Case{5000, 240, -2}, Case{5000, 100, 0}, Case{5000, -120, 1},
                          Case{5000, -360, 3}, Case{70000, 240, -2}, Case{70000, -119, 0}}) {
        SCOPED_TRACE(testing::Message() << c.height << " delta " << c.delta);
        ASSERT_NE(show(CSize(200, c.height)), nullptr);
        const int factor = view->factor();
        view->ScrollToPosition(CPoint(0, 3000));
        const int start = view->GetScrollPos(SB_VERT);
        ASSERT_EQ(start, 3000 / factor);
        wheel(c.delta);
        // Each step moves by the line's height in whole units, as the bar counts.
        const int step = blank().cy / factor;
        EXPECT_EQ(view->GetScrollPos(SB_VERT), start + c.lines * step);
        view->DestroyWindow();
        view = nullptr;
    }
}

TEST_F(PageView, KeysScrollToTheEdgesAndByPages)
{
    // Wider and taller than the window: both bars scroll.
    ASSERT_NE(show(CSize(1000, 5000)), nullptr);
    const int pageWidth = view->page().width();
    const int pageHeight = view->page().height();
    ASSERT_GT(pageWidth, client().Width());
    const int line = blank().cy;
    struct Case {
        const char *name;
        CPoint from;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        CPoint to;
    };
    const int right = pageWidth - client().Width();
    const int bottom = pageHeight - client().Height();
    for (const Case &c : {
             Case{"Ctrl+Home", {100, 1000}, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
             Case{"Home", {100, 1000}, Qt::Key_Home, Qt::NoModifier, {0, 1000}},
             Case{"End", {0, 1000}, Qt::Key_End, Qt::NoModifier, {right, 1000}},
             Case{"Ctrl+End", {0, 1000}, Qt::Key_End, Qt::ControlModifier, {right, bottom}},
             Case{"Page Down",
                  {0, 1000},
                  Qt::Key_PageDown,
                  Qt::NoModifier,
                  {0, 1000 + client().Height() - line}},
             Case{"Page Up",
                  {0, 1000},
                  Qt::Key_PageUp,
                  Qt::NoModifier,
                  {0, 1000 - (client().Height() - line)}},
             Case{"Up", {0, 1000}, Qt::Key_Up, Qt::NoModifier, {0, 1000 - line}},
             Case{"Down at the top", {0, 0}, Qt::Key_Down, Qt::NoModifier, {0, line}},
             Case{"Up at the top", {0, 0}, Qt::Key_Up, Qt::NoModifier, {0, 0}},
             Case{"Right", {0, 0}, Qt::Key_Right, Qt::NoModifier, {4 * blank().cx, 0}},
             Case{"Shift+Right",
                  {0, 0},
                  Qt::Key_Right,
                  Qt::ShiftModifier,
                  {client().Width() - 4 * blank().cx, 0}},
         }) {
        SCOPED_TRACE(c.name);
        view->ScrollToPosition(c.from);
        ASSERT_EQ(view->GetScrollPosition(), c.from);
        QTest::keyClick(view->m_hWnd, c.key, c.modifiers);
        EXPECT_EQ(view->GetScrollPosition(), c.to);
    }
}

TEST_F(PageView, PageDownInAWindowLowerThanALineScrollsByOneLine)
{
    ASSERT_NE(show(CSize(100, 5000), 300, 200), nullptr);
    const int line = blank().cy;
    view->MoveWindow(0, 0, 300, line / 2);
    QApplication::processEvents();
    ASSERT_LT(client().Height(), line);
    ASSERT_GT(client().Height(), 0);
    view->ScrollToPosition(CPoint(0, 1000));
    QTest::keyClick(view->m_hWnd, Qt::Key_PageDown);
    EXPECT_EQ(view->GetScrollPosition().y, 1000 + line);
    QTest::keyClick(view->m_hWnd, Qt::Key_PageUp);
    EXPECT_EQ(view->GetScrollPosition().y, 1000);
}

TEST_F(PageView, AClickInTheBarLeftOfTheThumbScrollsOnePageLeft)
{
    ASSERT_NE(show(CSize(2000, 5000)), nullptr);
    QScrollBar *horizontal = nullptr;
    for (auto *bar : view->m_hWnd->findChildren<QScrollBar *>()) {
        if (bar->orientation() == Qt::Horizontal) {
            horizontal = bar;
        }
    }
    ASSERT_NE(horizontal, nullptr);
    ASSERT_TRUE(horizontal->isVisible());
    view->ScrollToPosition(CPoint(1500, 0));
    const int extent = horizontal->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QTest::mouseClick(horizontal, Qt::LeftButton, {}, QPoint(extent + 2, horizontal->height() / 2));
    EXPECT_EQ(view->GetScrollPosition().x, 1500 - (client().Width() - 4 * blank().cx));
    EXPECT_EQ(horizontal->value(), view->GetScrollPosition().x);
}

TEST_F(PageView, AMovedPositionIsComparedInScrollUnits)
{
    ASSERT_NE(show(CSize(200, 70000)), nullptr);
    ASSERT_EQ(view->factor(), 3);
    view->SetScrollPos(SB_VERT, 30);
    // 30 pixels are unit 10, not the unit 30 the bar is at.
    view->ScrollToPosition(CPoint(0, 30));
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 10);
    view->AdjustScrollPosition(0, -7); // two units, toward zero
    EXPECT_EQ(view->GetScrollPos(SB_VERT), 8);
}

TEST_F(PageView, AResizeFitsThePageToTheNewWidth)
{
    zeviq::ZKString text;
    for (int i = 0; i < 200; ++i) {
        text += zeviq::ZKString(u"word ");
    }
    ASSERT_NE(showText(text, 300, 200), nullptr);
    const int narrowHeight = view->page().height();
    EXPECT_EQ(view->page().width(), client().Width() - 24);
    EXPECT_EQ(info(SB_VERT).nMax, narrowHeight + 12);

    view->MoveWindow(0, 0, 600, 200);
    QApplication::processEvents();
    EXPECT_EQ(view->page().width(), client().Width() - 24);
    EXPECT_LT(view->page().height(), narrowHeight);
    EXPECT_EQ(info(SB_VERT).nMax, view->page().height() + 12);
    EXPECT_EQ(info(SB_HORZ).nMax, view->page().width() + 24);
    EXPECT_EQ(view->builds, 1); // fitted again, not built again
}

TEST_F(PageView, APageBuiltOnTheFirstPaintIsFittedBeforeItIsDrawn)
{
    ASSERT_NE(show(CSize(200, 150)), nullptr);
    EXPECT_EQ(view->builds, 1);
    EXPECT_EQ(view->page().height(), 150);
    EXPECT_TRUE(TestPageView::hasInk(view->m_hWnd->grab().toImage()));
}

TEST_F(PageView, PrintingPaintsNothingOnTheWindowAndGivesItsLayoutBack)
{
    zktest::TempFolder folder;
    const std::string pdf = zktest::printOutputFolder(folder) + "/pageview-window.pdf";
    mfc::setDefaultPrinterName(CString(pdf.c_str()));
    ASSERT_NE(show(CSize(200, 150)), nullptr);
    const CSize screen(view->page().width(), view->page().height());
    view->grabWhilePrinting = true;
    ASSERT_TRUE(view->OnCmdMsg(ID_FILE_PRINT_DIRECT, CN_COMMAND, nullptr));
    EXPECT_FALSE(view->inkWhilePrinting);
    EXPECT_FALSE(view->printing());
    EXPECT_EQ(zktest::pdfPageCount(pdf), 1);
    // The next paint fits the page for the window again.
    paint();
    EXPECT_EQ(CSize(view->page().width(), view->page().height()), screen);
    EXPECT_TRUE(TestPageView::hasInk(view->m_hWnd->grab().toImage()));
}

TEST_F(PageView, ThePrintRectangleLiesInsideTheDefaultMargins)
{
    ASSERT_NE(show(CSize(200, 150)), nullptr);
    CRect rect;
    CapsDC caps(600, CSize(4960, 7016));
    view->GetPrintRect(&caps, rect);
    EXPECT_EQ(rect, CRect(354, 236, 4606, 6780)); // 15 and 10 mm, truncated

    // A real PDF printer with an unprintable border of 36 by 72 points (300 by 600 units).
    zktest::TempFolder folder;
    QPrinter printer;
    ASSERT_TRUE(mfc::setUpPrinter(printer, CString(folder.file("border.pdf").c_str())));
    printer.setPageMargins(QMarginsF(36, 72, 36, 72), QPageLayout::Point);
    QPainter painter(&printer);
    CDC dc(&painter);
    ASSERT_EQ(dc.GetDeviceCaps(HORZRES), 4358);
    view->GetPrintRect(&dc, rect);
    EXPECT_EQ(rect, CRect(54, 0, 4304, 5817));
    painter.end();
}

} // namespace
