// The library's own tables on every engine: options, id counters shared by threads and
// processes, and record locks between workstations.
#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <functional>
#include <future>
#include <set>
#include <thread>

#include "ChildProcess.h"
#include "DbTestEngines.h"
#include "Eventually.h"

using zeviq::ZKString;

namespace {

// The helper program, the arguments after its path.
class Helper : public zktest::ChildProcess {
public:
    explicit Helper(std::vector<std::string> args) : ChildProcess(withProgram(std::move(args))) {}
    // The numbers it prints, one a line, up to an empty line.
    std::vector<int> readNumbers()
    {
        std::vector<int> ids;
        for (std::string line = readLine(); !line.empty(); line = readLine())
            ids.push_back(std::stoi(line));
        return ids;
    }

private:
    static std::vector<std::string> withProgram(std::vector<std::string> args)
    {
        args.insert(args.begin(), DORVEX_TEST_HELPER);
        return args;
    }
};

} // namespace

class GeneralTest : public zktest::DbEngineTest {};

TEST_P(GeneralTest, OptionsBySectionAndKey)
{
    EXPECT_EQ(7, db.getOptionInteger("database", "majorversion", 7));
    EXPECT_EQ(ZKString("none"), db.getOptionString("database", "name", "none"));
    ASSERT_EQ(0u, db.setOptionInteger("database", "majorversion", 2));
    EXPECT_EQ(2, db.getOptionInteger("database", "majorversion", 7));
    EXPECT_EQ(2, db.getOptionInteger("Database", "MajorVersion", 7));
    EXPECT_EQ(ZKString("2"), db.getOptionString("database", "majorversion", ""));
    ASSERT_EQ(0u, db.setOptionInteger("database", "majorversion", 2)) << "the same value again";
    ASSERT_EQ(0u, db.setOptionInteger("database", "majorversion", -3));
    EXPECT_EQ(-3, db.getOptionInteger("database", "majorversion", 7));
    const ZKString odd("it's a \\ test; with \"quotes\" – ünïcode");
    ASSERT_EQ(0u, db.setOptionString("tablecheck", "note", odd));
    EXPECT_EQ(odd, db.getOptionString("tablecheck", "note", ""));
    EXPECT_EQ(5, db.getOptionInteger("tablecheck", "note", 5))
        << "a text that is no number reads as the default";
    ASSERT_EQ(0u, db.setOptionString("tablecheck", "level", "4"));
    EXPECT_EQ(4, db.getOptionInteger("tablecheck", "level", 0));
    ASSERT_EQ(0u, db.removeOption("tablecheck", "level"));
    EXPECT_EQ(9, db.getOptionInteger("tablecheck", "level", 9));
    EXPECT_EQ(odd, db.getOptionString("tablecheck", "note", ""));
    EXPECT_NE(0u, db.setOptionInteger("", "x", 1));
}

TEST_P(GeneralTest, CountersNeverHandOutAnIdTwice)
{
    EXPECT_EQ(1, db.getNextID(1, "", false)) << "a counter without a row starts at 1";
    EXPECT_EQ(1, db.getNextID(1, "", true));
    EXPECT_EQ(2, db.getNextID(1, "", true));
    EXPECT_EQ(3, db.getNextID(1, "", false));
    EXPECT_EQ(3, db.getNextID(1, "", false));
    ASSERT_EQ(0u, db.setNextID(1, "", 100));
    EXPECT_EQ(100, db.getNextID(1, "", true));
    EXPECT_EQ(1, db.getNextID(1, "PASS", true)) << "each key text has a sequence of its own";
    EXPECT_EQ(101, db.getNextID(1, "", true));
    zeviq::ZKValue next;
    ASSERT_EQ(0u, db.execute("select nextid from idctrl where type = 1 and idkey = ''", next));
    EXPECT_EQ(102, next.toInt32());

    // Threads, each on its own connection, some through a second open of the database.
    db::DBGeneralDatabase other;
    ASSERT_EQ(0u, other.open(scratch->type(), scratch->params()));
    constexpr int threads = 8, each = 40;
    std::vector<std::vector<int>> got(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            db::DBGeneralDatabase &use = t % 2 ? other : db;
            for (int i = 0; i < each; ++i) {
                got[t].push_back(use.getNextID(7, "", true));
                if (got[t].back() == 0)
                    ADD_FAILURE() << db::DBDatabase::lastErrorText().toUtf8();
            }
        });
    for (auto &w : workers)
        w.join();
    std::set<int> seen;
    for (auto &ids : got)
        for (int id : ids) {
            EXPECT_GT(id, 0);
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        }
    EXPECT_EQ(size_t(threads * each), seen.size());

    // Processes.
    std::vector<std::unique_ptr<Helper>> helpers;
    const std::string type = std::to_string(scratch->type());
    for (int p = 0; p < 2; ++p) {
        helpers.push_back(std::make_unique<Helper>(
            std::vector<std::string>{"ids", type, scratch->params().toUtf8(), "7", "100"}));
        ASSERT_TRUE(helpers.back()->started());
    }
    for (int i = 0; i < 100; ++i) {
        const int id = db.getNextID(7, "", true);
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
    }
    for (auto &h : helpers) {
        const std::vector<int> ids = h->readNumbers();
        EXPECT_EQ(100u, ids.size());
        for (int id : ids) {
            EXPECT_GT(id, 0);
            EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        }
        EXPECT_EQ(0, h->wait());
    }
    EXPECT_EQ(size_t(threads * each + 300), seen.size());
}

