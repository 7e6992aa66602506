// Attaching databases: the tables, counters, jobs and version a fresh or older database
// gets, the version ladder, databases that are refused, and several programs at once.
#include "DabrikTestSupport.h"

#include <filesystem>

#include "ChildProcess.h"
#include "dabrik/StockCategory.h"

using dabriktest::EngineTest;
using zeviq::ZKString;

namespace {

// Counts the runs of an open job that the tests register once.
std::atomic<int> g_jobRuns{0};
// The count is never set back between tests, so a test notes its value first and compares against
// that.
unsigned countRun(void *)
{
    ++g_jobRuns;
    return 0;
}

// Every test's SetUp calls this, but the jobs may be registered only once per process: a second
// entry for countRun would raise the count by more than one at an attach. The initialiser of a
// static local runs a single time, which gives just that.
void registerTestJobs()
{
    static const bool done = [] {
        Dabrik::registerOpenJob("countRun", countRun, nullptr);
        Dabrik::registerOpenJob("fillAttachProbeOnce", fillAttachProbeOnce, nullptr);
        return true;
    }();
    (void)done;
}

// Collects the prototypes whose tables an attach has to make: the library's own, the two probes
// and the registered classes. The probes are static because the vector holds plain pointers, which
// must stay valid after the return.
std::vector<db::DBDataObject *> checkedClasses()
{
    std::vector<db::DBDataObject *> classes = Dabrik::getLibraryDataObjects();
    static ProbeRecord probe;
    static AttachProbe attach;
    classes.push_back(&probe);
    classes.push_back(&attach);
    zeviq::ZKList<db::DBDataObject *> own;
    Dabrik::getRegisteredDataObjects(own);
    for (int i = 0; i < own.size(); ++i)
        classes.push_back(own.get(i));
    return classes;
}

class Attach : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        registerTestJobs();
    }

    // The opening of a database as the application base drives it.
    void openAsProgram(util::ZKAppConfig *config, const ZKString &folder)
    {
        // The configuration comes first, then the check that may refuse the database, then the
        // attach that writes to it, and the folder last. A failed assertion ends only this helper,
        // not the test that called it.
        theDabrik.attachAppConfig(config);
        ASSERT_EQ(0u, theDabrik.preAttachDB(&db));
        theDabrik.attachDB(&db, false);
        theDabrik.setDatabaseDir(folder);
    }

    // An option that is not stored reads as 0, so a database without a version gives 0, 0, 0.
    DBVersion stored()
    {
        return {db.getOptionInteger("database", "majorversion", 0),
                db.getOptionInteger("database", "minorversion", 0),
                db.getOptionInteger("database", "revision", 0)};
    }
};

TEST_P(Attach, FreshDatabaseGetsEveryTableColumnIndexAndTheVersion)
{
    zktest::TempFolder tmp;
    dabriktest::TestConfig cfg(tmp);
    openAsProgram(cfg.config.get(), ZKString(tmp.file("data")));

    // The expected columns and indexes come from each class's own definitions, so a column added
    // to a class is checked here without a change to the test.
    for (db::DBDataObject *record : checkedClasses()) {
        const std::string table = record->tableName().toUtf8();
        ASSERT_TRUE(db.tableExists(record->tableName())) << table;
        zeviq::ZKArray<db::DBTableField> fields;
        ASSERT_TRUE(record->getTableFieldDefs(fields));
        for (const db::DBTableField &field : fields)
            EXPECT_TRUE(db.tableHasField(record->tableName(), field.name))
                << table << "." << field.name.toUtf8();
        zeviq::ZKArray<db::DBTableIndex> indexes;
        ASSERT_TRUE(record->getTableIndexDefs(indexes));
        for (const db::DBTableIndex &index : indexes)
            EXPECT_TRUE(dabriktest::hasIndex(db, table, index.name.toUtf8()))
                << table << " index " << index.name.toUtf8();
    }
    const DBVersion v = stored();
    EXPECT_EQ(2, v.major);
    EXPECT_EQ(2, v.minor);
    EXPECT_EQ(22, v.revision);
    EXPECT_EQ(1, db.getRecordCount("dabrikattachprobe", ""));

    // The second attach must run the jobs again and still leave the data as it was.
    // fillAttachProbeOnce manages that by looking first: it finds its row from the first attach
    // and returns without an insert.
    const std::string before = dabriktest::snapshot(db);
    const int runs = g_jobRuns;
    openAsProgram(cfg.config.get(), ZKString(tmp.file("data")));
    EXPECT_EQ(runs + 1, g_jobRuns) << "the open jobs run at every attach";
    EXPECT_EQ(before, dabriktest::snapshot(db)) << "a second attach writes nothing";
}

