// A program's start on a fresh and on an existing installation, on a SQLite file and on the
// MariaDB test server: what it makes, what a second start leaves alone, the setup check, and
// how each failing open is reported.
#include "FennickTestSupport.h"

#include "ChildProcess.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "dabrik/Dabrik.h"
#include "dabrik/Organisation.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKRegistry.h"

using fennicktest::Installation;
using fennicktest::ModalAnswerer;
using fennicktest::number;
namespace fs = std::filesystem;

namespace {

// Passed to init as the program's number, and read back through program().id() once a start has
// succeeded.
constexpr int VisitLogger = 20002;

// What the tree's messages.ini says for a key of "dberror".
std::string dberror(const std::string &key)
{
    // Reads the shipped file directly, so the expected text does not come from the tables that the
    // start under test has loaded.
    zeviq::ZKIniFile texts(zeviq::ZKString(ZK_RESOURCE_DIR "/messages.ini"));
    return texts.getString("dberror", zeviq::ZKString(key)).toUtf8();
}

// The parameter names the engine: "sqlite" keeps the installation as it was built, "mariadb"
// points it at a scratch database. The database is closed in TearDown, and only then are the
// members destroyed, scratch before install, so nothing is removed while it is still open.
class FreshStart : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (GetParam() == "mariadb") {
            ZK_NEED_MARIADB();
            scratch = std::make_unique<zktest::DbScratch>("mariadb");
            // A fatal failure in SetUp keeps the test body from running, so no start is tried
            // against a scratch database that was not made.
            ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
            install.useDatabase(*scratch);
        }
        // A templates folder that does not exist yet.
        zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, fennicktest::ProductKey,
                                     "cardsdir", install.templatesDir() + "/mine");
    }
    // theAppConfig is shared by all tests in the process. Closing here also covers a test that an
    // ASSERT ended early, which would otherwise hand its open database to the next one.
    void TearDown() override { theAppConfig.closeDatabase(); }

    Installation install;
    std::unique_ptr<zktest::DbScratch> scratch;
};

TEST_P(FreshStart, MakesTheDatabaseAndFoldersOnceAndASecondStartChangesNoRow)
{
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, false, true))
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(0u, theAppConfig.getLastStatus());
    EXPECT_EQ(VisitLogger, static_cast<int>(theAppConfig.program().id()));

    // The engines leave different traces: SQLite a database file and three card folders in the
    // data folder, the server an empty cards folder name.
    const bool file = GetParam() == "sqlite";
    if (file) {
        const std::string path = install.dataDir() + "/KVRdatabase_V2.mdb";
        EXPECT_TRUE(fs::is_regular_file(path));
        // The open database must be this very file; that the file exists would not prove it.
        EXPECT_EQ(path, theAppDB.fileName().toUtf8());
        for (const char *sub : {"member", "pass", "custom"})
            EXPECT_TRUE(fs::is_directory(install.dataDir() + "/cards/" + sub)) << sub;
    } else {
        EXPECT_EQ(db::DBDatabase::TypeMySql, theAppDB.type());
        EXPECT_TRUE(theDabrik.getCardsDir().isEmpty());
    }
    // Walks the library's own list of prototypes, so a data object added to that list is checked
    // here without a change to the test.
    for (db::DBDataObject *prototype : Dabrik::getLibraryDataObjects())
        EXPECT_TRUE(theAppDB.tableExists(prototype->tableName())) << prototype->tableName().str();
    for (const char *table : {"carddata", "cardfield", "carddesign"})
        EXPECT_TRUE(theAppDB.tableExists(table)) << table;
    // Exactly one row for each of these types: 0 would mean the start left the counter out, 2 that
    // it was inserted twice.
    for (int counter : {10, 1, 4})
        EXPECT_EQ(1, number(theAppDB,
                            "select count(*) from idctrl where type = " + std::to_string(counter)))
            << counter;
    EXPECT_EQ(1, number(theAppDB, "select count(*) from organisation where name = 'Default'"));
    // The id is looked up by name instead of being assumed, so the test does not depend on how the
    // engine numbers its rows.
    EXPECT_EQ(number(theAppDB, "select id from organisation where name = 'Default'"),
              theAppConfig.getDefaultOrganisationID());
    EXPECT_TRUE(fs::is_directory(install.templatesDir() + "/mine"));

    // Counted while the first start's database is still open. A second start that inserted its
    // default rows again, such as another 'Default' organisation, would make the two lists differ.
    const std::vector<std::string> before = fennicktest::rowCounts(theAppDB);
    // The close has to succeed first, so that the next init really opens an existing database and
    // does not meet one that is still open.
    ASSERT_TRUE(theAppConfig.closeDatabase());
    ASSERT_TRUE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_EQ(before, fennicktest::rowCounts(theAppDB));
}

