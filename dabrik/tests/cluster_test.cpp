// Workstations writing through the three nodes of a cluster at once: points for one member,
// entries of one pass, bookings of one stock code and journals, with no update lost or doubled.
#include "DabrikTestSupport.h"

#include <sstream>

#include "ChildProcess.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/Pass.h"
#include "dabrik/Stock.h"
#include "dorvex/DBStatus.h"

namespace {

class AcrossNodes : public dabriktest::AttachedEngineTest {
protected:
    long long number(const std::string &sql) { return dabriktest::number(db, sql); }
};

// Eight workstations spread over the nodes book one member who has no balance yet; each adds
// a point a booking and redeems one after every second.
TEST_P(AcrossNodes, PointsForOneMemberFromEveryNodeAddUp)
{
    constexpr int Stations = 8, Each = 20;
    dabriktest::runStations(*scratch, Stations, "points", Each, "77", 0);
    LoyaltyPoints points;
    ASSERT_TRUE(points.load(77, 1));
    EXPECT_EQ(Stations * Each / 2, points.amount());
    EXPECT_EQ(1, number("select count(*) from loyaltypointsentry where info = 'Account "
                        "auto-activated'"));
    EXPECT_EQ(1 + Stations * (Each + Each / 2), number("select count(*) from loyaltypointsentry"));
}

TEST_P(AcrossNodes, EntriesOfOnePassFromEveryNodeAddUp)
{
    Pass pass;
    pass.code("MANY");
    pass.used(0);
    pass.total(-1);
    ASSERT_TRUE(pass.save(true));
    constexpr int Stations = 8, Each = 20;
    int succeeded = 0;
    for (const std::string &line :
         dabriktest::runStations(*scratch, Stations, "passentries", Each, "MANY", 1)) {
        ASSERT_FALSE(line.empty()) << "a workstation did not answer";
        succeeded += std::stoi(line);
    }
    EXPECT_EQ(Stations * Each, succeeded);
    EXPECT_EQ(Stations * Each, number("select used from pass where code = 'MANY'"));
}

// Two adds to one use, each workstation asking again for a lock another holds.
TEST_P(AcrossNodes, StockOfOneCodeBookedFromEveryNodeAddsUp)
{
    constexpr int Stations = 6, Each = 30, Start = 2;
    ASSERT_TRUE(Stock::setLevel(7, "SHARED", Start));
    long long added = 0, used = 0, shortUses = 0;
    for (const std::string &line :
         dabriktest::runStations(*scratch, Stations, "stock", Each, "SHARED", 1)) {
        std::istringstream fields(line);
        long long a = -1, u = -1, s = -1;
        fields >> a >> u >> s;
        EXPECT_EQ(Each, a + u + s) << "every booking answered once: " << line;
        added += a;
        used += u;
        shortUses += s;
    }
    EXPECT_EQ(Stations * (Each - Each / 3), added);
    EXPECT_EQ(Stations * (Each / 3), used + shortUses);
    EXPECT_EQ(Start + added - used, Stock::level(7, "SHARED"));
    EXPECT_EQ(0, number("select count(*) from dblock"));
}

// Journals with their lines, each taking its id from the one counter, from every node at once.
TEST_P(AcrossNodes, JournalsFromEveryNodeGetIdsOfTheirOwn)
{
    constexpr int Stations = 6, Each = 40;
    dabriktest::runStations(*scratch, Stations, "journals", Each, "1", 0);
    EXPECT_EQ(Stations * Each, number("select count(*) from journal"));
    EXPECT_EQ(Stations * Each, number("select count(distinct id) from journal"));
    EXPECT_EQ(Stations * Each, number("select count(*) from journalentry"));
    EXPECT_EQ(0, number("select count(*) from journalentry e where not exists "
                        "(select 1 from journal j where j.id = e.id)"));
}

// Invoices, each taking its number from the one counter and its scan code from that number.
TEST_P(AcrossNodes, InvoicesFromEveryNodeGetNumbersAndCodesOfTheirOwn)
{
    constexpr int Stations = 6, Each = 30;
    dabriktest::runStations(*scratch, Stations, "invoices", Each, "8", 0);
    EXPECT_EQ(Stations * Each, number("select count(*) from invoice"));
    EXPECT_EQ(Stations * Each, number("select count(distinct id) from invoice"));
    EXPECT_EQ(Stations * Each, number("select count(distinct code) from scancode where type = 9"));
    EXPECT_EQ(0, number("select count(*) from invoice i where not exists (select 1 from "
                        "scancode s where s.type = 9 and s.objid = i.id)"))
        << "invoices without their code";
    EXPECT_EQ(0, number("select count(*) from scancode s where s.type = 9 and not exists "
                        "(select 1 from invoice i where i.id = s.objid)"))
        << "codes of no invoice";
}

INSTANTIATE_TEST_SUITE_P(Engines, AcrossNodes, ::testing::ValuesIn(zktest::dbClusterEngines()),
                         dabriktest::engineName);

// Programs starting at once on a fresh database, spread over the nodes: one runs the checks
// and jobs, the others wait for it and find the work done, and then each stores its own rows.
class AttachAcrossNodes : public dabriktest::EngineTest {};

TEST_P(AttachAcrossNodes, ProgramsAttachingOnEveryNodeAtOnceRunTheJobsOnce)
{
    constexpr int Programs = 8, Each = 5;
    std::vector<std::unique_ptr<zktest::ChildProcess>> started;
    for (int i = 0; i < Programs; ++i)
        started.push_back(std::make_unique<zktest::ChildProcess>(std::vector<std::string>{
            DABRIK_TEST_HELPER, std::to_string(scratch->type()),
            scratch->workstationParams(i).toUtf8(), "membertypes", std::to_string(Each)}));
    for (auto &p : started) {
        ASSERT_TRUE(p->started());
        EXPECT_EQ(0, p->wait());
    }
    EXPECT_EQ(1, dabriktest::number(db, "select count(*) from dabrikattachprobe"));
    EXPECT_EQ(1 + Programs * Each, dabriktest::number(db, "select count(*) from membertype"));
    EXPECT_EQ(1 + Programs * Each,
              dabriktest::number(db, "select count(distinct id) from membertype"));
    EXPECT_EQ(1, dabriktest::number(db, "select count(*) from membertype where name = 'Standard'"));
    EXPECT_EQ(22, db.getOptionInteger("database", "revision", 0));
    EXPECT_EQ(0, dabriktest::number(db, "select count(*) from dblock"));
}

INSTANTIATE_TEST_SUITE_P(Engines, AttachAcrossNodes,
                         ::testing::ValuesIn(zktest::dbClusterEngines()), dabriktest::engineName);

// A cluster's nodes find a row another node changed by its table's primary key or a unique
// index: every table that a program's attach makes (the card library's and the data model's)
// has one, and the table check finds it.
class SuiteTablesOnACluster : public dabriktest::OpenedEngineTest {};

TEST_P(SuiteTablesOnACluster, EveryTableHasAKey)
{
    std::vector<db::DBDataObject *> prototypes = Dabrik::getLibraryDataObjects();
    zeviq::ZKList<db::DBDataObject *> own;
    Dabrik::getRegisteredDataObjects(own);
    for (db::DBDataObject *prototype : own)
        prototypes.push_back(prototype);
    for (db::DBDataObject *prototype : prototypes)
        EXPECT_EQ(0u, db.checkTable(*prototype)) << db::DBDatabase::lastErrorText().toUtf8();
    zeviq::ZKValue unkeyed;
    // Another test's tables made on the cluster at the same time can end the read, which the
    // node answers as a conflict to run again.
    unsigned status = DB_STATUS_CONFLICT;
    for (int attempt = 0; attempt < 10 && status == DB_STATUS_CONFLICT; ++attempt)
        status = db.execute("select coalesce(group_concat(table_name), '') from "
                            "information_schema.tables t where table_schema = database() and "
                            "not exists (select 1 from information_schema.statistics s where "
                            "s.table_schema = t.table_schema and s.table_name = t.table_name "
                            "and s.non_unique = 0)",
                            unkeyed);
    ASSERT_EQ(0u, status) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ("", unkeyed.toString().toUtf8()) << "the tables without a key";
}

INSTANTIATE_TEST_SUITE_P(Engines, SuiteTablesOnACluster,
                         ::testing::ValuesIn(zktest::dbClusterEngines()), dabriktest::engineName);

} // namespace
