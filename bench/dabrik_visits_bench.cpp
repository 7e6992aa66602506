// Visits and loyalty points through the master database library, beside the same work
// through the database library directly, on a SQLite file and on a MariaDB server:
// - a points booking (balance and ledger entry in one transaction) from one workstation,
//   beside its statements, and from eight workstations at once (eight threads, each with
//   its own connection and member) on MariaDB;
// - LoyaltyPointsRatio::getCurrentAmount among 1,000 rules, beside its query read raw;
// - a logged entry (visit log row, session opened) and its exit (visit log row, session
//   closed) on a visit log that holds many rows: 1,000,000 by default, or as many as
//   ZK_BENCH_VISIT_ROWS says (10000000 for the full size).
//
// The MariaDB benchmarks need a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD
// and _DATABASE as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_visits_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

#include "BenchDatabases.h"
#include "dabrik/Dabrik.h"
#include "dabrik/LoyaltyPoints.h"
#include "dabrik/LoyaltyPointsRatio.h"
#include "dabrik/VisitLog.h"
#include "dabrik/VisitSession.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using benchdb::env;
using benchdb::folder;
using benchdb::params;
using benchdb::typeOf;

long long visitRows()
{
    const std::string given = env("ZK_BENCH_VISIT_ROWS");
    return given.empty() ? 1000000 : std::atoll(given.c_str());
}

// One attached database per engine, filled once: 1,000 ratio rules and the visit log rows.
db::DBGeneralDatabase *database(const std::string &engine, benchmark::State &state)
{
    static db::DBGeneralDatabase sqlite, maria;
    static bool sqliteReady = false, mariaReady = false;
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (engine != "sqlite" && env("ZK_TEST_MYSQL_HOST").empty()) {
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return nullptr;
    }
    db::DBGeneralDatabase &db = engine == "sqlite" ? sqlite : maria;
    bool &ready = engine == "sqlite" ? sqliteReady : mariaReady;
    if (ready)
        return &db;
    if (db.open(typeOf(engine), zeviq::ZKString(params(engine, "visits.mdb"))) != 0) {
        state.SkipWithError("cannot open the database");
        return nullptr;
    }
    for (const char *table :
         {"loyaltypoints", "loyaltypointsentry", "loyaltypointsratio", "visitlog", "visitsession"})
        db.execute(zeviq::ZKString("drop table if exists ") + table);
    theDabrik.attachDB(&db, false);
    db.beginTransaction();
    // Rules of other organisations and kinds, and the one the look-up finds.
    for (int i = 0; i < 999; ++i)
        db.execute(zeviq::ZKString::format(
            "insert into loyaltypointsratio (type, organisation, facility, membertype, alldates, "
            "alltimes, alldays, amount) values (%d, %d, %d, 0, 1, 1, 1, %d)",
            1 + i % 4, 10 + i % 50, i % 7, i));
    db.execute("insert into loyaltypointsratio (type, organisation, facility, membertype, "
               "alldates, alltimes, alldays, amount) values (3, 0, 0, 0, 1, 1, 1, 10)");
    constexpr int kBatch = 1000;
    for (long long first = 0; first < visitRows(); first += kBatch) {
        std::string sql = "insert into visitlog (member, logtime, logcode, guests, organisation, "
                          "facility, terminal) values ";
        for (long long i = first; i < first + kBatch; ++i)
            sql += (i == first ? "" : ",") + std::string("(") + std::to_string(i % 50000 + 1) +
                   ", '2026-01-01 10:00:00', " + std::to_string(1 + i % 2) + ", 0, 1, " +
                   std::to_string(i % 7) + ", 1)";
        if (db.execute(zeviq::ZKString(sql)) != 0) {
            state.SkipWithError("cannot fill the visit log");
            return nullptr;
        }
    }
    db.commitTransaction();
    ready = true;
    return &db;
}

LoyaltyPointsEntry booking(int member)
{
    LoyaltyPointsEntry entry;
    entry.member(member);
    entry.action(LoyaltyPointsEntry::Add);
    entry.amount(1);
    entry.info("Auto-add points for visit");
    entry.setStandardLoggingParams(1, 1, "Front desk", "till-1", 1, 1, 20001);
    return entry;
}

std::atomic<int> g_nextMember{1000};

void PointsBooking(benchmark::State &state, const std::string &engine)
{
    if (!database(engine, state))
        return;
    // Each thread books its own member, whose balance row is made by its first booking.
    const int member = g_nextMember++;
    for (auto _ : state) {
        LoyaltyPointsEntry entry = booking(member);
        if (!LoyaltyPoints::book(entry))
            state.SkipWithError("booking failed");
    }
    state.SetItemsProcessed(state.iterations());
}

