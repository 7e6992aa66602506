// Tables on the fixed-metrics device (a 10-point font at 96 dpi: characters 6 wide, lines 16
// high; cell padding 4, 4, 1, 1): rows and columns made on demand, cells measured by their
// lines, minimum widths and spare width shared over expanding columns, the orders in which
// cells resolve colours, alignment and fonts, what a table paints, and tables on printed pages
// at 600 dpi, on the fixed-metrics device and in a real PDF file.
#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include <QPainter>
#include <QPrinter>

#include "DrawnTexts.h"
#include "FixedMetricsDC.h"
#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/GPage.h"
#include "lintrel/GTable.h"
#include "mfc/CPrintInfo.h"

using zeviq::ZKString;
using zeviq::ZKStringArray;

namespace {

const GFont Ten(u"Arial", 10);

constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
constexpr COLORREF Grey = RGB(128, 128, 128);
constexpr COLORREF Black = RGB(0, 0, 0);
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF Cyan = RGB(0, 255, 255);

// A table of texts in the ten-point font, one row per list.
void fill(GTable &table, const std::vector<std::vector<const char *>> &rows)
{
    table.setFont(Ten);
    for (const auto &texts : rows) {
        ZKStringArray row;
        for (const char *t : texts) {
            row.add(ZKString(t));
        }
        table.add(row, true);
    }
}

std::vector<int> columnWidths(const GTable &table)
{
    std::vector<int> w;
    for (int c = 0; c < table.getColumnCount(); ++c) {
        w.push_back(table.getColumn(c)->getWidth());
    }
    return w;
}

TEST(Tables, MakeRowsColumnsAndCellsOnDemand)
{
    // One text without columns: a row without cells, the text dropped.
    GTable bare;
    EXPECT_EQ(bare.add(u"lost", false), 0);
    EXPECT_EQ(bare.getRowCount(), 1);
    EXPECT_EQ(bare.getColumnCount(), 0);
    EXPECT_EQ(bare.getCell(0, 0), nullptr);
    // With the flag a column comes first.
    GTable one;
    EXPECT_EQ(one.add(u"kept", true), 0);
    ASSERT_NE(one.getCell(0, 0), nullptr);
    EXPECT_EQ(one.getCell(0, 0)->getText(), ZKString(u"kept"));
    EXPECT_EQ(one.add(u"next", true), 1);
    EXPECT_EQ(one.getColumnCount(), 1);

    GTable table;
    table.setColumnCount(2);
    const ZKStringArray three{ZKString(u"a"), ZKString(u"b"), ZKString(u"c")};
    EXPECT_EQ(table.add(three, false), 0);
    EXPECT_EQ(table.getColumnCount(), 2);
    EXPECT_EQ(table.getCell(0, 1)->getText(), ZKString(u"b"));
    EXPECT_EQ(table.getCell(0, 2), nullptr);
    // Growing to three columns gives every earlier row an empty third cell.
    EXPECT_EQ(table.add(three, true), 1);
    EXPECT_EQ(table.getColumnCount(), 3);
    ASSERT_NE(table.getCell(0, 2), nullptr);
    EXPECT_TRUE(table.getCell(0, 2)->getText().isEmpty());
    EXPECT_EQ(table.getCell(1, 2)->getText(), ZKString(u"c"));
    EXPECT_EQ(table.getCell(0, 2)->getRow(), table.getRow(0));
    EXPECT_EQ(table.getCell(0, 2)->getColumn(), table.getColumn(2));
    EXPECT_EQ(table.addColumn(), 3);
    EXPECT_EQ(table.addRow(), 2);
    EXPECT_EQ(table.getRow(2)->getCell(3)->getTable(), &table);
    table.setColumnCount(1);
    EXPECT_EQ(table.getColumnCount(), 4);

    // Indexes out of range: null, and setters that change nothing.
    GTable two;
    fill(two, {{"a", "b"}});
    EXPECT_EQ(two.getCell(0, 5), nullptr);
    EXPECT_EQ(two.getCell(-1, 0), nullptr);
    EXPECT_EQ(two.getRow(1), nullptr);
    EXPECT_EQ(two.getColumn(-1), nullptr);
    for (int bad : {-1, 1}) {
        two.setRowBackgroundColor(bad, Red);
        two.setRowForegroundColor(bad, Red);
        two.setRowHAlign(bad, GTableObject::AlignRight);
        two.setCellBackgroundColor(bad, 0, Red);
        two.setCellBackgroundColor(0, bad + 3, Red);
    }
    two.setColumnBackgroundColor(2, Red);
    EXPECT_EQ(two.getRow(0)->getBackgroundColor(true), GCOLOR_NONE);
    EXPECT_EQ(two.getRow(0)->getHAlign(true), 0);
    EXPECT_EQ(two.getCell(0, 0)->getBackgroundColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(two.getCell(0, 1)->getBackgroundColor(), GetSysColor(COLOR_WINDOW));
}

TEST(Tables, StartAsACentredBoxWithoutPaddingAndMaskTheirAlignments)
{
    GTable table;
    EXPECT_EQ(table.getHAlign(), GObject::AlignCentre);
    EXPECT_EQ(table.getVAlign(), GObject::AlignMiddle);
    EXPECT_EQ(table.getPadding(), GPadding(0, 0, 0, 0));
    EXPECT_EQ(table.getBorderWidth(), 0);
    EXPECT_EQ(table.getBackgroundColor(), GCOLOR_NONE);
    EXPECT_EQ(table.getHAlign(false), 0);
    EXPECT_EQ(table.getFont(), nullptr);

    GTableObject settings;
    EXPECT_EQ(settings.getPadding(GTableObject::PaddingLeft), 4);
    EXPECT_EQ(settings.getPadding(GTableObject::PaddingRight), 4);
    EXPECT_EQ(settings.getPadding(GTableObject::PaddingTop), 1);
    EXPECT_EQ(settings.getPadding(GTableObject::PaddingBottom), 1);
    // Each setter keeps its own field of the alignment word.
    settings.setHAlign(GTableObject::AlignRight | GTableObject::AlignBottom);
    settings.setVAlign(GTableObject::AlignMiddle | GTableObject::AlignCentre);
    EXPECT_EQ(settings.getHAlign(), GTableObject::AlignRight);
    EXPECT_EQ(settings.getVAlign(), GTableObject::AlignMiddle);
    EXPECT_EQ(settings.setForegroundColor(Red), Red);
    // Without a table: its own values, else the system's colours.
    EXPECT_EQ(settings.getBackgroundColor(), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(settings.getBackgroundColor(true), GCOLOR_NONE);
    EXPECT_EQ(settings.setSize(10, 20), CSize(0, 0));
    EXPECT_EQ(settings.setWidth(30), 10);
    EXPECT_EQ(settings.setHeight(40), 20);
    EXPECT_EQ(settings.getSize(), CSize(30, 40));

    // A column's width never goes below its minimum.
    GTableColumn column(nullptr, 0);
    column.setMinWidth(100);
    EXPECT_EQ(column.setWidth(40), 0);
    EXPECT_EQ(column.getWidth(), 100);
    EXPECT_EQ(column.setWidth(140), 100);
    EXPECT_EQ(column.getWidth(), 140);
}

TEST(Tables, CellsMeasureTheirLinesAndPadding)
{
    struct Case {
        const char *name;
        const char *text;
        int dpi;
        CSize size;
    };
    const Case cases[] = {
        {"two words on two lines", "ab\ncdef", 96, {24 + 8, 2 * 16 + 2}},
        {"a final line feed adds no line", "ab\n", 96, {12 + 8, 16 + 2}},
        {"an empty line in between counts", "ab\n\nc", 96, {12 + 8, 3 * 16 + 2}},
        {"an empty text: the paddings only", "", 96, {8, 2}},
        {"a blank is a line", " ", 96, {6 + 8, 16 + 2}},
        // The table's paddings are device units, on a printer too.
        {"on a 600-dpi printer", "ab", 600, {82 + 8, 103 + 2}},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc(c.dpi, c.dpi != 96);
        GTable table;
        fill(table, {{c.text}});
        EXPECT_EQ(table.fit(&dc, CRect(0, 0, 4000, 4000)), 0) << c.name;
        EXPECT_EQ(table.getCell(0, 0)->getSize(), c.size) << c.name;
        EXPECT_EQ(table.getRow(0)->getSize(), c.size) << c.name;
        EXPECT_EQ(table.getColumn(0)->getWidth(), c.size.cx) << c.name;
        EXPECT_EQ(table.size(), c.size) << c.name;
    }

    // A cell's own padding and font; none: the device's current font.
    zktest::FixedMetricsDC dc;
    GTable table;
    table.add(u"abc", true);
    table.getCell(0, 0)->setPadding(GTableObject::PaddingLeft, 10);
    table.getCell(0, 0)->setPadding(GTableObject::PaddingBottom, 5);
    table.fit(&dc, CRect(0, 0, 400, 400));
    EXPECT_EQ(table.getCell(0, 0)->getSize(), CSize(18 + 14, 16 + 6));
    table.getCell(0, 0)->setFont(GFont(u"Arial", 20)); // 13 wide, 33 high
    table.fit(&dc, CRect(0, 0, 400, 400));
    EXPECT_EQ(table.getCell(0, 0)->getSize(), CSize(39 + 14, 33 + 6));

    // An empty table, and one with columns but no rows, measures nothing but the box.
    GTable empty;
    EXPECT_EQ(empty.fit(&dc, CRect(0, 0, 400, 400)), 0);
    EXPECT_EQ(empty.size(), CSize(0, 0));
    empty.setColumnCount(2);
    empty.getColumn(1)->setExpand(true);
    empty.setPadding(2, 3, 4, 5);
    EXPECT_EQ(empty.fit(&dc, CRect(0, 0, 400, 400)), 0);
    EXPECT_EQ(empty.size(), CSize(5, 9));
    dc.clearRecord();
    empty.draw(&dc, CRect(0, 0, 5, 9));
    EXPECT_TRUE(dc.texts().empty());
}

TEST(Tables, ColumnsTakeTheirMinimumAndShareTheSpareWidthWhenExpanding)
{
    zktest::FixedMetricsDC dc;
    // "aaaaaa" needs 36 + 8 = 44; the minimum is 100.
    GTable minimum;
    fill(minimum, {{"aaaaaa", "b"}, {"c", "dd"}});
    minimum.getColumn(0)->setMinWidth(100);
    minimum.fit(&dc, CRect(0, 0, 400, 400));
    EXPECT_EQ(columnWidths(minimum), (std::vector<int>{100, 20}));
    EXPECT_EQ(minimum.size(), CSize(120, 36));
    EXPECT_EQ(minimum.getRow(0)->getWidth(), 114);
    EXPECT_EQ(minimum.getRow(1)->getWidth(), 120);

    struct Case {
        const char *name;
        int percent;
        int rectWidth;
        std::vector<bool> expand;
        std::vector<int> widths;
    };
    // Three columns of 14 each: 42 before sharing.
    const Case cases[] = {
        {"101 over two: the last takes the remainder",
         100,
         143,
         {true, false, true},
         {14 + 50, 14, 14 + 51}},
        {"half of 200 over three", 50, 200, {true, true, true}, {33, 33, 34}},
        {"width percentage 0: nothing expands", 0, 400, {true, true, true}, {14, 14, 14}},
        {"no column may expand", 100, 400, {false, false, false}, {14, 14, 14}},
        {"already wide enough", 10, 400, {true, true, true}, {14, 14, 14}},
    };
    for (const Case &c : cases) {
        GTable table;
        fill(table, {{"a", "b", "c"}});
        table.setWidthPercent(c.percent);
        for (int i = 0; i < 3; ++i) {
            table.getColumn(i)->setExpand(c.expand[i]);
        }
        EXPECT_EQ(table.fit(&dc, CRect(0, 0, c.rectWidth, 400)), c.percent == 100 ? -1 : 0)
            << c.name;
        EXPECT_EQ(columnWidths(table), c.widths) << c.name;
        int total = 0;
        for (int w : c.widths) {
            total += w;
        }
        // The box is at least the percentage wide whatever its columns.
        EXPECT_EQ(table.size(), CSize(std::max(total, c.rectWidth * c.percent / 100), 18))
            << c.name;
    }

    // Fitting again starts from nothing: no share is added twice.
    GTable again;
    fill(again, {{"a", "b"}});
    again.getColumn(1)->setExpand(true);
    again.setWidthPercent(50);
    again.fit(&dc, CRect(0, 0, 200, 400));
    again.fit(&dc, CRect(0, 0, 200, 400));
    EXPECT_EQ(columnWidths(again), (std::vector<int>{14, 86}));

    // Wider than the room: -1.
    GTable wide;
    fill(wide, {{"abcdefghij"}});
    EXPECT_EQ(wide.fitContents(&dc, CRect(0, 0, 60, 400)), -1);
    EXPECT_EQ(wide.fitContents(&dc, CRect(0, 0, 68, 400)), 0);
}

TEST(Tables, CellsResolveTheirSettingsInTheirOrders)
{
    struct Case {
        const char *name;
        std::function<void(GTable &)> set;
        COLORREF text, background;
    };
    const COLORREF SystemText = GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF SystemWindow = GetSysColor(COLOR_WINDOW);
    const Case cases[] = {
        {"nothing set", [](GTable &) {}, SystemText, SystemWindow},
        {"row 1 takes the odd-row colours before the columns'",
         [](GTable &t) {
             t.setOddRowForegroundColor(Red);
             t.setOddRowBackgroundColor(Green);
             t.setEvenRowForegroundColor(Black);
             t.setOddColumnForegroundColor(Blue);
             t.setOddColumnBackgroundColor(Yellow);
         },
         Red, Green},
        {"column 1 takes the odd-column colours when the rows give none",
         [](GTable &t) {
             t.setEvenRowForegroundColor(Red);
             t.setOddColumnForegroundColor(Blue);
             t.setOddColumnBackgroundColor(Yellow);
             t.setEvenColumnBackgroundColor(Cyan);
         },
         Blue, Yellow},
        {"the table's own colours come after the rows' and columns'",
         [](GTable &t) {
             t.settings().setForegroundColor(Grey);
             t.settings().setBackgroundColor(Cyan);
             t.setOddRowBackgroundColor(Green);
         },
         Grey, Green},
        {"the row's own over its alternation and over the column",
         [](GTable &t) {
             t.setOddRowForegroundColor(Red);
             t.setColumnForegroundColor(1, Blue);
             t.setColumnBackgroundColor(1, Yellow);
             t.setRowTextColor(1, Green);
             t.setRowBackgroundColor(1, Black);
         },
         Green, Black},
        {"the cell's own over the row's",
         [](GTable &t) {
             t.setRowForegroundColor(1, Green);
             t.setRowBackgroundColor(1, Black);
             t.setCellTextColor(1, 1, Cyan);
             t.setCellBackgroundColor(1, 1, Grey);
         },
         Cyan, Grey},
    };
    for (const Case &c : cases) {
        GTable table;
        fill(table, {{"a", "b"}, {"c", "d"}});
        c.set(table);
        const GTableCell *cell = table.getCell(1, 1);
        EXPECT_EQ(cell->getForegroundColor(), c.text) << c.name;
        EXPECT_EQ(cell->getBackgroundColor(), c.background) << c.name;
    }

    GTable table;
    fill(table, {{"a", "b"}, {"c", "d"}});
    table.setEvenRowBackgroundColor(Green);
    table.setOddRowBackgroundColor(Red);
    table.setEvenColumnForegroundColor(Blue);
    // Row 0 and column 0 are even.
    EXPECT_EQ(table.getCell(0, 1)->getBackgroundColor(), Green);
    EXPECT_EQ(table.getCell(1, 0)->getBackgroundColor(), Red);
    EXPECT_EQ(table.getCell(1, 0)->getForegroundColor(), Blue);
    EXPECT_EQ(table.getCell(1, 1)->getForegroundColor(), GetSysColor(COLOR_WINDOWTEXT));
    // Own only: what the object itself holds.
    EXPECT_EQ(table.getRow(1)->getBackgroundColor(), Red);
    EXPECT_EQ(table.getRow(1)->getBackgroundColor(true), GCOLOR_NONE);
    EXPECT_EQ(table.getCell(1, 1)->getBackgroundColor(true), GCOLOR_NONE);
    // Rows and columns do not fall back to the table's own colours.
    table.settings().setForegroundColor(Grey);
    EXPECT_EQ(table.getRow(1)->getForegroundColor(), GCOLOR_NONE);
    EXPECT_EQ(table.getColumn(1)->getForegroundColor(), GCOLOR_NONE);
    EXPECT_EQ(table.getForegroundColor(false, false), Grey);

    // Alignment: the cell's, the column's, the row's, the table's; the column before the row.
    GTableCell *cell = table.getCell(1, 1);
    EXPECT_EQ(cell->getHAlign(), 0);
    table.settings().setHAlign(GTableObject::AlignLeft);
    table.settings().setVAlign(GTableObject::AlignTop);
    EXPECT_EQ(cell->getHAlign(), GTableObject::AlignLeft);
    EXPECT_EQ(table.getRow(1)->getHAlign(), GTableObject::AlignLeft);
    EXPECT_EQ(table.getHAlign(true), GTableObject::AlignLeft);
    table.setRowHAlign(1, GTableObject::AlignRight);
    table.setRowVAlign(1, GTableObject::AlignBottom);
    EXPECT_EQ(cell->getHAlign(), GTableObject::AlignRight);
    EXPECT_EQ(cell->getVAlign(), GTableObject::AlignBottom);
    table.setColumnHAlign(1, GTableObject::AlignCentre);
    table.setColumnVAlign(1, GTableObject::AlignMiddle);
    EXPECT_EQ(cell->getHAlign(), GTableObject::AlignCentre);
    EXPECT_EQ(cell->getVAlign(), GTableObject::AlignMiddle);
    EXPECT_EQ(cell->getHAlign(true), 0);
    table.setCellHAlign(1, 1, GTableObject::AlignLeft);
    table.setCellVAlign(1, 1, GTableObject::AlignTop);
    EXPECT_EQ(cell->getHAlign(), GTableObject::AlignLeft);
    EXPECT_EQ(cell->getVAlign(), GTableObject::AlignTop);
    EXPECT_EQ(table.getCell(1, 0)->getHAlign(), GTableObject::AlignRight);

    // Fonts in the alignment's order; without any the device context's current font.
    GFont eleven(u"Arial", 11), twelve(u"Arial", 12), fourteen(u"Arial", 14);
    EXPECT_EQ(cell->getFont()->size(), 10);
    table.getRow(1)->setFont(fourteen);
    EXPECT_EQ(cell->getFont()->size(), 14);
    table.getColumn(1)->setFont(twelve);
    EXPECT_EQ(cell->getFont()->size(), 12);
    EXPECT_EQ(cell->getFont(true), nullptr);
    cell->setFont(eleven);
    EXPECT_EQ(cell->getFont()->size(), 11);
    cell->useDefaultFont();
    table.getColumn(1)->useDefaultFont();
    table.getRow(1)->useDefaultFont();
    table.useDefaultFont();
    EXPECT_EQ(cell->getFont(), nullptr);
}

TEST(Tables, DrawCellsInTheirColumnsAndPaintWhatTheRowsLeave)
{
    zktest::FixedMetricsDC dc;
    GTable table;
    // Columns 20 and 26 wide; rows 34 (two lines) and 18 high.
    fill(table, {{"ab\nxy", "c"}, {"d", "efg"}});
    table.setWidthPercent(50);
    table.setEvenRowBackgroundColor(Yellow);
    table.setOddColumnBackgroundColor(Cyan);
    table.setCellBackgroundColor(1, 1, Grey);
    ASSERT_EQ(table.fit(&dc, CRect(0, 0, 200, 400)), 0);
    EXPECT_EQ(table.size(), CSize(100, 52));
    dc.clearRecord();
    // 30 more than the rows need.
    table.draw(&dc, CRect(10, 20, 110, 102));
    EXPECT_EQ(placedTexts(dc), (std::vector<std::string>{"ab@14,21", "xy@14,37", "c@34,21",
                                                         "d@14,55", "efg@34,55"}));
    std::vector<std::pair<CRect, COLORREF>> fills;
    for (const CDC::Drawn &f : dc.drawn(CDC::Drawn::Fill)) {
        fills.emplace_back(f.rect, f.color);
    }
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    const std::vector<std::pair<CRect, COLORREF>> expected{
        {CRect(10, 20, 30, 54), Yellow},
        {CRect(30, 20, 56, 54), Yellow},
        {CRect(56, 20, 110, 54), Yellow}, // the rest of row 0
        // row 1 is odd and column 0 even: neither gives a colour, nor does the table
        {CRect(10, 54, 30, 72), window},
        {CRect(30, 54, 56, 72), Grey},
        // row 1 has no colour for its rest; below the rows column 1's strip, then the table's
        {CRect(30, 72, 56, 102), Cyan},
        {CRect(56, 72, 110, 102), window},
    };
    EXPECT_EQ(fills.size(), expected.size());
    for (size_t i = 0; i < std::min(fills.size(), expected.size()); ++i) {
        EXPECT_EQ(fills[i].first, expected[i].first) << "fill " << i;
        EXPECT_EQ(fills[i].second, expected[i].second) << "fill " << i;
    }
    EXPECT_EQ(dc.texts()[0].color, GetSysColor(COLOR_WINDOWTEXT));
}

TEST(Tables, CellsPlaceTheirTextByTheirAlignment)
{
    // Cell (0, 1) "c" is 6 wide in a text area 18 x 32 from (34, 21): its column is at least 26
    // wide and the row is as high as the two lines of cell (0, 0).
    struct Case {
        const char *name;
        int hAlign, vAlign;
        const char *at;
    };
    const Case cases[] = {
        {"not set: left and top", 0, 0, "c@34,21"},
        {"left, top", GTableObject::AlignLeft, GTableObject::AlignTop, "c@34,21"},
        {"centre, middle", GTableObject::AlignCentre, GTableObject::AlignMiddle, "c@40,29"},
        {"right, bottom", GTableObject::AlignRight, GTableObject::AlignBottom, "c@46,37"},
        {"any other value is left", 0x7000, 0x70000, "c@34,21"},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc;
        GTable table;
        fill(table, {{"ab\nxy", "c"}});
        table.getColumn(1)->setMinWidth(26);
        table.setColumnHAlign(1, c.hAlign);
        table.setColumnVAlign(1, c.vAlign);
        table.fit(&dc, CRect(0, 0, 200, 400));
        dc.clearRecord();
        table.draw(&dc, CRect(10, 20, 56, 54));
        ASSERT_EQ(dc.texts().size(), 3u) << c.name;
        EXPECT_EQ(placedTexts(dc)[2], c.at) << c.name;
    }
    // Two lines lowered together: the block, not each line, is placed.
    zktest::FixedMetricsDC dc;
    GTable table;
    fill(table, {{"a\nb\nc\nd", "e\nf"}});
    table.setCellVAlign(0, 1, GTableObject::AlignBottom);
    table.fit(&dc, CRect(0, 0, 200, 400));
    dc.clearRecord();
    table.draw(&dc, CRect(0, 0, 28, 66));
    EXPECT_EQ(placedTexts(dc), (std::vector<std::string>{"a@4,1", "b@4,17", "c@4,33", "d@4,49",
                                                         "e@18,33", "f@18,49"}));
}

// A printer page of seven ten-point lines at 600 dpi (lines 103 high, characters 41 wide).
struct Printer {
    static constexpr int Line = 103;
    zktest::FixedMetricsDC dc{600, true, CSize(4000, 4000)};
    GPage page;
    CRect rect{0, 0, 4000, 7 * Line};

    Printer() { page.setDefaultFont(Ten); }
    void lines(const std::string &name, int n)
    {
        std::string text;
        for (int i = 1; i <= n; ++i) {
            text += (i > 1 ? "\n" : "") + name + std::to_string(i);
        }
        page.body(true)->addString(ZKString(text));
    }
    // A table of n rows "r1" ... "rn" and a second column, alone in a body paragraph.
    GTable *table(int n)
    {
        auto *t = new GTable;
        t->setFont(Ten);
        for (int i = 1; i <= n; ++i) {
            t->add(ZKStringArray{ZKString("r" + std::to_string(i)), ZKString(u"x")}, true);
        }
        page.body(true)->add(t, true);
        return t;
    }
    // The texts of a page but the second column's, as "text@left,top"; none may reach below
    // the page.
    std::vector<std::string> shown(int number)
    {
        dc.clearRecord();
        page.draw(&dc, rect, number);
        std::vector<std::string> out;
        for (const CDC::Drawn &t : dc.texts()) {
            EXPECT_LE(t.rect.top + Line, rect.bottom) << t.text.toStdString() << " below page";
            if (t.text.toStdString() != "x") {
                out.push_back(placed(t));
            }
        }
        return out;
    }
    std::vector<std::string> words(int number) { return textsOnly(shown(number)); }
};

using Words = std::vector<std::string>;

TEST(TablesOnPages, MoveToTheNextPageWholeWhenTheyDoNotFit)
{
    // Rows of 103 + 2: five take 525, which do not fit under three lines (309) of 721.
    Printer p;
    p.lines("a", 3);
    p.table(5);
    p.page.fit(&p.dc, p.rect);
    ASSERT_EQ(p.page.getPageCount(), 2u);
    EXPECT_EQ(p.words(0), (Words{"a1", "a2", "a3"}));
    EXPECT_EQ(p.words(1), (Words{"r1", "r2", "r3", "r4", "r5"}));

    // Two lines above it leave room.
    Printer q;
    q.lines("a", 2);
    q.table(4);
    q.page.fit(&q.dc, q.rect);
    ASSERT_EQ(q.page.getPageCount(), 1u);
    EXPECT_EQ(q.words(0), (Words{"a1", "a2", "r1", "r2", "r3", "r4"}));
}

TEST(TablesOnPages, HigherThanAPageGoOnFromPageToPageWithoutLosingARow)
{
    struct Case {
        const char *name;
        int before; // lines of a paragraph before the table
        int rows;
        int border;
        std::vector<Words> pages;
    };
    // Under a header line there is room for 618: five rows of 105 and a border of 10 twice.
    const Case cases[] = {
        {"after a paragraph, on pages of its own",
         3,
         10,
         10,
         {{"Head", "a1", "a2", "a3"},
          {"Head", "r1", "r2", "r3", "r4", "r5"},
          {"Head", "r6", "r7", "r8", "r9", "r10"}}},
        {"alone in the body, the last part short",
         0,
         7,
         0,
         {{"Head", "r1", "r2", "r3", "r4", "r5"}, {"Head", "r6", "r7"}}},
        {"one row more than a page holds",
         0,
         6,
         10,
         {{"Head", "r1", "r2", "r3", "r4", "r5"}, {"Head", "r6"}}},
    };
    for (const Case &c : cases) {
        Printer p;
        p.page.header()->addString(u"Head");
        if (c.before) {
            p.lines("a", c.before);
        }
        p.table(c.rows)->setBorder(Black, c.border);
        p.page.fit(&p.dc, p.rect);
        ASSERT_EQ(p.page.getPageCount(), c.pages.size()) << c.name;
        for (size_t i = 0; i < c.pages.size(); ++i) {
            EXPECT_EQ(p.words(static_cast<int>(i)), c.pages[i]) << c.name << ", page " << i;
        }
    }

    // Each part is drawn in the box, below the header and where the paragraph's alignment puts
    // the table: "r10" and "x" make it 131 + 49 wide, and the border 20 wider.
    Printer p;
    p.page.header()->addString(u"Head");
    p.table(10)->setBorder(Black, 10);
    p.page.body()->setHAlign(GObject::AlignCentre);
    p.page.fit(&p.dc, p.rect);
    ASSERT_EQ(p.page.getPageCount(), 2u);
    const int left = (4000 - 200) / 2;
    EXPECT_EQ(p.shown(1)[1],
              "r6@" + std::to_string(left + 10 + 4) + "," + std::to_string(Printer::Line + 10 + 1));
    const auto frames = p.dc.drawn(CDC::Drawn::Frame);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().rect,
              CRect(left, Printer::Line, left + 200, Printer::Line + 5 * 105 + 20));
}

TEST(TablesOnPages, PrintedToAPdfFileShowEveryRowOnceAndInOrder)
{
    zktest::TempFolder folder;
    const std::string pdf = zktest::printOutputFolder(folder) + "/table-pages.pdf";
    QPrinter printer;
    ASSERT_TRUE(mfc::setUpPrinter(printer, CString(pdf.c_str())));
    QPainter painter(&printer);
    ASSERT_TRUE(painter.isActive());
    CDC dc(&painter);
    ASSERT_TRUE(dc.IsPrinting());
    GPage page;
    page.setDefaultFont(Ten);
    page.header()->addString(u"Roster");
    auto *table = new GTable;
    table->setFont(Ten);
    for (int i = 1; i <= 300; ++i) {
        table->add(ZKStringArray{ZKString("row" + std::to_string(i)), ZKString(u"member")}, true);
    }
    page.body()->add(table, true);
    const CRect rect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    page.fit(&dc, rect);
    const int pages = static_cast<int>(page.getPageCount());
    ASSERT_GT(pages, 2);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            ASSERT_TRUE(printer.newPage());
        }
        page.draw(&dc, rect, i);
    }
    painter.end();

    EXPECT_EQ(zktest::pdfPageCount(pdf), pages);
    const std::string text = zktest::pdfText(pdf);
    std::vector<int> rows;
    int headers = 0;
    const std::regex word(R"(row(\d+)|Roster)");
    for (auto m = std::sregex_iterator(text.begin(), text.end(), word); m != std::sregex_iterator();
         ++m) {
        if ((*m)[1].matched) {
            rows.push_back(std::stoi((*m)[1].str()));
        } else {
            ++headers;
        }
    }
    EXPECT_EQ(headers, pages);
    ASSERT_EQ(rows.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(rows[i], i + 1) << "at " << i;
    }
}

} // namespace
