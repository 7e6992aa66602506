// The picture holder on real files, bytes and typed resources, its sizes at two resolutions,
// and the picture control's placement for each mode, and its painting checked by pixel.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "TempFolder.h"
#include "lintrel/CPicture.h"
#include "mfc/CDC.h"
#include "mfc/Resources.h"

namespace {

QImage filled(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture control whose placement the tests read.
class ProbeCtrl : public CPictureCtrl {
public:
    using CPictureCtrl::GetDisplayRect;
};

class PictureHolder : public ::testing::Test {
protected:
    // The library's own module keeps what it registered at start-up; the one picture a test
    // adds there has an id of its own.
    void TearDown() override { mfc::ResourceModule::program().clear(); }
    zktest::TempFolder folder;
};

TEST_F(PictureHolder, FilesAndBytesLoadAsPicturesAndAMissingFileFails)
{
    std::string path = folder.file("photo.jpg");
    ASSERT_TRUE(filled(100, 50, Qt::red).save(QString::fromStdString(path), "PNG"));
    CPicture picture;
    EXPECT_TRUE(picture.Load(zeviq::ZKString(path)));
    EXPECT_EQ(picture.kind(), CPicture::Picture);
    EXPECT_TRUE(picture.Load(encoded(filled(30, 20, Qt::blue), "BMP")));
    EXPECT_EQ(picture.image().size(), QSize(30, 20));
    EXPECT_FALSE(picture.Load(zeviq::ZKString(folder.file("missing.png"))));
    EXPECT_FALSE(picture.Load(QByteArray("not a picture")));
    EXPECT_EQ(picture.kind(), CPicture::Picture); // a failed decode still names the kind
    EXPECT_EQ(picture.GetImageSize(), CSize(0, 0));
    picture.Unload();
    EXPECT_FALSE(picture.IsLoaded());
}

TEST_F(PictureHolder, ResourcesAreTriedTypeByTypeAndThenAsBitmaps)
{
    auto &program = mfc::ResourceModule::program();
    program.addData(10, "png", encoded(filled(10, 10, Qt::red), "PNG"));
    program.addData(11, "IMAGE", encoded(filled(11, 11, Qt::red), "PNG"));
    program.addData(11, "PNG", encoded(filled(12, 12, Qt::red), "PNG"));
    program.addData(12, "CUSTOM", encoded(filled(13, 13, Qt::red), "PNG"));
    program.addImage(13, filled(14, 14, Qt::red));
    mfc::ResourceModule::library().addData(7014, "JPG", encoded(filled(15, 15, Qt::red), "JPEG"));
    struct Case {
        UINT id;
        const char16_t *type;
        const mfc::ResourceModule *module;
        BOOL loaded;
        int kind;
        int width;
    };
    const Case cases[] = {
        {10, nullptr, nullptr, TRUE, CPicture::Picture, 10},
        {11, nullptr, nullptr, TRUE, CPicture::Picture, 11}, // "IMAGE" before "PNG"
        {11, u"PNG", nullptr, TRUE, CPicture::Picture, 12},
        {12, u"CUSTOM", nullptr, TRUE, CPicture::Picture, 13},
        {12, nullptr, nullptr, FALSE, CPicture::Nothing, 0}, // an unknown type is never tried
        {13, nullptr, nullptr, TRUE, CPicture::Bitmap, 14},
        {7014, nullptr, nullptr, TRUE, CPicture::Picture, 15},
        {7014, nullptr, &program, FALSE, CPicture::Nothing, 0},
        {99, nullptr, nullptr, FALSE, CPicture::Nothing, 0},
    };
    for (const Case &c : cases) {
        CPicture picture;
        EXPECT_EQ(picture.Load(c.id, c.module, c.type), c.loaded) << c.id;
        EXPECT_EQ(picture.kind(), c.kind) << c.id;
        EXPECT_EQ(picture.image().width(), c.width) << c.id;
    }
}

TEST_F(PictureHolder, APictureHasItsPhysicalSizeOnEachDeviceAndABitmapItsPixels)
{
    CPicture picture;
    ASSERT_TRUE(picture.Load(encoded(filled(100, 50, Qt::red), "PNG"))); // 96 dpi
    long cx = 0;
    long cy = 0;
    picture.GetHIMETRICSize(cx, cy);
    EXPECT_EQ(cx, 2646);
    EXPECT_EQ(cy, 1323);
    // A bitmap's pixels are copied: drawing on the source later leaves the picture alone.
    CBitmap source(filled(100, 50, Qt::red));
    CPicture bitmap;
    EXPECT_TRUE(bitmap.Load(source));
    EXPECT_EQ(bitmap.kind(), CPicture::Bitmap);
    source.image().fill(Qt::blue);
    EXPECT_EQ(bitmap.image().pixelColor(10, 10), QColor(Qt::red));
    for (int dotsPerMetre : {3780, 7559}) {
        QImage canvas = filled(400, 400, Qt::white);
        canvas.setDotsPerMeterX(dotsPerMetre);
        canvas.setDotsPerMeterY(dotsPerMetre);
        QPainter painter(&canvas);
        CDC dc(&painter);
        int scale = dotsPerMetre == 3780 ? 1 : 2; // 96 and 192 dpi
        EXPECT_EQ(picture.GetImageSize(&dc), CSize(100 * scale, 50 * scale)) << dotsPerMetre;
        EXPECT_EQ(bitmap.GetImageSize(&dc), CSize(100, 50)) << dotsPerMetre;
    }
}

TEST_F(PictureHolder, RenderingIntoNoRectangleDrawsTheNaturalSizeAtTheOrigin)
{
    CPicture picture;
    picture.Load(CBitmap(filled(40, 30, Qt::red)));
    QImage canvas = filled(100, 100, Qt::white);
    {
        QPainter painter(&canvas);
        CDC dc(&painter);
        EXPECT_TRUE(picture.Render(&dc, CRect()));
    }
    EXPECT_EQ(canvas.pixelColor(39, 29), QColor(Qt::red));
    EXPECT_EQ(canvas.pixelColor(40, 10), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(10, 30), QColor(Qt::white));
}

TEST_F(PictureHolder, TheControlPlacesThePictureByItsModeAndStyle)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CString(), 0, CRect(0, 0, 300, 200), nullptr, 0));
    struct Case {
        const char *name;
        QSize picture;
        int mode;
        DWORD style;
        CRect dest;
        CRect source;
    };
    // The control's client area is 200 x 100.
    const Case cases[] = {
        {"small, top left", {50, 50}, 0, 0, {0, 0, 50, 50}, {0, 0, 50, 50}},
        {"small, centred", {50, 50}, 0x22, 0, {75, 25, 125, 75}, {0, 0, 50, 50}},
        {"small, centred by style",
         {50, 50},
         0,
         SS_CENTER | SS_CENTERIMAGE,
         {75, 25, 125, 75},
         {0, 0, 50, 50}},
        {"small, bottom right", {50, 50}, 0x44, 0, {150, 50, 200, 100}, {0, 0, 50, 50}},
        {"large, centred shows its middle",
         {400, 300},
         0x22,
         0,
         {-100, -100, 300, 200},
         {0, 0, 400, 300}},
        {"stretched", {50, 50}, 0x100, 0, {0, 0, 200, 100}, {0, 0, 50, 50}},
        {"real size wins", {50, 50}, 0x100, SS_REALSIZEIMAGE, {0, 0, 50, 50}, {0, 0, 50, 50}},
        {"photo, wide picture", {400, 100}, 0x322, 0, {0, 25, 200, 75}, {0, 0, 400, 100}},
        {"photo, tall picture", {100, 400}, 0x322, 0, {87, 0, 112, 100}, {0, 0, 100, 400}},
        {"aspect on a wide control", {100, 100}, 0x302, 0, {50, 0, 150, 100}, {0, 0, 100, 100}},
        {"always fit the width", {100, 100}, 0xB02, 0, {0, 0, 200, 200}, {0, 0, 100, 50}},
        {"always fit the height", {400, 100}, 0x1302, 0, {-100, 0, 300, 100}, {0, 0, 200, 100}},
    };
    for (const Case &c : cases) {
        ProbeCtrl ctrl;
        ASSERT_TRUE(ctrl.Create(nullptr, CString(), WS_CHILD | WS_VISIBLE | c.style,
                                CRect(0, 0, 200, 100), &parent, 1000))
            << c.name;
        ctrl.LoadImageW(CBitmap(filled(c.picture.width(), c.picture.height(), Qt::red)));
        ctrl.SetDisplayMode(c.mode);
        CRect client;
        CRect dest;
        CRect source;
        ctrl.GetDisplayRect(client, dest, source);
        EXPECT_EQ(client, CRect(0, 0, 200, 100)) << c.name;
        EXPECT_EQ(dest, c.dest) << c.name;
        EXPECT_EQ(source, c.source) << c.name;
        ctrl.DestroyWindow();
    }
    parent.DestroyWindow();
}

TEST_F(PictureHolder, TheControlShowsThePictureOnButtonFaceAndItsMiddleWhenTooLarge)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CString(), 0, CRect(0, 0, 300, 200), nullptr, 0));
    CPictureCtrl ctrl;
    ASSERT_TRUE(ctrl.Create(nullptr, CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100),
                            &parent, 1000));
    ctrl.SetDisplayMode(0x22);
    ctrl.LoadImageW(CBitmap(filled(50, 50, Qt::red)));
    QImage small = ctrl.m_hWnd->grab().toImage();
    EXPECT_EQ(small.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(small.pixelColor(5, 5), QColor(240, 240, 240));
    EXPECT_EQ(small.pixelColor(195, 95), QColor(240, 240, 240));

    // Blue with a red middle, larger than the control: the middle shows.
    QImage big = filled(400, 300, Qt::blue);
    QPainter(&big).fillRect(150, 120, 100, 60, Qt::red);
    ctrl.LoadImageW(CBitmap(big));
    QImage large = ctrl.m_hWnd->grab().toImage();
    EXPECT_EQ(large.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(large.pixelColor(5, 5), QColor(Qt::blue));
    ctrl.DestroyWindow();
    parent.DestroyWindow();
}

} // namespace
