// Units of work run as one transaction, again from their start when the server rolls them back
// for a conflict with another's write.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "DbTestEngines.h"
#include "dorvex/DBGeneralDatabase.h"

using db::DBDatabase;
using zeviq::ZKString;

class UnitOfWorkTest : public zktest::DbEngineTest {
protected:
    void SetUp() override
    {
        DbEngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(0u, db.execute("create table tally (id integer primary key, v integer)"));
        ASSERT_EQ(0u, db.execute("insert into tally (id, v) values (1, 0)"));
        ASSERT_EQ(0u, db.execute("insert into tally (id, v) values (2, 0)"));
    }
    int tally(int id)
    {
        zeviq::ZKValue v;
        EXPECT_EQ(0u, db.execute(ZKString::format("select v from tally where id = %d", id), v));
        return v.toInt32();
    }
};

TEST_P(UnitOfWorkTest, AFailureRollsTheWholeUnitBackAndIsNotRunAgain)
{
    int runs = 0;
    const unsigned status = db.runTransaction([&]() -> unsigned {
        ++runs;
        if (unsigned s = db.execute("update tally set v = v + 1 where id = 1"))
            return s;
        return db.execute("update no_such_table set v = 1");
    });
    EXPECT_EQ(DB_STATUS_SQL_ERROR, status);
    EXPECT_NE(DBDatabase::lastErrorText().toUtf8().find("no_such_table"), std::string::npos)
        << "the work's own failure reaches the caller: " << DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(1, runs);
    EXPECT_EQ(0, tally(1));

    // Work that succeeds is committed; inside the caller's transaction it belongs to that one.
    EXPECT_EQ(0u,
              db.runTransaction([&] { return db.execute("update tally set v = 5 where id = 1"); }));
    EXPECT_EQ(5, tally(1));
    ASSERT_EQ(0u, db.beginTransaction());
    EXPECT_EQ(0u,
              db.runTransaction([&] { return db.execute("update tally set v = 9 where id = 1"); }));
    ASSERT_EQ(0u, db.rollbackTransaction());
    EXPECT_EQ(5, tally(1));
}

// A transaction is begun on the server with its first statement: one in which nothing runs
// neither waits for another writer's lock nor sends the server anything.
TEST_P(UnitOfWorkTest, ATransactionInWhichNothingRunsCostsNothing)
{
    const auto questions = [&] {
        zeviq::ZKValue n;
        EXPECT_EQ(0u, db.execute("select variable_value from information_schema.session_status "
                                 "where variable_name = 'QUESTIONS'",
                                 n));
        return n.toInt64();
    };
    const bool counted = GetParam() != "sqlite";
    const long long before = counted ? questions() : 0;
    const long long step = counted ? questions() - before : 0; // the reading itself

    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    ASSERT_EQ(0u, second.beginTransaction());
    ASSERT_EQ(0u, second.execute("update tally set v = 7 where id = 1"));
    const long long start = counted ? questions() : 0;
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.beginTransaction());
    EXPECT_EQ(0u, db.commitTransaction());
    EXPECT_EQ(0u, db.commitTransaction());
    ASSERT_EQ(0u, db.beginTransaction());
    EXPECT_EQ(0u, db.rollbackTransaction());
    // An inner rollback still fails the outer commit.
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.beginTransaction());
    EXPECT_EQ(0u, db.rollbackTransaction());
    EXPECT_EQ(DB_STATUS_SQL_ERROR, db.commitTransaction());
    if (counted)
        EXPECT_EQ(step, questions() - start);
    ASSERT_EQ(0u, second.commitTransaction());

    // The first statement begins it: its write goes with the rollback.
    ASSERT_EQ(0u, db.beginTransaction());
    ASSERT_EQ(0u, db.execute("update tally set v = 8 where id = 1"));
    ASSERT_EQ(0u, db.rollbackTransaction());
    EXPECT_EQ(7, tally(1));
}

ZK_DB_ENGINE_TESTS(UnitOfWorkTest);

class UnitOfWorkConflictTest : public UnitOfWorkTest {};

// Two units that lock the two rows in opposite orders deadlock on their first tries; the server
// rolls one of them back. With tries left it runs again and both increments are stored, also
// when the work passes over its failed statement and answers success; with one try the loser's
// conflict reaches its caller as the server gave it.
TEST_P(UnitOfWorkConflictTest, ADeadlockedUnitRunsAgainFromItsStart)
{
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    const struct {
        int tries;
        bool passOver;
    } cases[] = {{DBDatabase::DefaultTries, false}, {1, false}, {DBDatabase::DefaultTries, true}};
    for (const auto &[tries, passOver] : cases) {
        SCOPED_TRACE("tries " + std::to_string(tries) + (passOver ? ", failure passed over" : ""));
        ASSERT_EQ(0u, db.execute("update tally set v = 0"));
        std::atomic<int> runs{0};
        std::promise<void> firstHeld[2];
        std::shared_future<void> held[2] = {firstHeld[0].get_future().share(),
                                            firstHeld[1].get_future().share()};
        auto unit = [&](DBDatabase &use, int me) {
            bool first = true;
            return use.runTransaction(
                [&]() -> unsigned {
                    ++runs;
                    const int mine = me + 1, theirs = 2 - me;
                    if (unsigned s = use.execute(
                            ZKString::format("update tally set v = v + 1 where id = %d", mine)))
                        return s;
                    if (first) { // the other unit holds its first row as well
                        first = false;
                        firstHeld[me].set_value();
                        held[1 - me].wait();
                    }
                    const unsigned s = use.execute(
                        ZKString::format("update tally set v = v + 1 where id = %d", theirs));
                    return passOver ? 0u : s;
                },
                tries);
        };
        struct Result {
            unsigned status;
            std::string text;
        };
        auto run = [&](DBDatabase &use, int me) {
            const unsigned status = unit(use, me);
            return Result{status, DBDatabase::lastErrorText().toUtf8()};
        };
        const DBDatabase::TransactionCounts before = DBDatabase::transactionCounts();
        auto a = std::async(std::launch::async, run, std::ref(static_cast<DBDatabase &>(db)), 0);
        auto b =
            std::async(std::launch::async, run, std::ref(static_cast<DBDatabase &>(second)), 1);
        const Result ra = a.get(), rb = b.get();
        // The process's counts: every try, and the one the deadlock ended, whether or not it
        // could run again.
        const DBDatabase::TransactionCounts after = DBDatabase::transactionCounts();
        EXPECT_EQ(uint64_t(runs.load()), after.tries - before.tries);
        EXPECT_EQ(1u, after.conflicts - before.conflicts);
        if (tries > 1) {
            EXPECT_EQ(0u, ra.status) << ra.text;
            EXPECT_EQ(0u, rb.status) << rb.text;
            EXPECT_EQ(3, runs.load()) << "the loser ran once more";
            EXPECT_EQ(2, tally(1));
            EXPECT_EQ(2, tally(2));
        } else {
            EXPECT_EQ(1u, (ra.status == 0) + (rb.status == 0)) << ra.text << " / " << rb.text;
            const Result &lost = ra.status ? ra : rb;
            EXPECT_EQ(DB_STATUS_CONFLICT, lost.status) << lost.text;
            EXPECT_NE(lost.text.find("Deadlock"), std::string::npos) << lost.text;
            EXPECT_EQ(2, runs.load());
            EXPECT_EQ(1, tally(1)) << "only the winner's work is stored";
            EXPECT_EQ(1, tally(2));
        }
    }
}

ZK_DB_SERVER_ENGINE_TESTS(UnitOfWorkConflictTest);