TEST_P(GeneralTest, CounterInsideACallersTransactionKeepsItWhole)
{
    // A counter without a row yet, taken inside the caller's transaction.
    ASSERT_EQ(0u, db.beginTransaction());
    EXPECT_EQ(1, db.getNextID(9, "", true));
    EXPECT_EQ(2, db.getNextID(9, "", true));
    ASSERT_EQ(0u, db.commitTransaction()) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(3, db.getNextID(9, "", true)) << "the ids taken in the transaction stay taken";
    // Rolled back by the caller, the ids go back with the rest of its work.
    ASSERT_EQ(0u, db.beginTransaction());
    EXPECT_EQ(4, db.getNextID(9, "", true));
    ASSERT_EQ(0u, db.rollbackTransaction());
    EXPECT_EQ(4, db.getNextID(9, "", false));
}

TEST_P(GeneralTest, RecordLocksBetweenWorkstations)
{
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    ASSERT_TRUE(db.lockRecord(7, 1, false));
    EXPECT_TRUE(db.lockRecord(7, 1, false)) << "the holder may lock again";
    EXPECT_FALSE(second.lockRecord(7, 1, false));
    EXPECT_EQ(DB_STATUS_LOCKED, zk_status_getLastError());
    EXPECT_TRUE(second.lockRecord(8, 1, false)) << "another record";
    EXPECT_TRUE(second.lockRecord(7, 6, false)) << "another record type";
    EXPECT_TRUE(second.lockRecord("P-0001", 4, false));
    EXPECT_FALSE(db.lockRecord("P-0001", 4, false));
    ASSERT_TRUE(db.unlockRecord(7, 1));
    EXPECT_TRUE(second.lockRecord(7, 1, false));
    EXPECT_FALSE(db.lockRecord(7, 1, false));
    EXPECT_TRUE(db.unlockRecord(7, 1)) << "unlocking another's lock does nothing";
    EXPECT_FALSE(db.lockRecord(7, 1, false));
    EXPECT_TRUE(db.lockRecord(7, 1, true)) << "forced";
    EXPECT_FALSE(second.lockRecord(7, 1, false));
    // Closing gives up every lock of that holder.
    second.close();
    EXPECT_TRUE(db.lockRecord("P-0001", 4, false));
    EXPECT_TRUE(db.lockRecord(8, 1, false));
}

// The server counts the statements of each session; a reading counts itself.
class LockStatementTest : public zktest::DbEngineTest {};

