// Images on real files the tests write: loading by content, bad files, the placement rules
// checked by the drawn rectangle and by pixel, copies, and the image cache's counts, also
// under eight threads.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include "PdfFiles.h"
#include "TempFolder.h"
#include "lintrel/XImage.h"
#include "mfc/CDC.h"

using zeviq::ZKString;

namespace {

// Two saturated colours let one pixel tell which half of the picture landed there. Comparisons are
// exact, so sample points keep clear of the seam, where scaling may blend the two.
const QColor Left(255, 0, 0);
const QColor Right(0, 0, 255);

// Red on the left half, blue on the right.
QImage twoColours(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Right);
    // The unnamed painter ends with this statement, so painting is finished before the image is
    // returned. The seam is at width / 2 rounded down: a width of 100 makes columns 0 to 49 red, a
    // width of 11 makes 5 red and 6 blue.
    QPainter(&image).fillRect(0, 0, width / 2, height, Left);
    return image;
}

// The checksum PNG chunks carry, worked out bit by bit with no table: the register starts as all
// ones and is complemented at the end.
std::uint32_t crc32(const char *data, size_t size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        // Without the cast a byte of 0x80 or more could be sign-extended and disturb the upper 24
        // bits.
        crc ^= static_cast<unsigned char>(data[i]);
        for (int k = 0; k < 8; ++k) {
            // 0u - (crc & 1) is all ones when the low bit is set and 0 otherwise, so the
            // polynomial is mixed in just for a set bit, without a branch.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
        }
    }
    return ~crc;
}

// Overwrites four bytes in place, most significant first, as PNG stores its numbers. The string
// must already reach at + 4. 30000 is 0x7530 and becomes 00 00 75 30.
void putBigEndian(std::string &s, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        s[at + static_cast<size_t>(i)] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    }
}

// A canvas to draw on: white, with a device context over it.
struct Canvas {
    explicit Canvas(int width, int height) : image(width, height, QImage::Format_RGB32)
    {
        // A new QImage has undefined pixels; the fill is what lets a test read white as "nothing
        // was drawn here".
        image.fill(Qt::white);
    }
    QImage image;
};

// googletest builds a fresh fixture for each test, so the files one test writes are not shared
// through this object with another.
class Images : public ::testing::Test {
protected:
    void SetUp() override
    {
        // PNG is lossless, so the two colours come back exactly and pixels can be compared for
        // equality.
        twoColours(100, 50).save(QString::fromStdString(path("wide.png")), "PNG");
    }
    std::string path(const std::string &name) const { return folder.file(name); }
    void write(const std::string &name, const std::string &bytes) const
    {
        // The unnamed stream closes at the end of the statement, so the bytes are written out
        // before an image is loaded from the path. Binary mode stops newline translation, and an
        // empty string still creates an empty file.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }
    // Encodes in memory so that a test can cut or patch the bytes before writing them out.
    std::string pngBytes(const QImage &image) const
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format has to be named, since a buffer has no file suffix to take it from.
        image.save(&buffer, "PNG");
        return bytes.toStdString();
    }
    // Draws the image on a white canvas of the size; what it drew, and the drawn rectangle.
    static QImage drawOn(const XImage &image, CSize canvas, const CRect &dest, unsigned flags,
                         CRect *drawn)
    {
        Canvas c(canvas.cx, canvas.cy);
        {
            // The inner block ends the device context first and then the painter, so drawing is
            // complete before the image is copied out.
            QPainter painter(&c.image);
            CDC dc(&painter);
            // The caller's rectangle is handed straight on, so a test can also see when draw()
            // leaves it alone.
            image.draw(&dc, dest, flags, 255, drawn);
        }
        return c.image;
    }

    // Keeps a drawn picture for a person to look at when ZK_TEST_OUTPUT names a folder.
    void keep(const QImage &image, const std::string &name) const
    {
        image.save(QString::fromStdString(zktest::printOutputFolder(folder) + "/" + name), "PNG");
    }

    zktest::TempFolder folder;
};

