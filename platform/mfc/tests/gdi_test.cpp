// The device context: pixel rules on a real image, saved and restored state, text layout and
// metrics on the fixed-metrics device, device caps of images and PDF files, clipping, regions,
// copies between contexts and turned text.
#include <gtest/gtest.h>

#include <functional>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "FixedMetricsDC.h"
#include "mfc/CDC.h"

namespace {

// Checks the device context against two kinds of target. ImageDC paints on a white QImage through
// a QPainter, and the tests read the pixels back; FixedMetricsDC records each text with its
// rectangle, so layout can be compared as exact numbers. Pixel tests draw through the context and
// then call done(), which ends the context and the painter before the image is read; a look midway
// works on a copy of the image. Tables of cases hold the expected result beside the input, and a
// label streamed into the check names the failing row.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A QRgb keeps red in its high colour byte and a COLORREF in its lowest, so the channels are
// repacked: opaque red 0xFFFF0000 becomes 0x000000FF. Alpha is dropped, and the result compares
// directly with RGB() values.
COLORREF at(const QImage &image, int x, int y)
{
    const QRgb c = image.pixel(x, y);
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

// The set of pixels that are not white, as a picture of '#' and '.', row by row.
std::vector<std::string> ink(const QImage &image, const QRect &area)
{
    std::vector<std::string> rows;
    // QRect's bottom() and right() name the last row and column inside it, hence <=. QRect(0, 0,
    // 6, 4) gives four strings of six characters.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        std::string row;
        for (int x = area.left(); x <= area.right(); ++x) {
            row += at(image, x, y) == RGB(255, 255, 255) ? '.' : '#';
        }
        rows.push_back(row);
    }
    return rows;
}

// Grows a rectangle by each pixel that is not white. It starts out null, and united() with a null
// rectangle returns the other one, so a blank image gives an empty result. right() and bottom() of
// the result are the last inked column and row, not one past them.
QRect inkBounds(const QImage &image)
{
    QRect b;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (at(image, x, y) != RGB(255, 255, 255)) {
                b = b.united(QRect(x, y, 1, 1));
            }
        }
    }
    return b;
}

// The context draws through the painter and the painter on the image, so the members are declared
// in the order image, painter, dc. Destruction runs the other way round and takes each user down
// before what it uses.
class ImageDC {
public:
    explicit ImageDC(int w = 12, int h = 10) : image(w, h, QImage::Format_RGB32)
    {
        // A new QImage has undefined contents, and white is what ink() and inkBounds() count as
        // blank.
        image.fill(Qt::white);
        painter = std::make_unique<QPainter>(&image);
        dc = std::make_unique<CDC>(painter.get());
    }
    // Ends the context before the painter it uses. Afterwards dc is null, so drawing must be
    // complete, and the returned reference is valid only as long as this object.
    const QImage &done()
    {
        dc.reset();
        painter.reset();
        return image;
    }
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<CDC> dc;
};

