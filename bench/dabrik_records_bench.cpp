// The master database library's record classes beside the same work through the database
// library directly, on a SQLite file and on a MariaDB server:
// - ScanCode::load(code) among 1,000,000 codes, beside getRecord with the same where clause;
// - a journal with three lines and a payment saved as a unit, beside the same statements
//   (a transaction, the counter, five inserts);
// - attaching a fresh database (every table made), attaching it again (every table checked),
//   and a bare open and close of the same database.
//
// The MariaDB benchmarks need a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD
// and _DATABASE as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_records_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchDatabases.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Journal.h"
#include "dabrik/ScanCode.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using benchdb::env;
using benchdb::folder;
using benchdb::params;
using benchdb::typeOf;

constexpr int kCodes = 1000000;

bool noServer(const std::string &engine, benchmark::State &state)
{
    if (engine != "sqlite" && env("ZK_TEST_MYSQL_HOST").empty()) {
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return true;
    }
    return false;
}

// Drops every table of the library's classes, so that the next attach makes them all.
void dropLibraryTables(db::DBGeneralDatabase &database)
{
    for (db::DBDataObject *record : Dabrik::getLibraryDataObjects())
        database.execute(zeviq::ZKString("drop table if exists ") +
                         database.sqlIdentifier(record->tableName()));
    database.execute("delete from dboption");
    database.execute("delete from idctrl");
}

// One attached database per engine, with the library's tables and a million scan codes.
db::DBGeneralDatabase *codes(const std::string &engine, benchmark::State &state)
{
    static db::DBGeneralDatabase sqlite, maria;
    static bool sqliteReady = false, mariaReady = false;
    if (noServer(engine, state))
        return nullptr;
    db::DBGeneralDatabase &database = engine == "sqlite" ? sqlite : maria;
    bool &ready = engine == "sqlite" ? sqliteReady : mariaReady;
    if (!ready) {
        if (database.open(typeOf(engine), zeviq::ZKString(params(engine, "codes.mdb"))) != 0) {
            state.SkipWithError("cannot open the database");
            return nullptr;
        }
        dropLibraryTables(database);
        theDabrik.attachDB(&database, false);
        // Many rows a statement: a million single inserts would take the whole run.
        constexpr int kBatch = 1000;
        database.beginTransaction();
        for (int first = 1; first <= kCodes; first += kBatch) {
            std::string sql = "insert into scancode (code, type, objid) values ";
            for (int i = first; i < first + kBatch; ++i)
                sql += (i == first ? "" : ",") + std::string("('MBR") + std::to_string(i) +
                       "', 2, " + std::to_string(i) + ")";
            if (database.execute(zeviq::ZKString(sql)) != 0) {
                state.SkipWithError("cannot fill the scan codes");
                return nullptr;
            }
        }
        database.commitTransaction();
        ready = true;
    }
    theDabrik.attachDB(&database, true);
    return &database;
}

// The codes asked for, spread over the table.
zeviq::ZKString codeAt(int64_t i)
{
    return zeviq::ZKString::format("MBR%d", static_cast<int>((i * 7919) % kCodes) + 1);
}

void ScanCodeLoad(benchmark::State &state, const std::string &engine)
{
    if (!codes(engine, state))
        return;
    int64_t i = 0;
    for (auto _ : state) {
        ScanCode code;
        if (!code.load(codeAt(i++)))
            state.SkipWithError("code not found");
        benchmark::DoNotOptimize(code);
    }
    state.SetItemsProcessed(state.iterations());
}

void ScanCodeGetRecord(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = codes(engine, state);
    if (!database)
        return;
    int64_t i = 0;
    for (auto _ : state) {
        ScanCode code;
        if (database->getRecord(code, zeviq::ZKString("where ") + database->sqlIdentifier("code") +
                                          " = " + database->sqlQuote(codeAt(i++))) != 0)
            state.SkipWithError("code not found");
        benchmark::DoNotOptimize(code);
    }
    state.SetItemsProcessed(state.iterations());
}

