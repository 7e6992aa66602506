// The page on the fixed-metrics device with the printing flag at 600 dpi (a 10-point font:
// lines 103 high, characters 41 wide): the paragraph rules, the two layout passes, the
// pagination that splits, moves or keeps paragraphs, drawing a page by number, split lines in
// their font and alignment, and footers stacked against the bottom edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DrawnTexts.h"
#include "FixedMetricsDC.h"
#include "lintrel/GGrid.h"
#include "lintrel/GPage.h"

using zeviq::ZKString;

namespace {

constexpr int Line = 103;

// A body paragraph of n lines "<name>1" ... "<name>n".
GParagraph *lines(GPage &page, const std::string &name, int n)
{
    GParagraph *p = page.body(true);
    std::string text;
    for (int i = 1; i <= n; ++i) {
        text += (i > 1 ? "\n" : "") + name + std::to_string(i);
    }
    p->addString(ZKString(text));
    return p;
}

struct Printer {
    zktest::FixedMetricsDC dc{600, true, CSize(4000, 4000)};
    GPage page;
    // Room for seven lines.
    CRect rect{0, 0, 4000, 7 * Line};

    Printer() { page.setDefaultFont(GFont(u"Arial", 10)); }
    size_t fit()
    {
        page.fit(&dc, rect);
        return page.getPageCount();
    }
    // The first word of each text a page shows, as "word@left,top".
    std::vector<std::string> shown(int number)
    {
        dc.clearRecord();
        page.draw(&dc, rect, number);
        return placedTexts(dc);
    }
    std::vector<std::string> words(int number) { return textsOnly(shown(number)); }
};

using Words = std::vector<std::string>;

TEST(PageParagraphs, AreMadeOnlyWhenAskedAndTheCurrentOneIsKept)
{
    GPage page;
    EXPECT_EQ(page.paragraph(GPage::SectionBody, false, false), nullptr);
    GParagraph *first = page.paragraph(GPage::SectionBody, false, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->owner(), &page);
    EXPECT_EQ(page.body(), first);
    GParagraph *second = page.paragraph(GPage::SectionBody, true, false);
    EXPECT_NE(second, first);
    EXPECT_EQ(page.body(false, false), second);
    auto *own = new GParagraph;
    page.addParagraph(own, GPage::SectionBody);
    EXPECT_EQ(page.body(false, false), nullptr);
    EXPECT_EQ(page.objects(GPage::SectionBody).size(), 3u);
    EXPECT_EQ(page.header(false, false), nullptr);
    page.clear();
    EXPECT_TRUE(page.objects(GPage::SectionBody).empty());
    EXPECT_TRUE(page.changed());
}

TEST(Pagination, SplitsMovesAndKeepsParagraphsByTheirLines)
{
    struct Case {
        const char *name;
        int before;        // lines of a first paragraph
        int lines;         // of the second
        bool keepTogether; // the second
        std::vector<Words> pages;
    };
    const Case cases[] = {
        {"5 lines are split, the last two kept together",
         3,
         5,
         false,
         {{"a1", "a2", "a3", "b1", "b2", "b3"}, {"b4", "b5"}}},
        {"4 lines move as a whole",
         4,
         4,
         false,
         {{"a1", "a2", "a3", "a4"}, {"b1", "b2", "b3", "b4"}}},
        {"one line of room: the first two lines stay together",
         6,
         5,
         false,
         {{"a1", "a2", "a3", "a4", "a5", "a6"}, {"b1", "b2", "b3", "b4", "b5"}}},
        {"kept together, never split",
         3,
         5,
         true,
         {{"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4", "b5"}}},
        {"taller than a page: a page of its own",
         3,
         9,
         true,
         {{"a1", "a2", "a3"}, {"b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"}}},
        {"an empty body has no page", 0, 0, false, {}},
    };
    for (const Case &c : cases) {
        Printer p;
        if (c.before) {
            lines(p.page, "a", c.before);
        }
        if (c.lines) {
            lines(p.page, "b", c.lines)->setKeepTogether(c.keepTogether);
        }
        ASSERT_EQ(p.fit(), c.pages.size()) << c.name;
        for (size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(p.words(static_cast<int>(i)), c.pages[i]) << c.name << ", page " << i;
        }
        EXPECT_TRUE(p.shown(-1).empty()) << c.name;
        EXPECT_TRUE(p.shown(static_cast<int>(c.pages.size())).empty()) << c.name;
    }
}

TEST(Pagination, HeadersAndFootersRepeatAndFootersStackAgainstTheBottom)
{
    Printer p;
    p.rect = CRect(0, 0, 4000, 9 * Line);
    p.page.header()->addString(u"Head");
    p.page.footer()->addString(u"Foot1");
    p.page.footer(true)->addString(u"Foot2");
    lines(p.page, "a", 10);
    // Six lines of room between them: 4 + 4 + 2, the last two together.
    ASSERT_EQ(p.fit(), 2u);
    const int bottom = 9 * Line;
    EXPECT_EQ(p.shown(0),
              (Words{"Head@0,0", "a1@0,103", "a2@0,206", "a3@0,309", "a4@0,412", "a5@0,515",
                     "a6@0,618", "Foot1@0," + std::to_string(bottom - 2 * Line),
                     "Foot2@0," + std::to_string(bottom - Line)}));
    EXPECT_EQ(p.words(1), (Words{"Head", "a7", "a8", "a9", "a10", "Foot1", "Foot2"}));
}

TEST(Pagination, SplitLinesKeepTheirParagraphsFontAndAlignment)
{
    Printer p;
    lines(p.page, "a", 5);
    GParagraph *b = p.page.body(true);
    b->setHAlign(GObject::AlignCentre);
    b->addString(u"B1\nB2\nB3\nB4\nB5", GFont(u"Arial", 20)); // 208 high, 83 wide
    // Two lines of room after the first paragraph, too little for the first two: B1 to B3 on
    // the second page, the last two together on the third.
    ASSERT_EQ(p.fit(), 3u);
    // Drawn straight after fitting, where the last traversal left the default font current.
    p.dc.clearRecord();
    p.page.draw(&p.dc, p.rect, 2);
    const auto texts = p.dc.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text.toStdString(), "B4");
    for (const CDC::Drawn &t : texts) {
        EXPECT_EQ(t.font.lfHeight, -167) << t.text.toStdString();
        EXPECT_EQ(t.rect.left, (4000 - 2 * 83) / 2) << t.text.toStdString();
    }
}

