// The drawing context on the fixed-metrics device (text placement under every flag, measuring,
// shrinking), its boxes pixel by pixel on a real image, and the off-screen contexts.
#include <gtest/gtest.h>

#include <cstdlib>

#include <QDir>

#include <QImage>
#include <QPainter>

#include "FixedMetricsDC.h"
#include "lintrel/CXMemDC.h"
#include "lintrel/XDC.h"

namespace {

using Drawn = CDC::Drawn;

// QRgb keeps red in the high byte and COLORREF in the low one, so the channels are repacked; alpha
// is dropped. The results compare directly with RGB() values.
COLORREF at(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// One case of the placement test. The order of lines matters, since a shadow has to be drawn
// before the text that covers it.
struct Placement {
    const char *what;
    int dpi;
    const char16_t *text;
    CRect rect;
    unsigned flags;
    // Each line drawn, in order: its top-left corner and its colour.
    std::vector<std::pair<CPoint, COLORREF>> lines;
};

// "Visit logged" has 12 characters: 72 wide and 16 high at 96 dpi. In the 200 x 40 rectangle at
// (100, 100), centring gives 100 + (200 - 72) / 2 = 164, right 300 - 72 = 228, vertical centring
// 100 + (40 - 16) / 2 = 112 and bottom 140 - 16 = 124. Flags combine, 0x044 being shadow 0x040
// with vertical centre 0x004; the shadow's offset takes no part in the centring.
TEST(XdcDrawText, PlacesTextUnderEachFlag)
{
    constexpr COLORREF shadow = 0xC8C8C8;
    constexpr COLORREF text = RGB(0, 0, 200);
    // 10 points: 6 units a character and 16 a line at 96 dpi, 41 and 103 at 600 dpi.
    const Placement cases[] = {
        {"plain", 96, u"Visit logged", CRect(100, 100, 300, 140), 0, {{{100, 100}, text}}},
        {"centred", 96, u"Visit logged", CRect(100, 100, 300, 140), 0x001, {{{164, 100}, text}}},
        {"right", 96, u"Visit logged", CRect(100, 100, 300, 140), 0x002, {{{228, 100}, text}}},
        {"centre wins over right",
         96,
         u"Visit logged",
         CRect(100, 100, 300, 140),
         0x003,
         {{{164, 100}, text}}},
        {"vertical centre",
         96,
         u"Visit logged",
         CRect(100, 100, 300, 140),
         0x004,
         {{{100, 112}, text}}},
        {"bottom", 96, u"Visit logged", CRect(100, 100, 300, 140), 0x008, {{{100, 124}, text}}},
        {"shadow first, offset",
         96,
         u"Visit logged",
         CRect(100, 100, 300, 140),
         0x040,
         {{{102, 102}, shadow}, {{100, 100}, text}}},
        {"shadow and vertical centre",
         96,
         u"Visit logged",
         CRect(100, 100, 300, 140),
         0x044,
         {{{102, 114}, shadow}, {{100, 112}, text}}},
        {"a tall text starts above the top",
         96,
         u"one\ntwo\nthree",
         CRect(100, 100, 300, 140),
         0x004,
         {{{100, 96}, text}, {{100, 112}, text}, {{100, 128}, text}}},
        {"wrapped",
         96,
         u"Visit logged at the front desk",
         CRect(0, 0, 100, 100),
         0,
         {{{0, 0}, text}, {{0, 16}, text}}},
        {"single line is not wrapped",
         96,
         u"Visit logged at the front desk",
         CRect(0, 0, 100, 100),
         0x100,
         {{{0, 0}, text}}},
        {"600 dpi plain",
         600,
         u"Visit logged",
         CRect(600, 600, 1850, 850),
         0,
         {{{600, 600}, text}}},
        {"600 dpi centred",
         600,
         u"Visit logged",
         CRect(600, 600, 1850, 850),
         0x001,
         {{{979, 600}, text}}},
        {"600 dpi right",
         600,
         u"Visit logged",
         CRect(600, 600, 1850, 850),
         0x002,
         {{{1358, 600}, text}}},
        {"600 dpi vertical centre",
         600,
         u"Visit logged",
         CRect(600, 600, 1850, 850),
         0x004,
         {{{600, 673}, text}}},
        {"600 dpi bottom",
         600,
         u"Visit logged",
         CRect(600, 600, 1850, 850),
         0x008,
         {{{600, 747}, text}}},
        {"600 dpi shadow and vertical centre",
         600,
         u"Visit logged",
         CRect(600, 600, 1850, 850),
         0x044,
         {{{602, 675}, shadow}, {{600, 673}, text}}},
        {"600 dpi tall text",
         600,
         u"one\ntwo\nthree",
         CRect(600, 600, 1850, 850),
         0x004,
         {{{600, 571}, text}, {{600, 674}, text}, {{600, 777}, text}}},
    };
    // Halves are cut towards zero. At 600 dpi one line leaves 250 - 103 = 147, half of it 73, so
    // the text starts at 673. Three lines need 309 of 250: -59 / 2 is -29 and the first starts at
    // 571, above the rectangle.
    for (const Placement &c : cases) {
        zktest::FixedMetricsDC dc(c.dpi);
        XDC xdc(dc);
        GFont font(u"Arial", 10, 0, text);
        font.select(xdc);
        // drawText takes the rectangle by reference, so it gets a copy, which is later compared
        // with the case to show that it was not altered.
        CRect rect = c.rect;
        xdc.drawText(c.text, rect, c.flags);
        const auto texts = dc.texts();
        // Fatal on purpose: the loop below indexes both lists with the same counter.
        ASSERT_EQ(texts.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].rect.TopLeft(), c.lines[i].first) << c.what << ", line " << i;
            EXPECT_EQ(texts[i].color, c.lines[i].second) << c.what << ", line " << i;
        }
        EXPECT_EQ(rect, c.rect) << c.what;
        // The context's state is back as it was.
        EXPECT_EQ(dc.GetTextColor(), text) << c.what;
        // Text is drawn transparently without the opaque flag, so this shows that the mode was put
        // back and not merely left alone.
        EXPECT_EQ(dc.GetBkMode(), OPAQUE) << c.what;
    }
}