TEST(GdiPixelRules, FillsFramesLinesAndRectanglesKeepToTheirCells)
{
    struct Case {
        const char *what;
        std::function<void(CDC &)> draw;
        std::vector<std::string> expected;
    };
    // The drawing functions capture brush and pen by reference, so both are declared outside the
    // table and outlive it.
    CBrush red(kRed);
    CPen pen(PS_SOLID, 1, kBlue);
    const std::vector<Case> cases = {
        {"fill covers left <= x < right",
         [&](CDC &dc) { dc.FillRect(CRect(1, 1, 4, 3), &red); },
         {"......", ".###..", ".###..", "......"}},
        {"frame lies inside its rectangle",
         [&](CDC &dc) { dc.FrameRect(CRect(1, 0, 5, 4), &red); },
         {".####.", ".#..#.", ".#..#.", ".####."}},
        {"line to the right leaves out its end",
         [&](CDC &dc) {
             dc.SelectObject(&pen);
             dc.MoveTo(1, 1);
             // Covers x = 1, 2 and 3; the end point x = 4 stays white.
             dc.LineTo(4, 1);
         },
         {"......", ".###..", "......", "......"}},
        {"line to the left leaves out its end",
         [&](CDC &dc) {
             dc.SelectObject(&pen);
             dc.MoveTo(4, 2);
             // Drawn leftwards the line covers x = 4, 3 and 2 and leaves out 1. The missing pixel
             // follows the direction of drawing, not the left or right side.
             dc.LineTo(1, 2);
         },
         {"......", "......", "..###.", "......"}},
        {"line upwards leaves out its end",
         [&](CDC &dc) {
             dc.SelectObject(&pen);
             dc.MoveTo(2, 3);
             dc.LineTo(2, 0);
         },
         {"......", "..#...", "..#...", "..#..."}},
        {"diagonal line leaves out its end",
         [&](CDC &dc) {
             dc.SelectObject(&pen);
             dc.MoveTo(0, 0);
             dc.LineTo(3, 3);
         },
         {"#.....", ".#....", "..#...", "......"}},
        {"rectangle outline covers left .. right - 1",
         [&](CDC &dc) {
             dc.SelectObject(&pen);
             // Without a null brush the inside would be filled with the current one, and the
             // picture would no longer show the outline alone.
             dc.SelectStockObject(NULL_BRUSH);
             dc.Rectangle(CRect(0, 0, 4, 3));
         },
         {"####..", "#..#..", "####..", "......"}},
        {"rectangle without a pen fills one unit less",
         [&](CDC &dc) {
             // With a pen this rectangle covers columns 0 to 3 and rows 0 to 2; without one it
             // covers columns 0 to 2 and rows 0 to 1.
             dc.SelectStockObject(NULL_PEN);
             dc.SelectObject(&red);
             dc.Rectangle(CRect(0, 0, 4, 3));
         },
         {"###...", "###...", "......", "......"}},
        {"window origin moves what is drawn",
         [&](CDC &dc) {
             // The device position is the logical one minus the origin: (0, 0) lands on (0 + 2, 0
             // + 1), so the square fills columns 2 and 3 of rows 1 and 2.
             dc.SetWindowOrg(-2, -1);
             dc.FillRect(CRect(0, 0, 2, 2), &red);
         },
         {"......", "..##..", "..##..", "......"}},
    };
    for (const Case &c : cases) {
        // The target has the size of the expected pictures, 6 by 4, and is new for each case, so a
        // selected pen or a moved origin does not reach the next one.
        ImageDC target(6, 4);
        c.draw(*target.dc);
        EXPECT_EQ(ink(target.done(), QRect(0, 0, 6, 4)), c.expected) << c.what;
    }
}

TEST(GdiPixelRules, FocusRectangleTwiceLeavesNothing)
{
    ImageDC target(8, 6);
    const CRect r(1, 1, 7, 5);
    target.dc->DrawFocusRect(&r);
    // done() would end the context that still has to draw the second time, so the first result is
    // checked on a copy.
    const QImage once = target.image.copy();
    EXPECT_FALSE(inkBounds(once).isEmpty());
    target.dc->DrawFocusRect(&r);
    EXPECT_TRUE(inkBounds(target.done()).isEmpty());
}

