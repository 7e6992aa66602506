// Grids on the fixed-metrics device (a 10-point font at 96 dpi: characters 6 wide, lines 16
// high; cell padding 4, 4, 1, 1): column widths from titles and cells, missing width shared out
// to expanding columns and excess taken from shrinking ones down to their floors, the order in
// which cells resolve their settings, spans, contents, which rows are drawn, and the scaling of
// paddings and border lines on a 600-dpi printer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DrawnTexts.h"
#include "FixedMetricsDC.h"
#include "lintrel/GGrid.h"

using zeviq::ZKString;

namespace {

const GFont Ten(u"Arial", 10);

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Cyan = RGB(0, 255, 255);

// A grid of texts, one row per list, in the ten-point font.
void fill(GGrid &grid, const std::vector<std::vector<const char *>> &rows)
{
    grid.setFont(Ten);
    for (const auto &texts : rows) {
        grid.setColumnCount(static_cast<int>(texts.size()));
        GGridRow *r = grid.addRow();
        for (size_t c = 0; c < texts.size(); ++c) {
            r->cell(static_cast<int>(c))->setText(ZKString(texts[c]));
        }
    }
}

std::vector<int> columnWidths(const GGrid &grid)
{
    std::vector<int> w;
    for (int c = 0; c < grid.columnCount(); ++c) {
        w.push_back(grid.column(c)->width());
    }
    return w;
}

TEST(Grids, MissingWidthGoesToTheExpandingColumnsInShares)
{
    zktest::FixedMetricsDC dc;
    GGrid grid;
    fill(grid, {{"a", "b", "c"}});
    for (int c = 0; c < 3; ++c) {
        grid.column(c)->setExpand(true);
    }
    grid.setMinWidthPercent(13); // 52 of 400; the cells take 3 x (6 + 8)
    EXPECT_EQ(grid.fit(&dc, CRect(0, 0, 400, 1000)), 1);
    EXPECT_EQ(columnWidths(grid), (std::vector<int>{17, 17, 18}));
    EXPECT_EQ(grid.size(), CSize(52, 18));
    EXPECT_EQ(grid.row(0)->width(), 52);

    // Without rows: no width unless columns expand, no height.
    GGrid empty;
    empty.setColumnCount(2);
    EXPECT_EQ(empty.fit(&dc, CRect(0, 0, 400, 1000)), 1);
    EXPECT_EQ(empty.size(), CSize(0, 0));
    empty.column(1)->setExpand(true);
    empty.setMinWidthPercent(50);
    empty.fit(&dc, CRect(0, 0, 400, 1000));
    EXPECT_EQ(empty.size(), CSize(200, 0));
}

TEST(Grids, ExcessWidthComesFromShrinkingColumnsNeverBelowTheirWidestWord)
{
    zktest::FixedMetricsDC dc;
    GGrid grid;
    // Shrinking cells wrap to the width left where they are fitted: "xx yy" is 38 wide with a
    // floor of 20 ("yy" and padding), "aaaa bbbb" 62 with a floor of 32; the last column may
    // not shrink.
    fill(grid, {{"xx yy", "aaaa bbbb", "cccccccccc"}});
    grid.column(0)->setShrink(true);
    grid.column(1)->setShrink(true);
    grid.fit(&dc, CRect(0, 0, 100, 1000));
    // Of the excess 68 the first column can give 18 of its share of 34; the second gives 30
    // of the 50 left, down to its floor; the grid stays wider than the room.
    EXPECT_EQ(columnWidths(grid), (std::vector<int>{20, 32, 68}));
    EXPECT_EQ(grid.cell(0, 0)->minWidth(), 20);
    EXPECT_EQ(grid.cell(0, 1)->minWidth(), 32);
    // Both shrunk texts wrap to two lines.
    EXPECT_EQ(grid.size(), CSize(120, 34));

    // Columns that may not shrink keep their width, and the grid stays wider.
    GGrid rigid;
    fill(rigid, {{"xx yy", "aaaa bbbb", "cccccccccc"}});
    rigid.fit(&dc, CRect(0, 0, 100, 1000));
    EXPECT_EQ(columnWidths(rigid), (std::vector<int>{38, 62, 68}));
    EXPECT_EQ(rigid.size(), CSize(168, 18));
}

TEST(Grids, CellsResolveTheirSettingsInTheirOrder)
{
    struct Case {
        const char *name;
        std::function<void(GGrid &)> set;
        COLORREF text, background, border;
    };
    const COLORREF None = GCOLOR_NONE;
    const COLORREF System = GetSysColor(COLOR_WINDOWTEXT);
    const Case cases[] = {
        {"nothing set", [](GGrid &) {}, System, None, None},
        {"alternating rows and columns, row 1 and column 1 odd",
         [](GGrid &g) {
             g.setOddRowForegroundColor(Red);
             g.setOddRowBackgroundColor(Green);
             g.setEvenRowForegroundColor(Black);
             g.setOddColumnForegroundColor(Blue);
             g.setOddColumnBackgroundColor(Yellow);
         },
         Red, Green, None},
        {"the columns' alternation after the rows'",
         [](GGrid &g) {
             g.setEvenRowForegroundColor(Red);
             g.setOddColumnForegroundColor(Blue);
             g.setOddColumnBackgroundColor(Yellow);
         },
         Blue, Yellow, None},
        {"the grid's own colours stop the alternation",
         [](GGrid &g) {
             g.setOddRowForegroundColor(Red);
             g.setOddRowBackgroundColor(Green);
             g.fgColor(Grey);
             g.bgColor(White);
             g.borderColor(Black);
         },
         Grey, White, Black},
        {"the column over the grid",
         [](GGrid &g) {
             g.fgColor(Grey);
             g.column(1)->fgColor(Blue);
             g.column(1)->bgColor(Yellow);
             g.column(1)->borderColor(Cyan);
         },
         Blue, Yellow, Cyan},
        {"the row over the column",
         [](GGrid &g) {
             g.column(1)->fgColor(Blue);
             g.row(1)->fgColor(Green);
             g.row(1)->bgColor(Red);
             g.row(1)->borderColor(Grey);
         },
         Green, Red, Grey},
        {"the cell over the row",
         [](GGrid &g) {
             g.row(1)->fgColor(Green);
             g.cell(1, 1)->fgColor(Cyan);
             g.cell(1, 1)->bgColor(Black);
             g.cell(1, 1)->borderColor(White);
         },
         Cyan, Black, White},
    };
    for (const Case &c : cases) {
        GGrid grid;
        fill(grid, {{"a", "b"}, {"c", "d"}});
        c.set(grid);
        const GGridCell *cell = grid.cell(1, 1);
        EXPECT_EQ(cell->fgColor(), c.text) << c.name;
        EXPECT_EQ(cell->bgColor(), c.background) << c.name;
        EXPECT_EQ(cell->borderColor(), c.border) << c.name;
    }
    // Row 0 and column 0 are even.
    GGrid grid;
    fill(grid, {{"a", "b"}, {"c", "d"}});
    grid.setEvenRowBackgroundColor(Green);
    grid.setOddRowBackgroundColor(Red);
    grid.setEvenColumnForegroundColor(Blue);
    EXPECT_EQ(grid.cell(0, 1)->bgColor(), Green);
    EXPECT_EQ(grid.cell(1, 0)->bgColor(), Red);
    EXPECT_EQ(grid.cell(1, 0)->fgColor(), Blue);
    EXPECT_EQ(grid.cell(1, 1)->fgColor(), GetSysColor(COLOR_WINDOWTEXT));

    // Fonts: the cell's, the column's, the row's, the grid's. Alignment: the cell's, the
    // column's, the row's.
    GFont a(u"Arial", 11), b(u"Arial", 12), d(u"Arial", 14);
    GGridCell *cell = grid.cell(1, 1);
    EXPECT_EQ(cell->font()->size(), 10);
    grid.row(1)->setFont(d);
    EXPECT_EQ(cell->font()->size(), 14);
    grid.column(1)->setFont(b);
    EXPECT_EQ(cell->font()->size(), 12);
    cell->setFont(a);
    EXPECT_EQ(cell->font()->size(), 11);
    EXPECT_EQ(cell->getHAlign(), 0);
    grid.row(1)->setHAlign(GObject::AlignRight);
    EXPECT_EQ(cell->getHAlign(), GObject::AlignRight);
    grid.column(1)->setHAlign(GObject::AlignCentre);
    EXPECT_EQ(cell->getHAlign(), GObject::AlignCentre);
    EXPECT_EQ(cell->getHAlign(true), 0);
    cell->setHAlign(GObject::AlignLeft);
    EXPECT_EQ(cell->getHAlign(), GObject::AlignLeft);
}

TEST(Grids, SpansContentsAndWhichRowsAreDrawn)
{
    zktest::FixedMetricsDC dc;
    GGrid grid;
    fill(grid, {{"a", "b", "c"}, {"wide text here", "x", "y"}});
    // A span past the last column reaches only to it; the cells it covers are not drawn.
    grid.cell(1, 1)->spanCols(5);
    grid.cell(1, 1)->setText(u"spanning cell");
    grid.column(2)->setExpand(true);
    grid.fit(&dc, CRect(0, 0, 600, 1000));
    // "spanning cell" takes 13 x 6 + 8 = 86, and the expanding column takes what is missing.
    EXPECT_EQ(columnWidths(grid), (std::vector<int>{92, 14, 72}));
    dc.clearRecord();
    grid.draw(&dc, CRect(0, 0, 600, 1000));
    EXPECT_EQ(placedTexts(dc),
              (std::vector<std::string>{"a@4,1", "b@96,1", "c@110,1", "wide text here@4,19",
                                        "spanning cell@96,19"}));

    // Contents take the cell's place: their size, their drawing, none of the cell's own looks.
    GGrid withPicture;
    fill(withPicture, {{"name", ""}});
    GGridCell *photo = withPicture.cell(0, 1);
    photo->bgColor(Yellow);
    photo->setContents(new GRect(50, 40, Blue, Black, 1));
    withPicture.fit(&dc, CRect(0, 0, 600, 1000));
    EXPECT_EQ(photo->size(), CSize(50, 40));
    EXPECT_EQ(photo->minWidth(), 50);
    EXPECT_EQ(withPicture.size(), CSize(82, 40));
    dc.clearRecord();
    withPicture.draw(&dc, CRect(0, 0, 600, 1000));
    for (const CDC::Drawn &fillItem : dc.drawn(CDC::Drawn::Fill)) {
        EXPECT_NE(fillItem.color, Yellow);
    }

    // Six rows of 18: from -40 the first two lie above the origin; the row that crosses the
    // bottom at 45 is the last drawn.
    GGrid rows;
    fill(rows, {{"r0"}, {"r1"}, {"r2"}, {"r3"}, {"r4"}, {"r5"}});
    rows.fit(&dc, CRect(0, 0, 600, 1000));
    dc.clearRecord();
    rows.draw(&dc, CRect(0, -40, 600, 45));
    EXPECT_EQ(placedTexts(dc), (std::vector<std::string>{"r2@4,-3", "r3@4,15", "r4@4,33"}));
    dc.clearRecord();
    rows.draw(&dc, CRect(0, 0, 600, 1000), 4, 99);
    EXPECT_EQ(placedTexts(dc), (std::vector<std::string>{"r4@4,1", "r5@4,19"}));
}

TEST(Grids, OnA600DpiPrinterPaddingsAndBorderLinesScaleFromTheScreen)
{
    zktest::FixedMetricsDC dc(600, true);
    GGrid grid;
    fill(grid, {{"ab", "cd"}});
    // Border sides on a column or the grid draw nothing.
    grid.setBorder(GObject::BorderMask, Red);
    grid.column(0)->setBorder(GObject::BorderMask, Red);
    grid.fit(&dc, CRect(0, 0, 4000, 10000));
    // "ab" is 2 x 41 wide and 103 high; padding 4 becomes 25 and 1 becomes 6.
    EXPECT_EQ(grid.cell(0, 0)->size(), CSize(82 + 50, 103 + 12));
    dc.clearRecord();
    grid.drawBorders(&dc, CRect(0, 0, 4000, 10000));
    EXPECT_TRUE(dc.drawn(CDC::Drawn::Line).empty());

    grid.row(0)->setBorder(GObject::BorderTop | GObject::BorderBottom, Blue);
    grid.cell(0, 1)->setBorder(GObject::BorderLeft, Green);
    dc.clearRecord();
    grid.drawBorders(&dc, CRect(0, 0, 4000, 10000));
    const auto lines = dc.drawn(CDC::Drawn::Line);
    ASSERT_EQ(lines.size(), 3u);
    for (const CDC::Drawn &l : lines) {
        EXPECT_EQ(l.width, 6);
    }
    EXPECT_EQ(lines[0].from, CPoint(0, 0));
    EXPECT_EQ(lines[0].to, CPoint(264, 0));
    EXPECT_EQ(lines[1].from, CPoint(0, 115));
    EXPECT_EQ(lines[2].from, CPoint(132, 115));
    EXPECT_EQ(lines[2].to, CPoint(132, 0));
    EXPECT_EQ(lines[2].color, Green);
}

} // namespace
