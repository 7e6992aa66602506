// Shop order lines and basket lines of 10,000 and 20,000 rows on SQLite and MariaDB, written
// through the records (ShopOrderItem::save taking each id from counter 40, ShopBasketItem::save)
// and read back with loadRecords, beside the same rows through plain inserts and one select
// into a record set (the floor). Each write runs in one transaction on both sides.
//
// Both sides run with the allocator's thresholds fixed (trim 64 MiB, mmap 32 MiB): by default
// glibc hands freed memory back to the system or keeps it by what was freed before, so that a
// side's pages came fresh or ready by the order of the runs and each side's size rather than by
// its work. SHOP_BENCH_ALLOCATOR=default runs with the allocator as it comes.
//
// MariaDB needs a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD and _DATABASE
// as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_shop_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "BenchDatabases.h"
#include "dabrik/Dabrik.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ShopBasket.h"
#include "dabrik/ShopOrder.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using zeviq::ZKString;

db::DBGeneralDatabase *attach(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database =
        benchdb::openOnce(state, engine, "shop.mdb", [](db::DBGeneralDatabase &opened) {
            theDabrik.attachDB(&opened, false);
            return true;
        });
    if (database)
        theDabrik.attachDB(database, true);
    return database;
}

void clearTables(db::DBGeneralDatabase &database)
{
    database.execute("delete from shoporderitem");
    database.execute("delete from shopbasketitem");
}