TEST(GdiState, RestoreDCBringsBackTheWholeState)
{
    zktest::FixedMetricsDC dc;
    CFont big;
    // The device is passed in because a point size becomes a height in units only through its
    // resolution.
    big.CreatePointFont(200, u"Arial", &dc);
    CPen pen(PS_SOLID, 3, kRed);
    CBrush brush(kBlue);

    // Saved states are numbered from 1, and this number later restores the first one however many
    // were saved after it.
    const int saved = dc.SaveDC();
    EXPECT_EQ(saved, 1);
    CFont *oldFont = dc.SelectObject(&big);
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.SetTextColor(kRed);
    dc.SetBkColor(kBlue);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    dc.SetWindowOrg(5, 7);
    dc.IntersectClipRect(10, 10, 20, 20);
    // A second save above the first, holding the red text colour. Only the text colour changes
    // after it, so restoring -1 must bring red back, and restoring the first state must then undo
    // all that was selected and set in between.
    dc.SaveDC();
    dc.SetTextColor(RGB(1, 2, 3));

    // -1 is the latest saved state; it goes, and the one below it stays.
    EXPECT_TRUE(dc.RestoreDC(-1));
    EXPECT_EQ(dc.GetTextColor(), kRed);
    EXPECT_TRUE(dc.RestoreDC(saved));
    // The selected objects come back as the same pointers: the font that SelectObject returned,
    // and the stock pen and brush of a new context.
    EXPECT_EQ(dc.GetCurrentFont(), oldFont);
    EXPECT_EQ(dc.GetCurrentPen(), GetStockObject(BLACK_PEN));
    EXPECT_EQ(dc.GetCurrentBrush(), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(dc.GetTextColor(), 0u);
    EXPECT_EQ(dc.GetBkColor(), 0xFFFFFFu);
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetTextAlign(), TA_TOP | TA_LEFT);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(0, 0));
    CRect clip;
    dc.GetClipBox(&clip);
    // The clip is back to the whole default device of 640 by 480.
    EXPECT_EQ(clip, CRect(0, 0, 640, 480));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 16); // the default 10-point font again
    // Nothing is left to restore.
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(0));
}

TEST(GdiText, FixedMetricsScaleWithPointSizeAndResolution)
{
    struct Case {
        int dpi;
        int tenths;
        LONG lfHeight, height, ascent, descent, advance;
    };
    // The em height is points times dpi / 72, rounded, and is stored negative: 10 points at 300
    // dpi is 41.67, so -42. In these rows the ascent equals the em, the descent is a quarter of it
    // and the advance half of it, both cut to whole units: 83 gives 20 and 41. The line height is
    // ascent plus descent, 83 + 20 = 103.
    const Case cases[] = {
        {96, 100, -13, 16, 13, 3, 6},     {300, 100, -42, 52, 42, 10, 21},
        {600, 100, -83, 103, 83, 20, 41}, {96, 240, -32, 40, 32, 8, 16},
        {600, 80, -67, 83, 67, 16, 33},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc(c.dpi);
        CFont font;
        font.CreatePointFont(c.tenths, u"Arial", &dc);
        LOGFONT lf;
        font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, c.lfHeight) << c.dpi << " dpi, " << c.tenths;
        dc.SelectObject(&font);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        EXPECT_EQ(tm.tmHeight, c.height) << c.dpi << " dpi, " << c.tenths;
        EXPECT_EQ(tm.tmAscent, c.ascent);
        EXPECT_EQ(tm.tmDescent, c.descent);
        EXPECT_EQ(dc.GetTextExtent(CString(u"abcd")), CSize(4 * c.advance, c.height));
    }
    // A cell height is the line height itself.
    zktest::FixedMetricsDC dc;
    CFont cell;
    // A positive height counts ascent and descent together. Here 20 splits into 16 and 4, and the
    // advance is half of 16, so two characters are 16 wide.
    cell.CreateFont(20, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    dc.SelectObject(&cell);
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmHeight, 20);
    EXPECT_EQ(tm.tmAscent, 16);
    EXPECT_EQ(dc.GetTextExtent(CString(u"ab")).cx, 16);
}

