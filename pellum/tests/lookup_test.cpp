// The look-up of a design on a real database: the design table first, then the files of the
// cards folders, each imported once and moved aside only once the database holds it.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "PellumEngineTest.h"
#include "pellum/CardTemplate.h"
#include "pellum/Pellum.h"
#include "pellum/PellumConfig.h"
#include "zeviq/ZKLog.h"

using zeviq::ZKString;
namespace fs = std::filesystem;

namespace {

// A card file in the ini form whose one front section carries the text, to tell designs apart.
std::string design(const std::string &text)
{
    // design("row") gives a front side with the one section t reading "row".
    return "[card]\nsections=t\n[t]\ntext=" + text + "\n";
}

// Returns the text of the single front section. Any other number of sections is spelled out, so an
// empty design compares as "(0 sections)" instead of failing on a missing element.
std::string frontText(const CardTemplate &t)
{
    const auto &s = t.layout(0).sections();
    return s.size() == 1 ? s[0]->text().toUtf8() : "(" + std::to_string(s.size()) + " sections)";
}

// The members are public because the arrange functions of the table below reach them through a
// Lookup &, which protected access from a derived test class would not allow.
class Lookup : public pellumtest::PellumEngineTest {
public:
    void SetUp() override
    {
        PellumEngineTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // asked for here before the scratch database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        useCards("cards");
    }
    // Points both the fixture and the library at a folder inside the scratch folder; files written
    // later through write() land there.
    void useCards(const std::string &name)
    {
        cards = scratch->folder() + "/" + name;
        thePellumConfig.setCardsDir(ZKString(cards));
    }
    void write(const std::string &relative, const std::string &bytes)
    {
        const fs::path path = fs::path(cards) / relative;
        // Needed for paths such as Gold/card.ini, whose folder is not one of the card type
        // folders.
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything loads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Stores a design row as an import does.
    void storeRow(int type, const std::string &name, const std::string &text)
    {
        // The row takes its content from a file, so the design passes through a temporary one,
        // which is deleted after the save to leave the cards folder as the case arranged it.
        write("store.tmp", design(text));
        CardDesign row;
        row.type(type);
        row.name(ZKString(name));
        row.setFile(ZKString(cards + "/store.tmp"));
        ASSERT_TRUE(row.save(false));
        fs::remove(cards + "/store.tmp");
    }
    // The condition is passed on as it stands, so it must include the word "where"; without one
    // all design rows are counted.
    long long rows(const std::string &where = "")
    {
        return db.getRecordCount("carddesign", ZKString(where));
    }
    std::string cards;
};

TEST_P(Lookup, EachStepFindsItsDesign)
{
    // The number in each name is the step of the look-up that should answer. Each arrangement
    // provides for that step alone, so the ones before it find nothing.
    struct Case {
        const char *what;
        std::function<void(Lookup &)> arrange;
        const char *text;    // the design found
        const char *bak;     // the file moved aside, relative to the cards folder
        const char *kept;    // a file that stays
        long long rowsAfter; // design rows after the load
    } cases[] = {
        {"2: the row of the name", [](Lookup &t) { t.storeRow(1, "Gold", "row"); }, "row", "", "",
         1},
        {"3: the type folder's file",
         [](Lookup &t) { t.write("member/Gold.card", design("file")); }, "file",
         "member/Gold.card.bak", "", 1},
        {"4: the default row", [](Lookup &t) { t.storeRow(1, "Default Member card", "default"); },
         "default", "", "", 1},
        {"5: the type folder's default file",
         [](Lookup &t) { t.write("member/default.card", design("typedefault")); }, "typedefault",
         "member/default.card.bak", "", 1},
        {"6: the older folder of the name",
         [](Lookup &t) { t.write("Gold/card.ini", design("older")); }, "older", "Gold/card.ini.bak",
         "", 1},
        {"7: the cards folder's default file",
         [](Lookup &t) { t.write("default.card", design("cardsdefault")); }, "cardsdefault", "",
         "default.card", 1},
        {"8: the cards folder's ini file",
         [](Lookup &t) { t.write("card.ini", design("cardsini")); }, "cardsini", "", "card.ini", 1},
        {"9: nothing", [](Lookup &) {}, "(0 sections)", "", "", 0},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder and an emptied table per case keep a design imported by one step from
        // answering for the next.
        useCards("cards" + std::to_string(n++));
        ASSERT_EQ(0u, db.execute("delete from carddesign"));
        c.arrange(*this);
        CardTemplate t;
        t.load(1, "Gold");
        EXPECT_EQ(c.text, frontText(t));
        // The template keeps the type and name asked for, even when a default design supplied the
        // content.
        EXPECT_EQ(1, t.type());
        EXPECT_EQ(ZKString("Gold"), t.name());
        if (*c.bak) {
            EXPECT_TRUE(fs::exists(cards + "/" + c.bak));
            // Cutting 4 characters drops ".bak": member/Gold.card.bak gives member/Gold.card,
            // which must be gone.
            EXPECT_FALSE(fs::exists(cards + "/" + std::string(c.bak, strlen(c.bak) - 4)));
        }
        // The default files directly in the cards folder stay in place although their design is
        // stored as a row, unlike those in the type folders, which are moved aside.
        if (*c.kept) {
            EXPECT_TRUE(fs::exists(cards + "/" + c.kept));
        }
        EXPECT_EQ(c.rowsAfter, rows());
        if (c.rowsAfter == 0) {
            // When nothing is found the template still has usable layouts of the default size, 85
            // by 55, on both sides.
            EXPECT_DOUBLE_EQ(85, t.layout(0).width());
            EXPECT_DOUBLE_EQ(55, t.layout(1).height());
        }
        // Loaded again, an imported design comes from the database.
        CardTemplate again;
        // For the files moved aside this can succeed through the stored row alone. In the last
        // case there is still nothing to find, so the template is not from the database.
        again.load(1, "Gold");
        EXPECT_EQ(c.text, frontText(again));
        EXPECT_EQ(c.rowsAfter > 0, again.isFromDatabase());
    }
}

TEST_P(Lookup, ImportedGoldIsReadFromTheDatabaseNextTime)
{
    write("member/Gold.card", design("file"));
    CardTemplate t;
    t.load(1, "Gold");
    EXPECT_FALSE(fs::exists(cards + "/member/Gold.card"));
    EXPECT_TRUE(fs::exists(cards + "/member/Gold.card.bak"));
    EXPECT_EQ(1, rows("where type = 1 and name = 'Gold'"));
    // The template goes on naming the path it was read from, although the file now has .bak added.
    EXPECT_EQ(ZKString(cards + "/member/Gold.card"), t.filename());
    // Names compare exactly everywhere: "gold" is another design.
    CardTemplate other;
    // Some engines compare text without regard to case by default, so an exact match has to be
    // made sure of; the row of "Gold" must not answer here.
    other.load(1, "gold");
    EXPECT_EQ("(0 sections)", frontText(other));
    EXPECT_EQ(1, rows());
    // With SQLite the content lies in a file beside the database, named from type and name as
    // 1-Gold.card, and the data column stays null.
    if (GetParam() == "sqlite") {
        EXPECT_TRUE(fs::exists(scratch->folder() + "/carddesign/1-Gold.card"));
        EXPECT_EQ(1, rows("where data is null"));
    }
}

TEST_P(Lookup, AFailedImportLeavesTheFileAndIsTriedAgain)
{
    write("member/Gold.card", design("file"));
    // Without its table the design can be neither looked up nor stored, but the file still
    // supplies it for this load.
    ASSERT_EQ(0u, db.execute("drop table carddesign"));
    CardTemplate t;
    t.load(1, "Gold");
    EXPECT_EQ("file", frontText(t));
    EXPECT_TRUE(fs::exists(cards + "/member/Gold.card"));
    EXPECT_FALSE(fs::exists(cards + "/member/Gold.card.bak"));

    // Attaching makes the dropped table again, so the next load can import the file that was left
    // in place.
    thePellum.attachDB(&db);
    CardTemplate again;
    again.load(1, "Gold");
    EXPECT_EQ("file", frontText(again));
    EXPECT_TRUE(fs::exists(cards + "/member/Gold.card.bak"));
    EXPECT_EQ(1, rows());
}

TEST_P(Lookup, WithoutADatabaseFilesAreReadAndNothingMoves)
{
    thePellum.detachDB();
    write("member/Gold.card", design("file"));
    write("member/default.card", design("typedefault"));
    CardTemplate t;
    t.load(1, "Gold");
    EXPECT_EQ("file", frontText(t));
    // The same object is loaded a second time: no file is named Silver, so the type's default
    // replaces the Gold design it held.
    t.load(1, "Silver");
    EXPECT_EQ("typedefault", frontText(t));
    EXPECT_TRUE(fs::exists(cards + "/member/Gold.card"));
    EXPECT_TRUE(fs::exists(cards + "/member/default.card"));
    // Files read while detached are not stored afterwards: attaching again adds no rows.
    thePellum.attachDB(&db);
    EXPECT_EQ(0, rows());
}

TEST_P(Lookup, ARowThatHoldsNoCardFileGivesTheEmptyDesignAndStays)
{
    zeviq::ZKLog log;
    const std::string logFile = scratch->folder() + "/pellum.log";
    ASSERT_EQ(0u, log.addHandler(ZKString("file:" + logFile)));
    // The library is handed a pointer to a local log, so it must be cleared again before the log
    // goes out of scope.
    thePellumConfig.setLog(&log);
    write("junk.card", "this is no card file");
    CardDesign row;
    row.type(1);
    row.name("Gold");
    row.setFile(ZKString(cards + "/junk.card"));
    ASSERT_TRUE(row.save(false));
    CardTemplate t;
    t.load(1, "Gold");
    // The row of the name ends the search even though its content cannot be read: the result is
    // the empty design, and the row is not deleted.
    EXPECT_EQ("(0 sections)", frontText(t));
    EXPECT_DOUBLE_EQ(85, t.layout(0).width());
    EXPECT_EQ(1, rows());
    thePellumConfig.setLog(nullptr);
    std::ifstream in(logFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // One load writes exactly one line, and it gives the design's name in quotes so that the bad
    // row can be found.
    ASSERT_EQ(1u, lines.size());
    EXPECT_NE(std::string::npos, lines[0].find("\"Gold\""));
}

TEST_P(Lookup, TwoProgramsImportingOneFileStoreOneRow)
{
    write("member/Gold.card", design("file"));
    std::vector<std::unique_ptr<zktest::ChildProcess>> programs;
    // Both programs are started before either is waited for, so their imports can overlap. They
    // share the database and the cards folder, but each has a data folder of its own.
    for (int i = 0; i < 2; ++i)
        programs.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            PELLUM_LOAD_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8(), cards,
            scratch->folder() + "/data" + std::to_string(i), "1", "Gold"}));
    for (auto &p : programs) {
        ASSERT_TRUE(p->started());
        // The helper prints its number of front sections. Each program must get the design,
        // whether it read the file or the row the other one stored.
        EXPECT_EQ("1", p->readLine());
        EXPECT_EQ(0, p->wait());
    }
    // Whoever comes second must neither add a row nor fail, and the file ends up moved aside once.
    EXPECT_EQ(1, rows());
    EXPECT_TRUE(fs::exists(cards + "/member/Gold.card.bak"));
    EXPECT_FALSE(fs::exists(cards + "/member/Gold.card"));
}

ZK_DB_ENGINE_TESTS(Lookup);

} // namespace