TEST_P(Attach, StockCategoryTableIsMadeAsDefined)
{
    theDabrik.attachDB(&db, false);
    // These names are written out here and not read from the class, so a column dropped or renamed
    // in the definition makes this test fail.
    const char *const columns[] = {"id",       "code",        "title",    "type",
                                   "message",  "description", "minorder", "maxorder",
                                   "multiple", "hidden",      "created",  "updated"};
    for (const char *column : columns)
        EXPECT_TRUE(db.tableHasField("stockcategory", column)) << column;
    EXPECT_TRUE(dabriktest::hasIndex(db, "stockcategory", "primary"));
    EXPECT_TRUE(dabriktest::hasIndex(db, "stockcategory", "secondary"));
    exec("insert into stockcategory (id, code, title, type) values (2, 'B', 'Beta', 2)");
    EXPECT_NE(0u, db.execute("insert into stockcategory (id, code, title, type) values (3, 'B', "
                             "'Dup', 3)"))
        << "codes are unique";
    // Row 1 is inserted after row 2 but expected first, so the order of insertion cannot pass for
    // the order of the load. Row 3 was refused, which leaves two.
    exec("insert into stockcategory (id, code, title, type) values (1, 'A', 'Alpha', 1)");
    zeviq::ZKArray<StockCategory> all;
    ASSERT_TRUE(StockCategory::loadRecords(all, "", ""));
    ASSERT_EQ(2, all.size());
    EXPECT_EQ(1, all[0].id());
    EXPECT_EQ("Alpha", all[0].title());
    EXPECT_EQ(StockCategory::Zone, all[0].type());
    EXPECT_EQ(2, all[1].id());
}

// How a database without the version options, or with one, is judged and attached.
struct LadderCase {
    const char *name;
    int major, minor, revision; // -1: no version options
    const char *table;          // a table the database holds beforehand, or null
    int expected;
    DBVersion reported;
};

// With a stored version, only a lower revision under the same major and minor can be upgraded:
// 2.2.21 can, 2.1.5 cannot. Major and minor weigh before the revision, so 2.3.0 is newer than
// 2.2.22. Without one, the tables decide: wsmember counts as 2.2.0 and as current, contact as
// 2.1.0, member as 2.0.0. No tables at all means empty, while an unknown table alone makes the
// database incompatible with 0.0.0 reported.
const LadderCase Ladder[] = {
    {"current", 2, 2, 22, nullptr, Dabrik::VersionCurrent, {2, 2, 22}},
    {"older revision", 2, 2, 21, nullptr, Dabrik::VersionUpgradable, {2, 2, 21}},
    {"newer revision", 2, 2, 23, nullptr, Dabrik::VersionNewer, {2, 2, 23}},
    {"newer minor", 2, 3, 0, nullptr, Dabrik::VersionNewer, {2, 3, 0}},
    {"newer major", 3, 0, 0, nullptr, Dabrik::VersionNewer, {3, 0, 0}},
    {"older minor", 2, 1, 5, nullptr, Dabrik::VersionIncompatible, {2, 1, 5}},
    {"major 1", 1, 9, 0, nullptr, Dabrik::VersionIncompatible, {1, 9, 0}},
    {"minor without major", 0, 4, 0, nullptr, Dabrik::VersionIncompatible, {0, 4, 0}},
    {"wsmember", -1, 0, 0, "wsmember", Dabrik::VersionCurrent, {2, 2, 0}},
    {"contact", -1, 0, 0, "contact", Dabrik::VersionIncompatible, {2, 1, 0}},
    {"member", -1, 0, 0, "member", Dabrik::VersionIncompatible, {2, 0, 0}},
    {"empty", -1, 0, 0, nullptr, Dabrik::VersionEmpty, {0, 0, 0}},
    {"another program's",
     -1,
     0,
     0,
     "invoices_of_someone_else",
     Dabrik::VersionIncompatible,
     {0, 0, 0}},
};