TEST(GdiText, DrawTextLaysOutByTheFormat)
{
    // Default font at 96 dpi: 6 units a character, 16 a line.
    struct Case {
        const char *what;
        const char16_t *text;
        CRect rect;
        UINT format;
        // What DrawText returns: the distance from the rectangle's top to the bottom of the text,
        // so the space above centred or bottom-aligned text counts too.
        int height;
        // The lines as drawn, with break characters, dropped blanks and prefix marks already gone,
        // each with its top left corner.
        std::vector<std::pair<QString, CPoint>> lines;
    };
    // "abc" is 18 wide in a rectangle of 90: centred it starts at 10 + (90 - 18) / 2 = 46,
    // right-aligned at 100 - 18 = 82. Vertically (40 - 16) / 2 = 12 puts it at 22, and the bottom
    // row at 50 - 16 = 34. For word break, "aaa bbb" takes 42 of 45 units and "ccc" moves down.
    // The long word is 60 wide in 30, so centring gives it a negative start, (30 - 60) / 2 = -15.
    const Case cases[] = {
        {"left top", u"abc", CRect(10, 10, 100, 50), 0, 16, {{"abc", {10, 10}}}},
        {"centred", u"abc", CRect(10, 10, 100, 50), DT_CENTER, 16, {{"abc", {46, 10}}}},
        {"right", u"abc", CRect(10, 10, 100, 50), DT_RIGHT, 16, {{"abc", {82, 10}}}},
        {"single line, centred vertically",
         u"abc",
         CRect(10, 10, 100, 50),
         DT_SINGLELINE | DT_VCENTER,
         12 + 16,
         {{"abc", {10, 22}}}},
        {"single line at the bottom",
         u"abc",
         CRect(10, 10, 100, 50),
         DT_SINGLELINE | DT_BOTTOM,
         40,
         {{"abc", {10, 34}}}},
        {"vertical centring needs a single line",
         u"abc",
         CRect(10, 10, 100, 50),
         DT_VCENTER,
         16,
         {{"abc", {10, 10}}}},
        {"word break drops the blanks at the break",
         u"aaa bbb  ccc",
         CRect(0, 0, 45, 100),
         DT_WORDBREAK,
         32,
         {{"aaa bbb", {0, 0}}, {"ccc", {0, 16}}}},
        {"a long word stays whole",
         u"aaaaaaaaaa b",
         CRect(0, 0, 30, 100),
         DT_WORDBREAK | DT_CENTER,
         32,
         {{"aaaaaaaaaa", {-15, 0}}, {"b", {12, 16}}}},
        {"line feeds break lines",
         u"ab\r\ncd\nef",
         CRect(0, 0, 200, 100),
         0,
         48,
         {{"ab", {0, 0}}, {"cd", {0, 16}}, {"ef", {0, 32}}}},
        {"without word break a line is not wrapped",
         u"aaa bbb ccc",
         CRect(0, 0, 30, 100),
         0,
         16,
         {{"aaa bbb ccc", {0, 0}}}},
        {"single line ignores line feeds",
         u"ab\ncd",
         CRect(0, 0, 200, 100),
         DT_SINGLELINE,
         16,
         {{"abcd", {0, 0}}}},
        {"prefix marks are taken out",
         u"&Save && go",
         CRect(0, 0, 200, 100),
         0,
         16,
         {{"Save & go", {0, 0}}}},
        {"no prefix shows them",
         u"&Save",
         CRect(0, 0, 200, 100),
         DT_NOPREFIX,
         16,
         {{"&Save", {0, 0}}}},
        {"empty text", u"", CRect(0, 0, 200, 100), DT_WORDBREAK, 0, {}},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc;
        // DrawText takes the rectangle by pointer, so it works on a copy; without DT_CALCRECT the
        // copy must come back unchanged.
        CRect r = c.rect;
        EXPECT_EQ(dc.DrawText(CString(c.text), &r, c.format), c.height) << c.what;
        EXPECT_EQ(r, c.rect) << c.what;
        const auto texts = dc.texts();
        // An ASSERT, because the loop below uses the same index for both lists. Empty text must
        // record no line at all.
        ASSERT_EQ(texts.size(), c.lines.size()) << c.what;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(texts[i].text, c.lines[i].first) << c.what;
            EXPECT_EQ(texts[i].rect.TopLeft(), c.lines[i].second) << c.what << ", line " << i;
            // The width counts the characters left after the marks are removed: "&Save && go" is
            // drawn as nine characters, 54 units.
            EXPECT_EQ(texts[i].rect.Width(), 6 * c.lines[i].first.size()) << c.what;
        }
    }
}