TEST(XdcDrawText, FillOutlineAndOpaqueFlags)
{
    zktest::FixedMetricsDC dc;
    XDC xdc(dc);
    // Set on the device itself; the XDC wraps it and draws with the same state, so the fill below
    // comes out in this colour.
    dc.SetBkColor(RGB(1, 2, 3));
    dc.SetTextColor(RGB(200, 0, 0));
    CRect rect(10, 10, 200, 60);
    xdc.setOutlineColor(RGB(0, 0, 255));
    xdc.setOutlineWidth(2);
    // 0x010 fills the rectangle with the background colour. 0x020 sends the glyphs into a path,
    // which is then filled with the text colour and stroked with the outline's colour and width.
    xdc.drawText(u"Welcome", rect, 0x010 | 0x020);
    const auto fills = dc.drawn(Drawn::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, rect);
    EXPECT_EQ(fills[0].color, RGB(1, 2, 3));
    const auto texts = dc.texts();
    ASSERT_EQ(texts.size(), 1u);
    // Outlined text is recorded as part of a path; text drawn directly would leave nothing to fill
    // or stroke.
    EXPECT_TRUE(texts[0].inPath);
    const auto filled = dc.drawn(Drawn::FillPath);
    const auto stroked = dc.drawn(Drawn::StrokePath);
    ASSERT_EQ(filled.size(), 1u);
    ASSERT_EQ(stroked.size(), 1u);
    EXPECT_EQ(filled[0].color, RGB(200, 0, 0)); // glyphs filled with the text colour
    EXPECT_EQ(stroked[0].color, RGB(0, 0, 255));
    EXPECT_EQ(stroked[0].width, 2);

    // Opaque mode is on only while the flag asks for it.
    int modeWhileDrawing = 0;
    // The mode is restored before drawText returns, so it can only be seen from inside a drawing
    // call. The spy notes it at each record and then lets the base class record as usual.
    struct Spy : zktest::FixedMetricsDC {
        int *mode;
        explicit Spy(int *m) : mode(m) {}
        void record(const Drawn &d) override
        {
            *mode = GetBkMode();
            FixedMetricsDC::record(d);
        }
    } spy(&modeWhileDrawing);
    XDC onSpy(spy);
    CRect r(0, 0, 100, 20);
    onSpy.drawText(u"x", r, 0x400);
    EXPECT_EQ(modeWhileDrawing, OPAQUE);
    onSpy.drawText(u"x", r, 0);
    EXPECT_EQ(modeWhileDrawing, TRANSPARENT);
}

