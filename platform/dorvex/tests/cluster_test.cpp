// Workstations on different nodes of a cluster: record locks that hold across the nodes, and
// counters that many programs take from at once through every node.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <sstream>
#include <thread>

#include "ChildProcess.h"
#include "DbTestEngines.h"
#include "Eventually.h"

namespace {

std::vector<std::string> helperArgs(std::vector<std::string> args)
{
    args.insert(args.begin(), DORVEX_TEST_HELPER);
    return args;
}

} // namespace

class ClusterTest : public zktest::DbEngineTest {
protected:
    // The table tally, its one row at 0, and connections to it through another node and
    // through this test's node again.
    void tallyThroughTwoNodes()
    {
        ASSERT_EQ(0u, db.execute("CREATE TABLE tally (id INT NOT NULL PRIMARY KEY, n INT)"));
        ASSERT_EQ(0u, db.execute("INSERT INTO tally VALUES (1, 0)"));
        ASSERT_EQ(0u, other.open(scratch->type(), scratch->workstationParams(1)));
        ASSERT_EQ(0u, sameNode.open(scratch->type(), scratch->workstationParams(3)));
    }
    static int tally(db::DBGeneralDatabase &d)
    {
        zeviq::ZKValue n;
        return d.execute("SELECT n FROM tally WHERE id = 1", n) == 0 ? n.toInt32() : -1;
    }
    void TearDown() override
    {
        other.close();
        sameNode.close();
        DbEngineTest::TearDown();
    }

    db::DBGeneralDatabase other, sameNode;
};

TEST_P(ClusterTest, ALockHeldThroughOneNodeIsRefusedThroughAnotherUntilItsHolderIsKilled)
{
    const std::string type = std::to_string(scratch->type());
    zktest::ChildProcess holder(
        helperArgs({"lock", type, scratch->workstationParams(0).toUtf8(), "P-42", "4"}));
    ASSERT_TRUE(holder.started());
    ASSERT_EQ("locked", holder.readLine());
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->workstationParams(1)))
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_FALSE(second.lockRecord("P-42", 4, false)) << "the holder lives, through another node";
    EXPECT_EQ(DB_STATUS_LOCKED, zk_status_getLastError())
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(second.lockRecord("P-43", 4, false)) << db::DBDatabase::lastErrorText().toUtf8();
    holder.kill();
    holder.wait();
    EXPECT_TRUE(zktest::eventually([&] { return second.lockRecord("P-42", 4, false); },
                                   std::chrono::seconds(120)))
        << db::DBDatabase::lastErrorText().toUtf8();
    // Taken over, the lock is the new holder's through every node.
    db::DBGeneralDatabase third;
    ASSERT_EQ(0u, third.open(scratch->type(), scratch->workstationParams(2)));
    EXPECT_FALSE(third.lockRecord("P-42", 4, false));
}

TEST_P(ClusterTest, ProgramsOnEveryNodeNeverGetTheSameId)
{
    constexpr int programs = 8, each = 25;
    const std::string type = std::to_string(scratch->type());
    std::vector<std::unique_ptr<zktest::ChildProcess>> running;
    for (int p = 0; p < programs; ++p) {
        running.push_back(std::make_unique<zktest::ChildProcess>(helperArgs(
            {"ids", type, scratch->workstationParams(p).toUtf8(), "7", std::to_string(each)})));
        ASSERT_TRUE(running.back()->started());
    }
    std::set<int> seen;
    for (auto &program : running) {
        for (std::string line = program->readLine(); !line.empty(); line = program->readLine()) {
            const int id = std::stoi(line);
            EXPECT_GT(id, 0) << "a program got no id";
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        }
        EXPECT_EQ(0, program->wait());
    }
    EXPECT_EQ(size_t(programs * each), seen.size());
    // A take whose commit the cluster refused after all may leave a number unused.
    EXPECT_LE(programs * each + 1, db.getNextID(7, "", false)) << "no step was lost";
}