TEST(GdiText, CalcRectMeasuresWithoutDrawing)
{
    struct Case {
        const char16_t *text;
        int width;
        UINT format;
        CRect expected;
    };
    // Left and top stay at 5 while right and bottom are measured. Wrapped, the widest line is 42
    // and two lines are 32 high, giving 47 and 37. On a single line, eleven characters reach 5 +
    // 66 = 71. A word of 60 widens the rectangle past the 20 it was given, and empty text shrinks
    // it to a point.
    const Case cases[] = {
        {u"aaa bbb ccc", 45, DT_WORDBREAK, CRect(5, 5, 47, 37)},
        {u"aaa bbb ccc", 45, DT_SINGLELINE, CRect(5, 5, 71, 21)},
        {u"aaaaaaaaaa", 20, DT_WORDBREAK, CRect(5, 5, 65, 21)},
        {u"", 20, DT_WORDBREAK, CRect(5, 5, 5, 5)},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc;
        // The bottom of 1000 is far from any expected value, so a bottom left unmeasured would
        // show.
        CRect r(5, 5, 5 + c.width, 1000);
        const int h = dc.DrawText(CString(c.text), &r, c.format | DT_CALCRECT);
        EXPECT_EQ(r, c.expected);
        EXPECT_EQ(h, c.expected.Height());
        EXPECT_TRUE(dc.texts().empty());
    }
}

TEST(GdiText, TextOutPlacesByTheAlignment)
{
    struct Case {
        UINT align;
        // Worked from the reference point (100, 50): right-aligned text starts at 100 - 24 = 76
        // and centred text at 100 - 12 = 88. The baseline puts the top at 50 - 13 = 37, the bottom
        // at 50 - 16 = 34.
        CPoint topLeft;
    };
    // "abcd" is 24 wide, 16 high with ascent 13.
    const Case cases[] = {
        {TA_TOP | TA_LEFT, {100, 50}},
        {TA_RIGHT, {76, 50}},
        {TA_CENTER, {88, 50}},
        {TA_BASELINE, {100, 37}},
        {TA_BOTTOM | TA_RIGHT, {76, 34}},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc;
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, CString(u"abcd"));
        ASSERT_EQ(dc.texts().size(), 1u);
        EXPECT_EQ(dc.texts()[0].rect, CRect(c.topLeft, CSize(24, 16))) << c.align;
    }
    // The current position moves on by the text's width.
    zktest::FixedMetricsDC dc;
    // With TA_UPDATECP the coordinates given to TextOut are ignored and the current position
    // counts: "ab" starts at x = 10 and moves it to 22, "c" moves it on to 28.
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(10, 20);
    dc.TextOut(0, 0, CString(u"ab"));
    dc.TextOut(0, 0, CString(u"c"));
    EXPECT_EQ(dc.texts()[1].rect.TopLeft(), CPoint(22, 20));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(28, 20));
}

TEST(GdiText, DrawTextClipsToItsRectangleUnlessTold)
{
    for (bool noclip : {false, true}) {
        ImageDC target(60, 30);
        CFont font;
        font.CreatePointFont(200, u"Arial", target.dc.get());
        target.dc->SelectObject(&font);
        target.dc->SetBkMode(TRANSPARENT);
        // Eight columns are far too narrow for four letters of 20 points, so the text must run
        // over unless it is clipped.
        CRect r(0, 0, 8, 30);
        target.dc->DrawText(CString(u"WWWW"), &r, noclip ? DT_NOCLIP : 0);
        const QRect bounds = inkBounds(target.done());
        ASSERT_FALSE(bounds.isEmpty());
        // right() is the last inked column. The rectangle ends before column 8, so ink there or
        // beyond is expected with DT_NOCLIP and at no other time.
        EXPECT_EQ(bounds.right() >= 8, noclip) << noclip;
    }
}

TEST(GdiText, EscapementTurnsTheText)
{
    // Escapement is counted in tenths of a degree, so 900 is a quarter turn. The checks compare
    // width with height instead of exact pixels, which would depend on the shapes of the glyphs.
    for (LONG escapement : {0L, 900L}) {
        ImageDC target(200, 200);
        LOGFONT lf;
        lf.lfHeight = -30;
        lf.lfEscapement = escapement;
        SetFaceName(lf, u"Arial");
        CFont font;
        font.CreateFontIndirect(&lf);
        target.dc->SelectObject(&font);
        target.dc->SetBkMode(TRANSPARENT);
        target.dc->TextOut(60, 160, CString(u"Member"));
        const QRect bounds = inkBounds(target.done());
        ASSERT_FALSE(bounds.isEmpty());
        if (escapement == 0) {
            EXPECT_GT(bounds.width(), bounds.height());
        } else {
            // A quarter turn anticlockwise: the word runs upwards from its reference point.
            EXPECT_GT(bounds.height(), bounds.width());
            EXPECT_LT(bounds.bottom(), 161);
        }
    }
}