// The shadow takes its offset of 2 off the room and adds it to the result. At width 91, "Visit
// logged at" needs 90 and fits on one line; with the shadow only 89 are left, "at" wraps, and the
// size is 72 + 2 by 2 * 16 + 2. The offset does not grow with the device: at 600 dpi the single
// line is 30 * 41 + 2 = 1232 wide and 105 high. An empty text stays 0 x 0 even with a shadow.
TEST(XdcMeasure, ExtentUnderTheFlags)
{
    struct Case {
        int dpi;
        const char16_t *text;
        int width;
        unsigned flags;
        CSize expected;
    };
    const Case cases[] = {
        {96, u"Visit logged", 200, 0, {72, 16}},
        {96, u"Visit logged", 200, 0x040, {74, 18}},
        {96, u"Visit logged at the front desk", 100, 0, {90, 32}},
        {96, u"Visit logged at the front desk", 100, 0x040, {92, 34}},
        {96, u"Visit logged at the front desk", 100, 0x100, {180, 16}},
        // The shadow's reduction makes the line break earlier.
        {96, u"Visit logged at", 91, 0, {90, 16}},
        {96, u"Visit logged at", 91, 0x040, {74, 34}},
        {96, u"", 100, 0x040, {0, 0}},
        {600, u"Visit logged", 2000, 0, {492, 103}},
        {600, u"Visit logged at the front desk", 800, 0, {779, 206}},
        {600, u"Visit logged at the front desk", 800, 0x144, {1232, 105}},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc(c.dpi);
        XDC xdc(dc);
        GFont font(u"Arial", 10);
        font.select(xdc);
        EXPECT_EQ(xdc.getTextExtent(c.text, c.width, c.flags), c.expected)
            << c.dpi << " dpi, width " << c.width << ", flags " << c.flags;
        // The height must agree with the extent under the same width and flags, wrapping and
        // shadow included.
        EXPECT_EQ(xdc.getTextHeight(c.text, c.width, c.flags), c.expected.cy);
        // Measuring must leave no trace on the device.
        EXPECT_TRUE(dc.texts().empty());
    }
    zktest::FixedMetricsDC dc;
    XDC xdc(dc);
    EXPECT_EQ(xdc.GetTextExtent(u""), CSize(0, 0));
}