// Another node's write to a row this transaction changed ends the transaction while it waits
// between statements; only the next statement is told. A caller, or a driver under it, that
// passes over that failure must still not see the commit succeed.
TEST_P(ClusterTest, ATransactionAnotherNodeEndedIsNeverReportedAsCommitted)
{
    ASSERT_NO_FATAL_FAILURE(tallyThroughTwoNodes());
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.execute("UPDATE tally SET n = n + 1 WHERE id = 1"));
    ASSERT_EQ(0u, other.execute("UPDATE tally SET n = n + 10 WHERE id = 1"));
    ASSERT_TRUE(zktest::eventually([&] { return tally(sameNode) == 10; }));
    EXPECT_NE(0u, db.execute("SELECT 1")) << "the statement after is told";
    EXPECT_NE(0u, db.commitTransaction());
    EXPECT_EQ(DB_STATUS_CONFLICT, zk_status_getLastError())
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(10, tally(sameNode));
}

// Another node's write that ends the transaction while one of its reads runs cuts the read
// short: the server gives it as done, with no rows and no error. What the unit runs after it
// must not be stored, neither on its own nor with the commit.
TEST_P(ClusterTest, AReadCutShortByAnotherNodeLeavesNothingOfItsUnitStored)
{
    ASSERT_NO_FATAL_FAILURE(tallyThroughTwoNodes());
    ASSERT_EQ(0u, db.execute("CREATE TABLE big (id INT NOT NULL PRIMARY KEY)"));
    ASSERT_EQ(0u, db.execute("INSERT INTO big SELECT seq FROM seq_1_to_800"));
    // The second time, the read of that kind runs as a prepared statement.
    for (const int round : {1, 2}) {
        SCOPED_TRACE(round);
        const int before = tally(sameNode);
        // As long as it takes the other node's write to come, which cuts it short.
        const zeviq::ZKString slow = zeviq::ZKString::format(
            "SELECT COUNT(*) FROM big a, big b, big c WHERE a.id + b.id + c.id = %d", round);
        db::DBRecordSet rows;
        ASSERT_EQ(0u, db.beginTransaction());
        ASSERT_EQ(0u, db.execute("UPDATE tally SET n = n + 1 WHERE id = 1"));
        std::thread writer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            EXPECT_EQ(0u, other.execute("UPDATE tally SET n = n + 10 WHERE id = 1"));
        });
        db.execute(slow, rows);
        writer.join();
        db.execute("UPDATE tally SET n = n + 100 WHERE id = 1");
        EXPECT_NE(0u, db.commitTransaction());
        EXPECT_EQ(DB_STATUS_CONFLICT, zk_status_getLastError())
            << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(before + 10, tally(sameNode)) << "only the other node's write is stored";
        EXPECT_EQ(before + 10, tally(db)) << "through the connection of the unit";
    }
}

// A workstation listing every node, its own first, passes over its node while that one is not
// in step with the others, and goes back to it once it is.
TEST_P(ClusterTest, AListPassesOverANodeNotInStepAndGoesBackToItOnceItIs)
{
    const auto state = [](int node) {
        db::DBDatabase d;
        zeviq::ZKValue v;
        const char *database = std::getenv("ZK_TEST_GALERA_DATABASE");
        if (d.open(2, zktest::galeraParams(node, database ? database : "")) != 0 ||
            d.execute("SELECT variable_value FROM information_schema.global_status WHERE "
                      "variable_name = 'wsrep_local_state_comment'",
                      v) != 0)
            return std::string("?");
        return std::string(v.toString().toUtf8());
    };
    struct InStepAtTheEnd {
        ~InStepAtTheEnd() { zktest::galeraNodeSql(1, "SET GLOBAL wsrep_desync = OFF"); }
    } inStep;
    ASSERT_TRUE(zktest::galeraNodeSql(1, "SET GLOBAL wsrep_desync = ON"));
    ASSERT_TRUE(zktest::eventually([&] { return state(1) != "Synced"; }, std::chrono::seconds(30)));
    db::DBDatabase listing;
    ASSERT_EQ(0u, listing.open(scratch->type(), scratch->workstationParamsAllNodes(0)))
        << db::DBDatabase::lastErrorText().toUtf8();
    const auto port = [&] {
        zeviq::ZKValue v;
        return listing.execute("select @@port", v) == 0 ? v.toInt32() : -1;
    };
    EXPECT_EQ(zktest::galeraPort(2), port()) << "on the node that is not in step";
    ASSERT_TRUE(zktest::galeraNodeSql(1, "SET GLOBAL wsrep_desync = OFF"));
    ASSERT_TRUE(zktest::eventually([&] { return state(1) == "Synced"; }, std::chrono::seconds(60)));
    EXPECT_TRUE(zktest::eventually([&] { return port() == zktest::galeraPort(1); },
                                   std::chrono::seconds(60)))
        << "still on port " << port();
}