// The library closes the database it opened as it unloads, after the application object is
// gone, and that close is harmless.
TEST_P(FreshStart, AProgramThatReturnsWithoutShuttingDownExitsCleanly)
{
    // What is tested happens while a process exits, so it needs a process of its own, and the exit
    // status is the evidence. A crash during unloading would give something other than 0.
    zktest::ChildProcess program({FENNICK_NO_SHUTDOWN});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(0, program.wait());
}

INSTANTIATE_TEST_SUITE_P(Engines, FreshStart, ::testing::Values("sqlite", "mariadb"),
                         zktest::dbEngineName);

class SetupCheck : public ::testing::Test {
protected:
    // Needed even where no database is expected: if such an expectation fails, the database must
    // not stay open for the next test.
    void TearDown() override { theAppConfig.closeDatabase(); }
    Installation install;
};

TEST_F(SetupCheck, AnsweredNoEndsTheStartWithNothingMade)
{
    install.setMachine("", "setupcomplete", 0);
    // Must exist before init is called, because the question is a modal box and init does not
    // return until it is answered.
    ModalAnswerer answer(IDNO);
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    // An ASSERT, since the next line reads the first text, which is there only if a box was shown.
    ASSERT_EQ(1, answer.seen());
    EXPECT_EQ(theFennick.getString(20067).toUtf8(), answer.texts()[0]);
    EXPECT_FALSE(theAppDB.isOpen());
    // Not even an empty database or a cards folder may be there, which shows that the question
    // comes before anything is made.
    EXPECT_TRUE(fs::is_empty(install.dataDir()));
    EXPECT_FALSE(fs::exists(install.templatesDir() + "/mine"));
}

TEST_F(SetupCheck, AnsweredYesRunsTheSetupProgramAndWaitsForIt)
{
    install.setMachine("", "setupcomplete", 0);
    // The setup program creates this file. It learns the path from the environment variable set
    // next, which a child process inherits.
    const std::string done = install.folder().file("setup-ran");
    ::setenv("ZK_TEST_SETUP_DONE", done.c_str(), 1);
    // The stand-in setup program is built beside the test program.
    theAppConfig.setProductValue("PRODUCT_SETUP", fs::path(FENNICK_SETUP_STUB).filename().string());
    // The product value holds a bare file name, so the setup program has to lie in the folder of
    // the running executable. This confirms that the build put it there before the test relies on
    // it.
    ASSERT_EQ(fs::path(FENNICK_SETUP_STUB).parent_path(),
              fs::path(util::ZKAppConfig::executablePath().toUtf8()).parent_path());
    ModalAnswerer answer(IDYES);
    // The start ends with false even after a yes: running the setup does not lead on to opening
    // the database in the same call.
    EXPECT_FALSE(theAppConfig.init(VisitLogger, nullptr, false, true));
    EXPECT_EQ(1, answer.seen());
    // Checked straight after init returns, so the file can be relied on to be there only if init
    // waited for the setup program to finish.
    EXPECT_TRUE(fs::exists(done));
    EXPECT_FALSE(theAppDB.isOpen());
}

TEST_F(SetupCheck, AStartWithoutTheDatabaseOpensNothing)
{
    // Succeeds although nothing is opened: a start that does not ask for the database is a
    // complete start.
    EXPECT_TRUE(theAppConfig.init(20015, nullptr, true, false));
    EXPECT_FALSE(theAppDB.isOpen());
    EXPECT_FALSE(fs::exists(install.dataDir() + "/KVRdatabase_V2.mdb"));
}