// The size falls from 12 in whole points until the text fits or the size is no longer above the
// minimum. The minimum is therefore a stopping mark and not a floor: with 6.5 the sizes go 12, 11,
// 10, 9, 8, 7, 6, and 6 is used. With 7 it stops at 7. One point is the lowest size whatever the
// minimum. An exact fit counts, 50 units in a width of 50.
TEST(XdcShrink, FontShrinksAPointAtATime)
{
    struct Case {
        const char *what;
        int dpi;
        CRect rect;
        unsigned flags;
        double minSize;
        double used;
    };
    // "ABCDEFGHIJ" at 96 dpi is 80 units wide at 12 points, 70 at 11, 60 at 10 and 9, 50 at 8.
    const Case cases[] = {
        {"fits at once", 96, CRect(0, 0, 100, 100), 0x305, 6, 12},
        {"fits at 8", 96, CRect(0, 0, 50, 100), 0x305, 6, 8},
        {"never fits: the first size not above the minimum", 96, CRect(0, 0, 10, 100), 0x305, 6.5,
         6},
        {"minimum reached exactly", 96, CRect(0, 0, 10, 100), 0x305, 7, 7},
        // The shadow narrows the room and widens the text: 8 points need 52 of 50.
        {"the shadow takes its share of the room", 96, CRect(0, 0, 52, 100), 0x345, 6, 7},
        {"the height counts too", 96, CRect(0, 0, 500, 12), 0x305, 6, 7},
        {"the kiosk's flags", 96, CRect(0, 0, 50, 100), 0x205, 6, 8},
        {"never below one point", 96, CRect(0, 0, 1, 100), 0x305, 0, 1},
        {"never below one point with a negative minimum", 96, CRect(0, 0, 1, 100), 0x305, -5, 1},
        {"fits at 8 at 600 dpi", 600, CRect(0, 0, 340, 1000), 0x305, 6, 8},
        {"never fits at 600 dpi", 600, CRect(0, 0, 20, 1000), 0x305, 6.5, 6},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc(c.dpi);
        XDC xdc(dc);
        // A font of the caller's own, 100 tenths of a point, selected so that the check below can
        // tell whether the same object is back afterwards.
        CFont before;
        before.CreatePointFont(100, u"Arial", &dc);
        dc.SelectObject(&before);
        GFont font(u"Arial", 12, 0, RGB(9, 9, 9));
        // No size can be -1, so a call that failed to report the size would show up.
        double used = -1;
        CRect rect = c.rect;
        // 0xFF000000 as the colour leaves the font's own colour in force, which the check for
        // RGB(9, 9, 9) relies on.
        xdc.drawText(u"ABCDEFGHIJ", rect, c.flags, font, 0xFF000000, c.minSize, &used);
        EXPECT_EQ(used, c.used) << c.what;
        // Drawn in the size it stopped at, in the font's colour; the caller's font comes back.
        const auto texts = dc.texts();
        ASSERT_FALSE(texts.empty()) << c.what;
        LOGFONT drawnIn = texts.back().font;
        // A negative height asks for the character height, in device units. MulDiv rounds to
        // nearest: 8 points are 96 * 80 / 720 = 10.67, so -11, and at 600 dpi 66.67, so -67.
        EXPECT_EQ(drawnIn.lfHeight, -MulDiv(c.dpi, static_cast<int>(c.used * 10), 720)) << c.what;
        EXPECT_EQ(texts.back().color, RGB(9, 9, 9)) << c.what;
        EXPECT_EQ(dc.GetCurrentFont(), &before) << c.what;
        // The caller's GFont keeps its size; shrinking must not leak into the next text drawn with
        // it.
        EXPECT_EQ(font.size(), 12);
    }
}

// The counterpart of the case above: an ordinary colour passed to drawText wins over the one
// stored in the font.
TEST(XdcShrink, ColourArgumentReplacesTheFontsColour)
{
    zktest::FixedMetricsDC dc;
    XDC xdc(dc);
    CRect rect(0, 0, 100, 20);
    xdc.drawText(u"a", rect, 0, GFont(u"Arial", 10, 0, RGB(1, 1, 1)), RGB(7, 7, 7));
    EXPECT_EQ(dc.texts().back().color, RGB(7, 7, 7));
}

// Turns an image into rows of letters, so that a failed comparison prints both pictures. It knows
// only white, the red border and the blue fill; a blended or stray colour becomes '?' and cannot
// pass for one of them.
std::vector<std::string> picture(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const COLORREF c = at(image, x, y);
            row += c == RGB(255, 255, 255) ? '.'
                   : c == RGB(255, 0, 0)   ? 'B'
                   : c == RGB(0, 0, 255)   ? 'f'
                                           : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

QImage box(QSize size, const CRect &rect, COLORREF border, int width, COLORREF fill, int radius)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in a scope of its own, so drawing has ended before the image is
        // returned and read.
        QPainter p(&image);
        CDC dc(&p);
        XDC(dc).drawBox(rect, border, width, fill, radius);
    }
    return image;
}