// Programs whose parameters name every node, each its own first, add to one tally in units of
// work until told to stop; a node is killed in the middle and started again. Those on the
// other nodes carry on, those on the killed one go on through the next node, and the tally
// counts every unit once.
TEST_P(ClusterTest, ProgramsOnAKilledNodeGoOnThroughTheNextAndEveryUnitCountsOnce)
{
    // No other test may meet the node gone.
    ASSERT_TRUE(scratch->useClusterAlone());
    // Later tests use the cluster: it is whole again when this one ends, whatever happened.
    struct WholeAtTheEnd {
        ~WholeAtTheEnd() { EXPECT_TRUE(zktest::makeGaleraWhole()) << "the cluster is not whole"; }
    } whole;
    ASSERT_EQ(0u, db.execute("create table tally (k integer primary key, n integer)"));
    ASSERT_EQ(0u, db.execute("insert into tally (k, n) values (1, 0)"));
    constexpr int programs = 6, killed = 2, next = 3;
    const std::string type = std::to_string(scratch->type());
    std::vector<std::unique_ptr<zktest::ChildProcess>> running;
    struct Unit {
        int n = 0, port = 0;
        unsigned status = 0;
        int firstPort = 0; // of the unit's first try
    };
    std::vector<std::vector<Unit>> made(programs);
    for (int p = 0; p < programs; ++p) {
        running.push_back(std::make_unique<zktest::ChildProcess>(helperArgs(
            {"tally", type, scratch->workstationParamsAllNodes(p).toUtf8(), "-", "1000000"})));
        ASSERT_TRUE(running.back()->started());
    }
    auto read = [&](int p) {
        const std::string line = running[p]->readLine(240000);
        if (line.empty())
            return false;
        std::istringstream fields(line);
        Unit unit;
        fields >> unit.n >> unit.port >> unit.status >> unit.firstPort;
        made[p].push_back(unit);
        return true;
    };
    auto onKilledNode = [&](int p) { return p % 3 + 1 == killed; };
    for (int p = 0; p < programs; ++p)
        while (made[p].size() < 5)
            ASSERT_TRUE(read(p)) << "program " << p << " made no count";
    // A unit the kill met, whose first try was on the killed node and whose last on the next.
    auto movedUnderWay = [&](const Unit &unit) {
        return unit.firstPort == zktest::galeraPort(killed) &&
               unit.port == zktest::galeraPort(next);
    };
    auto metUnderWay = [&] {
        for (const auto &units : made)
            for (const Unit &unit : units)
                if (movedUnderWay(unit))
                    return true;
        return false;
    };
    // A kill between two units of every program on the node meets none under way: another
    // kill then, up to three in all.
    for (int kill = 0; kill < 3 && !metUnderWay(); ++kill) {
        ASSERT_TRUE(zktest::killGaleraNode(killed));
        // Before the node is back, those that used it go on through the next node.
        for (int p = 0; p < programs; ++p) {
            while (onKilledNode(p) && made[p].back().port != zktest::galeraPort(next)) {
                ASSERT_TRUE(read(p)) << "program " << p << " did not move on to the next node";
            }
        }
        ASSERT_TRUE(zktest::startGaleraNode(killed)) << "the killed node did not rejoin";
        // Every program still counts once the node is back, and those that moved go back to it.
        for (int p = 0; p < programs; ++p) {
            const size_t before = made[p].size();
            while (made[p].size() < before + 5)
                ASSERT_TRUE(read(p)) << "program " << p << " stopped";
            const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (onKilledNode(p) && made[p].back().port != zktest::galeraPort(killed)) {
                ASSERT_LT(std::chrono::steady_clock::now(), end)
                    << "program " << p << " did not go back to its node";
                ASSERT_TRUE(read(p)) << "program " << p << " stopped";
            }
        }
    }
    for (auto &program : running)
        program->closeInput();
    // A unit may still use up its tries against the others on the one row; none fails for
    // the node that went.
    std::set<int> seen;
    int moved = 0; // units the kill met, run again through the next node
    for (int p = 0; p < programs; ++p) {
        while (read(p)) {}
        EXPECT_EQ(0, running[p]->wait()) << "program " << p;
        const int own = zktest::galeraPort(p % 3 + 1);
        for (const Unit &unit : made[p]) {
            moved += movedUnderWay(unit);
            if (unit.status != 0) {
                EXPECT_EQ(DB_STATUS_CONFLICT, unit.status) << "a unit of program " << p;
                continue;
            }
            EXPECT_TRUE(seen.insert(unit.n).second) << "count " << unit.n << " made twice";
            EXPECT_TRUE(onKilledNode(p) || unit.port == own) << "program " << p << " left its node";
        }
    }
    EXPECT_GT(moved, 0) << "no kill met a unit under way";
    // Every count from 1 to the tally was made by one unit that succeeded.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(1, *seen.begin());
    EXPECT_EQ(int(seen.size()), *seen.rbegin());
    zeviq::ZKValue tally;
    ASSERT_EQ(0u, db.execute("select n from tally where k = 1", tally));
    EXPECT_EQ(int(seen.size()), tally.toInt32()) << "a unit counted twice or not at all";
    db::DBGeneralDatabase rejoined;
    ASSERT_EQ(0u, rejoined.open(scratch->type(), scratch->workstationParams(killed - 1)))
        << db::DBDatabase::lastErrorText().toUtf8();
    ASSERT_EQ(0u, rejoined.execute("select n from tally where k = 1", tally));
    EXPECT_EQ(int(seen.size()), tally.toInt32()) << "through the rejoined node";
}

