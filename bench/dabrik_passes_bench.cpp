// Pass codes taken from eight workstations at once on a MariaDB server: PassType's
// getNextCode(true), which steps the prefix's counter in a transaction and reads the step
// back, beside the bare counter statement (one update, committed by itself) from as many
// threads. Each thread has its own connection.
//
// It needs a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD and _DATABASE as
// scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dabrik_passes_bench; bash "$dir"/mariadb.stop
#include <benchmark/benchmark.h>

#include <mutex>
#include <string>

#include "BenchDatabases.h"
#include "dabrik/Dabrik.h"
#include "dabrik/PassType.h"
#include "dorvex/DBGeneralDatabase.h"

namespace {

using benchdb::env;
using benchdb::params;
using benchdb::typeOf;

db::DBGeneralDatabase *server(benchmark::State &state)
{
    static std::mutex mutex;
    static db::DBGeneralDatabase database;
    static bool ready = false;
    std::lock_guard<std::mutex> lock(mutex);
    if (env("ZK_TEST_MYSQL_HOST").empty()) {
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return nullptr;
    }
    if (!ready) {
        if (database.open(typeOf("mariadb"), zeviq::ZKString(params("mariadb", ""))) != 0) {
            state.SkipWithError("cannot open the database");
            return nullptr;
        }
        theDabrik.attachDB(&database, false);
        database.execute(zeviq::ZKString::format(
            "delete from idctrl where type = %d and idkey in ('BEN', 'RAW')",
            PassType::CodeCounter));
        database.execute(zeviq::ZKString::format(
            "insert into idctrl (type, idkey, nextid) values (%d, 'BEN', 1), (%d, 'RAW', 1)",
            PassType::CodeCounter, PassType::CodeCounter));
        ready = true;
    }
    return &database;
}

void NextPassCode(benchmark::State &state)
{
    if (!server(state))
        return;
    PassType type;
    type.prefix("BEN");
    for (auto _ : state)
        if (type.getNextCode(true).isEmpty())
            state.SkipWithError("no code");
    state.SetItemsProcessed(state.iterations());
}

void BareCounterStatement(benchmark::State &state)
{
    db::DBGeneralDatabase *database = server(state);
    if (!database)
        return;
    const zeviq::ZKString sql = zeviq::ZKString::format(
        "update idctrl set nextid = nextid + 1 where type = %d and idkey = 'RAW'",
        PassType::CodeCounter);
    for (auto _ : state)
        if (database->execute(sql) != 0)
            state.SkipWithError("the update failed");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(NextPassCode)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCounterStatement)->Threads(8)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
