// Stock images on a real database: the mirror file of a file database and the blob of a
// server database, the local files and their one deletion, and image types that cannot name
// a file.
#include "ContactTestSupport.h"

#include <sys/stat.h>

#include "dabrik/StockImage.h"
#include "zeviq/ZKFilename.h"

using dabriktest::ContactTest;
using zeviq::ZKString;

namespace {

// ContactTest supplies the temp folder, the database and the SQL helpers used below. Where the
// engines store pictures differently, the tests branch on isSqlite().
class StockImages : public ContactTest {
protected:
    // Sources sit in a folder of their own, apart from temp and data/stockimage, so a path check
    // can tell the caller's file from a local copy or a mirror.
    std::string sourceFile(const std::string &name, const std::string &bytes)
    {
        tmp.write("source/" + name, bytes);
        return tmp.file("source/" + name);
    }
    static bool exists(const ZKString &path) { return std::filesystem::exists(path.toUtf8()); }
    // A file that cannot be read by stat gives 0, so a missing file fails the comparison with 0600
    // instead of passing it.
    static unsigned mode(const ZKString &path)
    {
        struct stat st {};
        return ::stat(path.toUtf8().c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
    }
};

TEST_P(StockImages, SavedPictureGoesToTheMirrorFileOrTheBlob)
{
    // The counter is set so that save gives id 7, which fixes the mirror name checked below as
    // image_7.jpg.
    ASSERT_EQ(0u, db.setNextID(StockImage::IdCounter, "", 7));
    StockImage image;
    image.item(12);
    image.imageidx(1);
    image.type(2);
    // With false the record works on a copy under temp and leaves the source alone. The extension
    // JPG is stored in lower case, as the query for 'jpg' shows.
    image.setImage(ZKString(sourceFile("photo.JPG", "picture")), false);
    const ZKString local = image.getImageFilename();
    EXPECT_TRUE(exists(local));
    EXPECT_EQ(0600u, mode(local));
    EXPECT_TRUE(local.startsWith(ZKString(tmp.file("temp")))) << local.toUtf8();
    ASSERT_TRUE(image.save(false));
    EXPECT_EQ(7, image.id());
    EXPECT_EQ(1, count("select count(*) from stockimage where id = 7 and imagetype = 'jpg'"));
    const std::string mirror = tmp.file("data/stockimage/image_7.jpg");
    // A file database keeps the bytes in the mirror and leaves imagedata null. A server database
    // writes no mirror and fills the blob; the 7 expected there is the length of "picture", not
    // the id.
    if (isSqlite()) {
        EXPECT_EQ("picture", tmp.read("data/stockimage/image_7.jpg"));
        EXPECT_EQ(0, count("select count(*) from stockimage where imagedata is not null"));
    } else {
        EXPECT_FALSE(std::filesystem::exists(mirror));
        EXPECT_EQ(7, count("select length(imagedata) from stockimage where id = 7"));
    }
    EXPECT_TRUE(exists(local)) << "the local copy stays the record's own";

    StockImage read;
    // A second record finds the row by item, index and type, so its picture comes from what was
    // stored and not from the first record's local copy.
    ASSERT_TRUE(read.load(12, 1, 2));
    const ZKString shown = read.getImageFilename();
    ASSERT_FALSE(shown.isEmpty());
    std::ifstream in(shown.toUtf8(), std::ios::binary);
    EXPECT_EQ("picture", std::string(std::istreambuf_iterator<char>(in), {}));
    if (!isSqlite())
        EXPECT_TRUE(zeviq::ZKFilename::basename(shown).startsWith("image"));

    image.clear();
    EXPECT_FALSE(exists(local));
    if (isSqlite()) {
        EXPECT_TRUE(std::filesystem::exists(mirror)) << "no operation deletes the mirror";
        // With the mirror removed by hand the row still loads, but the picture has no file: the
        // name is empty and the image counts as changed.
        std::filesystem::remove(mirror);
        StockImage gone;
        ASSERT_TRUE(gone.load(7));
        EXPECT_EQ("", gone.getImageFilename());
        EXPECT_TRUE(gone.isImageChanged());
    }

    StockImage none;
    // Only index 1 was saved for item 12, so this load fails and leaves the record with id 0 and
    // no file name.
    EXPECT_FALSE(none.load(12, 2, 2));
    EXPECT_EQ(0, none.id());
    EXPECT_EQ("", none.getImageFilename());
}

TEST_P(StockImages, CopiesShareTheLocalFileAndTheLastDeletesIt)
{
    const std::string own = sourceFile("own.png", "png");
    // Declared outside the block so that the path outlives the records, whose destructors run at
    // the closing brace.
    ZKString shared;
    {
        StockImage image;
        // With true the file is taken in place: its name stays the source path, and the record now
        // owns the file.
        image.setImage(ZKString(own), true);
        StockImage copy(image);
        EXPECT_EQ(ZKString(own), copy.getImageFilename());
        image.clear();
        EXPECT_TRUE(std::filesystem::exists(own)) << "the copy still holds it";
        EXPECT_EQ(ZKString(own), copy.getImageFilename());
        StockImage assigned;
        // Copy construction shares the file but assignment does not. The target had no file, so
        // its name stays empty.
        assigned = copy;
        EXPECT_EQ("", assigned.getImageFilename()) << "assignment keeps the target's own file";
        shared = copy.getImageFilename();
    }
    EXPECT_FALSE(exists(shared)) << "taken in place: the record's own, deleted with it";

    // Empty files and bytes that are no picture are stored as they are.
    StockImage empty;
    empty.item(3);
    empty.setImage(ZKString(sourceFile("empty.gif", "")), false);
    ASSERT_TRUE(empty.save(false));
    StockImage junk;
    junk.item(3);
    junk.imageidx(1);
    // The length 3 is needed because the bytes begin with a zero; without it the string would end
    // there and be empty.
    junk.setImage(ZKString(sourceFile("notes.txt", std::string("\0\1\2", 3))), false);
    ASSERT_TRUE(junk.save(false));
    StockImage readJunk;
    ASSERT_TRUE(readJunk.load(junk.id()));
    const ZKString junkFile = readJunk.getImageFilename();
    ASSERT_FALSE(junkFile.isEmpty());
    std::ifstream in(junkFile.toUtf8(), std::ios::binary);
    EXPECT_EQ(std::string("\0\1\2", 3), std::string(std::istreambuf_iterator<char>(in), {}));

    zeviq::ZKArray<StockImage> rows;
    ASSERT_TRUE(StockImage::loadRecordsForItem(rows, 3));
    ASSERT_EQ(2, rows.size());
    EXPECT_EQ(0, rows[0].imageidx());
    EXPECT_EQ(1, rows[1].imageidx());
    // No row of item 3 has type 5. That is still a success, and the array that held two rows is
    // emptied.
    ASSERT_TRUE(StockImage::loadRecordsForItemAndType(rows, 3, 5));
    EXPECT_EQ(0, rows.size());
}

TEST_P(StockImages, ATypeThatCannotNameAFileGivesBin)
{
    struct Case {
        const char *file, *type;
    };
    // A type is lower-cased and kept if it can serve as an extension: PNG gives png and tiff
    // stays. The nine characters of jpeg2000x, the hyphen in j-g and a missing extension each give
    // bin.
    const Case cases[] = {{"a.PNG", "png"},
                          {"a.jpeg2000x", "bin"},
                          {"a.j-g", "bin"},
                          {"noext", "bin"},
                          {"a.tiff", "tiff"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        StockImage image;
        image.setImage(ZKString(sourceFile(c.file, "x")), false);
        EXPECT_EQ(ZKString(".") + c.type, image.extension("."));
        EXPECT_TRUE(image.getImageFilename().endsWith(ZKString(".") + c.type));
    }

    StockImage image;
    image.item(4);
    image.setImage(ZKString(sourceFile("p.png", "png")), false);
    ASSERT_TRUE(image.save(false));
    // Writing the type by SQL goes round setImage, so this checks the type read from a row. Used
    // as it stands, '../x' would lead out of the mirror folder.
    exec("update stockimage set imagetype = '../x' where id = " + std::to_string(image.id()));
    StockImage read;
    ASSERT_TRUE(read.load(image.id()));
    EXPECT_EQ(".bin", read.extension("."));
    EXPECT_EQ(ZKString(tmp.file("data/stockimage")),
              zeviq::ZKFilename::dirname(read.mirrorFilename()));
    const ZKString shown = read.getImageFilename();
    // The blob is found by its row whatever the type says, so a server database still shows the
    // picture under a .bin name. The mirror was written under the png name, so nothing is asked of
    // a file database here.
    if (!isSqlite()) {
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_TRUE(shown.startsWith(ZKString(tmp.file("temp")))) << shown.toUtf8();
        EXPECT_TRUE(shown.endsWith(".bin"));
    }
}

DABRIK_ENGINE_TESTS(StockImages);

} // namespace