// A free lock is taken with one statement: the holder is read only when the lock's row is
// there already.
TEST_P(LockStatementTest, AFreeLockIsTakenAndGivenUpWithOneStatementEach)
{
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    struct Case {
        const char *what;
        db::DBGeneralDatabase &on;
        std::function<bool()> step;
        bool result;
        long long statements; // -1: not counted
    };
    const Case cases[] = {
        {"a free lock", db, [&] { return db.lockRecord("S-1", 4, false); }, true, 1},
        {"another's lock", second, [&] { return second.lockRecord("S-1", 4, false); }, false, -1},
        {"the holder again", db, [&] { return db.lockRecord("S-1", 4, false); }, true, -1},
        {"giving it up", db, [&] { return db.unlockRecord("S-1", 4); }, true, 1},
        {"the lock given up", second, [&] { return second.lockRecord("S-1", 4, false); }, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const long long before = zktest::serverStatements(c.on);
        zk_status_setLastError(0);
        EXPECT_EQ(c.result, c.step()) << db::DBDatabase::lastErrorText().toUtf8();
        // The row an insert met is no failure of a lock the holder takes again.
        EXPECT_EQ(c.result ? 0u : DB_STATUS_LOCKED, zk_status_getLastError());
        const long long ran = zktest::serverStatements(c.on) - before - 1;
        if (c.statements >= 0) {
            EXPECT_EQ(c.statements, ran);
        }
    }
}

// The client library sends a statement with values, or one that reads with them, without first
// resetting it on the server, which would cost a round trip of its own; the values read come
// back as written.
TEST_P(LockStatementTest, StatementsWithValuesRunWithoutAResetOfTheirOwn)
{
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    const long long resets = zktest::sessionStatus(db, "COM_STMT_RESET");
    const long long secondResets = zktest::sessionStatus(second, "COM_STMT_RESET");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(db.lockRecord("V-1", 4, false));
        EXPECT_FALSE(second.lockRecord("V-1", 4, false)); // reads the holder
        EXPECT_TRUE(db.unlockRecord("V-1", 4));
        EXPECT_EQ(0u, db.setOptionInteger("Bound", "Number", 40 + i));
        EXPECT_EQ(40 + i, db.getOptionInteger("Bound", "Number", 0));
        EXPECT_EQ(0u, db.setOptionString("Bound", "Text", "it's \\ \"quoted\""));
        EXPECT_EQ(ZKString("it's \\ \"quoted\""), db.getOptionString("Bound", "Text", ""));
        const int id = db.getNextID(77, "BOUND", true);
        EXPECT_EQ(id + 1, db.getNextID(77, "BOUND", true));
        EXPECT_EQ(id + 2, db.getNextID(77, "BOUND", false));
    }
    EXPECT_EQ(resets, zktest::sessionStatus(db, "COM_STMT_RESET"));
    EXPECT_EQ(secondResets, zktest::sessionStatus(second, "COM_STMT_RESET"));
}

// A counter's step hands its id back with the statement's reply: no transaction, no read.
TEST_P(LockStatementTest, AnIdIsTakenByOneStatement)
{
    ASSERT_EQ(1, db.getNextID(78, "ONE", true)); // makes the row
    for (int i = 0; i < 3; ++i) {
        const long long before = zktest::serverStatements(db);
        EXPECT_EQ(2 + i, db.getNextID(78, "ONE", true));
        EXPECT_EQ(1, zktest::serverStatements(db) - before - 1);
    }
    EXPECT_EQ(5, db.getNextID(78, "ONE", false));
}

INSTANTIATE_TEST_SUITE_P(Engines, LockStatementTest, ::testing::Values(std::string("mariadb")),
                         ::zktest::dbEngineName);

TEST_P(GeneralTest, LockOfAHolderThatHasGoneIsTaken)
{
    Helper holder(
        {"lock", std::to_string(scratch->type()), scratch->params().toUtf8(), "P-42", "4"});
    ASSERT_TRUE(holder.started());
    ASSERT_EQ("locked", holder.readLine());
    EXPECT_FALSE(db.lockRecord("P-42", 4, false)) << "the holder is still running";
    holder.closeInput();
    holder.wait(); // ends without unlocking or closing
    // The server notices the ended session, or the heartbeat's end, on its own time.
    EXPECT_TRUE(zktest::eventually([&] { return db.lockRecord("P-42", 4, false); },
                                   std::chrono::seconds(90)));
}

TEST_P(GeneralTest, AProgramEndsCleanlyWithADatabaseStillOpenInAStatic)
{
    for (int run = 0; run < 3; ++run) {
        Helper program(
            {"static", std::to_string(scratch->type()), scratch->params().toUtf8(), "-", "-"});
        ASSERT_TRUE(program.started());
        ASSERT_EQ("open", program.readLine());
        EXPECT_EQ(0, program.wait()) << "run " << run;
    }
}

