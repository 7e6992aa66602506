// Stock bookings and group replacements on SQLite and MariaDB: Stock::add of one piece under
// the code's lock beside the bare atomic update on the same connection, and the replacement
// of variation groups and item entries of 10,000 and 20,000 rows (half changed, a quarter new,
// a quarter gone). The race: eight workstations on MariaDB and four on one SQLite file, each a
// program of its own booking 500 single pieces on one code, two adds to one use, asking again
// after a refused lock; pieces per second and refused locks per piece.
//
// MariaDB needs a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD and _DATABASE
// as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_stock_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchDatabases.h"
#include "dabrik/Dabrik.h"
#include "dabrik/Stock.h"
#include "dabrik/StockEntry.h"
#include "dabrik/StockItem.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKProcess.h"

namespace {

using zeviq::ZKString;

// One database per engine, attached to the library while a benchmark of that engine runs.
db::DBGeneralDatabase *attach(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database =
        benchdb::openOnce(state, engine, "stock.mdb", [](db::DBGeneralDatabase &opened) {
            theDabrik.attachDB(&opened, false);
            opened.checkTables();
            return true;
        });
    if (database)
        theDabrik.attachDB(database, false);
    return database;
}

void StockAdd(benchmark::State &state, const std::string &engine)
{
    if (!attach(state, engine))
        return;
    for (auto _ : state)
        if (!Stock::add(7, "BENCHLOCKED", 1))
            state.SkipWithError("the booking failed");
    state.SetItemsProcessed(state.iterations());
}

void BareAdd(benchmark::State &state, const std::string &engine)
{
    db::DBGeneralDatabase *database = attach(state, engine);
    if (!database)
        return;
    Stock::setLevel(7, "BENCHBARE", 0);
    const ZKString sql("update stock set stocklevel = stocklevel + 1 where code = 'BENCHBARE'");
    for (auto _ : state)
        if (database->execute(sql) != 0)
            state.SkipWithError("the update failed");
    state.SetItemsProcessed(state.iterations());
}

// Stores a group of n rows, then gives back the replacement: half of them changed, a quarter
// left out, and a quarter new.
zeviq::ZKArray<StockVariation> variations(int n, int item)
{
    zeviq::ZKArray<StockVariation> rows(n);
    for (int i = 0; i < n; ++i) {
        StockVariation v;
        v.title(ZKString::valueOf(i));
        rows.add(v);
    }
    StockVariation::removeRecordsForMasterItem(item);
    StockVariation::saveRecordsForMasterItem(rows, item, "size");
    zeviq::ZKArray<StockVariation> next(n);
    for (int i = 0; i < n * 3 / 4; ++i) {
        StockVariation v = rows[i];
        if (i < n / 2)
            v.title("changed");
        next.add(v);
    }
    for (int i = 0; i < n / 4; ++i) {
        StockVariation v;
        v.title("new");
        next.add(v);
    }
    return next;
}

zeviq::ZKArray<StockEntry> entries(int n, int item)
{
    zeviq::ZKArray<StockEntry> rows(n);
    for (int i = 0; i < n; ++i) {
        StockEntry e;
        e.zone(i);
        rows.add(e);
    }
    StockEntry::removeRecordsForItem(item);
    StockEntry::saveRecordsForItem(rows, item);
    zeviq::ZKArray<StockEntry> next(n);
    for (int i = 0; i < n * 3 / 4; ++i) {
        StockEntry e = rows[i];
        if (i < n / 2)
            e.department(1);
        next.add(e);
    }
    for (int i = 0; i < n / 4; ++i) {
        StockEntry e;
        e.zone(-1);
        next.add(e);
    }
    return next;
}

void ReplaceVariations(benchmark::State &state, const std::string &engine)
{
    if (!attach(state, engine))
        return;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        zeviq::ZKArray<StockVariation> next = variations(n, 9);
        state.ResumeTiming();
        if (!StockVariation::saveRecordsForMasterItem(next, 9, "size"))
            state.SkipWithError("the replacement failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void ReplaceEntries(benchmark::State &state, const std::string &engine)
{
    if (!attach(state, engine))
        return;
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        zeviq::ZKArray<StockEntry> next = entries(n, 9);
        state.ResumeTiming();
        if (!StockEntry::saveRecordsForItem(next, 9))
            state.SkipWithError("the replacement failed");
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void StockRace(benchmark::State &state, const std::string &engine)
{
    if (!attach(state, engine))
        return;
    const int stations = static_cast<int>(state.range(0)), each = 500, start = 3;
    long long refused = 0;
    for (auto _ : state) {
        Stock::setLevel(7, "RACE", start);
        std::vector<std::unique_ptr<zeviq::ZKProcess>> running;
        for (int i = 0; i < stations; ++i)
            running.push_back(std::make_unique<zeviq::ZKProcess>(
                STOCK_STATION,
                std::vector<ZKString>{ZKString::valueOf(benchdb::typeOf(engine)),
                                      ZKString(benchdb::params(engine, "stock.mdb")), "stock",
                                      ZKString::valueOf(each), "RACE"},
                zeviq::ZKProcess::CaptureOutput | zeviq::ZKProcess::NoInput));
        long long added = 0, used = 0;
        for (auto &p : running) {
            p->wait();
            std::istringstream out(p->output());
            std::string ready;
            long long a = -1, u = -1, shortUses = -1, locks = -1;
            out >> ready >> a >> u >> shortUses >> locks;
            if (p->exitCode() != 0 || ready != "ready" || a + u + shortUses != each) {
                state.SkipWithError("a workstation failed");
                return;
            }
            added += a;
            used += u;
            refused += locks;
        }
        if (Stock::level(7, "RACE") != start + added - used) {
            state.SkipWithError("the level is not the start plus the adds less the uses");
            return;
        }
    }
    const double pieces = static_cast<double>(state.iterations()) * stations * each;
    state.counters["pieces"] = benchmark::Counter(pieces, benchmark::Counter::kIsRate);
    state.counters["refused_per_piece"] = static_cast<double>(refused) / pieces;
}

} // namespace

// The locked booking and its floor alternate, engine by engine.
BENCHMARK_CAPTURE(StockAdd, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareAdd, sqlite, std::string("sqlite"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StockAdd, mariadb, std::string("mariadb"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BareAdd, mariadb, std::string("mariadb"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReplaceVariations, sqlite, std::string("sqlite"))
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplaceEntries, sqlite, std::string("sqlite"))
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplaceVariations, mariadb, std::string("mariadb"))
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplaceEntries, mariadb, std::string("mariadb"))
    ->Arg(10000)
    ->Arg(20000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(StockRace, sqlite, std::string("sqlite"))
    ->Arg(4)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(StockRace, mariadb, std::string("mariadb"))
    ->Arg(8)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