// How a failing open is set up, and which "dberror" text it must give.
struct FailingOpen {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char *name;
    const char *key;
    // Runs on a new installation before init. It may use ASSERT macros, which leave only this
    // function; the test checks for that afterwards.
    std::function<void(Installation &)> arrange;
    bool needsServer = false;
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as
// FailingOpen. Without it a failure would print the struct's raw bytes.
void PrintTo(const FailingOpen &c, std::ostream *os) { *os << c.name; }

void writeFile(const std::string &path, const std::string &bytes)
{
    // Binary mode keeps the bytes as given. The temporary stream is closed at the end of the
    // statement, so the file is complete when the function returns.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Distinctive enough that finding it in a log, a box or an error text can only mean that the
// password was passed on.
const std::string ServerPassword = "never-shown-3f9a";

std::vector<FailingOpen> failingOpens()
{
    return {
        {"NoDatabaseFile", "general",
         [](Installation &i) {
             // The file exists and is not empty, but its content is no database, so the open has
             // to fail instead of making a new one.
             writeFile(i.dataDir() + "/KVRdatabase_V2.mdb", std::string(4096, 'x'));
         }},
        {"AccessFile", "general",
         [](Installation &i) {
             std::string jet(4096, '\0');
             // The length 19 is needed because the text begins with a zero byte, where a plain C
             // string would end: 4 bytes and the 15 characters of the name. Replacing 19 bytes
             // with 19 keeps the size at 4096.
             jet.replace(0, 19, std::string("\x00\x01\x00\x00Standard Jet DB", 19));
             writeFile(i.dataDir() + "/KVRdatabase_V2.mdb", jet);
         }},
        {"FolderThatCannotBeMade", "general",
         [](Installation &i) {
             // A folder cannot be made below a regular file whatever the user's rights, so this
             // case also fails for root.
             writeFile(i.folder().file("plainfile"), "x");
             i.setMachine("", "databasedir", i.folder().file("plainfile") + "/db");
         }},
        {"UnknownType", "unsupported",
         [](Installation &i) { i.setMachine("", "databasetype", 7); }},
        {"NewerDatabase", "softwareoutofdate",
         [](Installation &i) {
             // Makes a real database with the library's own class, then raises its major version
             // to 9. It is closed again before init opens the same file.
             db::DBGeneralDatabase newer;
             ASSERT_EQ(
                 0u, newer.open(db::DBDatabase::TypeDao,
                                "filename=" +
                                    AppDatabase::encodeParam(i.dataDir() + "/KVRdatabase_V2.mdb") +
                                    "&create=1"));
             newer.setOptionInteger("database", "majorversion", 9);
             newer.close();
         }},
        {"WrongPassword", "connection",
         [](Installation &i) {
             zktest::DbScratch server("mariadb");
             // The server's own settings go in first and the password after them, so the wrong one
             // is what remains.
             i.useDatabase(server);
             zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, fennicktest::ProductKey,
                                          "MySQL-Password",
                                          zeviq::zk_crypt_encryptString(ServerPassword));
         },
         true},
        {"NoServer", "connection",
         [](Installation &i) {
             i.setMachine("", "databasetype", 2);
             i.setMachine("", "MySQL-Hostname", "127.0.0.1");
             // Nothing is expected to listen on this local port, so the connection is refused. A
             // password is stored all the same, to give the leak checks something to find.
             i.setMachine("", "MySQL-Port", 1);
             zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, fennicktest::ProductKey,
                                          "MySQL-Password",
                                          zeviq::zk_crypt_encryptString(ServerPassword));
         }},
    };
}

// Each case runs twice, once with a log and once with a box, so the 7 cases give 14 tests.
class FailedStart : public ::testing::TestWithParam<std::tuple<FailingOpen, bool>> {
protected:
    void TearDown() override { theAppConfig.closeDatabase(); }
    Installation install;
};

TEST_P(FailedStart, GivesTheTextOfItsKeyWithoutAPasswordToTheLogOrTheBox)
{
    const FailingOpen &c = std::get<0>(GetParam());
    const bool withLog = std::get<1>(GetParam());
    if (c.needsServer)
        ZK_NEED_MARIADB();
    c.arrange(install);
    // An ASSERT that fails inside arrange returns only from the lambda, so the test has to stop
    // itself here.
    if (::testing::Test::HasFatalFailure())
        return;
    const std::string logFile = install.folder().file("start.log");
    zeviq::ZKLog log(zeviq::ZKString("file:" + logFile));
    // Made for the log runs too: a box that should not appear is then counted and answered instead
    // of blocking the test.
    ModalAnswerer answer(IDOK);
    EXPECT_FALSE(theAppConfig.init(VisitLogger, withLog ? &log : nullptr, false, true));

    const std::string expected = dberror(c.key);
    // Searching for an empty text succeeds at position 0, so a key missing from the file would
    // otherwise let the log check pass.
    ASSERT_FALSE(expected.empty()) << c.key;
    std::string shown;
    if (withLog) {
        EXPECT_EQ(0, answer.seen());
        shown = install.folder().read("start.log");
        // The log may hold other lines and is searched, while the box must show the text and
        // nothing else.
        EXPECT_NE(std::string::npos, shown.find(expected)) << shown;
    } else {
        ASSERT_EQ(1, answer.seen());
        shown = answer.texts()[0];
        EXPECT_EQ(expected, shown);
    }
    EXPECT_EQ(std::string::npos, shown.find(ServerPassword));
    // The library keeps its last error apart from what was shown, so it is checked for the
    // password as well.
    EXPECT_EQ(std::string::npos, db::DBDatabase::lastErrorText().toUtf8().find(ServerPassword));
}

