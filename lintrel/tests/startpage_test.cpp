// The start page's picture grid on real picture files: the shapes by number of pictures and
// by row breaks, the sizing example, hover and hit-testing, and drawing checked by pixel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/StartPage.h"
#include "mfc/CDC.h"
#include "zeviq/ZKResource.h"

using zeviq::ZKString;

namespace {

// Lays out picture buttons in a grid and checks its shape, rectangles, hover state and painted
// pixels. The fixture writes one plain red picture to a temporary folder and uses it for the
// buttons, which differ by id. A layout is used in a fixed order: pictures are added, loadImages
// arranges them in columns and rows, calculate gives them rectangles for a client area, and only
// then do hit-testing, hovering and rendering have positions to work with. Hovering is remembered
// in the layout, and render reads it to choose which picture gets a frame.
class StartPageGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        QImage square(64, 64, QImage::Format_RGB32);
        square.fill(Qt::red);
        square.save(QString::fromStdString(folder.file("square.png")), "PNG");
    }
    ZKString square() const { return ZKString(folder.file("square.png")); }
    // n buttons with ids 1 .. n, or the given ids (0 is a break).
    void add(CStartPageLayout &layout, const std::vector<unsigned> &ids) const
    {
        // The third argument makes the buttons enabled. An id of 0 goes through the same call and
        // ends the current row.
        for (unsigned id : ids) {
            layout.addPicture(square(), id, true);
        }
    }
    // Starts at 1 because 0 would be taken as a row break.
    static std::vector<unsigned> firstIds(int n)
    {
        std::vector<unsigned> ids;
        for (int i = 1; i <= n; ++i) {
            ids.push_back(static_cast<unsigned>(i));
        }
        return ids;
    }
    static CPoint centre(const CStartPageImage *picture)
    {
        CRect r;
        picture->getImageRect(r);
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }

    zktest::TempFolder folder;
};

TEST_F(StartPageGrid, TheShapeFollowsTheNumberOfPictures)
{
    // Indexed by the number of pictures, each entry being columns, then rows. A shape may have
    // spare cells: 7 pictures get 4 by 2. It does not grow evenly either: 9 pictures make 3 by 3,
    // but 10 make 5 by 2.
    const int shapes[21][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {2, 2}, {3, 2}, {3, 2},
                               {4, 2}, {4, 2}, {3, 3}, {5, 2}, {4, 3}, {4, 3}, {5, 3},
                               {5, 3}, {5, 3}, {6, 3}, {6, 3}, {6, 3}, {5, 4}, {5, 4}};
    for (int n = 0; n <= 20; ++n) {
        CStartPageLayout layout(0, 0);
        add(layout, firstIds(n));
        layout.loadImages();
        EXPECT_EQ(layout.getImageColumnCount(), shapes[n][0]) << n;
        EXPECT_EQ(layout.getImageRowCount(), shapes[n][1]) << n;
    }
}

TEST_F(StartPageGrid, EveryPictureGetsACellBeyondTheTable)
{
    for (int n = 21; n <= 45; ++n) {
        CStartPageLayout layout(0, 0);
        add(layout, firstIds(n));
        layout.loadImages();
        EXPECT_GE(layout.getImageColumnCount() * layout.getImageRowCount(), n) << n;
        layout.calculate(CRect(0, 0, 1600, 1200));
        for (int i = 0; i < n; ++i) {
            CStartPageImage *picture = layout.getImage(i);
            // Hitting the centre of each picture must find that same picture, which would fail if
            // two shared a cell.
            EXPECT_EQ(layout.getImageAt(centre(picture)), picture) << n << " picture " << i;
        }
    }
}