JournalEntry line(int entry)
{
    JournalEntry e;
    e.entry(entry);
    e.type(JournalEntry::TypeTransactionCode);
    e.subtype(1000);
    e.code("DAY");
    e.amount(zeviq::ZKMoney(500));
    e.description("Day ticket");
    return e;
}

Journal header()
{
    Journal journal;
    journal.member(42);
    journal.payment(Journal::PaymentCash);
    journal.amount(zeviq::ZKMoney(1500));
    journal.setStandardLoggingParams(1, 0, "Front desk", "till-1", 1, 1, 20001);
    return journal;
}

void JournalAsUnit(benchmark::State &state, const std::string &engine)
{
    if (!codes(engine, state))
        return;
    for (auto _ : state) {
        Journal journal = header();
        zeviq::ZKArray<JournalEntry> lines;
        for (int e = 1; e <= 3; ++e)
            lines.add(line(e));
        zeviq::ZKArray<JournalPayment> payments;
        JournalPayment paid;
        paid.entry(1);
        paid.type(1);
        paid.amount(zeviq::ZKMoney(1500));
        payments.add(paid);
        if (!journal.save(lines, payments))
            state.SkipWithError("journal not saved");
    }
    state.SetItemsProcessed(state.iterations());
}

void JournalStatements(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = codes(engine, state);
    if (!database)
        return;
    for (auto _ : state) {
        Journal journal = header();
        journal.id(database->getNextID(Journal::IdCounter, "", true));
        database->beginTransaction();
        bool done = database->insertRecord(journal) == 0;
        for (int e = 1; e <= 3; ++e) {
            JournalEntry l = line(e);
            l.id(journal.id());
            done = done && database->insertRecord(l) == 0;
        }
        JournalPayment paid;
        paid.id(journal.id());
        paid.entry(1);
        paid.type(1);
        paid.amount(zeviq::ZKMoney(1500));
        done = done && database->insertRecord(paid) == 0;
        if (database->commitTransaction() != 0 || !done)
            state.SkipWithError("journal not saved");
    }
    state.SetItemsProcessed(state.iterations());
}

void AttachFresh(benchmark::State &state, const std::string &engine)
{
    if (noServer(engine, state))
        return;
    db::DBGeneralDatabase database;
    if (database.open(typeOf(engine), zeviq::ZKString(params(engine, "attach.mdb"))) != 0) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        dropLibraryTables(database);
        state.ResumeTiming();
        theDabrik.attachDB(&database, false);
    }
    theDabrik.attachDB(nullptr, true);
}

void AttachAgain(benchmark::State &state, const std::string &engine)
{
    if (noServer(engine, state))
        return;
    db::DBGeneralDatabase database;
    if (database.open(typeOf(engine), zeviq::ZKString(params(engine, "attach.mdb"))) != 0) {
        state.SkipWithError("cannot open the database");
        return;
    }
    theDabrik.attachDB(&database, false);
    for (auto _ : state)
        theDabrik.attachDB(&database, false);
    theDabrik.attachDB(nullptr, true);
}

void BareOpen(benchmark::State &state, const std::string &engine)
{
    if (noServer(engine, state))
        return;
    const zeviq::ZKString p(params(engine, "attach.mdb"));
    for (auto _ : state) {
        db::DBGeneralDatabase database;
        if (database.open(typeOf(engine), p) != 0)
            state.SkipWithError("cannot open the database");
        database.close();
    }
}

#define ENGINES(bench, unit)                                                                       \
    BENCHMARK_CAPTURE(bench, sqlite, std::string("sqlite"))->Unit(unit);                           \
    BENCHMARK_CAPTURE(bench, mariadb, std::string("mariadb"))->Unit(unit)

ENGINES(ScanCodeLoad, benchmark::kMicrosecond);
ENGINES(ScanCodeGetRecord, benchmark::kMicrosecond);
ENGINES(JournalAsUnit, benchmark::kMicrosecond);
ENGINES(JournalStatements, benchmark::kMicrosecond);
ENGINES(AttachFresh, benchmark::kMillisecond);
ENGINES(AttachAgain, benchmark::kMillisecond);
ENGINES(BareOpen, benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