TEST_P(GeneralTest, EscapedLikePatternsMatchTheirTextAsItStands)
{
    const char *const rows[] = {"50% off", "500 off", "a_b", "axb", "it's",
                                "c:\\dir", "wow!",    "wo",  "<b>"};
    ASSERT_EQ(0u, db.execute("create table liketest (v varchar(40))"));
    for (const char *row : rows)
        ASSERT_EQ(0u, db.execute("insert into liketest (v) values (" + db.sqlQuote(row) + ")"));
    // Each searched text, and the rows that hold it.
    const struct {
        const char *text;
        int rows;
    } cases[] = {{"0%", 1}, {"_", 1}, {"a_b", 1}, {"'", 1},   {"\\", 1}, {"w!", 1},
                 {"!", 1},  {"%", 1}, {"o", 4},   {"<b>", 1}, {"%_", 0}, {"' or '1'='1", 0}};
    for (const auto &c : cases) {
        const ZKString w = db.sqlLikeWildcard();
        zeviq::ZKValue count;
        ASSERT_EQ(0u, db.execute("select count(*) from liketest where v LIKE " +
                                     db.sqlQuote(w + db.sqlLikeEscape(c.text) + w) +
                                     db.sqlLikeEscapeClause(),
                                 count))
            << c.text;
        EXPECT_EQ(count.toInt32(), c.rows) << c.text;
    }
    db.execute("drop table liketest");
}

TEST_P(GeneralTest, KeysCompareExactlyWithOneLengthLimit)
{
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    // Keys that a comparison folding accents, "ß" or trailing blanks would take for one.
    const std::pair<const char *, const char *> alike[] = {
        {"cafe", "café"}, {"strasse", "straße"}, {"key", "key "}, {"a", "á"}};
    for (const auto &[a, b] : alike) {
        SCOPED_TRACE(std::string(a) + " / " + b);
        ASSERT_EQ(0u, db.setOptionInteger("keys", a, 1))
            << db::DBDatabase::lastErrorText().toUtf8();
        ASSERT_EQ(0u, db.setOptionInteger("keys", b, 2))
            << db::DBDatabase::lastErrorText().toUtf8();
        EXPECT_EQ(1, db.getOptionInteger("keys", a, 0));
        EXPECT_EQ(2, db.getOptionInteger("keys", b, 0));
        EXPECT_EQ(1, db.getNextID(5, a, true));
        EXPECT_EQ(1, db.getNextID(5, b, true)) << "a sequence of its own";
        EXPECT_TRUE(db.lockRecord(a, 3, false));
        EXPECT_TRUE(second.lockRecord(b, 3, false)) << "another record";
    }
    // Counter and lock keys keep their case too (option keys are stored in lower case).
    EXPECT_EQ(1, db.getNextID(5, "PASS", true));
    EXPECT_EQ(1, db.getNextID(5, "pass", true));
    EXPECT_TRUE(db.lockRecord("P-1", 3, false));
    EXPECT_TRUE(second.lockRecord("p-1", 3, false));

    // 64 characters, one of them outside the BMP, fit everywhere; 65 nowhere.
    const ZKString longest(std::string(63, 'k') + "\xF0\x9F\x98\x80");
    const ZKString tooLong(std::string(65, 'k'));
    ASSERT_EQ(0u, db.setOptionString("keys", longest, "v"))
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(ZKString("v"), db.getOptionString("keys", longest, ""));
    ASSERT_EQ(0u, db.setOptionString(longest, "k", "w"))
        << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(1, db.getNextID(5, longest, true)) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_TRUE(db.lockRecord(longest, 3, false)) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.setOptionString("keys", tooLong, "v"));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.setOptionInteger(tooLong, "k", 1));
    EXPECT_EQ(0, db.getNextID(5, tooLong, true));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, zk_status_getLastError());
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, db.setNextID(5, tooLong, 3));
    EXPECT_FALSE(db.lockRecord(tooLong, 3, false));
    EXPECT_EQ(ZK_STATUS_INVALID_ARGUMENT, zk_status_getLastError());
}

ZK_DB_ENGINE_TESTS(GeneralTest);