std::string failedStartName(const ::testing::TestParamInfo<std::tuple<FailingOpen, bool>> &info)
{
    // Gives names such as WrongPassword_Log and WrongPassword_Box.
    return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_Log" : "_Box");
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedStart,
                         ::testing::Combine(::testing::ValuesIn(failingOpens()), ::testing::Bool()),
                         failedStartName);

} // namespace

namespace {

// Whether the path, or anything below it, changed since the time.
bool changedSince(const fs::path &path, fs::file_time_type since)
{
    // With an error code these calls report failure instead of throwing, so an unreadable path
    // counts as unchanged.
    std::error_code ec;
    if (!fs::exists(path, ec))
        return false;
    // A folder's own time moves when an entry is added or removed directly in it; changes deeper
    // down are left to the walk below.
    if (fs::last_write_time(path, ec) > since)
        return true;
    if (fs::is_directory(path, ec))
        for (const auto &entry : fs::recursive_directory_iterator(
                 path, fs::directory_options::skip_permission_denied, ec))
            if (entry.last_write_time(ec) > since)
                return true;
    return false;
}

TEST(OrdinaryUser, StartsAndWritesOnlyInItsOwnFolders)
{
    // Root is needed to give the files to another user and to start a child that switches to that
    // user.
    ASSERT_EQ(0u, ::geteuid()) << "the test drops root's rights to become an ordinary user";
    Installation install;
    // Everything of the installation that the user may write is the user's own.
    constexpr uid_t Nobody = 65534;
    constexpr gid_t NoGroup = 65534;
    for (const auto &entry : fs::recursive_directory_iterator(install.folder().path()))
        ASSERT_EQ(0, ::chown(entry.path().c_str(), Nobody, NoGroup)) << entry.path();
    // The recursive walk yields what is inside the folder but not the folder itself, so that one
    // is handed over separately.
    ASSERT_EQ(0, ::chown(install.folder().path().c_str(), Nobody, NoGroup));
    fs::permissions(install.folder().path(), fs::perms::owner_all, fs::perm_options::add);

    // One second of slack, because file times can be coarser than the clock and a write just after
    // this point could seem older.
    const auto before = fs::file_time_type::clock::now() - std::chrono::seconds(1);
    zktest::ChildProcess start(
        {FENNICK_USER_START, std::to_string(Nobody), std::to_string(NoGroup)});
    ASSERT_TRUE(start.started());
    // The log's lines come first.
    std::string line = start.readLine();
    // Stops at the first line that begins with either word. The limit of 50 further lines keeps a
    // child that prints neither from holding the loop forever.
    for (int i = 0; i < 50 && line.rfind("started", 0) != 0 && line.rfind("refused", 0) != 0; ++i)
        line = start.readLine();
    EXPECT_EQ(0, start.wait()) << line;
    EXPECT_EQ("started " + install.dataDir() + "/KVRdatabase_V2.mdb", line);
    for (const char *elsewhere :
         {"/etc/xdg/zeviq", "/var/lib/Halvern", "/root/.config/zeviq", "/root/Documents"})
        EXPECT_FALSE(changedSince(elsewhere, before)) << elsewhere;
    // What the child made belongs to the user it ran as, and the rest was handed over before, so
    // any other owner means a write with different rights.
    for (const auto &entry : fs::recursive_directory_iterator(install.folder().path())) {
        struct stat info {};
        ASSERT_EQ(0, ::stat(entry.path().c_str(), &info));
        EXPECT_EQ(Nobody, info.st_uid) << entry.path();
    }
}

} // namespace