TEST_F(Images, EachFormatLoadsByItsContentWhateverItsName)
{
    // Qt writes no GIF: the smallest one, a single pixel, byte by byte.
    const unsigned char gif[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                                 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                                 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                                 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    // The length is given explicitly because the data holds zero bytes, which would end a C string
    // early.
    write("a.gif", std::string(reinterpret_cast<const char *>(gif), sizeof gif));
    struct File {
        const char *format;
        const char *name;
        CSize size;
    };
    // A null format marks the file already written above. The last row puts PNG bytes under a .jpg
    // name, which a loader going by the suffix would take for the wrong format.
    const File files[] = {{"PNG", "a.png", {100, 50}},
                          {"JPEG", "a.jpg", {100, 50}},
                          {nullptr, "a.gif", {1, 1}},
                          {"BMP", "a.bmp", {100, 50}},
                          {"PNG", "png-named.jpg", {100, 50}}};
    for (const auto &[format, name, size] : files) {
        if (format) {
            // A failed save stops the test here instead of looking like a fault in load().
            ASSERT_TRUE(twoColours(100, 50).save(QString::fromStdString(path(name)), format))
                << name;
        }
        XImage image;
        EXPECT_TRUE(image.load(ZKString(path(name)), 7)) << name;
        EXPECT_TRUE(image.isLoaded()) << name;
        EXPECT_EQ(image.getImageSize(), size) << name;
        EXPECT_EQ(image.size(), size) << name;
        EXPECT_EQ(image.type(), XImage::File) << name;
        EXPECT_EQ(image.id(), 7u) << name;
        EXPECT_EQ(image.filename(), ZKString(path(name))) << name;
    }
}

TEST_F(Images, BadFilesLoadAsNothingAndDrawNothing)
{
    std::string png = pngBytes(twoColours(100, 50));
    // A header that claims 30,000 x 30,000 pixels, with its checksum right.
    std::string huge = png;
    // In a PNG the 8-byte signature and the header chunk's length and type come first, so the
    // width lies at byte 16 and the height at 20.
    putBigEndian(huge, 16, 30000);
    putBigEndian(huge, 20, 30000);
    // The checksum covers the 4-byte type and 13 bytes of data, 17 bytes from offset 12, and is
    // stored at 29. It must be computed after both sizes are patched; otherwise the file could be
    // refused for a damaged header and the size would go untested.
    putBigEndian(huge, 29, crc32(huge.data() + 12, 17));
    write("empty.png", "");
    write("truncated.png", png.substr(0, png.size() / 2));
    write("text.jpg", "this is not a picture\n");
    write("huge.png", huge);
    for (const char *name : {"missing.png", "empty.png", "truncated.png", "text.jpg", "huge.png"}) {
        XImage image;
        EXPECT_FALSE(image.load(ZKString(path(name)), 3)) << name;
        EXPECT_TRUE(image.isNull()) << name;
        EXPECT_EQ(image.getImageSize(), CSize(0, 0)) << name;
        EXPECT_EQ(image.type(), XImage::None) << name;
        // Unlikely values show that drawing nothing leaves the caller's rectangle as it was,
        // rather than setting it to empty.
        CRect drawn(1, 2, 3, 4);
        QImage canvas = drawOn(image, CSize(50, 50), CRect(0, 0, 50, 50), XIMAGE_SCALE, &drawn);
        EXPECT_EQ(drawn, CRect(1, 2, 3, 4)) << name;
        EXPECT_EQ(canvas.pixelColor(25, 25), QColor(Qt::white)) << name;
        CRect dest(0, 0, 50, 50);
        Canvas c(50, 50);
        QPainter painter(&c.image);
        CDC dc(&painter);
        // render() reports through its return value, so here nothing drawn is an empty rectangle,
        // unlike the untouched one from draw().
        EXPECT_EQ(image.render(dc, dest, 0), CRect()) << name;
    }
}

TEST_F(Images, PlacementFollowsTheFlags)
{
    XImage wide(ZKString(path("wide.png")), 0); // 100 x 50
    ASSERT_TRUE(wide.isLoaded());
    struct Case {
        const char *name;
        CRect dest;
        unsigned flags;
        CRect placed;
    };
    const unsigned fit = XIMAGE_SCALE | XIMAGE_ASPECT;
    // Rectangles are left, top, right, bottom, with right and bottom just outside. Centred at
    // natural size in 200 x 200, the picture starts at (200 - 100) / 2 = 50 and (200 - 50) / 2 =
    // 75. Keeping the aspect takes the smaller factor: 400 x 100 without a fit flag would give 200
    // x 100. Fit width needs a height of 100 for a width of 200, so a target 60 high cuts it to
    // 60. With both fit flags the width decides: 200 x 100, not the full 200 x 200.
    const Case cases[] = {
        {"natural", {0, 0, 200, 200}, 0, {0, 0, 100, 50}},
        {"natural centred", {0, 0, 200, 200}, XIMAGE_CENTER | XIMAGE_VCENTER, {50, 75, 150, 125}},
        {"natural bottom right",
         {0, 0, 200, 200},
         XIMAGE_RIGHT | XIMAGE_BOTTOM,
         {100, 150, 200, 200}},
        {"natural in a smaller target", {10, 10, 60, 40}, XIMAGE_CENTER, {10, 10, 60, 40}},
        {"stretched", {10, 20, 110, 220}, XIMAGE_SCALE, {10, 20, 110, 220}},
        {"aspect kept", {0, 0, 200, 200}, fit, {0, 0, 200, 100}},
        {"aspect kept, centred down", {0, 0, 200, 200}, fit | XIMAGE_VCENTER, {0, 50, 200, 150}},
        {"aspect kept, moved target", {30, 40, 230, 240}, fit | XIMAGE_BOTTOM, {30, 140, 230, 240}},
        {"fit width", {0, 0, 200, 200}, fit | XIMAGE_FITWIDTH, {0, 0, 200, 100}},
        {"fit width wins",
         {0, 0, 200, 200},
         fit | XIMAGE_FITWIDTH | XIMAGE_FITHEIGHT,
         {0, 0, 200, 100}},
        {"fit width, too tall", {0, 0, 200, 60}, fit | XIMAGE_FITWIDTH, {0, 0, 200, 60}},
        {"fit height", {0, 0, 200, 200}, fit | XIMAGE_FITHEIGHT | XIMAGE_CENTER, {0, 0, 200, 200}},
        {"fit height, narrow",
         {0, 0, 400, 100},
         fit | XIMAGE_FITHEIGHT | XIMAGE_CENTER,
         {100, 0, 300, 100}},
        {"fit inside a tall target", {0, 0, 100, 300}, fit | XIMAGE_VCENTER, {0, 125, 100, 175}},
        {"fit inside a wide target", {0, 0, 300, 100}, fit | XIMAGE_CENTER, {50, 0, 250, 100}},
        {"tiled", {5, 5, 255, 125}, XIMAGE_TILE, {5, 5, 255, 125}},
    };
    for (const Case &c : cases) {
        CRect drawn;
        // The canvas is larger than any target in the table, so its own edges cannot shape the
        // result.
        drawOn(wide, CSize(400, 300), c.dest, c.flags, &drawn);
        EXPECT_EQ(drawn, c.placed) << c.name;
    }
}

TEST_F(Images, APartThatDoesNotFitIsCutNeverSqueezedOrDistorted)
{
    XImage wide(ZKString(path("wide.png")), 0); // red left half, blue right half
    // The seam of this picture is at column 150, beyond the 100 pixels the natural-size case has
    // room for.
    twoColours(300, 300).save(QString::fromStdString(path("big.png")), "PNG");
    XImage big(ZKString(path("big.png")), 0);
    CRect drawn;

    // At full height the picture would be 400 wide: its left 50 x 50 fills the target.
    QImage fitHeight = drawOn(wide, CSize(200, 200), CRect(0, 0, 200, 200),
                              XIMAGE_SCALE | XIMAGE_ASPECT | XIMAGE_FITHEIGHT, &drawn);
    EXPECT_EQ(drawn, CRect(0, 0, 200, 200));
    EXPECT_EQ(fitHeight.pixelColor(20, 100), Left);
    // The scale is 4, so x = 180 shows source column 45, still in the red half. The whole picture
    // squeezed into the target would be blue here.
    EXPECT_EQ(fitHeight.pixelColor(180, 100), Left);

    // At natural size a larger picture shows its top left corner.
    QImage natural = drawOn(big, CSize(100, 100), CRect(0, 0, 100, 100), 0, &drawn);
    EXPECT_EQ(drawn, CRect(0, 0, 100, 100));
    // Source column 95 is red. Had the picture been shrunk to 100 wide, the seam would be at 50
    // and this pixel blue.
    EXPECT_EQ(natural.pixelColor(95, 50), Left);

    // Tiles repeat the picture from the target's corner.
    QImage tiled = drawOn(wide, CSize(260, 130), CRect(5, 5, 255, 125), XIMAGE_TILE, &drawn);
    // Tiles are 100 x 50 and start at (5, 5), so this point is 10 pixels into the second tile both
    // across and down. The next one is 60 pixels into the second tile of the top row, past its
    // seam at 50. The last lies outside the target.
    EXPECT_EQ(tiled.pixelColor(5 + 100 + 10, 5 + 50 + 10), Left);
    EXPECT_EQ(tiled.pixelColor(5 + 100 + 60, 5 + 10), Right);
    EXPECT_EQ(tiled.pixelColor(2, 2), QColor(Qt::white));

    // Stretched, both halves keep their share.
    QImage stretched = drawOn(wide, CSize(200, 100), CRect(0, 0, 200, 100), XIMAGE_SCALE, &drawn);
    // The seam moves from 50 to 100; ten pixels on either side of it avoid any smoothing.
    EXPECT_EQ(stretched.pixelColor(90, 50), Left);
    EXPECT_EQ(stretched.pixelColor(110, 50), Right);
    keep(fitHeight, "image-fit-height.png");
    keep(natural, "image-natural-cut.png");
    keep(tiled, "image-tiled.png");
    keep(stretched, "image-stretched.png");
}

TEST_F(Images, CopiesReloadFilesAndDuplicatePixelsAndCompareByKind)
{
    XImage file(ZKString(path("wide.png")), 4);
    // Copying an image that came from a file keeps its kind and id, and the two compare equal.
    XImage reloaded(file);
    EXPECT_EQ(reloaded.type(), XImage::File);
    EXPECT_EQ(reloaded.id(), 4u);
    EXPECT_TRUE(reloaded == file);

    XImage pixels;
    // copy() takes the pixels alone: the result no longer counts as a file, so it differs from its
    // source although both show the same picture.
    pixels.copy(file);
    EXPECT_EQ(pixels.type(), XImage::Memory);
    EXPECT_EQ(pixels.getImageSize(), CSize(100, 50));
    EXPECT_FALSE(pixels == file);
    XImage again = pixels;
    EXPECT_EQ(again.type(), XImage::Memory);
    EXPECT_FALSE(again == pixels); // images made in memory are never equal
    EXPECT_TRUE(XImage() == XImage());

    XImage made;
    // Called with a size, size() makes a blank image in memory; called with nothing, it reads the
    // recorded size.
    made.size(30, 20);
    EXPECT_TRUE(made.isLoaded());
    EXPECT_EQ(made.getImageSize(), CSize(30, 20));
    made.size(CSize(30, 20));
    EXPECT_EQ(made.type(), XImage::Memory);
    // After clear(), size() still answers with the old numbers, so ask isNull() or isLoaded()
    // whether there is a picture.
    file.clear();
    EXPECT_TRUE(file.isNull());
    EXPECT_TRUE(file.filename().isEmpty());
    EXPECT_EQ(file.size(), CSize(100, 50)); // the recorded size stays
}

TEST_F(Images, TheCacheCountsReferencesAndKeepsReleasedImages)
{
    CachedImageManager cache;
    ZKString wide(path("wide.png"));
    CachedImage *first = cache.findOrCreate(wide);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isLoaded());
    EXPECT_EQ(first->id(), 1u);
    // Finding a listed path again adds no reference: the count is still 1 after two calls. A
    // second holder has to call add().
    EXPECT_EQ(cache.findOrCreate(wide), first);
    EXPECT_EQ(cache.references(first), 1);
    EXPECT_EQ(cache.add(first), first);
    EXPECT_EQ(cache.references(first), 2);
    cache.remove(first);
    // remove() accepts the image or its path, and both lower the same count: 2, then 1, then 0. A
    // release is counted when 0 is reached, not at each remove().
    cache.remove(wide);
    EXPECT_EQ(cache.references(first), 0);
    EXPECT_EQ(cache.inUse(), 0);
    EXPECT_EQ(cache.releases(), 1);
    cache.remove(first); // at 0 nothing more happens
    EXPECT_EQ(cache.releases(), 1);
    EXPECT_EQ(cache.find(wide), first); // still listed and loaded
    EXPECT_TRUE(first->isLoaded());
    // An empty path gives null and no entry, and find() never creates one, so the count below
    // stays at 1.
    EXPECT_EQ(cache.findOrCreate(ZKString()), nullptr);
    EXPECT_EQ(cache.find(ZKString(path("other.png"))), nullptr);
    EXPECT_EQ(cache.count(), 1);
}