// Right and bottom edges are exclusive: CRect(1, 1, 7, 5) covers columns 1 to 6 and rows 1 to 4,
// which leaves a white frame one pixel wide in the 8 x 6 image.
TEST(XdcBox, SquareBoxesPixelByPixel)
{
    constexpr COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // 0xFFFFFFFF as the fill means no fill, so the inside keeps the white of the image.
    EXPECT_EQ(picture(box({8, 6}, CRect(1, 1, 7, 5), red, 1, 0xFFFFFFFF, 0)),
              (std::vector<std::string>{"........", ".BBBBBB.", ".B....B.", ".B....B.", ".BBBBBB.",
                                        "........"}));
    EXPECT_EQ(picture(box({8, 6}, CRect(1, 1, 7, 5), red, 1, blue, 0)),
              (std::vector<std::string>{"........", ".BBBBBB.", ".BffffB.", ".BffffB.", ".BBBBBB.",
                                        "........"}));
    // No border (no colour or a negative width): the fill covers the whole rectangle.
    for (auto [colour, width] : {std::pair{0xFFFFFFFFu, 3}, std::pair{red, -1}}) {
        EXPECT_EQ(picture(box({8, 6}, CRect(1, 1, 7, 5), colour, width, blue, 0)),
                  (std::vector<std::string>{"........", ".ffffff.", ".ffffff.", ".ffffff.",
                                            ".ffffff.", "........"}));
    }
    // Width 3: the border three deep inside each edge, the middle filled, nothing outside.
    const QImage wide = box({9, 9}, CRect(1, 1, 8, 8), red, 3, blue, 0);
    // The rectangle covers pixels 1 to 7. The border takes 1 to 3 and 5 to 7 in both directions,
    // so the fill is left with the single pixel (4, 4).
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(at(wide, 1 + d, 4), red);
        EXPECT_EQ(at(wide, 7 - d, 4), red);
        EXPECT_EQ(at(wide, 4, 1 + d), red);
        EXPECT_EQ(at(wide, 4, 7 - d), red);
    }
    EXPECT_EQ(at(wide, 4, 4), blue);
    // Walks the outermost rows and columns, 0 and 8, where a border centred on the edge instead of
    // lying inside it would spill over.
    for (int i = 0; i < 9; ++i) {
        for (CPoint p : {CPoint(i, 0), CPoint(i, 8), CPoint(0, i), CPoint(8, i)}) {
            EXPECT_EQ(at(wide, p.x, p.y), RGB(255, 255, 255)) << p.x << "," << p.y;
        }
    }
}

TEST(XdcBox, RoundedBoxStaysInsideWithItsCornersFilled)
{
    constexpr COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const CRect rect(10, 10, 70, 50);
    const QImage image = box({80, 60}, rect, red, 3, blue, 8);
    // Counted and checked once after the loops, so a box drawn too large gives one failure with
    // the number of pixels and not thousands of messages.
    int outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inside = rect.PtInRect(CPoint(x, y));
            if (!inside && at(image, x, y) != RGB(255, 255, 255)) {
                ++outside;
            }
        }
    }
    EXPECT_EQ(outside, 0);
    // The straight edges lie on the rectangle's edges, three pixels deep.
    for (int d = 0; d < 3; ++d) {
        // With exclusive edges the last column is 69 and the last row 49; d steps inward from each
        // side.
        EXPECT_EQ(at(image, 40, 10 + d), red) << d;
        EXPECT_EQ(at(image, 40, 49 - d), red) << d;
        EXPECT_EQ(at(image, 10 + d, 30), red) << d;
        EXPECT_EQ(at(image, 69 - d, 30), red) << d;
    }
    // Rows 10 to 12 are border, so row 13 is the first that belongs to the fill.
    EXPECT_EQ(at(image, 40, 13), blue);
    // The corners are round (their very corner stays white) and filled inside the arc.
    for (CPoint corner : {CPoint(10, 10), CPoint(69, 10), CPoint(69, 49), CPoint(10, 49)}) {
        EXPECT_EQ(at(image, corner.x, corner.y), RGB(255, 255, 255));
        // The direction from this corner towards the middle, so the same offsets serve all four
        // corners: (10, 10) leads to (16, 16) and (69, 49) to (63, 43).
        const int dx = corner.x < 40 ? 1 : -1, dy = corner.y < 30 ? 1 : -1;
        EXPECT_EQ(at(image, corner.x + 6 * dx, corner.y + 6 * dy), blue)
            << corner.x << "," << corner.y;
        // Nearer the arc the pixel may be border or a blend, so it is only required not to be
        // white, that is, no gap between border and fill.
        EXPECT_NE(at(image, corner.x + 4 * dx, corner.y + 4 * dy), RGB(255, 255, 255));
    }
}

