// Text boxes and pictures of the page layout on the fixed-metrics device and on real PNG files
// the tests write: a box's measure with its inner padding, a picture's fitted size by its
// placement bits on the screen and a printer, placement when drawn, and missing or corrupt
// files that fit to nothing and draw nothing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "FixedMetricsDC.h"
#include "TempFolder.h"
#include "lintrel/GTextBox.h"

using zeviq::ZKString;

namespace {

TEST(TextBoxes, MeasureTheirTextWithTheInnerPadding)
{
    zktest::FixedMetricsDC dc;
    const GFont ten(u"Arial", 10);
    // An empty text: one blank line (16) and the inner padding, then the box's own padding.
    GTextBox empty(u"", ten, GPadding(4, 4, 1, 1));
    EXPECT_EQ(empty.fit(&dc, CRect(0, 0, 300, 300)), 0);
    EXPECT_EQ(empty.size(), CSize(8 + 4, 18 + 4));

    GTextBox words(u"harbour swimming club", ten, GPadding(4, 4, 1, 1));
    EXPECT_EQ(words.fit(&dc, CRect(0, 0, 300, 300)), 0);
    EXPECT_EQ(words.size(), CSize(21 * 6 + 8 + 4, 16 + 2 + 4));
    // Narrower: the text wraps at blanks, "harbour swimming" being 96 wide.
    EXPECT_EQ(words.fit(&dc, CRect(0, 0, 110, 300)), 0);
    EXPECT_EQ(words.size(), CSize(16 * 6 + 8 + 4, 2 * 16 + 2 + 4));
    // A word that cannot wrap makes the box wider than its rectangle.
    GTextBox unbroken(u"swimmingclubhouse", ten, GPadding(4, 4, 1, 1));
    EXPECT_EQ(unbroken.fit(&dc, CRect(0, 0, 110, 300)), -1);
    EXPECT_EQ(unbroken.width(), 17 * 6 + 8 + 4);

    // At 600 dpi the inner padding grows with the device: 4 becomes 25, 1 becomes 6.
    zktest::FixedMetricsDC printer(600, true);
    GTextBox printed(u"", ten, GPadding(4, 4, 1, 1));
    printed.fit(&printer, CRect(0, 0, 3000, 3000));
    EXPECT_EQ(printed.size(), CSize(50 + 4, 103 + 12 + 4));

    GTextBox copy(words);
    EXPECT_EQ(copy.text(), words.text());
    EXPECT_EQ(copy.padding(), words.padding());
}

class LayoutPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(folder.file("photo.png")), "PNG"));
        folder.write("corrupt.png", "\x89PNG\r\n\x1a\nnot really");
    }
    ZKString file(const char *name) const { return ZKString(folder.file(name)); }
    zktest::TempFolder folder;
};

TEST_F(LayoutPictures, FitByTheirPlacementBitsOnTheScreenAndOnAPrinter)
{
    struct Case {
        const char *name;
        unsigned flags;
        int dpi;
        bool printing;
        CSize size;
    };
    constexpr unsigned Photo = GObject::Scale | GObject::KeepAspect;
    const Case cases[] = {
        {"fit the width", Photo | GObject::FitWidth, 96, false, {64, 32}},
        {"fit the height", Photo | GObject::FitHeight, 96, false, {128, 64}},
        {"neither: the width, 64 being less than 128", Photo, 96, false, {64, 32}},
        {"the requested size as it is", GObject::Scale, 96, false, {64, 64}},
        {"natural size", GObject::NaturalSize, 96, false, {200, 100}},
        {"natural size on a 288-dpi printer", GObject::NaturalSize, 288, true, {600, 300}},
        {"the photo cell on a 600-dpi printer", Photo | GObject::FitWidth, 600, true, {400, 200}},
    };
    for (const Case &c : cases) {
        zktest::FixedMetricsDC dc(c.dpi, c.printing);
        GPicture picture(file("photo.png"), 64, 64);
        picture.flags(c.flags);
        EXPECT_EQ(picture.fit(&dc, CRect(0, 0, 5000, 5000)), 0) << c.name;
        EXPECT_EQ(picture.size(), c.size) << c.name;
    }
    zktest::FixedMetricsDC dc;
    GPicture wide(file("photo.png"), 64, 64);
    wide.flags(GObject::NaturalSize);
    EXPECT_EQ(wide.fit(&dc, CRect(0, 0, 199, 500)), -1);
}

TEST_F(LayoutPictures, AreDrawnWhereTheAlignmentPutsThemAndBadFilesDrawNothing)
{
    QImage canvas(300, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        CDC dc(&painter);
        GPicture picture(file("photo.png"), 64, 64);
        picture.flags(GObject::Scale | GObject::KeepAspect | GObject::FitWidth);
        picture.setHAlign(GObject::AlignCentre);
        picture.setVAlign(GObject::AlignBottom);
        picture.fit(&dc, CRect(0, 0, 300, 200));
        picture.draw(&dc, CRect(100, 100, 200, 200));
        for (const char *bad : {"missing.png", "corrupt.png"}) {
            GPicture none(file(bad), 64, 64);
            none.flags(GObject::NaturalSize);
            EXPECT_FALSE(none.picture().IsLoaded()) << bad;
            EXPECT_EQ(none.fit(&dc, CRect(0, 0, 300, 200)), 0) << bad;
            EXPECT_EQ(none.size(), CSize(0, 0)) << bad;
            none.draw(&dc, CRect(0, 0, 300, 100));
        }
    }
    // 64 x 32, centred in 100 and against the bottom: (118, 168) to (182, 200).
    EXPECT_EQ(canvas.pixelColor(118, 168), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(181, 199), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(117, 168), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(150, 167), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(50, 50), QColor(Qt::white)) << "the bad files drew nothing";
}

TEST_F(LayoutPictures, DisplayRectanglesCutScaleAndAlign)
{
    struct Case {
        unsigned flags;
        int hAlign;
        CRect display, source;
    };
    constexpr unsigned Photo = GObject::Scale | GObject::KeepAspect;
    const Case cases[] = {
        {GObject::NaturalSize, 0, {10, 10, 210, 110}, {0, 0, 200, 100}},
        // The bounds are 100 x 100 at (10, 10).
        {0, 0, {10, 10, 110, 110}, {0, 0, 200, 100}},
        {GObject::Scale, 0, {10, 10, 110, 110}, {0, 0, 200, 100}},
        {Photo | GObject::FitWidth, 0, {10, 10, 110, 60}, {0, 0, 200, 100}},
        {Photo | GObject::FitHeight, 0, {10, 10, 210, 110}, {0, 0, 100, 100}},
        {Photo | GObject::FitWidth, GObject::AlignCentre, {10, 10, 110, 60}, {0, 0, 200, 100}},
        {GObject::NaturalSize, GObject::AlignRight, {-90, 10, 110, 110}, {0, 0, 200, 100}},
    };
    for (const Case &c : cases) {
        GPicture picture(file("photo.png"), 64, 64);
        picture.flags(c.flags);
        picture.setHAlign(c.hAlign);
        CRect display, source;
        picture.GetDisplayRect(CRect(10, 10, 110, 110), display, source);
        EXPECT_EQ(display, c.display) << c.flags << " " << c.hAlign;
        EXPECT_EQ(source, c.source) << c.flags << " " << c.hAlign;
    }
}

} // namespace