TEST_F(StartPageGrid, BreaksMakeRowsAndCentreTheShorterOnes)
{
    CStartPageLayout layout(0, 0);
    add(layout, {1, 2, 3, 0, 4});
    layout.loadImages();
    EXPECT_EQ(layout.getImageColumnCount(), 3);
    EXPECT_EQ(layout.getImageRowCount(), 2);
    // Cells are addressed by column, then row. The second row has one picture for three columns,
    // so it starts at column (3 - 1) / 2 = 1 and leaves null on both sides.
    EXPECT_EQ(layout.getImage(0, 1), nullptr);
    ASSERT_NE(layout.getImage(1, 1), nullptr);
    EXPECT_EQ(layout.getImage(1, 1)->image().id(), 4u);
    EXPECT_EQ(layout.getImage(1, 0)->image().id(), 2u);
    EXPECT_EQ(layout.getImage(2, 1), nullptr);
    EXPECT_EQ(layout.getImage(3, 0), nullptr);
    layout.calculate(CRect(0, 0, 1000, 800));
    EXPECT_EQ(centre(layout.getImage(1, 1)).x, centre(layout.getImage(1, 0)).x);
}

TEST_F(StartPageGrid, PicturesAreSizedAndCentredInTheClientArea)
{
    struct Case {
        CRect client;
        CRect first; // the top-left picture
        CSize size;
    };
    // The gap is 20 around and between pictures. In the first case the grid is 3 * (300 + 20) + 20
    // = 980 wide and 2 * 320 + 20 = 660 high, so the first picture starts at (1000 - 980) / 2 + 20
    // = 30 and (800 - 660) / 2 + 20 = 90. In the last, (100 - 20) / 3 - 20 = 6 is raised to 50,
    // the grid is 230 wide, and the left edge is 10 + (100 - 230) / 2 + 20 = -35.
    const Case cases[] = {
        // (1000 - 20) / 3 - 20 = 306, limited to 300.
        {{0, 0, 1000, 800}, {30, 90, 330, 390}, {980, 660}},
        // Too low for 300: the height decides, (400 - 20) / 2 - 20 = 170.
        {{0, 0, 1000, 400}, {225, 20, 395, 190}, {590, 400}},
        // Narrow: at least 50, and the grid overhangs both sides.
        {{10, 10, 110, 410}, {-35, 150, 15, 200}, {230, 160}},
    };
    for (const Case &c : cases) {
        CStartPageLayout layout(0, 0);
        add(layout, firstIds(6));
        layout.loadImages();
        layout.calculate(c.client);
        CRect r;
        layout.getImage(0, 0)->getImageRect(r);
        EXPECT_EQ(r, c.first) << c.client.Width() << "x" << c.client.Height();
        EXPECT_EQ(layout.size(), c.size) << c.client.Width() << "x" << c.client.Height();
    }
    CStartPageLayout empty(0, 0);
    empty.loadImages();
    empty.calculate(CRect(0, 0, 640, 480));
    // Without pictures there is no grid to measure, and the size is that of the client area.
    EXPECT_EQ(empty.size(), CSize(640, 480));
}

TEST_F(StartPageGrid, OnlyEnabledPicturesHoverAndOnlyWhileTheViewHasTheFocus)
{
    CStartPageLayout layout(0, 0);
    add(layout, {1, 2});
    layout.getImage(1)->enabled(false);
    layout.loadImages();
    layout.calculate(CRect(0, 0, 800, 400));
    CPoint onFirst = centre(layout.getImage(0));
    CPoint onSecond = centre(layout.getImage(1));

    // The result tells whether the hovered picture changed, not whether there is one: it is also
    // true below when the hover is lost.
    EXPECT_TRUE(layout.onMouseMove(0, onFirst, true));
    EXPECT_EQ(layout.getImageUnderMouse(), layout.getImage(0));
    EXPECT_FALSE(layout.onMouseMove(0, onFirst, true)); // nothing changed
    EXPECT_TRUE(layout.onMouseMove(0, onFirst, false)); // another window has the focus
    EXPECT_FALSE(layout.isMouseOverAnyImage());
    // The hover was already gone, and a disabled picture does not start a new one, so nothing
    // changes.
    EXPECT_FALSE(layout.onMouseMove(0, onSecond, true)); // disabled
    EXPECT_EQ(layout.getImageUnderMouse(), nullptr);
    EXPECT_EQ(layout.getImageAt(onSecond), layout.getImage(1)); // hit all the same
    CRect r;
    layout.getImage(0)->getImageRect(r);
    // The right and bottom edges count as part of the picture, unlike in CRect::PtInRect, which
    // leaves them out.
    EXPECT_EQ(layout.getImageAt(CPoint(r.right, r.bottom)), layout.getImage(0)); // edges in
    EXPECT_EQ(layout.getImageAt(CPoint(1, 1)), nullptr);
}