// Writes n rows into the emptied tables a run, in one transaction: the records' own when
// throughRecords, else the connection's; write(database, i) writes row i.
void writeRows(benchmark::State &state, const std::string &engine, bool throughRecords,
               const std::function<bool(db::DBGeneralDatabase &, int)> &write)
{
    db::DBGeneralDatabase *database = attach(state, engine);
    if (!database)
        return;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        clearTables(*database);
        state.ResumeTiming();
        std::optional<RecordTransaction> transaction;
        if (throughRecords)
            transaction.emplace();
        else
            database->beginTransaction();
        for (int i = 0; i < n; ++i)
            if (!write(*database, i)) {
                state.SkipWithError(throughRecords ? "a save failed" : "an insert failed");
                return;
            }
        if (transaction)
            transaction->commit();
        else
            database->commitTransaction();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void WriteOrderLines(benchmark::State &state, const std::string &engine)
{
    writeRows(state, engine, true, [](db::DBGeneralDatabase &, int i) {
        ShopOrderItem line;
        line.order(1);
        line.set("orderline", i);
        line.quantity(1);
        line.title("Line");
        line.set("lineprice", zeviq::ZKMoney(i, 0));
        return line.save();
    });
}

void WriteOrderLinesFloor(benchmark::State &state, const std::string &engine)
{
    writeRows(state, engine, false, [](db::DBGeneralDatabase &database, int i) {
        return database.execute(ZKString::format(
                   "insert into shoporderitem (id, orderid, orderline, quantity, code, title, "
                   "lineprice, created, updated) values (%d, 1, %d, 1, '%08d', 'Line', %d, "
                   "'2026-06-01 12:00:00', '2026-06-01 12:00:00')",
                   i + 1, i, i + 1, i * 100)) == 0;
    });
}

void WriteBasketLines(benchmark::State &state, const std::string &engine)
{
    writeRows(state, engine, true, [](db::DBGeneralDatabase &, int i) {
        ShopBasketItem line;
        line.basket(1);
        line.line(i);
        line.item(i);
        line.quantity(1);
        return line.save();
    });
}

void WriteBasketLinesFloor(benchmark::State &state, const std::string &engine)
{
    writeRows(state, engine, false, [](db::DBGeneralDatabase &database, int i) {
        return database.execute(ZKString::format(
                   "insert into shopbasketitem (basket, line, item, quantity, created, updated) "
                   "values (1, %d, %d, 1, '2026-06-01 12:00:00', '2026-06-01 12:00:00')",
                   i, i)) == 0;
    });
}

// Fills both tables with n rows once per size.
bool fill(db::DBGeneralDatabase &database, int n)
{
    static std::map<db::DBGeneralDatabase *, int> filled;
    if (filled[&database] == n)
        return true;
    clearTables(database);
    RecordTransaction transaction;
    for (int i = 0; i < n; ++i) {
        ShopOrderItem line;
        line.order(1);
        line.title("Line");
        ShopBasketItem item;
        item.basket(1);
        item.line(i);
        item.quantity(1);
        if (!line.save() || !item.save())
            return false;
    }
    filled[&database] = n;
    return transaction.commit();
}

// The engine's database with n lines of each kind, or null with the benchmark skipped.
db::DBGeneralDatabase *filledFor(benchmark::State &state, const std::string &engine, int n)
{
    db::DBGeneralDatabase *database = attach(state, engine);
    if (!database || !fill(*database, n)) {
        state.SkipWithError("no rows");
        return nullptr;
    }
    return database;
}

template <class T>
void ReadRecords(benchmark::State &state, const std::string &engine)
{
    const int n = static_cast<int>(state.range(0));
    if (!filledFor(state, engine, n))
        return;
    for (auto _ : state) {
        zeviq::ZKArray<T> rows;
        if (!T::loadRecords(rows, "", "") || rows.size() != n)
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ReadFloor(benchmark::State &state, const std::string &engine, const char *sql)
{
    const int n = static_cast<int>(state.range(0));
    db::DBGeneralDatabase *database = filledFor(state, engine, n);
    if (!database)
        return;
    for (auto _ : state) {
        db::DBRecordSet rows;
        if (database->execute(ZKString(sql), rows) != 0 || rows.rowCount() != n)
            state.SkipWithError("the read failed");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ReadOrderLines(benchmark::State &state, const std::string &engine)
{
    ReadRecords<ShopOrderItem>(state, engine);
}
void ReadOrderLinesFloor(benchmark::State &state, const std::string &engine)
{
    ReadFloor(state, engine, "select * from shoporderitem order by id");
}
void ReadBasketLines(benchmark::State &state, const std::string &engine)
{
    ReadRecords<ShopBasketItem>(state, engine);
}
void ReadBasketLinesFloor(benchmark::State &state, const std::string &engine)
{
    ReadFloor(state, engine, "select * from shopbasketitem order by basket,line");
}

} // namespace

#define SHOP_BENCH(fn, engine)                                                                     \
    BENCHMARK_CAPTURE(fn, engine, std::string(#engine))                                            \
        ->Arg(10000)                                                                               \
        ->Arg(20000)                                                                               \
        ->Iterations(3)                                                                            \
        ->Unit(benchmark::kMillisecond)

// Each record benchmark is followed by its floor, engine by engine.
SHOP_BENCH(WriteOrderLines, sqlite);
SHOP_BENCH(WriteOrderLinesFloor, sqlite);
SHOP_BENCH(WriteBasketLines, sqlite);
SHOP_BENCH(WriteBasketLinesFloor, sqlite);
SHOP_BENCH(ReadOrderLines, sqlite);
SHOP_BENCH(ReadOrderLinesFloor, sqlite);
SHOP_BENCH(ReadBasketLines, sqlite);
SHOP_BENCH(ReadBasketLinesFloor, sqlite);
SHOP_BENCH(WriteOrderLines, mariadb);
SHOP_BENCH(WriteOrderLinesFloor, mariadb);
SHOP_BENCH(WriteBasketLines, mariadb);
SHOP_BENCH(WriteBasketLinesFloor, mariadb);
SHOP_BENCH(ReadOrderLines, mariadb);
SHOP_BENCH(ReadOrderLinesFloor, mariadb);
SHOP_BENCH(ReadBasketLines, mariadb);
SHOP_BENCH(ReadBasketLinesFloor, mariadb);

int main(int argc, char **argv)
{
    const char *allocator = std::getenv("SHOP_BENCH_ALLOCATOR");
    if (!allocator || std::strcmp(allocator, "default") != 0) {
        mallopt(M_TRIM_THRESHOLD, 64 << 20);
        mallopt(M_MMAP_THRESHOLD, 32 << 20);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