TEST(XdcOffScreen, CopiesTheClipBoxAtTheEnd)
{
    QImage target(40, 30, QImage::Format_RGB32);
    target.fill(Qt::white);
    QPainter p(&target);
    CDC dc(&p);
    dc.SetBkColor(RGB(0, 255, 0));
    // This clip box is the area that the off-screen contexts cover and copy back.
    dc.IntersectClipRect(10, 5, 30, 25);
    XDC onTarget(dc);
    // Both off-screen classes go through the same steps. One is built from an XDC and the other
    // from a CDC pointer, and each must behave alike on the target.
    for (bool viaXMemDC : {true, false}) {
        {
            // The copy to the target happens when the off-screen context is destroyed, so its
            // owner lives in this inner block. Only one of the two pointers is set in each round.
            std::unique_ptr<XMemDC> xmem;
            std::unique_ptr<CXMemDC> cmem;
            CDC *drawOn = nullptr;
            if (viaXMemDC) {
                xmem = std::make_unique<XMemDC>(onTarget);
                EXPECT_TRUE(xmem->offScreen());
                drawOn = *xmem;
            } else {
                cmem = std::make_unique<CXMemDC>(&dc);
                EXPECT_TRUE(cmem->offScreen());
                EXPECT_EQ(cmem->clipBox(), CRect(10, 5, 30, 25));
                drawOn = cmem.get();
            }
            CBrush red(RGB(255, 0, 0));
            // Given in the target's coordinates. Only the part from (10, 5) to (15, 15) lies
            // within the clip box, so (12, 7) turns red while (5, 7), though inside this
            // rectangle, stays white.
            drawOn->FillRect(CRect(0, 0, 15, 15), &red);
            // Nothing reaches the target before the end.
            EXPECT_EQ(at(target, 12, 7), RGB(255, 255, 255)) << viaXMemDC;
        }
        EXPECT_EQ(at(target, 12, 7), RGB(255, 0, 0)) << viaXMemDC;
        EXPECT_EQ(at(target, 20, 20), RGB(0, 255, 0)) << viaXMemDC;   // the background colour
        EXPECT_EQ(at(target, 5, 7), RGB(255, 255, 255)) << viaXMemDC; // outside the clip box
        // White again for the second round, which would otherwise find the first round's pixels in
        // place.
        target.fill(Qt::white);
    }
}

