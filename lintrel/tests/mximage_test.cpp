// The second image class on real files and resources: kinds, copies and equality, resources
// decoded in memory without temporary files, placement, cutting by pixel and opacity.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>

#include "TempFolder.h"
#include "lintrel/MXImage.h"
#include "mfc/CDC.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

namespace {

// Red on top, blue below.
QImage topAndBottom(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The painter is a temporary that ends with this statement, so nothing is still painting on
    // the image when it is returned. Integer division sets the border: at a height of 100, rows 0
    // to 49 are red and rows 50 to 99 blue.
    QPainter(&image).fillRect(0, 0, width, height / 2, Qt::red);
    return image;
}

// Encodes in memory: the buffer writes straight into the byte array, which is declared first so
// that it outlives the buffer pointing at it.
QByteArray png(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class MXImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // GoogleTest builds a new fixture object for each test, so the picture is written again
        // every time.
        topAndBottom(200, 100).save(QString::fromStdString(folder.file("wide.png")), "PNG");
    }
    // The program's resource module is shared by the tests in this process; without clearing it,
    // ids added by one test would still be found by the next.
    void TearDown() override { mfc::ResourceModule::program().clear(); }
    ZKString wide() const { return ZKString(folder.file("wide.png")); }
    // Draws onto a white 300 x 300 canvas and returns it; the rectangle the image covered comes
    // back through the last parameter.
    static QImage drawOn(const MXImage &image, const CRect &dest, unsigned flags,
                         unsigned char opacity, CRect *drawn)
    {
        QImage canvas(300, 300, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        CDC dc(&painter);
        image.draw(&dc, dest, flags, opacity, drawn);
        // Painting has to end before the canvas is handed to the caller, because the painter still
        // refers to it.
        painter.end();
        return canvas;
    }
    zktest::TempFolder folder;
};

TEST_F(MXImages, KindsCopiesAndEquality)
{
    mfc::ResourceModule::program().addData(50, "PNG", png(topAndBottom(20, 10)));
    // The second argument is the id. It differs from the next image's on purpose: two file images
    // with the same path compare equal whatever their ids.
    MXImage file(wide(), 9);
    MXImage sameFile(wide(), 3);
    MXImage resource(50);
    MXImage made;
    made.size(20, 20);
    EXPECT_EQ(file.type(), MXImage::File);
    EXPECT_EQ(resource.type(), MXImage::Resource);
    EXPECT_EQ(resource.id(), 50u);
    EXPECT_EQ(resource.getImageSize(), CSize(20, 10));
    EXPECT_EQ(made.type(), MXImage::Memory);
    EXPECT_TRUE(file == sameFile);
    EXPECT_TRUE(resource == MXImage(50));
    // An image made in memory has no file or resource to compare by, so it does not even equal
    // itself, while two images of kind None do.
    EXPECT_FALSE(made == made);
    EXPECT_FALSE(file == resource);
    EXPECT_TRUE(MXImage() == MXImage());

    MXImage assigned;
    assigned = file;
    EXPECT_EQ(assigned.type(), MXImage::File);
    EXPECT_EQ(assigned.id(), 9u);
    EXPECT_TRUE(assigned == file);
    // Unlike assignment, which keeps kind and id, copying takes the pixels and yields a Memory
    // image. Row 90 of 100 lies in the blue half.
    MXImage copied;
    copied.copy(file);
    EXPECT_EQ(copied.type(), MXImage::Memory);
    EXPECT_EQ(copied.getImage().pixelColor(5, 90), QColor(Qt::blue));
    file.clear();
    EXPECT_TRUE(file.isNull());
    EXPECT_EQ(file.type(), MXImage::None);
}

TEST_F(MXImages, ResourcesDecodeInMemoryAndABadOneWritesNoFile)
{
    auto tempImages = [] { return QDir::temp().entryList({"image*.tmp"}, QDir::Files).size(); };
    const auto before = tempImages();
    auto &res = mfc::ResourceModule::program();
    res.addData(60, "PNG", png(topAndBottom(8, 8)));
    res.addData(61, "GIF", QByteArray("not a picture at all"));
    res.addData(62, "JPG", QByteArray());
    res.addImage(63, topAndBottom(4, 4));
    struct Case {
        UINT id;
        bool loads;
    };
    // 61 holds bytes that are no picture, 62 holds none, and 64 was never added; each must fail
    // and leave the kind at None.
    for (const Case c :
         {Case{60, true}, Case{61, false}, Case{62, false}, Case{63, true}, Case{64, false}}) {
        MXImage image;
        EXPECT_EQ(image.load(c.id), c.loads) << c.id;
        EXPECT_EQ(image.type(), c.loads ? MXImage::Resource : MXImage::None) << c.id;
        EXPECT_TRUE(image.filename().isEmpty()) << c.id;
    }
    EXPECT_EQ(tempImages(), before);
}

TEST_F(MXImages, PlacementCutsTheShownPartAndAlignsIt)
{
    MXImage image(wide(), 0); // 200 x 100, red on top
    struct Case {
        const char *name;
        CRect dest;
        unsigned flags;
        CRect covered;
    };
    const unsigned fit = XIMAGE_SCALE | XIMAGE_ASPECT;
    // Worked for the 200 x 100 image: fitting inside 100 x 100 halves it to 100 x 50, leaving 25
    // above and below. Fitting the height of 100 keeps it at full size, so its width is cut to
    // 100. Right-aligned in 300, it starts at 300 - 200 = 100.
    const Case cases[] = {
        {"fit inside, centred down", {0, 0, 100, 100}, fit | XIMAGE_VCENTER, {0, 25, 100, 75}},
        {"fit inside, wide target", {0, 0, 300, 100}, fit | XIMAGE_CENTER, {50, 0, 250, 100}},
        {"fit width, low target", {0, 0, 200, 50}, fit | XIMAGE_FITWIDTH, {0, 0, 200, 50}},
        {"fit height", {0, 0, 100, 100}, fit | XIMAGE_FITHEIGHT, {0, 0, 100, 100}},
        {"natural, cut", {10, 10, 60, 60}, 0, {10, 10, 60, 60}},
        {"natural, smaller image", {0, 0, 300, 300}, XIMAGE_RIGHT, {100, 0, 300, 100}},
        {"stretched", {0, 0, 50, 50}, XIMAGE_SCALE, {0, 0, 50, 50}},
    };
    for (const Case &c : cases) {
        CRect covered;
        drawOn(image, c.dest, c.flags, 255, &covered);
        EXPECT_EQ(covered, c.covered) << c.name;
    }
    // The low target shows the top half's lower part and the bottom half's upper part when
    // centred: the middle band of the image.
    CRect covered;
    QImage middle =
        drawOn(image, CRect(0, 0, 200, 50), fit | XIMAGE_FITWIDTH | XIMAGE_VCENTER, 255, &covered);
    // Centred, the target shows image rows 25 to 74, so y 5 is row 30 (red) and y 45 is row 70
    // (blue). Without centring, y 45 is row 45, still red.
    EXPECT_EQ(middle.pixelColor(100, 5), QColor(Qt::red));
    EXPECT_EQ(middle.pixelColor(100, 45), QColor(Qt::blue));
    QImage top = drawOn(image, CRect(0, 0, 200, 50), fit | XIMAGE_FITWIDTH, 255, &covered);
    EXPECT_EQ(top.pixelColor(100, 45), QColor(Qt::red));
}

TEST_F(MXImages, OpacityBlendsWithWhatLiesBeneath)
{
    MXImage image(wide(), 0);
    CRect covered;
    QImage canvas = drawOn(image, CRect(0, 0, 200, 100), XIMAGE_SCALE, 80, &covered);
    QColor blended = canvas.pixelColor(100, 20); // red at 80 over white
    EXPECT_EQ(blended.red(), 255);
    // Opacity runs to 255: green is 0 in the image and 255 beneath, giving 255 x (1 - 80 / 255) =
    // 175, with 1 allowed for rounding.
    EXPECT_NEAR(blended.green(), 255 - 80, 1);
    EXPECT_NEAR(blended.blue(), 255 - 80, 1);

    MXImage empty;
    CRect dest(0, 0, 10, 10);
    QImage untouched(20, 20, QImage::Format_RGB32);
    untouched.fill(Qt::white);
    QPainter painter(&untouched);
    CDC dc(&painter);
    EXPECT_EQ(empty.render(dc, dest, 0), CRect());
    painter.end();
    EXPECT_EQ(untouched.pixelColor(5, 5), QColor(Qt::white));
}

} // namespace