TEST(GdiText, RealFontsKeepTheirRelations)
{
    ImageDC target(10, 10);
    CFont small, large;
    small.CreatePointFont(100, u"Arial", target.dc.get());
    large.CreatePointFont(200, u"Arial", target.dc.get());
    target.dc->SelectObject(&small);
    const CSize s = target.dc->GetTextExtent(CString(u"Member"));
    TEXTMETRIC tms;
    target.dc->GetTextMetrics(&tms);
    target.dc->SelectObject(&large);
    const CSize l = target.dc->GetTextExtent(CString(u"Member"));
    EXPECT_GT(s.cx, 0);
    // Twice the point size should give about twice the width; asking for more than one and a half
    // times leaves room for rounding in a real font.
    EXPECT_GT(l.cx, s.cx * 3 / 2);
    EXPECT_EQ(tms.tmHeight, tms.tmAscent + tms.tmDescent);
    EXPECT_EQ(s.cy, tms.tmHeight);
    // The request for Arial is met by Liberation Sans, so this check needs that font on the
    // machine that runs it.
    EXPECT_EQ(QFontInfo(target.dc->realizedFont()).family(), QStringLiteral("Liberation Sans"));
}

TEST(GdiText, TheTextCellHoldsTheFontsWholeAscentAndDescent)
{
    // 83 units is 10 points at 600 dpi, where Liberation Sans rises 75.14 units: a line drawn
    // at the top of a page must not put its glyphs above the page.
    ImageDC target(10, 10);
    for (int pixels : {13, 16, 42, 83, 166}) {
        SCOPED_TRACE(pixels);
        LOGFONT lf;
        lf.lfHeight = -pixels;
        // Six units are the five letters and the closing zero.
        std::copy_n(u"Arial", 6, lf.lfFaceName);
        CFont font;
        font.CreateFontIndirect(&lf);
        target.dc->SelectObject(&font);
        TEXTMETRIC tm;
        target.dc->GetTextMetrics(&tm);
        const QFontMetricsF exact(target.dc->realizedFont());
        // Together the two bounds pin the value to the exact one rounded up: 75.14 must give 76.
        // Rounding to nearest would give 75 and cut the glyph, while 77 would waste a row.
        EXPECT_GE(tm.tmAscent, exact.ascent());
        EXPECT_LT(tm.tmAscent, exact.ascent() + 1);
        EXPECT_GE(tm.tmDescent, exact.descent());
        EXPECT_LT(tm.tmDescent, exact.descent() + 1);
    }
}

TEST(GdiDevice, CapsOfImagesFixedDevicesAndPdfFiles)
{
    QImage image(300, 200, QImage::Format_RGB32);
    // QImage stores whole dots per metre. 300 dpi becomes 11811, which converts back to 299.9994,
    // so the context has to round to report 300.
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    {
        QPainter p(&image);
        CDC dc(&p);
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        EXPECT_EQ(dc.GetDeviceCaps(HORZRES), 300);
        EXPECT_EQ(dc.GetDeviceCaps(VERTRES), 200);
        EXPECT_FALSE(dc.IsPrinting());
    }
    zktest::FixedMetricsDC printer(600, true);
    // The arguments are the printable area, its offset on the paper and the whole sheet. They fit
    // together: 4760 + 2 * 100 = 4960 and 6800 + 2 * 108 = 7016.
    printer.setPageSize(CSize(4760, 6800), CPoint(100, 108), CSize(4960, 7016));
    EXPECT_TRUE(printer.IsPrinting());
    EXPECT_EQ(printer.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_EQ(printer.GetDeviceCaps(HORZRES), 4760);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALOFFSETY), 108);
    EXPECT_EQ(printer.GetDeviceCaps(PHYSICALWIDTH), 4960);

    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath("page.pdf"));
    // Resolution and page layout are set before the painter begins, because Qt applies later
    // layout changes only from the next page on.
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QPainter p(&pdf);
    CDC dc(&p);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 600);
    // 210 mm and 10 mm at 600 dpi, within the writer's rounding through points.
    const int width = dc.GetDeviceCaps(PHYSICALWIDTH);
    const int offset = dc.GetDeviceCaps(PHYSICALOFFSETX);
    EXPECT_NEAR(width, 4961, 5);
    EXPECT_NEAR(offset, 236, 5);
    // Left and right margins are equal, so the printable width is the sheet less twice the offset.
    EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), width - 2 * offset, 1);
}