TEST_P(Attach, VersionLadder)
{
    for (const LadderCase &c : Ladder) {
        SCOPED_TRACE(c.name);
        // Each case on a database of its own.
        zktest::DbScratch scratch2(GetParam());
        ASSERT_TRUE(scratch2.problem().empty()) << scratch2.problem();
        db::DBGeneralDatabase d;
        ASSERT_EQ(0u, d.open(scratch2.type(), scratch2.params()));
        // A major of 0 is stored like any other value, which makes "minor without major" a
        // different case from a database that has no options.
        if (c.major >= 0) {
            d.setOptionInteger("database", "majorversion", c.major);
            d.setOptionInteger("database", "minorversion", c.minor);
            d.setOptionInteger("database", "revision", c.revision);
        }
        if (c.table) {
            ASSERT_EQ(0u, d.execute(ZKString("create table ") + c.table + " (id int)"));
        }

        // Starting at -1 shows that the check fills in the version even where it reports 0.0.0.
        DBVersion v{-1, -1, -1};
        EXPECT_EQ(c.expected, theDabrik.checkDatabaseVersion(&d, &v));
        EXPECT_EQ(c.reported.major, v.major);
        EXPECT_EQ(c.reported.minor, v.minor);
        EXPECT_EQ(c.reported.revision, v.revision);

        const std::string before = dabriktest::snapshot(d);
        const unsigned status = theDabrik.preAttachDB(&d);
        EXPECT_EQ(before, dabriktest::snapshot(d)) << "the check writes nothing";
        // An empty, a current and an upgradable database go on to the attach. The other two
        // results must stop at preAttachDB.
        const bool refused =
            c.expected == Dabrik::VersionIncompatible || c.expected == Dabrik::VersionNewer;
        EXPECT_EQ(refused ? DABRIK_STATUS_NOT_COMPATIBLE : 0u, status);
        if (!refused) {
            theDabrik.attachDB(&d, false);
            // The attach brings each accepted database to revision 22, whether it began at 21, was
            // recognised by its wsmember table or was empty.
            EXPECT_EQ(22, d.getOptionInteger("database", "revision", 0));
            EXPECT_EQ(Dabrik::VersionCurrent, theDabrik.checkDatabaseVersion(&d));
            EXPECT_TRUE(d.tableExists("stockcategory"));
            // theDabrik is global and keeps the pointer, while d ends with this pass of the loop.
            // It has to be forgotten before the database is closed.
            theDabrik.attachDB(nullptr, false);
        }
        d.close();
    }
}

TEST_P(Attach, SkipOnlyRemembersAndNullForgets)
{
    const int runs = g_jobRuns;
    // With skip set, the database is remembered and nothing else happens: no tables, no version
    // and no run of a job.
    theDabrik.attachDB(&db, true);
    EXPECT_EQ(&db, theDabrik.getDB());
    EXPECT_FALSE(db.tableExists("stockcategory"));
    EXPECT_EQ(0, db.getOptionInteger("database", "revision", 0));
    EXPECT_EQ(runs, g_jobRuns);

    const std::string before = dabriktest::snapshot(db);
    theDabrik.attachDB(nullptr, false);
    EXPECT_EQ(nullptr, theDabrik.getDB());
    EXPECT_EQ(runs, g_jobRuns);
    EXPECT_EQ(before, dabriktest::snapshot(db));
}

TEST_P(Attach, ADatabaseCheckThatSaysStopEndsTheAttach)
{
    // The override answers with a status other than 0. The database is already remembered by then,
    // so getDB returns it, but the tables, the version and the jobs come after the check and must
    // all be missing.
    class Stopping : public Dabrik {
    public:
        unsigned checkDatabase() override { return 1; }
    } lib;
    const int runs = g_jobRuns;
    lib.attachDB(&db, false);
    EXPECT_EQ(&db, lib.getDB());
    EXPECT_FALSE(db.tableExists("stockcategory"));
    EXPECT_EQ(0, db.getOptionInteger("database", "revision", 0));
    EXPECT_EQ(runs, g_jobRuns);
}

TEST_P(Attach, CounterRepair)
{
    struct Case {
        const char *name;
        std::vector<int> ids; // rows of the table
        int counterRow;       // the counter's stored next id, 0 for none
        int expectedNext;
    };
    const Case cases[] = {
        {"missing row, ids up to 7", {3, 7, 5}, 0, 8},
        {"missing row, empty table", {}, 0, 1},
        {"existing row left alone", {3, 7}, 4, 4},
    };
    // The attach makes the tables first. Each case then clears the probe's rows and its counter,
    // so that nothing carries over from the case before.
    theDabrik.attachDB(&db, false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec("delete from dabrikprobe");
        exec("delete from idctrl where type = 90");
        for (int id : c.ids)
            exec("insert into dabrikprobe (id) values (" + std::to_string(id) + ")");
        if (c.counterRow) {
            ASSERT_EQ(0u, db.setNextID(90, "", c.counterRow));
        }
        ProbeRecord prototype;
        // A missing counter row is made from the highest id in the table plus one, whatever the
        // order of the rows: 3, 7, 5 gives 8. A row that exists is not corrected, so 4 stays
        // although the table reaches 7.
        theDabrik.checkIdRecord(90, prototype, "id");
        // The last argument false reads the next id without using it up.
        EXPECT_EQ(c.expectedNext, db.getNextID(90, "", false));
    }
    // Without the table the count starts at 1.
    exec("delete from idctrl where type = 91");
    class Missing : public ProbeRecord {
    public:
        zeviq::ZKString tableName() const override { return "dabriknotable"; }
    } missing;
    theDabrik.checkIdRecord(91, missing, "id");
    EXPECT_EQ(1, db.getNextID(91, "", false));
}

