// The layout object model on the fixed-metrics device: alignments and colours along the owner
// chain, change marking, lines, the boxed object's widths and drawing, the filled rectangle.
#include <gtest/gtest.h>

#include <QImage>

#include "FixedMetricsDC.h"
#include "lintrel/GObject.h"
#include "mfc/CDC.h"

namespace {

// An object of a given size that remembers where it was drawn.
class Box : public GObject {
public:
    Box(int w, int h, GObject *owner = nullptr) : GObject(owner) { size(w, h); }
    // The counter is shared by all boxes of all tests, so a test that checks it must set it to
    // zero first.
    ~Box() override { ++deleted; }
    // Only the width decides; the height is ignored, and a width exactly equal to the available
    // one fits.
    int fit(CDC *, const CRect &available) override { return available.Width() < width() ? -1 : 0; }
    int draw(CDC *, const CRect &rect) override
    {
        drawnAt = rect;
        return 0;
    }
    CRect drawnAt;
    static inline int deleted = 0;
};

// Uses its own text colour if one is set. Otherwise it falls back to the inherited lookup, which
// asks the owner chain.
class Coloured : public Box {
public:
    using Box::Box;
    COLORREF fg = GCOLOR_NONE;
    COLORREF fgColor() const override { return fg != GCOLOR_NONE ? fg : Box::fgColor(); }
};

// Contents of a fixed size inside a box.
class Boxed : public GBlockObject {
public:
    Boxed(CSize contents, const GPadding &padding, int border)
        : GBlockObject(nullptr, RGB(255, 255, 0), RGB(0, 0, 255), border, padding),
          m_contents(contents)
    {
    }
    // Reports only the size of the contents. The base class's fit() calls this and then adds
    // border and padding, so adding them here would count them twice.
    int fitContents(CDC *, const CRect &rect) override
    {
        fittedInto = rect;
        size(m_contents);
        return 0;
    }
    // Fills the whole contents area with red, so the drawing test can tell it from the yellow
    // background and the blue frames.
    int drawContents(CDC *dc, const CRect &rect) override
    {
        drawnInto = rect;
        dc->FillSolidRect(rect, RGB(255, 0, 0));
        return 0;
    }
    CRect fittedInto;
    CRect drawnInto;

private:
    CSize m_contents;
};

TEST(LayoutObjects, AlignmentsAndColoursComeDownTheOwnerChain)
{
    Box top(0, 0);
    Box middle(0, 0, &top);
    Coloured leaf(0, 0, &middle);
    EXPECT_EQ(leaf.getHAlign(), 0);
    EXPECT_EQ(leaf.getVAlign(), 0);
    top.setHAlign(GObject::AlignRight);
    top.setVAlign(GObject::AlignBottom);
    middle.setHAlign(GObject::AlignCentre);
    // Each direction is looked up separately: the horizontal one stops at middle, while the
    // vertical one, unset there, comes from top.
    EXPECT_EQ(leaf.getHAlign(), GObject::AlignCentre);
    EXPECT_EQ(leaf.getVAlign(), GObject::AlignBottom);
    leaf.setVAlign(GObject::AlignTop | 0x3); // only the vertical bits are taken
    EXPECT_EQ(leaf.getVAlign(), GObject::AlignTop);
    EXPECT_EQ(leaf.getHAlign(), GObject::AlignCentre);
    // An inherited alignment is looked up on each call and not copied into the object's own flags;
    // the stray 0x3 bits were dropped too.
    EXPECT_EQ(leaf.flags() & GObject::HAlignMask, 0u);

    // With no colour set along the chain, the text colour ends at the system's window text, while
    // background and border end at "none".
    EXPECT_EQ(leaf.fgColor(), GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(leaf.bgColor(), GCOLOR_NONE);
    EXPECT_EQ(leaf.borderColor(), GCOLOR_NONE);
    EXPECT_EQ(leaf.font(), nullptr);
    Coloured owner(0, 0);
    owner.fg = RGB(1, 2, 3);
    Box child(0, 0, &owner);
    EXPECT_EQ(child.fgColor(), RGB(1, 2, 3));
}

TEST(LayoutObjects, ChangeMarkingStopsAtTheFirstMarkedOwner)
{
    Box top(0, 0);
    Box middle(0, 0, &top);
    Box leaf(0, 0, &middle);
    leaf.setChangedFlag();
    EXPECT_TRUE(leaf.changed() && middle.changed() && top.changed());

    // Clearing touches one object only, so middle remains marked here. An object left marked under
    // a cleared owner keeps later changes from reaching that owner, so marks must be cleared all
    // the way down.
    top.clearChangedFlag();
    leaf.clearChangedFlag();
    leaf.setChangedFlag(); // the owner is marked already: the top stays as it is
    EXPECT_TRUE(leaf.changed());
    EXPECT_FALSE(top.changed());

    middle.clearChangedFlag();
    leaf.setChangedFlag(); // marked already: nothing changes, not even the owners
    EXPECT_FALSE(middle.changed());
    leaf.clearChangedFlag();
    EXPECT_FALSE(leaf.changed());

    leaf.setFlags(GObject::Shrink | GObject::BorderTop | GObject::BorderLeft);
    EXPECT_TRUE(leaf.shrink());
    // The border value holds the border bits alone, although Shrink was set in the same call.
    EXPECT_EQ(leaf.border(), unsigned(GObject::BorderTop | GObject::BorderLeft));
    leaf.setFlags(GObject::Shrink, false);
    leaf.setExpand(true);
    EXPECT_FALSE(leaf.shrink());
    EXPECT_TRUE(leaf.expand());
}

TEST(LayoutObjects, LinesSumWidthsTakeTheHighestAndDrawSideBySide)
{
    Box::deleted = 0;
    Box a(30, 10), b(50, 25), c(20, 5);
    GObjectLine line;
    for (Box *box : {&a, &b, &c}) {
        line.add(box, false);
    }
    // Widths add up, 30 + 50 + 20 = 100, and the height is the largest, 25.
    EXPECT_EQ(line.size(), CSize(100, 25));
    zktest::FixedMetricsDC dc;
    // Each object gets its own width and the full height of the area, 3 to 40, whatever its own
    // height. The left edge moves from 7 to 37 to 87, and the space after 107 stays unused.
    line.draw(&dc, CRect(7, 3, 500, 40));
    EXPECT_EQ(a.drawnAt, CRect(7, 3, 37, 40));
    EXPECT_EQ(b.drawnAt, CRect(37, 3, 87, 40));
    EXPECT_EQ(c.drawnAt, CRect(87, 3, 107, 40));
    // Added with false, the object does not get the line as its owner; the list below passes true
    // and does.
    EXPECT_EQ(a.owner(), nullptr);
    line.clear(); // not owning: the objects stay
    EXPECT_EQ(line.size(), CSize(0, 0));
    EXPECT_TRUE(line.children().empty());
    EXPECT_EQ(Box::deleted, 0);

    {
        // This list owns its objects, so leaving the scope deletes both boxes.
        GObjectList owning(nullptr, true);
        owning.add(new Box(1, 1), true);
        owning.add(new Box(1, 1), true);
        EXPECT_EQ(owning.children()[0]->owner(), &owning);
    }
    EXPECT_EQ(Box::deleted, 2);
}

TEST(LayoutObjects, ABoxIsAtLeastItsPercentageOfTheWidthAndNeverNarrowerThanItsContents)
{
    struct Case {
        int percent;
        int contentsWidth;
        int areaWidth;
        int width;
        int result;
    };
    // Border 3 and padding 2 + 5 make the box 13 wider than its contents.
    for (const Case &c :
         {Case{50, 300, 400, 313, 0}, Case{50, 100, 400, 200, 0}, Case{0, 100, 400, 113, 0},
          Case{100, 10, 400, 400, -1}, Case{0, 387, 400, 400, -1}, Case{0, 386, 400, 399, 0}}) {
        SCOPED_TRACE(testing::Message()
                     << c.percent << "% of " << c.areaWidth << " for " << c.contentsWidth);
        Boxed box(CSize(c.contentsWidth, 20), GPadding(2, 5, 1, 4), 3);
        box.setWidthPercent(c.percent);
        zktest::FixedMetricsDC dc;
        // The width is the larger of contents plus 13 and the percentage of the area: 300 + 13 =
        // 313 beats 50% of 400, while 100 + 13 = 113 gives way to 200. The box must be strictly
        // narrower than the area, so 400 in 400 returns -1 and 399 returns 0.
        EXPECT_EQ(box.fit(&dc, CRect(10, 20, 10 + c.areaWidth, 500)), c.result);
        EXPECT_EQ(box.width(), c.width);
        EXPECT_EQ(box.height(), 20 + 6 + 1 + 4);
        // Padding is given as left, right, top, bottom. The left edge is 10 + 3 + 2 = 15, the top
        // 20 + 3 + 1 = 24, and the bottom 500 - 3 - 4 = 493. The contents are offered the whole
        // remaining area, not the percentage.
        EXPECT_EQ(box.fittedInto, CRect(15, 24, 10 + c.areaWidth - 8, 493));
    }
}

TEST(LayoutObjects, ABoxDrawsBackgroundBorderFramesAndContentsInside)
{
    zktest::FixedMetricsDC dc(96, false, CSize(60, 40));
    Boxed box(CSize(10, 10), GPadding(2, 2, 2, 2), 2);
    EXPECT_EQ(box.getHAlign(), GObject::AlignCentre);
    EXPECT_EQ(box.getVAlign(), GObject::AlignMiddle);
    box.fit(&dc, CRect(0, 0, 60, 40));
    box.draw(&dc, CRect(10, 10, 40, 30));
    // Drawing follows the rectangle it is given, not the fitted size: border 2 and padding 2 take
    // 4 from each side, so 10..40 becomes 14..36.
    EXPECT_EQ(box.drawnInto, CRect(14, 14, 36, 26));
    const QImage &image = dc.image();
    // The mask drops the alpha byte. QImage pixels read as 0xRRGGBB, the reverse of the byte order
    // in a COLORREF.
    auto at = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(10, 10), 0x0000FFu) << "the outer frame";
    EXPECT_EQ(at(11, 20), 0x0000FFu) << "the second frame, one further in";
    // The right and bottom edges are exclusive, so the last framed pixel of the rectangle ending
    // at (40, 30) is (39, 29).
    EXPECT_EQ(at(39, 29), 0x0000FFu);
    EXPECT_EQ(at(12, 12), 0xFFFF00u) << "the background inside the frames";
    EXPECT_EQ(at(20, 20), 0xFF0000u) << "the contents";
    EXPECT_EQ(at(9, 9), 0xFFFFFFu) << "nothing outside";
    EXPECT_EQ(at(40, 30), 0xFFFFFFu);
}

TEST(LayoutObjects, AFilledRectangleKeepsItsSizeAndFramesItsBorder)
{
    GRect rect(20, 10, RGB(0, 255, 0), RGB(255, 0, 0), 1);
    zktest::FixedMetricsDC dc(96, false, CSize(40, 20));
    EXPECT_EQ(rect.fit(&dc, CRect(0, 0, 19, 100)), -1);
    // An exact fit is accepted here, unlike the box with contents above, which must be narrower
    // than its area.
    EXPECT_EQ(rect.fit(&dc, CRect(0, 0, 20, 100)), 0);
    EXPECT_EQ(rect.size(), CSize(20, 10));
    rect.draw(&dc, CRect(5, 5, 25, 15));
    const QImage &image = dc.image();
    EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(image.pixel(24, 14) & 0xFFFFFF, 0xFF0000u);
    // The frame is one pixel wide, so the fill already shows at (6, 6).
    EXPECT_EQ(image.pixel(6, 6) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(image.pixel(25, 15) & 0xFFFFFF, 0xFFFFFFu);
}

} // namespace