TEST(CounterContentionTest, ACounterWaitsOutAWriterThatHoldsTheFilePastTheBusyTimeOut)
{
    zktest::DbScratch scratch("sqlite");
    db::DBGeneralDatabase db;
    ASSERT_EQ(0u, db.open(scratch.type(), scratch.params()))
        << db::DBDatabase::lastErrorText().toUtf8();
    db::DBDatabase writer;
    ASSERT_EQ(0u, writer.open(scratch.type(), scratch.params()));
    // The writer holds the file's write lock a little longer than a connection waits for it.
    std::promise<unsigned> begun;
    std::thread holder([&] {
        const unsigned status = writer.beginTransaction();
        begun.set_value(status);
        if (status == 0) {
            std::this_thread::sleep_for(std::chrono::seconds(17));
            writer.commitTransaction();
        }
    });
    ASSERT_EQ(0u, begun.get_future().get());
    EXPECT_EQ(1, db.getNextID(3, "", true)) << db::DBDatabase::lastErrorText().toUtf8();
    holder.join();
    EXPECT_EQ(2, db.getNextID(3, "", true));
}

class KeyColumnTest : public zktest::DbEngineTest {};

TEST_P(KeyColumnTest, AnExistingCounterTableIsBroughtToExactKeys)
{
    // The counter table as it was made before its keys compared exactly.
    ASSERT_EQ(0u, db.execute("drop table idctrl"));
    ASSERT_EQ(0u, db.execute("create table idctrl (`type` int, `idkey` varchar(64), `nextid` int) "
                             "engine=InnoDB default charset=utf8mb4 collate=utf8mb4_unicode_ci"));
    ASSERT_EQ(0u, db.execute("create unique index idctrl_primary on idctrl (`type`, `idkey`)"));
    ASSERT_EQ(0u, db.setNextID(1, "kept", 40));
    db.close();
    ASSERT_EQ(0u, db.open(scratch->type(), scratch->params()))
        << db::DBDatabase::lastErrorText().toUtf8();
    zeviq::ZKValue collation;
    ASSERT_EQ(0u, db.execute("select collation_name from information_schema.columns where "
                             "table_schema = database() and table_name = 'idctrl' and "
                             "column_name = 'idkey'",
                             collation));
    EXPECT_EQ(ZKString("utf8mb4_nopad_bin"), collation.toString());
    EXPECT_EQ(40, db.getNextID(1, "kept", true)) << "the rows stay";
    EXPECT_EQ(1, db.getNextID(1, "straße", true));
    EXPECT_EQ(1, db.getNextID(1, "strasse", true));
}

ZK_DB_SERVER_ENGINE_TESTS(KeyColumnTest);

class HolderSessionTest : public zktest::DbEngineTest {};

TEST_P(HolderSessionTest, ALockOutlivesTheEndOfItsHoldersSession)
{
    db::DBGeneralDatabase other;
    ASSERT_EQ(0u, other.open(scratch->type(), scratch->params()));
    ASSERT_TRUE(db.lockRecord("P-9", 4, false)) << db::DBDatabase::lastErrorText().toUtf8();
    // Past the time after a server start during which an old heartbeat counts as fresh.
    zeviq::ZKValue up;
    ASSERT_TRUE(zktest::eventually(
        [&] {
            return other.execute("select variable_value from information_schema.global_status "
                                 "where variable_name = 'UPTIME'",
                                 up) == 0 &&
                   up.toInt32() > 15;
        },
        std::chrono::seconds(60)));
    // The server ends every other session on the database (as an administrator may), the
    // holder's and its keeper's among them, while the holder lives on.
    zeviq::ZKValue sessions;
    ASSERT_EQ(0u, other.execute("select group_concat(id) from information_schema.processlist "
                                "where db = database() and id <> connection_id()",
                                sessions));
    const QStringList ids = QString::fromStdString(sessions.toString().toUtf8()).split(',');
    ASSERT_GE(ids.size(), 2) << "the holder's and its keeper's";
    for (const QString &id : ids)
        other.execute(ZKString("kill " + id.toStdString()));
    const ZKString beat = "select heartbeat from dblock where lockkey = 'P-9'";
    zeviq::ZKValue before, after;
    ASSERT_EQ(0u, other.execute(beat, before)) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_FALSE(other.lockRecord("P-9", 4, false)) << "the holder is still there";
    EXPECT_TRUE(zktest::eventually(
        [&] { return other.execute(beat, after) == 0 && after.toString() != before.toString(); },
        std::chrono::seconds(60)))
        << "the holder's keeper connects again and writes its heartbeat";
    EXPECT_FALSE(other.lockRecord("P-9", 4, false));
}