ZK_DB_CLUSTER_ENGINE_TESTS(ClusterTest);

// A cluster's nodes find a row another node changed by its table's primary key or a unique
// index: every table the library makes on MySQL has one, and the table check on a node of a
// cluster names a table made otherwise without either. On one server such a table is no fault.
class TableKeyTest : public zktest::DbEngineTest {
protected:
    long long uniqueIndexes(const std::string &table)
    {
        zeviq::ZKValue keys;
        EXPECT_EQ(0u, db.execute(zeviq::ZKString("select count(*) from information_schema."
                                                 "statistics where table_schema = database() "
                                                 "and table_name = '") +
                                     table + "' and non_unique = 0",
                                 keys));
        return keys.toInt64();
    }
};

TEST_P(TableKeyTest, ATableWithoutAKeyIsNamedOnTheClusterOnly)
{
    const bool cluster = GetParam() == "galera";
    const std::vector<db::DBTableField> fields = {{"code", db::DB_TYPE_TEXT, 20, 0},
                                                  {"amount", db::DB_TYPE_INT32, 4, 0}};
    const struct {
        const char *table;
        std::vector<db::DBTableField> fields;
        std::vector<db::DBTableIndex> indexes;
    } made[] = {
        {"autoid", {{"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT}, fields[0]}, {}},
        {"uniqueindex", fields, {{"bycode", "code", false}, {"primary", "code,amount", true}}},
        {"nounique", fields, {{"primary", "code", false}}},
    };
    for (const auto &t : made) {
        SCOPED_TRACE(t.table);
        EXPECT_EQ(0u, db.checkTable(t.table, t.fields, t.indexes))
            << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_GT(uniqueIndexes(t.table), 0);
    }
    // The key of its own that a table without a unique index gets is seen by no record.
    ASSERT_EQ(0u, db.execute("insert into nounique (code, amount) values ('a', 1)"));
    ASSERT_EQ(0u, db.execute("insert into nounique (code, amount) values ('a', 1)"));
    db::DBRecordSet rows;
    ASSERT_EQ(0u, db.execute("select * from nounique", rows));
    EXPECT_EQ(2, rows.columnCount());
    EXPECT_EQ(2, db.getRecordCount("nounique", ""));

    // A table made otherwise, without a key, is named at its check.
    ASSERT_EQ(0u, db.execute("create table byhand (code varchar(20), amount int)"));
    const unsigned status = db.checkTable("byhand", fields, {{"bycode", "code", false}});
    const std::string text = db::DBDatabase::lastErrorText().toUtf8();
    if (cluster) {
        EXPECT_EQ(DB_STATUS_BAD_DEFINITION, status);
        EXPECT_NE(std::string::npos,
                  text.find("table byhand has neither a primary key nor a unique index"))
            << text;
    } else {
        EXPECT_EQ(0u, status) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, TableKeyTest, ::testing::Values("mariadb", "galera"),
                         zktest::dbEngineName);