namespace {

TEST_F(MXImages, ItsOwnDeviceContextDrawsOnItsPixelsAndNests)
{
    MXImage empty;
    EXPECT_EQ(empty.GetDC(), nullptr);
    empty.ReleaseDC(); // unmatched: nothing happens

    MXImage image(wide(), 1);
    CDC *dc = image.GetDC();
    ASSERT_NE(dc, nullptr);
    // A nested call returns the same context and needs a ReleaseDC of its own.
    EXPECT_EQ(image.GetDC(), dc);
    dc->FillSolidRect(CRect(10, 10, 20, 20), RGB(0, 255, 0));
    image.ReleaseDC();
    // Still handed out once: the first ReleaseDC only undid the nested call.
    dc->FillSolidRect(CRect(30, 10, 40, 20), RGB(0, 255, 0));
    image.ReleaseDC();
    EXPECT_EQ(image.getImage().pixelColor(15, 15), QColor(0, 255, 0));
    EXPECT_EQ(image.getImage().pixelColor(35, 15), QColor(0, 255, 0));
    // x 25 lies in the gap between the two green squares and must keep its red.
    EXPECT_EQ(image.getImage().pixelColor(25, 15), QColor(Qt::red));
    EXPECT_EQ(image.getImage().pixelColor(15, 75), QColor(Qt::blue));

    // A palette image is drawn on too, and clearing one still handed out ends its painting.
    QImage palette = topAndBottom(40, 40).convertToFormat(QImage::Format_Indexed8);
    palette.save(QString::fromStdString(folder.file("palette.png")), "PNG");
    MXImage gif(ZKString(folder.file("palette.png")), 2);
    ASSERT_TRUE(gif.isLoaded());
    gif.GetDC()->FillSolidRect(CRect(0, 0, 5, 5), RGB(0, 255, 0));
    gif.ReleaseDC();
    EXPECT_EQ(gif.getImage().pixelColor(2, 2), QColor(0, 255, 0));
    gif.GetDC();
    gif.clear();
    EXPECT_EQ(gif.GetDC(), nullptr);
}

} // namespace