ZK_DB_SERVER_ENGINE_TESTS(HolderSessionTest);

class LockKeyTest : public zktest::DbEngineTest {};

// A lock table made before locks were stored under their key gets that key, and its locks stay.
TEST_P(LockKeyTest, AnExistingLockTableIsKeyedByItsLocksAndKeepsThem)
{
    db.close();
    db::DBDatabase raw;
    ASSERT_EQ(0u, raw.open(scratch->type(), scratch->params()));
    for (const char *sql :
         {"drop table dblock",
          "create table dblock (locktype int, lockkey varchar(64) collate utf8mb4_nopad_bin, "
          "holder varchar(40), workstation varchar(64), program varchar(64), pid int, pidstart "
          "varchar(32), taken datetime, heartbeat datetime) engine=InnoDB default "
          "charset=utf8mb4 collate=utf8mb4_unicode_ci",
          "create unique index dblock_primary on dblock (locktype, lockkey)",
          "insert into dblock (locktype, lockkey, holder) values (4, 'KEPT', 'gone')",
          "insert into dblock (locktype, lockkey, holder) values (4, null, 'broken')"})
        ASSERT_EQ(0u, raw.execute(ZKString(sql))) << sql;
    raw.close();
    ASSERT_EQ(0u, db.open(scratch->type(), scratch->params()))
        << db::DBDatabase::lastErrorText().toUtf8();
    zeviq::ZKValue key, rows;
    ASSERT_EQ(0u, db.execute("select group_concat(column_name order by seq_in_index) from "
                             "information_schema.statistics where table_schema = database() and "
                             "table_name = 'dblock' and index_name = 'PRIMARY'",
                             key));
    EXPECT_EQ(ZKString("locktype,lockkey"), key.toString());
    ASSERT_EQ(0u, db.execute("select group_concat(holder) from dblock", rows));
    EXPECT_EQ(ZKString("gone"), rows.toString());
    // A second program opening it finds it keyed.
    db::DBGeneralDatabase second;
    ASSERT_EQ(0u, second.open(scratch->type(), scratch->params()));
    EXPECT_TRUE(second.lockRecord("FRESH", 4, false));
}

// A lock taken and given up many times while another session's open transaction holds off
// the server's clean-up is taken again locking its own row only, not one more for every time
// it was taken before.
TEST_P(LockKeyTest, ALockTakenAgainAfterManyTakesLocksOnlyItsRow)
{
    db::DBDatabase reader, probe;
    ASSERT_EQ(0u, reader.open(scratch->type(), scratch->params()));
    ASSERT_EQ(0u, probe.open(scratch->type(), scratch->params()));
    ASSERT_EQ(0u, reader.beginTransaction());
    zeviq::ZKValue seen;
    ASSERT_EQ(0u, reader.execute("select count(*) from dblock", seen));
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(db.lockRecord("RACE", 5, false)) << i;
        ASSERT_TRUE(db.unlockRecord("RACE", 5)) << i;
    }
    ASSERT_EQ(0u, probe.beginTransaction());
    ASSERT_EQ(0u, probe.execute("insert into dblock (locktype, lockkey, holder) values (5, "
                                "'RACE', 'probe')"));
    // The server renews its table of transactions only when nobody has read it for 0.1 s, so
    // a read soon after another one may not list the probe's yet.
    zeviq::ZKValue locked;
    unsigned status = DB_STATUS_NO_ROW;
    for (int attempt = 0; attempt < 20 && status == DB_STATUS_NO_ROW; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        status = probe.execute("select trx_rows_locked from information_schema.innodb_trx where "
                               "trx_mysql_thread_id = connection_id()",
                               locked);
    }
    ASSERT_EQ(0u, status) << db::DBDatabase::lastErrorText().toUtf8();
    EXPECT_LT(locked.toInt32(), 10);
    EXPECT_EQ(0u, probe.rollbackTransaction());
    EXPECT_EQ(0u, reader.rollbackTransaction());
}

ZK_DB_SERVER_ENGINE_TESTS(LockKeyTest);
