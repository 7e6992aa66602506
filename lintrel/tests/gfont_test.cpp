// The font description: construction, the style bits and sizes, selecting into devices of
// different resolutions, escapement; and the colour value.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "FixedMetricsDC.h"
#include "lintrel/GColor.h"
#include "lintrel/GFont.h"

namespace {

TEST(GFontTest, ConstructionAndDefaults)
{
    const GFont empty;
    const LOGFONT &lf = empty;
    EXPECT_EQ(empty.name().length(), 0);
    EXPECT_EQ(lf.lfHeight, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(empty.color(), 0u);
    EXPECT_TRUE(empty.pointSizeMode());

    struct Case {
        GFont font;
        LONG height;
        int style;
    };
    // In point mode the height is kept in tenths of a point and cut, not rounded: 10.55 gives 105
    // and 9.99 gives 99. Bold with underline makes 5, and 15 sets the four lowest style bits.
    const Case cases[] = {
        {GFont(u"Arial", 10.55), 105, 0},
        {GFont(u"Arial", 12), 120, 0},
        {GFont(u"Arial", 9.99, GFont::Bold | GFont::Underline), 99, 5},
        {GFont(u"Arial", 8, 15), 80, 15},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.font.height(), c.height);
        EXPECT_EQ(c.font.style(), c.style);
        EXPECT_EQ(c.font.width(), 0);
    }
    GFont f(u"Arial", 10.55);
    // The size is worked out from the stored tenths, so the 10.55 passed in comes back as 10.5.
    EXPECT_EQ(f.size(), 10.5);
    f.size(7);
    EXPECT_EQ(f.height(), 70);

    // The face keeps its first 31 characters.
    const zeviq::ZKString longFace(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // A LOGFONT face has room for 32 characters including the terminating null, which leaves 31 of
    // the 36 given.
    GFont named(longFace, 10);
    EXPECT_EQ(named.name(), longFace.left(31));
    named.name(u"Liberation Sans");
    EXPECT_EQ(named.name(), zeviq::ZKString(u"Liberation Sans"));
}

TEST(GFontTest, StyleBitsAndWeights)
{
    GFont f(u"Arial", 10);
    // Bold is not stored apart from the weight but read from it, so setting a weight can change
    // the style. Exactly 500 is still not bold.
    f.weight(600);
    EXPECT_EQ(f.style(), GFont::Bold); // above 500 reads as bold
    f.weight(500);
    EXPECT_EQ(f.style(), 0);
    // Setting a style replaces all of it: bold becomes weight FW_BOLD, and style(0) brings back
    // FW_NORMAL and clears italic.
    f.style(GFont::Bold | GFont::Italic);
    EXPECT_EQ(f.weight(), FW_BOLD);
    EXPECT_EQ(f.italic(), 1);
    f.style(0);
    EXPECT_EQ(f.weight(), FW_NORMAL);
    EXPECT_EQ(f.italic(), 0);
    f.addStyle(GFont::Underline | GFont::StrikeOut);
    EXPECT_EQ(f.style(), GFont::Underline | GFont::StrikeOut);
    f.addStyle(GFont::Bold);
    // Removing works bit by bit: strike-out survives, and taking bold away returns the weight to
    // FW_NORMAL.
    f.removeStyle(GFont::Bold | GFont::Underline);
    EXPECT_EQ(f.style(), GFont::StrikeOut);
    EXPECT_EQ(f.weight(), FW_NORMAL);
}

TEST(GFontTest, CopiesAndRawDescriptions)
{
    GFont a(u"Arial", 10, GFont::Italic, RGB(1, 2, 3));
    GFont b(a);
    EXPECT_EQ(b.name(), a.name());
    EXPECT_EQ(b.color(), RGB(1, 2, 3));
    EXPECT_TRUE(b.pointSizeMode());

    LOGFONT lf;
    // By the Windows convention a negative height is a character height in device units, not
    // tenths of a point, so it must not be scaled as a point size.
    lf.lfHeight = -20;
    SetFaceName(lf, u"Arial");
    GFont raw(lf);
    EXPECT_FALSE(raw.pointSizeMode());
    EXPECT_EQ(raw.color(), 0u);
    a = lf; // a raw description: the colour stays, the mode goes
    EXPECT_FALSE(a.pointSizeMode());
    EXPECT_EQ(a.color(), RGB(1, 2, 3));
    EXPECT_EQ(a.height(), -20);
    // Unlike a raw LOGFONT, another GFont brings its mode along, so point sizes count again.
    a = b;
    EXPECT_TRUE(a.pointSizeMode());

    CFont device;
    device.CreatePointFont(120, u"Arial");
    GFont fromDevice(device);
    EXPECT_FALSE(fromDevice.pointSizeMode());
    // Twelve points at 96 dpi are 12 * 96 / 72 = 16 pixels, negative as a character height. The
    // resolution is already worked in, hence no point mode.
    EXPECT_EQ(fromDevice.height(), -16);
}

TEST(GFontTest, SelectScalesPointSizesWithTheResolution)
{
    // On the fixed device and on real images: a 10-point font is 6.25 times as tall at 600 dpi
    // as at 96 dpi (within a 96-dpi pixel), a raw height the same on both.
    auto heightOn = [](CDC &dc, const GFont &font) {
        // Selecting works on a copy, so the caller's font stays const and each device starts from
        // a description that has not been selected yet.
        GFont f(font);
        f.select(dc);
        TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        return tm.tmHeight;
    };
    LOGFONT lf;
    lf.lfHeight = -20;
    SetFaceName(lf, u"Arial");
    const GFont points(u"Arial", 10), raw(lf);

    zktest::FixedMetricsDC fixed96(96), fixed600(600);
    // The metric is the full cell height, which exceeds the nominal size: 10 points are about 13
    // pixels at 96 dpi and 83 at 600, while the cells measure 16 and 103.
    EXPECT_EQ(heightOn(fixed96, points), 16);
    EXPECT_EQ(heightOn(fixed600, points), 103);
    EXPECT_EQ(heightOn(fixed96, raw), heightOn(fixed600, raw));

    auto image = [](int dpi) {
        QImage i(10, 10, QImage::Format_RGB32);
        // QImage takes dots per metre, and an inch is 0.0254 m: 96 dpi becomes 3780. Both axes are
        // set alike.
        i.setDotsPerMeterX(qRound(dpi / 0.0254));
        i.setDotsPerMeterY(qRound(dpi / 0.0254));
        return i;
    };
    QImage i96 = image(96), i600 = image(600);
    // The painters are declared after the images and so are destroyed before them, as a painter
    // must not outlive the image it paints on.
    QPainter p96(&i96), p600(&i600);
    CDC real96(&p96), real600(&p600);
    const int h96 = heightOn(real96, points), h600 = heightOn(real600, points);
    EXPECT_NEAR(h600 / 6.25, h96, 1.0) << h96 << " and " << h600;
    EXPECT_EQ(heightOn(real96, raw), heightOn(real600, raw));
}

TEST(GFontTest, SelectSetsTheTextColourAndReturnsTheFontBefore)
{
    zktest::FixedMetricsDC dc;
    CFont before;
    before.CreatePointFont(100, u"Arial", &dc);
    dc.SelectObject(&before);
    // A colour unlike the font's own, so the check below shows that select() replaced it.
    dc.SetTextColor(RGB(5, 5, 5));
    GFont font(u"Arial", 14, GFont::Bold, RGB(200, 0, 0));
    EXPECT_EQ(font.select(dc), &before);
    EXPECT_EQ(dc.GetTextColor(), RGB(200, 0, 0));
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // Selected again, it hands back the font it made, which stays usable.
    CFont *made = font.select(dc);
    ASSERT_NE(made, nullptr);
    // Getting made back proves it was the selected font. The swap also takes it out of the device
    // before clear() empties it.
    EXPECT_EQ(dc.SelectObject(&before), made);
    font.clear();
    EXPECT_EQ(dc.SelectObject(made), nullptr); // cleared: nothing to select
}

TEST(GFontTest, EscapementTurnsTheDrawnWord)
{
    // Escapement counts tenths of a degree, so 900 is a quarter turn anticlockwise and the word
    // runs upwards.
    for (LONG escapement : {0L, 900L}) {
        QImage image(200, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner scope ends the painter before the pixels are read.
            QPainter p(&image);
            CDC dc(&p);
            GFont font(u"Arial", 20);
            font.escapement(escapement);
            font.select(dc);
            dc.SetBkMode(TRANSPARENT);
            // The start leaves 120 pixels to the right and 150 above, room for the word in either
            // direction.
            dc.TextOut(80, 150, CString(u"Member"));
        }
        // The bounds start inside out. If nothing was drawn, right stays below left and the
        // assertion after the loops stops the test.
        int left = 200, right = -1, top = 200, bottom = -1;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
        }
        ASSERT_GE(right, left);
        const int w = right - left + 1, h = bottom - top + 1;
        if (escapement == 0) {
            EXPECT_GT(w, h);
        } else {
            EXPECT_GT(h, w) << "a quarter turn: the ink is taller than wide";
        }
    }
}

TEST(GColorTest, ComponentsAndConversions)
{
    EXPECT_EQ(static_cast<COLORREF>(GColor()), 0u);
    // Only the low eight bits of each component count: 0x112 becomes 0x12 and 0x356 becomes 0x56,
    // with no spill into the neighbouring channel.
    EXPECT_EQ(static_cast<COLORREF>(GColor(0x112, 0x34, 0x356)), RGB(0x12, 0x34, 0x56));
    GColor c(RGB(1, 2, 3));
    GColor d = c;
    d = RGB(4, 5, 6);
    EXPECT_EQ(static_cast<COLORREF>(c), RGB(1, 2, 3));
    EXPECT_EQ(static_cast<COLORREF>(d), RGB(4, 5, 6));
}

} // namespace
