// The barcode layout object at 600 dpi: its claimed size, bars of the given height centred in
// the space given, a text that cannot be encoded drawing only the background, and the drawn
// code read back by a barcode reader (zbarimg).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QDir>
#include <QImage>
#include <QPainter>

#include "TempFolder.h"
#include "fennick/GBarcode.h"
#include "lintrel/Barcode.h"
#include "mfc/CDC.h"
#include "zeviq/ZKProcess.h"
#include "zeviq/ZKQt.h"

namespace {

constexpr int DotsPerMetreAt600 = 23622;
constexpr QRgb Yellow = 0xFFFFFF00;

// An owner with a background colour, which the barcode asks for.
class Yellowed : public GObject {
public:
    COLORREF bgColor() const override { return RGB(255, 255, 0); }
    int fit(CDC *, const CRect &) override { return 0; }
    int draw(CDC *, const CRect &) override { return 0; }
};

QImage at600(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(DotsPerMetreAt600);
    image.setDotsPerMeterY(DotsPerMetreAt600);
    image.fill(Qt::white);
    return image;
}

// Fitted into the given width and drawn into an image of the claimed size.
QImage drawn(GBarcode &code, int available = 5000)
{
    QImage probe = at600(1, 1);
    {
        QPainter painter(&probe);
        CDC dc(&painter);
        code.fit(&dc, CRect(0, 0, available, 1000));
    }
    QImage image = at600(std::max(code.width(), 1), std::max(code.height(), 1));
    QPainter painter(&image);
    CDC dc(&painter);
    code.draw(&dc, CRect(0, 0, image.width(), image.height()));
    return image;
}

std::string readBack(const QImage &image, const zktest::TempFolder &temp)
{
    const char *kept = std::getenv("ZK_TEST_OUTPUT");
    const QString folder = kept ? QString::fromUtf8(kept) : QString::fromStdString(temp.path());
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath("gbarcode.png");
    EXPECT_TRUE(image.save(file));
    zeviq::ZKProcess reader(
        "zbarimg", {"--quiet", "--raw", "-Sdisable", "-Scode39.enable", zeviq::fromQString(file)},
        zeviq::ZKProcess::CaptureOutput | zeviq::ZKProcess::CaptureErrors |
            zeviq::ZKProcess::NoInput);
    EXPECT_TRUE(reader.isStarted()) << "zbarimg (zbar-tools) is needed";
    EXPECT_TRUE(reader.wait(30000));
    std::string text = reader.output();
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

TEST(GBarcodeObject, ClaimsItsSizeAtTheDevicesResolutionAndFitsAnExactWidth)
{
    GBarcode code(CString(u"TX-12345"), 10, 0.3, 5, 2);
    Barcode39 pattern;
    ASSERT_TRUE(pattern.Encode(u"TX-12345"));
    // 0.3 mm is 7 pixels at 600 dpi, 2 x 5 mm 236, and 2 x 2 + 10 mm 330.
    const int width = pattern.GetWidth(7) + 236;
    QImage probe = at600(1, 1);
    QPainter painter(&probe);
    CDC dc(&painter);
    struct Case {
        int available;
        int result;
    };
    for (const Case c : {Case{width, 0}, Case{width - 1, -1}, Case{width + 100, 0}}) {
        EXPECT_EQ(code.fit(&dc, CRect(10, 10, 10 + c.available, 500)), c.result) << c.available;
        EXPECT_EQ(code.size(), CSize(width, 330)) << c.available;
    }
}

TEST(GBarcodeObject, DrawsBarsOfItsHeightCentredThatAReaderReadsBack)
{
    zktest::TempFolder temp;
    GBarcode code(CString(u"TX-12345"), 10, 0.3, 5, 2);
    const QImage image = drawn(code);
    // The first bar starts after the margin of 5 mm, its 236 pixels centred in 330.
    const int x = 118 + 3;
    EXPECT_EQ(image.pixel(x, 47 - 1), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(x, 47), 0xFF000000);
    EXPECT_EQ(image.pixel(x, 47 + 235), 0xFF000000);
    EXPECT_EQ(image.pixel(x, 47 + 236), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(117, 150), 0xFFFFFFFF);
    EXPECT_EQ(image.pixel(118, 150), 0xFF000000);
    EXPECT_EQ(readBack(image, temp), "TX-12345");

    // A copy prints the same.
    GBarcode copy(code);
    EXPECT_EQ(drawn(copy), image);
}

TEST(GBarcodeObject, ATextThatCannotBeEncodedDrawsOnlyTheBackground)
{
    Yellowed owner;
    GBarcode code(CString(u"A*B"), 10, 0.3, 5, 2);
    code.owner(&owner);
    const QImage image = drawn(code);
    ASSERT_GT(image.width(), 200);
    for (int y = 0; y < image.height(); y += 7) {
        for (int x = 0; x < image.width(); x += 7) {
            ASSERT_EQ(image.pixel(x, y), Yellow) << x << "," << y;
        }
    }
}

} // namespace