TEST(Pagination, SplitGridRowsKeepTheGridsAlignment)
{
    Printer p;
    auto *grid = new GGrid;
    grid->setFont(GFont(u"Arial", 10));
    grid->setHAlign(GObject::AlignRight);
    grid->setColumnCount(1);
    for (int i = 1; i <= 10; ++i) {
        grid->addRow()->cell(0)->setText(ZKString("r" + std::to_string(i)));
    }
    p.page.addParagraph(grid, GPage::SectionBody);
    // Rows of 103 + 2 x 6; six on the first page (690), four on the second.
    ASSERT_EQ(p.fit(), 2u);
    const auto second = p.shown(1);
    ASSERT_EQ(second.size(), 4u);
    // The rows are as wide as "r10" (123) and its padding of 2 x 25, against the right edge.
    EXPECT_EQ(second[0], "r7@" + std::to_string(4000 - 173 + 25) + ",6");
}

TEST(PageLayout, AWideObjectBringsASecondPassAtItsWidthAndTheScreenHasOnePage)
{
    Printer p;
    GParagraph *wide = p.page.body();
    wide->add(new GRect(5000, 50, RGB(0, 0, 0), RGB(0, 0, 0), 0), true);
    GParagraph *text = p.page.body(true);
    text->addString(u"words");
    p.fit();
    EXPECT_EQ(p.page.width(), 5000);
    EXPECT_EQ(text->width(), 5000) << "fitted again to the widest object's width";

    zktest::FixedMetricsDC screen;
    GPage page;
    page.setDefaultFont(GFont(u"Arial", 10));
    EXPECT_EQ(page.body(), page.body());
    page.body()->addString(u"one");
    page.body(true)->addString(u"two");
    page.fit(&screen, CRect(0, 0, 300, 20));
    EXPECT_EQ(page.getPageCount(), 1u);
    EXPECT_FALSE(page.changed());
    page.recalculate(GPage::ChangeSize);
    EXPECT_TRUE(page.changed());
}

} // namespace
