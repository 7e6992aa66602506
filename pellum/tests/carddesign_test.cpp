// Design rows on a real database: where the card file is kept, renames, the temporary files of
// two records, exact names, and saves that must store nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PellumEngineTest.h"
#include "pellum/CardDesign.h"
#include "pellum/CardType.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"

using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class CardDesignRows : public pellumtest::PellumEngineTest {
protected:
    void SetUp() override
    {
        PellumEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        source = scratch->folder() + "/source.card";
        std::ofstream(source) << "[card]\nsections=\n";
    }
    bool sqlite() const { return GetParam() == "sqlite"; }
    std::string stored(const std::string &file) const
    {
        return scratch->folder() + "/carddesign/" + file;
    }
    long long rows(const std::string &where)
    {
        return db.getRecordCount("carddesign", ZKString(where));
    }
    size_t tempFiles() const
    {
        const std::string folder = thePellumConfig.getTempDir().toUtf8();
        if (!fs::is_directory(folder))
            return 0;
        return static_cast<size_t>(
            std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }
    std::string source;
};

TEST_P(CardDesignRows, TheFileIsKeptBesideTheFileDatabaseAndInTheRowOnServers)
{
    CardDesign design;
    design.type(1);
    design.id(4);
    design.name("Gold");
    design.setFile(ZKString(source));
    EXPECT_TRUE(design.ownsFile());
    ASSERT_TRUE(design.save(false));
    EXPECT_TRUE(CardDesign::exists(1, "Gold"));
    EXPECT_TRUE(CardDesign::exists(CardType(1, 4, "Gold")));
    EXPECT_FALSE(CardDesign::exists(2, "Gold"));
    if (sqlite()) {
        EXPECT_EQ(readAll(source), readAll(stored("1-Gold.card")));
        EXPECT_EQ(1, rows("where data is null"));
    } else {
        EXPECT_FALSE(fs::exists(stored("1-Gold.card")));
    }

    CardDesign loaded;
    ASSERT_TRUE(loaded.load(1, "Gold"));
    const std::string file = loaded.getFilename().toUtf8();
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(readAll(source), readAll(file));
    if (sqlite()) {
        EXPECT_EQ(stored("1-Gold.card"), file);
        EXPECT_FALSE(loaded.ownsFile());
    } else {
        // A temporary file of the record's own, which goes when the record lets it go.
        EXPECT_TRUE(loaded.ownsFile());
        EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(file).permissions());
        EXPECT_NE(std::string::npos, file.find("carddesign-1-Gold"));
        {
            CardDesign second;
            ASSERT_TRUE(second.load(1, "Gold"));
            const std::string other = second.getFilename().toUtf8();
            EXPECT_NE(file, other);
            CardDesign copy(second);
            EXPECT_NE(other, copy.designFile().toUtf8());
        }
        EXPECT_TRUE(fs::exists(file)) << "another record's file is never deleted";
        loaded.clear();
        EXPECT_FALSE(fs::exists(file));
        design.clear();
        EXPECT_EQ(0u, tempFiles());
    }
}

TEST_P(CardDesignRows, ARenamedDesignKeepsItsRowAndItsFile)
{
    CardDesign design;
    design.type(1);
    design.name("Gold");
    design.setFile(ZKString(source));
    ASSERT_TRUE(design.save(false));
    CardDesign loaded;
    ASSERT_TRUE(loaded.load(1, "Gold"));
    loaded.name("Silver");
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(0, rows("where name = 'Gold'"));
    EXPECT_EQ(1, rows("where name = 'Silver'"));
    loaded.id(9);
    ASSERT_TRUE(loaded.save(false));
    EXPECT_EQ(1, rows("where name = 'Silver' and id = 9"));
    CardDesign silver;
    ASSERT_TRUE(silver.load(1, "Silver"));
    EXPECT_EQ(readAll(source), readAll(silver.getFilename().toUtf8()));
    if (sqlite()) {
        EXPECT_FALSE(fs::exists(stored("1-Gold.card")));
        EXPECT_TRUE(fs::exists(stored("1-Silver.card")));

        // A move that fails fails the save, and the row stays as it was.
        fs::create_directories(stored("1-Bronze.card/x"));
        silver.name("Bronze");
        EXPECT_FALSE(silver.save(false));
        EXPECT_EQ(1, rows("where name = 'Silver'"));
        EXPECT_TRUE(fs::exists(stored("1-Silver.card")));
    }
}

TEST_P(CardDesignRows, NothingIsStoredFromADesignFileThatCannotBeRead)
{
    CardDesign design;
    design.type(1);
    design.name("Gold");
    design.setFile(ZKString(source));
    ASSERT_TRUE(design.save(false));

    CardDesign broken;
    ASSERT_TRUE(broken.load(1, "Gold"));
    broken.setFile(ZKString(scratch->folder() + "/missing.card"));
    EXPECT_FALSE(broken.save(false));
    CardDesign check;
    ASSERT_TRUE(check.load(1, "Gold"));
    EXPECT_EQ(readAll(source), readAll(check.getFilename().toUtf8()));

    // Names that differ in case are two designs on every engine.
    CardDesign lower;
    lower.type(1);
    lower.name("gold");
    lower.setFile(ZKString(source));
    ASSERT_TRUE(lower.save(false));
    EXPECT_EQ(2, rows(""));
    EXPECT_TRUE(CardDesign::exists(1, "gold"));
    EXPECT_FALSE(CardDesign::exists(1, "GOLD"));
    thePellum.detachDB();
    EXPECT_FALSE(check.save(false));
    EXPECT_FALSE(check.load(1, "Gold"));
}

TEST_P(CardDesignRows, NamesThatWouldLeaveTheFolderStayInIt)
{
    const struct {
        std::string name;
        bool fits; // its file name fits the file system
    } cases[] = {{"../evil", true},
                 {"a/b", true},
                 {std::string("c\x01") + "d", true},
                 {std::string(120, 'n'), true},
                 {std::string(100, '/'), false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CardDesign design;
        design.type(1);
        design.name(ZKString(c.name));
        design.setFile(ZKString(source));
        const bool saved = design.save(false);
        if (!sqlite()) {
            EXPECT_TRUE(saved);
            continue;
        }
        // A file name too long for the file system stores nothing.
        EXPECT_EQ(c.fits, saved);
        if (!c.fits)
            continue;
        const std::string file = CardDesign::storedFilePath(1, ZKString(c.name)).toUtf8();
        EXPECT_EQ(fs::path(stored("x")).parent_path(), fs::path(file).parent_path());
        EXPECT_TRUE(fs::exists(file));
    }
    EXPECT_FALSE(fs::exists(scratch->folder() + "/evil.card"));
}

ZK_DB_ENGINE_TESTS(CardDesignRows);

} // namespace
