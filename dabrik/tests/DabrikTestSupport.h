// Fixtures of the master database library's tests: a fresh database on SQLite or MariaDB
// with the test record classes registered, a configuration whose folders are a temp
// folder, and a readable picture of a whole database to compare before and after.
#ifndef DABRIK_TESTS_DABRIKTESTSUPPORT_H
#define DABRIK_TESTS_DABRIKTESTSUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DbTestEngines.h"
#include "TempFolder.h"
#include "TestRecords.h"
#include "brisco/ZKAppConfig.h"
#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "pellum/Pellum.h"
#include "zeviq/ZKRegistry.h"

namespace dabriktest {

// The engines the record tests run on: those of the database library's tests.
inline std::vector<std::string> engines() { return zktest::dbEngines(); }

// Enters the test record classes with the database library once per process.
inline void registerTestRecords()
{
    static const bool done = [] {
        static ProbeRecord probe;
        static AttachProbe attach;
        db::DBGeneralDatabase::registerDataObject("ProbeRecord", &probe);
        db::DBGeneralDatabase::registerDataObject("AttachProbe", &attach);
        Dabrik::registerDataObject("OwnProbe", new OwnProbe);
        return true;
    }();
    (void)done;
}

// A configuration whose installation and resource folders are folders of a temp folder,
// with the registry moved there too.
class TestConfig {
public:
    // resources: the resource folder; empty for a folder "res" in the temp folder.
    explicit TestConfig(const zktest::TempFolder &tmp, const std::string &resources = "")
        : m_moved(tmp)
    {
        const zeviq::ZKString key = "Software/Halvern/DabrikTest";
        const std::string res = resources.empty() ? tmp.file("res") : resources;
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, key, "installdir",
                                     tmp.file("install"));
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, key, "resourcedir", res);
        std::filesystem::create_directories(tmp.file("install"));
        std::filesystem::create_directories(res);
        config = std::make_unique<util::ZKAppConfig>("DabrikTest");
    }
    std::unique_ptr<util::ZKAppConfig> config;

private:
    zktest::MovedRegistry m_moved;
};

// Every table with its columns, indexes and rows, as text, in a fixed order.
std::string snapshot(db::DBGeneralDatabase &db);
// The tables of the database, in name order.
std::vector<std::string> tableNames(db::DBGeneralDatabase &db);
// Whether the table has the index of a definition (named <table>_<index> in the database).
bool hasIndex(db::DBGeneralDatabase &db, const std::string &table, const std::string &index);
// The single number a query gives; -1 when it fails.
long long number(db::DBGeneralDatabase &db, const std::string &sql);
// Workstations that each run one job of the records helper (workstation i through
// scratch.workstationParams(i)), started together once all are ready; the first `lines`
// lines of output of each, and a failure for each that does not end with 0.
std::vector<std::string> runStations(const zktest::DbScratch &scratch, int stations,
                                     const std::string &job, int count, const std::string &name,
                                     int lines);

// A test run once per engine, on a fresh database opened in `db`, that fails when the
// engine's server is not there.
class EngineTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        registerTestRecords();
        scratch = std::make_unique<zktest::DbScratch>(GetParam());
        ASSERT_FALSE(scratch->skipped()) << scratch->problem();
        ASSERT_TRUE(scratch->problem().empty()) << scratch->problem();
        ASSERT_EQ(0u, db.open(scratch->type(), scratch->params()))
            << db::DBDatabase::lastErrorText().toUtf8();
    }
    void TearDown() override
    {
        theDabrik.attachDB(nullptr, false);
        // A test's configuration is gone by now; a later attach must not read it.
        theDabrik.detachAppConfig();
        DabrikClock::reset();
        db.close();
        scratch.reset();
    }
    void exec(const std::string &sql)
    {
        ASSERT_EQ(0u, db.execute(zeviq::ZKString(sql)))
            << sql << ": " << db::DBDatabase::lastErrorText().toUtf8();
    }

    std::unique_ptr<zktest::DbScratch> scratch;
    db::DBGeneralDatabase db;
};

// An engine test whose database is attached to the library before each case.
class AttachedEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        theDabrik.attachDB(&db, false);
    }
};

// An engine test whose database is attached as a program opens it: the card library first,
// then the library itself.
class OpenedEngineTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (HasFatalFailure())
            return;
        thePellum.attachDB(&db);
        theDabrik.attachDB(&db, false);
    }
    void TearDown() override
    {
        thePellum.detachDB();
        EngineTest::TearDown();
    }
};

inline std::string engineName(const ::testing::TestParamInfo<std::string> &info)
{
    return info.param;
}

} // namespace dabriktest

#define DABRIK_ENGINE_TESTS(suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(Engines, suite, ::testing::ValuesIn(::dabriktest::engines()),         \
                             ::dabriktest::engineName)

#endif