TEST(GdiClip, ClipBoxFollowsClipsAndOrigins)
{
    zktest::FixedMetricsDC dc(96, false, CSize(200, 100));
    CRect box;
    EXPECT_EQ(dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 200, 100));
    dc.IntersectClipRect(10, 20, 50, 60);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(10, 20, 50, 60));
    // Logical coordinates are now the device's plus (10, 20), so the clip from (10, 20) to (50,
    // 60) is reported as (20, 40) to (60, 80).
    dc.SetWindowOrg(10, 20);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(20, 40, 60, 80)); // the clip stays where it was on the device
    // The strip taken out runs the full height of the clip at its left edge, so one rectangle is
    // left and the box narrows. A hole in the middle would leave the box as it was.
    EXPECT_EQ(dc.ExcludeClipRect(20, 40, 30, 80), SIMPLEREGION);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(30, 40, 60, 80));
    CRgn none;
    none.CreateRectRgn(0, 0, 0, 0);
    // An empty region and a null one are opposites: the first lets nothing through, the second
    // takes the clip away.
    EXPECT_EQ(dc.SelectClipRgn(&none), NULLREGION);
    EXPECT_EQ(dc.SelectClipRgn(nullptr), SIMPLEREGION);
    // Logical (10, 20) is the device's corner now.
    EXPECT_TRUE(dc.PtVisible(10, 20));
    EXPECT_FALSE(dc.PtVisible(9, 20));
}

TEST(GdiClip, ClipRegionStopsPixels)
{
    ImageDC target(6, 4);
    CRgn rgn;
    rgn.CreateRectRgn(2, 1, 4, 3);
    target.dc->SelectClipRgn(&rgn);
    CBrush red(kRed);
    // The fill covers the whole image, so what stays white is the work of the region, which lets
    // through columns 2 and 3 of rows 1 and 2.
    target.dc->FillRect(CRect(0, 0, 6, 4), &red);
    EXPECT_EQ(ink(target.done(), QRect(0, 0, 6, 4)),
              (std::vector<std::string>{"......", "..##..", "..##..", "......"}));
}

TEST(GdiRegion, CombinesAndHitTests)
{
    CRgn a, b, both;
    a.CreateRectRgn(0, 0, 10, 10);
    b.CreateRectRgn(20, 0, 30, 10);
    // CombineRgn writes its result into a region that already exists, so an empty one is created
    // first.
    both.CreateRectRgn(0, 0, 0, 0);
    // The squares are ten units apart, so their union cannot be one rectangle, although its
    // bounding box below spans the gap.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(9, 9));
    // Right and bottom edges are outside: x = 9 is the last column of the first square.
    EXPECT_FALSE(both.PtInRegion(10, 5));
    EXPECT_TRUE(both.PtInRegion(20, 0));
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 30, 10));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), NULLREGION);
    EXPECT_EQ(both.CombineRgn(&a, nullptr, RGN_COPY), SIMPLEREGION);
    EXPECT_TRUE(both.EqualRgn(&a));
    // Moved five to the right, the square covers x = 5 to 14, so 4 has dropped out and 14 has come
    // in.
    both.OffsetRgn(5, 0);
    EXPECT_FALSE(both.PtInRegion(4, 0));
    EXPECT_TRUE(both.PtInRegion(14, 0));
}