TEST_F(StartPageGrid, AnUnreadableFileAddsNothingAndAnIdNamesItsPictureFile)
{
    zeviq::ZKResourceModule strings;
    strings.loadFromString(ZKString("600 = ") + square() + ZKString("\n"));
    // Makes the strings above the current ones while the guard lives. It is declared after them,
    // so it is destroyed first.
    zeviq::ZKResourceGuard guard{&strings};
    CStartPageLayout layout(0, 0);
    layout.addPicture(ZKString(folder.file("missing.png")), 1, true);
    EXPECT_EQ(layout.getImageCount(), 0);
    // This overload takes no path: the id is looked up in the strings and its text, here the path
    // of the square, names the file. The same id becomes the button's id.
    layout.addPicture(600, false);
    ASSERT_EQ(layout.getImageCount(), 1);
    EXPECT_EQ(layout.getImage(0)->image().id(), 600u);
    EXPECT_FALSE(layout.getImage(0)->enabled());
    layout.loadImages();
    EXPECT_EQ(layout.getImage(0, 0), layout.getImage(0)); // a button, not a break
    layout.removeAllPictures();
    EXPECT_EQ(layout.getImageCount(), 0);
    // The grid cells are cleared together with the list, so no cell still points to a removed
    // picture.
    EXPECT_EQ(layout.getImage(0, 0), nullptr);
}

TEST_F(StartPageGrid, AHoveredPictureIsFramedInBlueAndADisabledOneFaded)
{
    CStartPageLayout layout(0, 0);
    add(layout, {1, 2});
    layout.getImage(1)->enabled(false);
    layout.loadImages();
    const CRect client(0, 0, 400, 200);
    layout.calculate(client);
    // The hover has to be set before render, which takes the framed picture from it. The pictures
    // here are (200 - 20) / 1 - 20 = 160 on a side, limited by the height.
    layout.onMouseMove(0, centre(layout.getImage(0)), true);
    QImage canvas(400, 200, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        // The inner block ends the painter before the canvas is read and saved; the CDC that uses
        // it is declared later and so goes first.
        QPainter painter(&canvas);
        CDC dc(&painter);
        layout.render(&dc, client);
    }
    CRect hovered;
    CRect disabled;
    layout.getImage(0)->getImageRect(hovered);
    layout.getImage(1)->getImageRect(disabled);
    EXPECT_EQ(canvas.pixelColor(hovered.left, hovered.top), QColor(0, 0, 255));
    // The rectangle's right and bottom lie one past the last painted pixel, hence the - 1.
    EXPECT_EQ(canvas.pixelColor(hovered.right - 1, hovered.bottom - 1), QColor(0, 0, 255));
    EXPECT_EQ(canvas.pixelColor(hovered.left + 5, hovered.top + 5), QColor(255, 0, 0));
    EXPECT_EQ(canvas.pixelColor(disabled.left, disabled.top), QColor(Qt::white)); // no frame
    QColor faded = canvas.pixelColor(centre(layout.getImage(1)).x, centre(layout.getImage(1)).y);
    // The red picture is blended at 80 / 255 over a ground of 240: 240 + 15 * 80 / 255 gives 244
    // in whole numbers. Green falls from 240 towards 0 by the same share, to about 165, which lies
    // within the bounds below.
    EXPECT_NEAR(faded.red(), 240 + (255 - 240) * 80 / 255, 1);
    EXPECT_LT(faded.green(), 240);
    EXPECT_GT(faded.green(), 100);
    canvas.save(QString::fromStdString(zktest::printOutputFolder(folder) + "/start-page-grid.png"),
                "PNG");
}

} // namespace