// When printing, both classes hand out the printer's context itself instead of a bitmap, so there
// is nothing to copy at the end and offScreen() is false.
TEST(XdcOffScreen, OnAPrinterDrawsStraightThere)
{
    zktest::FixedMetricsDC printer(600, true, CSize(60, 40));
    // A moved origin makes coordinate mistakes visible: logical (10, 10) lands on pixel (5, 5) of
    // the printer's image.
    printer.SetWindowOrg(5, 5);
    XDC onPrinter(printer);
    for (bool viaXMemDC : {true, false}) {
        {
            std::unique_ptr<XMemDC> xmem;
            std::unique_ptr<CXMemDC> cmem;
            CDC *drawOn = nullptr;
            if (viaXMemDC) {
                xmem = std::make_unique<XMemDC>(onPrinter);
                EXPECT_FALSE(xmem->offScreen());
                drawOn = *xmem;
            } else {
                cmem = std::make_unique<CXMemDC>(&printer);
                EXPECT_FALSE(cmem->offScreen());
                drawOn = cmem.get();
            }
            // Code drawing through the context must still see a printer at its real resolution,
            // since it scales fonts and padding by these answers.
            EXPECT_TRUE(drawOn->IsPrinting());
            EXPECT_EQ(drawOn->GetDeviceCaps(LOGPIXELSX), 600);
            CBrush red(RGB(255, 0, 0));
            drawOn->FillRect(CRect(10, 10, 12, 12), &red);
            // At once, in the printer's coordinates.
            EXPECT_EQ(at(printer.image(), 5, 5), RGB(255, 0, 0)) << viaXMemDC;
        }
        // The printer's context lives on with its state.
        EXPECT_EQ(printer.GetWindowOrg(), CPoint(5, 5));
        CBrush blue(RGB(0, 0, 255));
        // Drawn after the wrapper is gone: its end must close neither the printer's context nor
        // shift its origin. Logical (20, 20) is pixel (15, 15).
        printer.FillRect(CRect(20, 20, 21, 21), &blue);
        EXPECT_EQ(at(printer.image(), 15, 15), RGB(0, 0, 255));
    }
}

TEST(XdcSave, GuardRestoresTheState)
{
    zktest::FixedMetricsDC dc;
    XDC xdc(dc);
    xdc.SetTextColor(RGB(1, 1, 1));
    {
        // The state is saved here and restored when the block ends, which undoes both colours set
        // below without an explicit call.
        XDCSave save(xdc);
        xdc.SetTextColor(RGB(2, 2, 2));
        xdc.SetBkColor(RGB(3, 3, 3));
    }
    EXPECT_EQ(dc.GetTextColor(), RGB(1, 1, 1));
    // White, the colour a new context starts with, so the change to RGB(3, 3, 3) was undone as
    // well.
    EXPECT_EQ(xdc.GetBkColor(), 0xFFFFFFu);
    // Defaults of the settings.
    EXPECT_EQ(xdc.info().shadowColor, 0xC8C8C8u);
    EXPECT_EQ(xdc.info().shadowOffsetX, 2);
    EXPECT_EQ(xdc.info().outlineWidth, 1);
    xdc.setShadowOffset(4);
    EXPECT_EQ(xdc.info().shadowOffsetY, 4);
    EXPECT_EQ(static_cast<HDC>(xdc), dc.GetSafeHdc());
    // An XDC around no context converts to a null handle and must not reach through the null
    // pointer.
    EXPECT_EQ(static_cast<HDC>(XDC(static_cast<CDC *>(nullptr))), nullptr);
}

