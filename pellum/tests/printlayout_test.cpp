// The card print layout on the fixed-metrics device at 600 dpi: the print rectangle, the cells
// and pages of each print type, and layouts that could not fit.
#include <gtest/gtest.h>

#include "FixedMetricsDC.h"
#include "pellum/Card.h"
#include "pellum/CardPrintDoc.h"
#include "pellum/CardPrintView.h"
#include "pellum/CardTemplate.h"

namespace {

// A4 as Qt makes a 600-dpi PDF page of it.
const CSize A4(4958, 7017);

// The tests work without a window: they set printInfo(), fill the document with cards(), call
// layOut(), then read drawInfo() and pageCount(), which keep the result of the last layout.
class Layout : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture owns the document; the view is not the one to close it.
        doc.m_bAutoDelete = FALSE;
        view = new CardPrintView;
        doc.AddView(view);
    }
    // The document is a member and outlives the view here, so the view is taken off it before it
    // is deleted; otherwise the document would still hold a pointer to freed memory.
    void TearDown() override
    {
        doc.RemoveView(view);
        delete view;
    }
    // Cards of the default 86 x 54 mm, or of the given size.
    void cards(int n, double width = 86, double height = 54)
    {
        // A call replaces the cards of the call before, so one test can lay out several sets on
        // the same view. The fixture does not delete the cards it adds.
        doc.clear();
        for (int i = 0; i < n; ++i) {
            auto *card = new Card;
            card->getTemplate()->layout(0).getMainSection().width(width);
            card->getTemplate()->layout(0).getMainSection().height(height);
            doc.add(card);
        }
    }
    // Both steps need the same device: the print rectangle found by the first is the input of the
    // second.
    void layOut(zktest::FixedMetricsDC &dc)
    {
        CRect rect;
        view->GetPrintRect(&dc, rect);
        view->UpdateCardDrawInfo(&dc, rect);
    }
    CardPrintDoc doc;
    CardPrintView *view = nullptr;
};

TEST_F(Layout, PrintRectangleWithAndWithoutAnUnprintableBorder)
{
    zktest::FixedMetricsDC dc(600, true, CSize(10, 10));
    dc.setPageSize(A4, CPoint(0, 0), A4);
    CRect rect;
    view->GetPrintRect(&dc, rect);
    // 472 pixels is 20 mm at 600 dpi: 20 / 25.4 x 600 = 472.4, cut to a whole pixel.
    EXPECT_EQ(CRect(472, 472, 4958 - 472, 7017 - 472), rect);
    // A border of 100 x 120 pixels: the margins stay where they are on the paper.
    dc.setPageSize(CSize(4758, 6777), CPoint(100, 120), A4);
    // The rectangle is counted from the corner of the printable area, not of the paper, so left is
    // 472 - 100 = 372 and top 472 - 120 = 352.
    view->GetPrintRect(&dc, rect);
    EXPECT_EQ(CRect(372, 352, 4958 - 472 - 100, 7017 - 472 - 120), rect);
    // Margins inside the border are moved out to it.
    view->printInfo().marginLeft = 1;
    view->printInfo().marginTop = 1;
    // 1 mm is 23 pixels, less than the border's 100 and 120. Left would come to 23 - 100 = -77 and
    // is held at 0.
    view->GetPrintRect(&dc, rect);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
}

TEST_F(Layout, GridCellsPagesAndSides)
{
    zktest::FixedMetricsDC dc(600, true, CSize(10, 10));
    dc.setPageSize(A4, CPoint(0, 0), A4);
    view->printInfo().printType = CardPrintInfo::Grid;
    cards(17);
    layOut(dc);
    const auto &info = view->drawInfo();
    // A card is 86 mm = 2031 pixels by 54 mm = 1275, with 236 pixels (10 mm) between cells, so the
    // second column starts at 472 + 2031 + 236 = 2739. It ends at 4770, beyond the right margin at
    // 4486 but still on the 4958-pixel paper.
    EXPECT_EQ(CRect(472, 472, 472 + 2031, 472 + 1275), info[0].rect);
    EXPECT_EQ(CRect(2739, 472, 2739 + 2031, 472 + 1275), info[1].rect);
    EXPECT_EQ(CRect(472, 472 + 1275 + 236, 472 + 2031, 472 + 2 * 1275 + 236), info[2].rect);
    // Four rows fit below the top margin, not the eight asked for: the 9th card starts page 2.
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(i / 8, info[static_cast<size_t>(i)].page) << i;
    EXPECT_EQ(info[0].rect, info[8].rect);
    EXPECT_EQ(3, view->pageCount());
    for (const auto &card : info)
        EXPECT_LE(card.rect.bottom, A4.cy) << "no card is laid off the paper";

    // Grid prints the fronts on one page and the backs on another, so 3 cards with both sides make
    // 2 pages; OnePerPage makes 3 x 2 = 6. The last case would overflow a signed 16-bit count,
    // which ends at 32,767.
    struct Case {
        int type, cards;
        bool front, back;
        int pages;
    } cases[] = {
        {CardPrintInfo::Grid, 3, true, true, 2},
        {CardPrintInfo::OnePerPage, 3, true, true, 6},
        {CardPrintInfo::OnePerPage, 3, true, false, 3},
        {CardPrintInfo::Grid, 3, false, true, 1},
        {CardPrintInfo::Flow, 3, true, true, 1},
        // The page count is a whole int.
        {CardPrintInfo::OnePerPage, 20000, true, true, 40000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.cards));
        // The view keeps its settings from case to case, so type and both sides are set anew each
        // time.
        view->printInfo().printType = c.type;
        view->printInfo().front = c.front;
        view->printInfo().back = c.back;
        cards(c.cards);
        layOut(dc);
        EXPECT_EQ(c.pages, view->pageCount());
    }
}

