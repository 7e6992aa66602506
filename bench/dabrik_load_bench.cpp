// The master database library's multi-row load of 100,000 stock categories into an array of
// records, beside the same select through the database library into a record set, on a
// SQLite file and on a MariaDB server.
//
// The MariaDB benchmarks need a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD
// and _DATABASE as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_load_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "BenchDatabases.h"
#include "TempFolder.h"
#include "dabrik/Dabrik.h"
#include "dabrik/StockCategory.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using benchdb::env;

constexpr int kRows = 100000;

// One database per engine, filled once for the whole run and attached to the library.
db::DBGeneralDatabase *filled(const std::string &engine, benchmark::State &state)
{
    static const zktest::TempFolder folder;
    static db::DBGeneralDatabase sqlite, maria;
    static bool sqliteReady = false, mariaReady = false;
    const bool isSqlite = engine == "sqlite";
    db::DBGeneralDatabase &database = isSqlite ? sqlite : maria;
    bool &ready = isSqlite ? sqliteReady : mariaReady;
    if (!ready) {
        if (!isSqlite && env("ZK_TEST_MYSQL_HOST").empty()) {
            state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
            return nullptr;
        }
        const std::string params = isSqlite ? "filename=" + folder.file("load.mdb") + "&create=1"
                                            : "host=" + env("ZK_TEST_MYSQL_HOST") +
                                                  "&port=" + env("ZK_TEST_MYSQL_PORT") +
                                                  "&database=" + env("ZK_TEST_MYSQL_DATABASE") +
                                                  "&username=" + env("ZK_TEST_MYSQL_USER") +
                                                  "&passwd=" + env("ZK_TEST_MYSQL_PASSWORD");
        StockCategory prototype;
        if (database.open(isSqlite ? db::DBDatabase::TypeJet : db::DBDatabase::TypeMySql,
                          zeviq::ZKString(params)) != 0 ||
            database.execute("drop table if exists stockcategory") != 0 ||
            database.checkTable(prototype) != 0) {
            state.SkipWithError("cannot make the table");
            return nullptr;
        }
        database.beginTransaction();
        for (int i = 1; i <= kRows; ++i) {
            StockCategory c;
            c.id(i);
            c.code(zeviq::ZKString::format("C%d", i));
            c.title(zeviq::ZKString::format("Category %d", i));
            c.type(1 + i % 6);
            c.minorder(1);
            c.maxorder(10);
            c.hidden(false);
            c.created(zeviq::ZKLocalTime(2026, 1, 1, 12, 0, 0));
            c.updated(zeviq::ZKLocalTime(2026, 1, 1, 12, 0, 0));
            database.insertRecord(c);
        }
        database.commitTransaction();
        ready = true;
    }
    theDabrik.attachDB(&database, true);
    return &database;
}

void LoadRecords(benchmark::State &state, const std::string &engine)
{
    if (!filled(engine, state))
        return;
    for (auto _ : state) {
        zeviq::ZKArray<StockCategory> records;
        if (!StockCategory::loadRecords(records, "", "") || records.size() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(records);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void RecordSet(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = filled(engine, state);
    if (!database)
        return;
    for (auto _ : state) {
        db::DBRecordSet rows;
        if (database->execute("select * from stockcategory order by id", rows) != 0 ||
            rows.rowCount() != kRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK_CAPTURE(LoadRecords, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordSet, sqlite, std::string("sqlite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadRecords, mariadb, std::string("mariadb"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RecordSet, mariadb, std::string("mariadb"))->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
