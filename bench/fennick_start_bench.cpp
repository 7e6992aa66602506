// A program's second start: the application base's init on a database whose tables are all
// there, on a SQLite file and on a MariaDB server, with few and with many rows; its time and the
// number of statements it sends, which must not grow with the rows.
//
// The statements are counted on SQLite by a trace on every connection the process opens, on
// MariaDB by the server's count of client statements (a server of the run's own, as
// tests/support/services/mariadb.sh starts one: ZK_TEST_MYSQL_HOST and the others).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "BenchDatabases.h"
#include "BenchInstallation.h"
#include "TempFolder.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKCrypt.h"
#include "zeviq/ZKLog.h"
#include "zeviq/ZKRegistry.h"

namespace {

using benchdb::env;

constexpr const char *Key = "Software/Halvern/KVR";
std::atomic<long> g_sqliteStatements{0};
// A failed start says why here rather than in a message box.
zeviq::ZKLog g_log(zeviq::ZKString("stdout:"));

int countStatement(unsigned, void *, void *, void *)
{
    ++g_sqliteStatements;
    return 0;
}

int traceConnection(sqlite3 *db, const char **, const struct sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, countStatement, nullptr);
    return SQLITE_OK;
}

// The server's count of statements from clients, read on a connection of its own.
long serverStatements(db::DBDatabase &admin)
{
    zeviq::ZKArray<db::DBGenericDataObject> rows;
    admin.execute("show global status like 'Questions'", rows);
    return rows.size() == 1 ? rows.get(0).getString("Value").toInt32() : -1;
}

// One installation per engine and row count, made and filled at its first use.
struct Installation {
    zktest::TempFolder folder;
    std::unique_ptr<zktest::MovedRegistry> moved;
    std::string database;
};

bool prepare(const std::string &engine, int rows, benchmark::State &state)
{
    static std::map<std::string, std::unique_ptr<Installation>> made;
    const std::string name = engine + std::to_string(rows);
    theAppConfig.closeDatabase();
    auto &slot = made[name];
    const bool fresh = !slot;
    if (fresh)
        slot = std::make_unique<Installation>();
    Installation &i = *slot;
    // The one that goes takes the settings away: it goes first.
    i.moved.reset();
    i.moved = std::make_unique<zktest::MovedRegistry>(i.folder);
    if (!fresh)
        return true;
    auto machine = [](const char *value, const std::string &text) {
        zeviq::zk_registry_setString(zeviq::ZKRegistryLocalMachine, Key, value, text);
    };
    machine("resourcedir", ZK_RESOURCE_DIR);
    machine("datadir", i.folder.file("data"));
    zeviq::zk_registry_setInteger(zeviq::ZKRegistryLocalMachine, Key, "setupcomplete", 1);
    zeviq::zk_registry_setString(zeviq::ZKRegistryCurrentUser, Key, "cardsdir",
                                 i.folder.file("templates"));
    if (engine == "mariadb") {
        if (env("ZK_TEST_MYSQL_HOST").empty()) {
            state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
            return false;
        }
        i.database = env("ZK_TEST_MYSQL_DATABASE") + "_start" + std::to_string(rows);
        db::DBDatabase admin;
        admin.open(db::DBDatabase::TypeMySql,
                   zeviq::ZKString(
                       "host=" + env("ZK_TEST_MYSQL_HOST") + "&port=" + env("ZK_TEST_MYSQL_PORT") +
                       "&database=" + env("ZK_TEST_MYSQL_DATABASE") + "&username=" +
                       env("ZK_TEST_MYSQL_USER") + "&passwd=" + env("ZK_TEST_MYSQL_PASSWORD")));
        admin.execute(zeviq::ZKString("drop database if exists `" + i.database + "`"));
        admin.execute(zeviq::ZKString("create database `" + i.database + "`"));
        benchdb::useServerDatabase(i.database);
    }
    // The first start makes every table; the rows come after it.
    if (!theAppConfig.init(20002, &g_log, false, true)) {
        state.SkipWithError("the first start failed");
        return false;
    }
    theAppDB.beginTransaction();
    for (int n = 1; n <= rows; ++n)
        theAppDB.execute(zeviq::ZKString::format(
            "insert into contact (id, name, surname) values (%d, 'Name', 'Surname %d')", n, n));
    theAppDB.commitTransaction();
    theAppConfig.closeDatabase();
    return true;
}

void secondStart(benchmark::State &state, const std::string &engine)
{
    const int rows = static_cast<int>(state.range(0));
    if (!prepare(engine, rows, state))
        return;
    db::DBDatabase admin;
    if (engine == "mariadb")
        admin.open(db::DBDatabase::TypeMySql,
                   zeviq::ZKString(
                       "host=" + env("ZK_TEST_MYSQL_HOST") + "&port=" + env("ZK_TEST_MYSQL_PORT") +
                       "&database=" + env("ZK_TEST_MYSQL_DATABASE") + "&username=" +
                       env("ZK_TEST_MYSQL_USER") + "&passwd=" + env("ZK_TEST_MYSQL_PASSWORD")));
    long statements = 0;
    long starts = 0;
    for (auto _ : state) {
        const long before =
            engine == "mariadb" ? serverStatements(admin) : g_sqliteStatements.load();
        if (!theAppConfig.init(20002, &g_log, false, true)) {
            state.SkipWithError("a start failed");
            break;
        }
        state.PauseTiming();
        // The status query itself is one statement of the server's count.
        statements += engine == "mariadb" ? serverStatements(admin) - before - 1
                                          : g_sqliteStatements.load() - before;
        ++starts;
        theAppConfig.closeDatabase();
        state.ResumeTiming();
    }
    if (starts)
        state.counters["statements"] = static_cast<double>(statements) / starts;
}

void BM_SecondStartSqlite(benchmark::State &state) { secondStart(state, "sqlite"); }
void BM_SecondStartMariaDb(benchmark::State &state) { secondStart(state, "mariadb"); }

const bool traced = [] {
    return sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection)) == SQLITE_OK;
}();

} // namespace

BENCHMARK(BM_SecondStartSqlite)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SecondStartMariaDb)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