TEST_F(Layout, FlowOnPaperSeparatesCardsByTheGapAndTheScreenDoesNot)
{
    zktest::FixedMetricsDC dc(600, true, CSize(10, 10));
    dc.setPageSize(A4, CPoint(0, 0), A4);
    cards(3);
    layOut(dc);
    EXPECT_EQ(CRect(0, 0, 2031, 1275), view->drawInfo()[0].rect);
    EXPECT_EQ(CRect(2267, 0, 2267 + 2031, 1275), view->drawInfo()[1].rect);
    // A third card in the first row would end at 2 x 2267 + 2031 = 6565, off the paper, so it
    // starts a new row.
    EXPECT_EQ(CRect(0, 1275 + 236, 2031, 2 * 1275 + 236), view->drawInfo()[2].rect);

    zktest::FixedMetricsDC screen(96, false, CSize(800, 600));
    view->UpdateCardDrawInfo(&screen, CRect(12, 6, 788, 594));
    // At 96 dpi a card is 325 x 204 pixels and no gap is added. Two cards take 650 of the 776
    // pixels between the borders; a third would need 975.
    EXPECT_EQ(CRect(0, 0, 325, 204), view->drawInfo()[0].rect);
    EXPECT_EQ(CRect(325, 0, 650, 204), view->drawInfo()[1].rect);
    EXPECT_EQ(CRect(0, 204, 325, 408), view->drawInfo()[2].rect);
    EXPECT_EQ(1, view->pageCount());
    EXPECT_EQ(CSize(650 + 24, 408 + 12), view->contentSize()) << "with the border around";
}

TEST_F(Layout, LayoutsThatCannotFitPutEveryCardOnAPage)
{
    struct Case {
        const char *what;
        std::function<void(CardPrintInfo &)> set;
        double cardSize;
    } cases[] = {
        {"margins larger than the paper",
         [](CardPrintInfo &i) { i.marginLeft = i.marginTop = 400; }, 86},
        {"across and down 0", [](CardPrintInfo &i) { i.across = i.down = 0; }, 86},
        {"across and down negative", [](CardPrintInfo &i) { i.across = i.down = -5; }, 86},
        {"gaps of 1000 mm", [](CardPrintInfo &i) { i.gapX = i.gapY = 1000; }, 86},
        {"a card larger than the paper", [](CardPrintInfo &) {}, 400},
    };
    for (const Case &c : cases) {
        for (int type : {CardPrintInfo::Flow, CardPrintInfo::OnePerPage, CardPrintInfo::Grid}) {
            SCOPED_TRACE(std::string(c.what) + " type " + std::to_string(type));
            CardPrintInfo fresh;
            fresh.printType = type;
            c.set(fresh);
            // Just the 400 mm case changes the card size of the print settings as well; at 600 dpi
            // that is 9448 pixels, more than either side of the paper.
            if (c.cardSize > 100)
                fresh.cardWidth = fresh.cardHeight = c.cardSize;
            view->printInfo() = fresh;
            zktest::FixedMetricsDC dc(600, true, CSize(10, 10));
            dc.setPageSize(A4, CPoint(0, 0), A4);
            cards(5, c.cardSize, c.cardSize);
            layOut(dc);
            const auto &info = view->drawInfo();
            ASSERT_EQ(5u, info.size());
            for (size_t i = 0; i < info.size(); ++i)
                EXPECT_LT(info[i].page, 5) << i;
            // Even with no room for a single card, the layout must place one per page at worst:
            // five cards take one to five pages, numbered from 0.
            EXPECT_GE(view->pageCount(), 1);
            EXPECT_LE(view->pageCount(), 5);
        }
    }
}

} // namespace