TEST_F(Images, AFileThatDoesNotLoadKeepsOneEntryAndLoadsOnceItIsThere)
{
    CachedImageManager cache;
    ZKString photo(path("photo.png"));
    CachedImage *missing = cache.findOrCreate(photo);
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isLoaded());
    // A retry on each call must not pile up entries or references for a file that stays missing.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_EQ(cache.findOrCreate(photo), missing);
    }
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.references(missing), 1);

    // Once the file exists, the next call loads it into the same entry, so pointers handed out
    // earlier stay valid and the id is unchanged.
    twoColours(100, 50).save(QString::fromStdString(path("photo.png")), "PNG");
    EXPECT_EQ(cache.findOrCreate(photo), missing);
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_EQ(missing->id(), 1u);
    EXPECT_EQ(cache.count(), 1);
}

TEST_F(Images, EightThreadsAtOnceKeepTheCountsAndTheIds)
{
    CachedImageManager cache;
    std::vector<ZKString> paths;
    for (int i = 0; i < 4; ++i) {
        std::string name = "shared" + std::to_string(i) + ".png";
        twoColours(10 + i, 10).save(QString::fromStdString(path(name)), "PNG");
        // The list is filled before the first thread starts and just read afterwards, so it needs
        // no lock.
        paths.emplace_back(path(name));
    }
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop goes on changing it; the rest is captured by
        // reference and outlives the threads, which are joined below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 500; ++i) {
                // The offset t makes threads ask for different files at the same step, while t and
                // t + 4 ask for the same one, so creation and lookup overlap. Each thread asks for
                // each file 500 / 4 = 125 times.
                CachedImage *image = cache.findOrCreate(paths[static_cast<size_t>((i + t) % 4)]);
                cache.add(image);
                // Each add() is paired with a remove(), so what remains is the one reference from
                // creation, and no count ever reaches 0.
                cache.remove(image);
            }
        });
    }
    for (auto &thread : threads) {
        thread.join();
    }
    EXPECT_EQ(cache.count(), 4);
    EXPECT_EQ(cache.inUse(), 4);
    EXPECT_EQ(cache.releases(), 0);
    std::vector<unsigned> ids;
    for (const ZKString &p : paths) {
        CachedImage *image = cache.find(p);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(cache.references(image), 1);
        ids.push_back(image->id());
    }
    // Which thread creates which entry first varies between runs, so the ids are sorted. Exactly 1
    // to 4 shows that none was skipped or given twice.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, std::vector<unsigned>({1, 2, 3, 4}));
}

} // namespace
