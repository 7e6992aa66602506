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
    EXPECT_EQ(programs * each + 1, db.getNextID(7, "", false)) << "no step was lost";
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