TEST_P(Attach, OneTimeUpgradesWriteTheirLevelOnlyAfterTheyRan)
{
    theDabrik.attachDB(&db, false);
    struct Case {
        const char *name;
        int storedLevel; // -1: none stored
        int target;
        unsigned stepsStatus;
        bool runs;
        int levelAfter;
    };
    const Case cases[] = {
        {"never run", -1, 2, 0, true, 2},
        {"lower level", 1, 2, 0, true, 2},
        {"steps fail", -1, 2, DB_STATUS_SQL_ERROR, true, 0},
        {"steps fail after an earlier level", 1, 2, DB_STATUS_SQL_ERROR, true, 1},
        {"target reached", 2, 2, 0, false, 2},
        {"beyond the target", 3, 2, 0, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one option name, so the level left by the case before has to go first.
        db.removeOption("tablecheck", "ProbeUpgrade");
        if (c.storedLevel >= 0) {
            ASSERT_EQ(0u, db.setOptionInteger("tablecheck", "ProbeUpgrade", c.storedLevel));
        }
        bool ran = false;
        int levelSeen = -1;
        const unsigned status =
            theDabrik.runUpgrade("ProbeUpgrade", c.target, [&](db::DBGeneralDatabase &d) {
                ran = true;
                // Reading the level from inside the steps shows when it is written. If it were
                // stored before they ran, steps that then failed would count as done and never be
                // tried again.
                levelSeen = d.getOptionInteger("tablecheck", "ProbeUpgrade", 0);
                return c.stepsStatus;
            });
        EXPECT_EQ(c.runs, ran);
        // When the target is already reached, the steps are not called and the status is 0.
        EXPECT_EQ(c.runs ? c.stepsStatus : 0u, status);
        if (c.runs) {
            EXPECT_EQ(std::max(c.storedLevel, 0), levelSeen) << "the level is written after";
        }
        // Failed steps leave the level where it was, at 0 or at the earlier 1, so the next call
        // runs them again.
        EXPECT_EQ(c.levelAfter, db.getOptionInteger("tablecheck", "ProbeUpgrade", 0));
    }
}

TEST_P(Attach, ForeignDatabaseIsRefusedAndLeftAlone)
{
    exec("create table ledger (account int, amount int)");
    exec("insert into ledger values (1, 100)");
    // The snapshot is compared after the refusal, so even a stray option or table written into the
    // other program's database would show.
    const std::string before = dabriktest::snapshot(db);
    EXPECT_EQ(DABRIK_STATUS_NOT_COMPATIBLE, theDabrik.preAttachDB(&db));
    EXPECT_EQ(before, dabriktest::snapshot(db));
    EXPECT_FALSE(db.tableExists("stockcategory"));
}

// Programs that start on one fresh database at once: one of them runs the checks and jobs,
// the others wait for it and then find the work done.
TEST_P(Attach, ProgramsAttachingAtOnceRunTheJobsOnce)
{
    const int programs = GetParam() == "sqlite" ? 4 : 8;
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < programs; ++i)
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_TEST_HELPER, std::to_string(scratch->type()), scratch->params().toUtf8()}));
    // The waiting has a loop of its own because all programs must be running before the first
    // wait. Waiting in the loop above would run them one after another and test nothing at once.
    for (auto &p : started) {
        ASSERT_TRUE(p->started());
        EXPECT_EQ(0, p->wait());
    }
    // Each program runs fillAttachProbeOnce in its attach, and that job pauses between its look
    // and its insert. Two programs in it together would both see an empty table, and there would
    // be more than one row.
    EXPECT_EQ(1, db.getRecordCount("dabrikattachprobe", ""));
    EXPECT_EQ(1, db.getRecordCount("membertype", ""));
    EXPECT_EQ(1, db.getRecordCount("carddata", "")) << "the member type's card row";
    EXPECT_EQ(22, db.getOptionInteger("database", "revision", 0));
    // A lock row left behind would mean that a program ended without giving up its turn.
    EXPECT_EQ(0, db.getRecordCount("dblock", ""));
}

DABRIK_ENGINE_TESTS(Attach);

} // namespace