// The booking's statements for a member whose balance row exists: a transaction, the
// balance changed in place and read back, the entry inserted.
void PointsStatements(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *db = database(engine, state);
    if (!db)
        return;
    const int member = g_nextMember++;
    db->execute(zeviq::ZKString::format(
        "insert into loyaltypoints (id, organisation, amount) values (%d, 1, 0)", member));
    const zeviq::ZKString where =
        zeviq::ZKString::format("where id = %d and organisation = 1", member);
    for (auto _ : state) {
        LoyaltyPointsEntry entry = booking(member);
        zeviq::ZKValue amount;
        bool done = db->beginTransaction() == 0 &&
                    db->execute("update loyaltypoints set amount = amount + 1 " + where) == 0 &&
                    db->execute("select amount from loyaltypoints " + where, amount) == 0;
        entry.balance(amount.toInt32());
        entry.logtime(zeviq::ZKLocalTime::now());
        done = done && db->insertRecord(entry) == 0;
        if (db->commitTransaction() != 0 || !done)
            state.SkipWithError("booking failed");
    }
    state.SetItemsProcessed(state.iterations());
}

void RuleInForce(benchmark::State &state, const std::string &engine)
{
    if (!database(engine, state))
        return;
    for (auto _ : state) {
        const int amount =
            LoyaltyPointsRatio::getCurrentAmount(LoyaltyPointsRatio::PointsPerVisit, 3, 2, 0);
        if (amount != 10)
            state.SkipWithError("wrong rule");
        benchmark::DoNotOptimize(amount);
    }
    state.SetItemsProcessed(state.iterations());
}

// The look-up's query with its rows read raw, without records or the tests.
void RuleQuery(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *db = database(engine, state);
    if (!db)
        return;
    const zeviq::ZKString sql =
        "select * from loyaltypointsratio where type = 3 AND (organisation = 0 OR organisation = "
        "3) AND (facility = 0 OR facility = 2) AND membertype = 0 order by organisation desc, "
        "facility desc, membertype desc, alldates, alldays, alltimes, startdate desc, starttime "
        "desc";
    for (auto _ : state) {
        db::DBRecordSet rows;
        if (db->execute(sql, rows) != 0 || rows.rowCount() == 0)
            state.SkipWithError("query failed");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations());
}

VisitLog visit(int member, int logcode)
{
    VisitLog log;
    log.member(member);
    log.logcode(logcode);
    log.guests(0);
    log.logtime(zeviq::ZKLocalTime::now());
    log.setStandardLoggingParams(1, 3, "Gate", "gate-1", 1, 0, 20002);
    return log;
}

// An entry logs its row and opens the member's session; the exit logs its row and closes it.
void EntryAndExit(benchmark::State &state, const std::string &engine)
{
    if (!database(engine, state))
        return;
    int member = 0;
    for (auto _ : state) {
        member = member % 50000 + 1;
        VisitLog entry = visit(member, VisitLog::Entry);
        VisitSession::removeEntry(member, 1, 3);
        bool done = entry.save(false);
        VisitSession session(entry);
        done = done && session.save(false);
        VisitLog exit = visit(member, VisitLog::Exit);
        done = done && exit.save(false) && VisitSession::removeEntry(member, 1, 3);
        if (!done)
            state.SkipWithError("visit not logged");
    }
    state.SetItemsProcessed(state.iterations());
}

// The same statements: two inserts into visitlog, one into visitsession, two deletes.
void EntryAndExitStatements(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *db = database(engine, state);
    if (!db)
        return;
    int member = 0;
    for (auto _ : state) {
        member = member % 50000 + 1;
        const zeviq::ZKString where = zeviq::ZKString::format(
            "where member = %d and organisation = 1 and facility = 3", member);
        VisitLog entry = visit(member, VisitLog::Entry);
        bool done =
            db->execute("delete from visitsession " + where) == 0 && db->insertRecord(entry) == 0;
        VisitSession session(entry);
        done = done && db->insertRecord(session) == 0;
        VisitLog exit = visit(member, VisitLog::Exit);
        done = done && db->insertRecord(exit) == 0 &&
               db->execute("delete from visitsession " + where) == 0;
        if (!done)
            state.SkipWithError("visit not logged");
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(PointsBooking, sqlite, std::string("sqlite"))->UseRealTime();
BENCHMARK_CAPTURE(PointsStatements, sqlite, std::string("sqlite"))->UseRealTime();
BENCHMARK_CAPTURE(PointsBooking, mariadb, std::string("mariadb"))->UseRealTime();
BENCHMARK_CAPTURE(PointsStatements, mariadb, std::string("mariadb"))->UseRealTime();
BENCHMARK_CAPTURE(PointsBooking, mariadb, std::string("mariadb"))->Threads(8)->UseRealTime();
BENCHMARK_CAPTURE(RuleInForce, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(RuleQuery, sqlite, std::string("sqlite"));
BENCHMARK_CAPTURE(RuleInForce, mariadb, std::string("mariadb"))->UseRealTime();
BENCHMARK_CAPTURE(RuleQuery, mariadb, std::string("mariadb"))->UseRealTime();
BENCHMARK_CAPTURE(EntryAndExit, sqlite, std::string("sqlite"))->UseRealTime();
BENCHMARK_CAPTURE(EntryAndExitStatements, sqlite, std::string("sqlite"))->UseRealTime();
BENCHMARK_CAPTURE(EntryAndExit, mariadb, std::string("mariadb"))->UseRealTime();
BENCHMARK_CAPTURE(EntryAndExitStatements, mariadb, std::string("mariadb"))->UseRealTime();

BENCHMARK_MAIN();