TEST(XdcKiosk, ScreenThroughTheOffScreenContext)
{
    // A kiosk-like screen: a stretched background picture, a shadowed title, outlined text,
    // a rounded box and a grid of picture buttons.
    QImage screen(960, 540, QImage::Format_RGB32);
    // Black is used nowhere in the scene, so a spot the stretched background failed to cover would
    // stand out.
    screen.fill(Qt::black);
    QImage back(64, 48, QImage::Format_RGB32);
    back.fill(QColor(20, 40, 120));
    // Two halves in different colours let the checks tell top from bottom. Rows are stretched by
    // 540 / 48 = 11.25, so the change falls at y = 270, far from the rows that are sampled.
    for (int y = 24; y < 48; ++y) {
        for (int x = 0; x < 64; ++x) {
            back.setPixel(x, y, qRgb(40, 120, 200));
        }
    }
    QImage face(100, 75, QImage::Format_RGB32);
    face.fill(QColor(240, 200, 80));
    {
        QPainter painter(&screen);
        CDC target(&painter);
        // Declared before the contexts they are selected into, so they are destroyed after them.
        CBitmap backBitmap(back), faceBitmap(face);
        CDC backDC, faceDC;
        backDC.CreateCompatibleDC(&target);
        backDC.SelectObject(&backBitmap);
        faceDC.CreateCompatibleDC(&target);
        faceDC.SelectObject(&faceBitmap);
        // Destroyed before the target and its painter, as it is declared later; its copy to the
        // screen therefore still finds both alive.
        CXMemDC mem(&target);
        XDC dc(mem);
        mem.StretchBlt(0, 0, 960, 540, &backDC, 0, 0, 64, 48, SRCCOPY);
        CRect title(0, 20, 960, 90);
        dc.setShadowOffset(3);
        dc.setShadowColor(RGB(60, 60, 60));
        // 0x045 is shadow, vertical centre and centre. KeepTextColor makes the white of the font
        // count.
        dc.drawText(u"Welcome to the club", title, 0x045,
                    GFont(u"Arial", 30, GFont::Bold, RGB(255, 255, 255)), XDC::KeepTextColor);
        CRect scan(0, 95, 960, 140);
        // 0x025 exchanges the shadow for an outline; the yellow counted at the end is the fill of
        // these glyphs.
        dc.drawText(u"Please scan your card", scan, 0x025, GFont(u"Arial", 16, 0, RGB(255, 255, 0)),
                    XDC::KeepTextColor);
        dc.drawBox(CRect(50, 150, 910, 520), RGB(255, 255, 255), 3, RGB(30, 60, 140), 12);
        for (int i = 0; i < 8; ++i) {
            // Four columns 205 apart and two rows 165 apart. For i = 5 the column is 1 and the row
            // 1, so the cell runs from (295, 345) to (460, 485). The last cell ends at (870, 485),
            // still within the panel.
            const CRect cell(90 + (i % 4) * 205, 180 + (i / 4) * 165, 90 + (i % 4) * 205 + 165,
                             180 + (i / 4) * 165 + 140);
            dc.drawBox(cell, RGB(255, 255, 255), 2, 0xFFFFFFFF, 8);
            // (165 - 100) / 2 = 32 centres the picture in the cell. It ends at top + 85, above the
            // label that starts at top + 95.
            mem.BitBlt(cell.left + 32, cell.top + 10, 100, 75, &faceDC, 0, 0, SRCCOPY);
            CRect label(cell.left, cell.top + 95, cell.right, cell.bottom);
            dc.drawText(u"Gym", label, 0x101, GFont(u"Arial", 14, 0, RGB(255, 255, 255)),
                        XDC::KeepTextColor);
        }
    }
    // Without the environment variable nothing is written. Saving comes before the checks, so the
    // picture is there to look at when one of them fails.
    if (const char *folder = std::getenv("ZK_TEST_OUTPUT")) {
        QDir().mkpath(folder);
        screen.save(QDir(folder).filePath("kiosk-screen.png"));
    }
    EXPECT_EQ(at(screen, 5, 5), RGB(20, 40, 120));       // the picture's top half, stretched
    EXPECT_EQ(at(screen, 5, 530), RGB(40, 120, 200));    // and its bottom half
    EXPECT_EQ(at(screen, 480, 151), RGB(255, 255, 255)); // the box's border
    EXPECT_EQ(at(screen, 480, 160), RGB(30, 60, 140));   // its fill
    // The middle column of the first cell's picture: 90 + 32 + 50 = 172 across and 180 + 10 + 30 =
    // 220 down.
    EXPECT_EQ(at(screen, 90 + 32 + 50, 180 + 10 + 30), RGB(240, 200, 80)); // a button's picture
    // Real fonts are drawn here, so glyph positions are not fixed. Pixels of the exact shadow and
    // text colours are counted over the two title bands, and a modest minimum shows that both were
    // drawn.
    int shadow = 0, yellow = 0;
    for (int y = 20; y < 140; ++y) {
        for (int x = 0; x < 960; ++x) {
            shadow += at(screen, x, y) == RGB(60, 60, 60);
            yellow += at(screen, x, y) == RGB(255, 255, 0);
        }
    }
    EXPECT_GT(shadow, 50);
    EXPECT_GT(yellow, 50);
}

} // namespace
