// Tests of file paths, files, folders, temporary files and text files.
#include "zeviq/ZKFile.h"
#include "zeviq/ZKFileInfo.h"
#include "zeviq/ZKFilename.h"
#include "zeviq/ZKFolder.h"
#include "zeviq/ZKTempFile.h"
#include "zeviq/ZKTextFile.h"

#include "TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zeviq;

// Each row holds one path and the four parts expected from it. Only the last dot splits off the
// extension, so "/c.tar.gz" gives the stem "c.tar" and "gz"; a dot at the very front starts a name
// instead, so ".profile" has no extension. A slash at the end means an empty base name.
TEST(ZKFilename, PathPartsAndJoins)
{
    struct Case {
        const char *path, *dir, *base, *stem, *ext;
    } cases[] = {
        {"a/b/c.txt", "a/b", "c.txt", "c", "txt"},
        {"/c.tar.gz", "/", "c.tar.gz", "c.tar", "gz"},
        {"c", "", "c", "c", ""},
        {"a//.profile", "a", ".profile", ".profile", ""},
        {"a/b/", "a/b", "", "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ZKFilename::dirname(c.path), c.dir) << c.path;
        EXPECT_EQ(ZKFilename::basename(c.path), c.base) << c.path;
        EXPECT_EQ(ZKFilename::nameWithoutExtension(c.path), c.stem) << c.path;
        EXPECT_EQ(ZKFilename::extension(c.path), c.ext) << c.path;
    }
    // The join puts exactly one slash between the parts whatever they bring along, and an empty
    // part adds no slash.
    EXPECT_EQ(ZKFilename::concatPaths("a/", "/b"), "a/b");
    EXPECT_EQ(ZKFilename::concatPaths("/", "b"), "/b");
    EXPECT_EQ(ZKFilename::concatPaths("", "b"), "b");
    EXPECT_EQ(ZKFilename::concatPaths("a", ""), "a");
    // Doubled slashes, "." parts and the slash at the end go, but ".." stays: the text alone
    // cannot tell whether b is a symbolic link, and then "b/.." would lead elsewhere.
    EXPECT_EQ(ZKFilename::fix("/a//./b/../c/"), "/a/b/../c");
    // A path of nothing but the current folder must not shrink to an empty string.
    EXPECT_EQ(ZKFilename::fix("./"), ".");
    EXPECT_TRUE(ZKFilename::isAbsolute("/x"));
    EXPECT_FALSE(ZKFilename::isAbsolute("x/y"));
}

TEST(ZKFile, WriteReadSizeAndAtomicReplace)
{
    zktest::TempFolder tmp;
    ZKString path = tmp.file("data.bin");
    ZKFile f;
    ASSERT_EQ(f.open(path, ZKFile::Write | ZKFile::Create | ZKFile::Truncate), 0u);
    // The length is given because a plain C string would end at the zero byte, after "abc".
    ASSERT_EQ(f.write(std::string_view("abc\0def", 7)), 0u);
    EXPECT_EQ(f.size(), 7);
    f.close();
    std::string bytes;
    ASSERT_EQ(ZKFile::readFile(path, bytes), 0u);
    EXPECT_EQ(bytes, std::string("abc\0def", 7));

    // The path already holds seven bytes, so this covers replacing a file as well as writing one;
    // none of the old, longer content may remain behind "new".
    ASSERT_EQ(ZKFile::writeFileAtomically(path, "new"), 0u);
    EXPECT_EQ(tmp.read("data.bin"), "new");
    EXPECT_EQ(ZKFolder::list(tmp.path()),
              std::vector<ZKString>{"data.bin"}); // no temporary left over

    // f was closed above, so a handle still open cannot be the cause of these two failures: the
    // first lacks the file, the second finds one although Exclusive asks for none.
    EXPECT_NE(f.open(tmp.file("missing"), ZKFile::Read), 0u);
    EXPECT_NE(f.open(path, ZKFile::Write | ZKFile::Create | ZKFile::Exclusive), 0u);
    EXPECT_EQ(ZKFile::remove(path), 0u);
    EXPECT_FALSE(ZKFileInfo::exists(path));
}

TEST(ZKFolder, CreatesWithParentsAndListsSorted)
{
    zktest::TempFolder tmp;
    ZKString deep = tmp.file("a/b/c");
    // Neither "a" nor "a/b" exists yet, and without the flag the missing parents are not made.
    EXPECT_NE(ZKFolder::create(deep, false), 0u);
    ASSERT_EQ(ZKFolder::create(deep, true), 0u);
    EXPECT_EQ(ZKFolder::create(deep, true), 0u); // existing is fine
    EXPECT_TRUE(ZKFileInfo::isFolder(deep));
    // The names are written out of order, so a listing that merely followed creation would put
    // z.txt before m.txt. The subfolder b is listed among the files by its bare name.
    tmp.write("a/z.txt", "1");
    tmp.write("a/m.txt", "22");
    EXPECT_EQ(ZKFolder::list(tmp.file("a")), (std::vector<ZKString>{"b", "m.txt", "z.txt"}));
    ZKFileInfo info(tmp.file("a/m.txt"));
    EXPECT_TRUE(info.isFile());
    EXPECT_FALSE(info.isFolder());
    EXPECT_EQ(info.size(), 2);
    EXPECT_NE(ZKFolder::remove(tmp.file("a")), 0u); // not empty
}

TEST(ZKTempFile, NamesAreUniquePrivateAndCreated)
{
    zktest::TempFolder tmp;
    // The suffix may come with or without its dot: the second call leaves it out and the extension
    // is still "zkrpt".
    ZKString a = ZKTempFile::getTempFileName("report", ".zkrpt", tmp.path());
    ZKString b = ZKTempFile::getTempFileName("report", "zkrpt", tmp.path());
    ASSERT_FALSE(a.isEmpty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(ZKFilename::basename(a).startsWith("report"));
    EXPECT_EQ(ZKFilename::extension(b), "zkrpt");
    struct stat st;
    // The stat succeeds only because the call has already created the file, not just thought of a
    // name.
    ASSERT_EQ(::stat(a.toUtf8().c_str(), &st), 0);
    // The mask keeps the permission bits alone; 0600 lets the owner read and write and gives
    // others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // An empty name is how a failure is told, here for a folder that does not exist.
    EXPECT_TRUE(ZKTempFile::getTempFileName("x", "", tmp.file("missing")).isEmpty());

    ::setenv("TMPDIR", tmp.path().c_str(), 1);
    // TMPDIR was set just above to the test's own folder, so the answer is known. Naming a
    // subfolder also creates it, as the last check shows.
    EXPECT_EQ(ZKTempFile::getTempDirectory(), tmp.path());
    EXPECT_EQ(ZKTempFile::getTempDirectory("sub"), tmp.file("sub"));
    EXPECT_TRUE(ZKFileInfo::isFolder(tmp.file("sub")));
    ::unsetenv("TMPDIR");
}

TEST(ZKTextFile, Utf8LinesEndingsAndMarks)
{
    zktest::TempFolder tmp;
    ZKString path = tmp.file("t.txt");
    ZKTextFile out;
    ASSERT_EQ(out.open(path, 0x11), 0u);
    // writeLine adds a single "\n", while write adds nothing, so the line endings in the second
    // text reach the file as they stand.
    out.writeLine("Caf\xC3\xA9 \xE2\x82\xAC");
    out.write("second\r\nlast without end");
    out.close();
    EXPECT_EQ(tmp.read("t.txt"), "Caf\xC3\xA9 \xE2\x82\xAC\nsecond\r\nlast without end");

    ZKTextFile in;
    ASSERT_EQ(in.open(path, 0), 0u);
    ZKString line;
    ASSERT_TRUE(in.readLine(line, true));
    // The length counts characters, not bytes: "Café €" is 6 characters but 9 bytes in UTF-8. The
    // ending was dropped because the flag is true.
    EXPECT_EQ(line.length(), 6);
    // With false the line keeps its ending, both characters of "\r\n".
    ASSERT_TRUE(in.readLine(line, false));
    EXPECT_EQ(line, "second\r\n");
    // Text after the last line ending still counts as a line; only the call after it reports the
    // end.
    ASSERT_TRUE(in.readLine(line, true));
    EXPECT_EQ(line, "last without end");
    EXPECT_FALSE(in.readLine(line, true));

    // Writing a new file empties what was there.
    ASSERT_EQ(ZKTextFile::writeFile(path, "x"), 0u);
    EXPECT_EQ(tmp.read("t.txt"), "x");

    // The three bytes in front are the UTF-8 byte order mark, which must not show up in the text.
    tmp.write("bom.txt", "\xEF\xBB\xBFone\ntwo");
    ZKString text;
    ASSERT_EQ(ZKTextFile::readFile(tmp.file("bom.txt"), text), 0u);
    EXPECT_EQ(text, "one\ntwo");
    // FF FE marks little-endian UTF-16, so AC 20 is U+20AC, the euro sign. The length 10 is needed
    // because of the zero bytes within the text.
    tmp.write("u16.txt", std::string("\xFF\xFEh\0i\0\n\0\xAC\x20", 10));
    ASSERT_EQ(ZKTextFile::readFile(tmp.file("u16.txt"), text), 0u);
    EXPECT_EQ(text, "hi\n\xE2\x82\xAC");
}

TEST(ZKTextFile, LongLinesAcrossReadChunks)
{
    zktest::TempFolder tmp;
    // The two lines differ in length by one character, and the second has no ending, so a
    // character lost or doubled where two reads meet shows up in a length.
    std::string longLine(100000, 'x');
    tmp.write("long.txt", longLine + "\n" + longLine + "y");
    ZKTextFile in;
    ASSERT_EQ(in.open(tmp.file("long.txt")), 0u);
    ZKString line;
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line.length(), 100000);
    ASSERT_TRUE(in.readLine(line));
    EXPECT_EQ(line.length(), 100001);
    EXPECT_FALSE(in.readLine(line));
}

TEST(ZKTextFile, ReadErrorsAndReopeningFail)
{
    zktest::TempFolder tmp;
    // A folder opens for reading but cannot be read: that is an error, not an empty text.
    ZKString text = "before";
    EXPECT_NE(ZKTextFile::readFile(tmp.path(), text), 0u);
    // The text held "before", so this shows that a failed read clears its output instead of
    // leaving the old value.
    EXPECT_TRUE(text.isEmpty());

    // Opening a file that is still open is refused and keeps what was gathered for it.
    ZKTextFile out;
    ASSERT_EQ(out.open(tmp.file("a.txt"), ZKTextFile::WriteNew), 0u);
    out.write("kept");
    EXPECT_EQ(out.open(tmp.file("b.txt"), ZKTextFile::WriteNew), ZK_STATUS_ALREADY_OPEN);
    ASSERT_EQ(out.close(), 0u);
    // The refused open neither moved the output to b.txt nor dropped the text written before it.
    EXPECT_EQ(tmp.read("a.txt"), "kept");
}