TEST(GdiCopy, BitBltCopiesFromAMemoryContext)
{
    ImageDC target(8, 6);
    CDC mem;
    mem.CreateCompatibleDC(target.dc.get());
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(target.dc.get(), 4, 3);
    // The bitmap that was selected before is kept to be put back after the copy, because this one
    // is destroyed before the context: it is declared later.
    CBitmap *old = mem.SelectObject(&bitmap);
    ASSERT_NE(old, nullptr);
    mem.SetWindowOrg(10, 10); // the memory context draws in the target's coordinates
    CBrush red(kRed), blue(kBlue);
    mem.FillRect(CRect(10, 10, 14, 13), &red);
    // One blue pixel at logical (11, 11), which is (1, 1) in the bitmap. Being off the corner, it
    // shows whether the copy shifts or mirrors.
    mem.FillRect(CRect(11, 11, 12, 12), &blue);
    EXPECT_EQ(mem.GetPixel(11, 11), kBlue);
    // The source point is given in the memory context's logical coordinates, so (10, 10) is the
    // bitmap's corner. The copy covers columns 2 to 5 and rows 1 to 3, and the blue pixel lands on
    // (3, 2). The checks below look at the inside corners and at the pixels just past the edges.
    target.dc->BitBlt(2, 1, 4, 3, &mem, 10, 10, SRCCOPY);
    mem.SelectObject(old);
    const QImage &image = target.done();
    EXPECT_EQ(at(image, 1, 1), RGB(255, 255, 255));
    EXPECT_EQ(at(image, 2, 1), kRed);
    EXPECT_EQ(at(image, 3, 2), kBlue);
    EXPECT_EQ(at(image, 5, 3), kRed);
    EXPECT_EQ(at(image, 6, 3), RGB(255, 255, 255));
    EXPECT_EQ(at(image, 5, 4), RGB(255, 255, 255));
}

TEST(GdiEdges, EdgesAndSystemColours)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(240, 240, 240));
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), RGB(255, 255, 255));
    EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
    // An index without a system colour gives 0, not an error.
    EXPECT_EQ(GetSysColor(999), 0u);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNSHADOW)->color(), GetSysColor(COLOR_BTNSHADOW));

    ImageDC target(6, 6);
    CRect r(0, 0, 6, 6);
    target.dc->DrawEdge(&r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    // The edge is two pixels thick on each side, and BF_ADJUST shrinks the rectangle to what is
    // left inside: 6 - 2 - 2 = 2 in both directions.
    EXPECT_EQ(r, CRect(2, 2, 4, 4));
    const QImage &image = target.done();
    // Row 2 is clear of the corners, where sides meet. Columns 0 and 5 belong to the outer ring, 1
    // and 4 to the inner one; a sunken edge is dark on the left and light on the right.
    EXPECT_EQ(at(image, 0, 2), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(at(image, 5, 2), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(at(image, 1, 2), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(at(image, 4, 2), GetSysColor(COLOR_3DLIGHT));
}

TEST(GdiPaths, TextInAPathIsFilledAndStroked)
{
    ImageDC target(120, 50);
    CFont font;
    font.CreatePointFont(240, u"Arial", target.dc.get());
    target.dc->SelectObject(&font);
    target.dc->BeginPath();
    target.dc->TextOut(5, 5, CString(u"Hi"));
    target.dc->EndPath();
    const QImage before = target.image.copy();
    EXPECT_TRUE(inkBounds(before).isEmpty()); // nothing is drawn while the path is open
    CPen pen(PS_SOLID, 1, kBlue);
    CBrush brush(kRed);
    // Pen and brush are selected after the path is closed, since they matter only when it is
    // stroked and filled; the font had to be in place before TextOut.
    target.dc->SelectObject(&pen);
    target.dc->SelectObject(&brush);
    EXPECT_TRUE(target.dc->StrokeAndFillPath());
    EXPECT_FALSE(target.dc->StrokePath()); // the path is used up
    const QImage &image = target.done();
    // Only pure red and pure blue are counted, so blended pixels at the glyph edges fall out. The
    // low limit of 20 shows that both fill and outline were drawn without tying the test to exact
    // shapes.
    int red = 0, blue = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            red += at(image, x, y) == kRed;
            blue += at(image, x, y) == kBlue;
        }
    }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
}

} // namespace
