// Workstations on different nodes of a cluster: record locks that hold across the nodes, and
// counters that many programs take from at once through every node.
#include <gtest/gtest.h>

#include <chrono>
#include <set>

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

class ClusterTest : public zktest::DbEngineTest {};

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
    ASSERT_EQ(0u, db.execute("CREATE TABLE tally (id INT NOT NULL PRIMARY KEY, n INT)"));
    ASSERT_EQ(0u, db.execute("INSERT INTO tally VALUES (1, 0)"));
    db::DBGeneralDatabase other, sameNode;
    ASSERT_EQ(0u, other.open(scratch->type(), scratch->workstationParams(1)));
    ASSERT_EQ(0u, sameNode.open(scratch->type(), scratch->workstationParams(3)));
    auto tally = [](db::DBGeneralDatabase &d) {
        zeviq::ZKValue n;
        return d.execute("SELECT n FROM tally WHERE id = 1", n) == 0 ? n.toInt32() : -1;
    };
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

ZK_DB_CLUSTER_ENGINE_TESTS(ClusterTest);
