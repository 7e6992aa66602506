// What the database benchmarks share: the environment scripts/test.sh exports for its MariaDB
// server, a temporary folder for SQLite files, an engine's database type and parameters, and a
// database kept open for every benchmark of its engine.
#ifndef BENCH_BENCHDATABASES_H
#define BENCH_BENCHDATABASES_H

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "dorvex/DBDatabase.h"
#include "dorvex/DBGeneralDatabase.h"

namespace benchdb {

inline std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

inline const zktest::TempFolder &folder()
{
    static const zktest::TempFolder f;
    return f;
}

inline int typeOf(const std::string &engine)
{
    return engine == "sqlite" ? db::DBDatabase::TypeJet : db::DBDatabase::TypeMySql;
}

// The parameters of the database of node n (from 1) of the test cluster, whose ports
// ZK_TEST_GALERA_PORTS lists.
inline std::string galeraParams(int node)
{
    std::string ports = env("ZK_TEST_GALERA_PORTS") + ",";
    for (int n = 1; n < node; ++n)
        ports.erase(0, ports.find(',') + 1);
    return "host=" + env("ZK_TEST_GALERA_HOST") + "&port=" + ports.substr(0, ports.find(',')) +
           "&database=" + env("ZK_TEST_GALERA_DATABASE") +
           "&username=" + env("ZK_TEST_GALERA_USER") + "&passwd=" + env("ZK_TEST_GALERA_PASSWORD");
}

// Empty when the engine's server is given, else why not.
inline std::string serverMissing(const std::string &engine)
{
    if (engine == "galera")
        return env("ZK_TEST_GALERA_PORTS").empty()
                   ? "no Galera cluster: set ZK_TEST_GALERA_PORTS and the others"
                   : "";
    if (engine != "sqlite" && env("ZK_TEST_MYSQL_HOST").empty())
        return "no MariaDB server: set ZK_TEST_MYSQL_HOST and the others";
    return "";
}

// The parameters of the engine's database; SQLite takes a file of the given name, the
// cluster ("galera") is its node 1.
inline std::string params(const std::string &engine, const std::string &file)
{
    if (engine == "sqlite")
        return "filename=" + folder().file(file) + "&create=1";
    if (engine == "galera")
        return galeraParams(1);
    return "host=" + env("ZK_TEST_MYSQL_HOST") + "&port=" + env("ZK_TEST_MYSQL_PORT") +
           "&database=" + env("ZK_TEST_MYSQL_DATABASE") + "&username=" + env("ZK_TEST_MYSQL_USER") +
           "&passwd=" + env("ZK_TEST_MYSQL_PASSWORD");
}

// The engine's database of that file, opened the first time a benchmark asks for it and kept
// for the rest of the run; prepare runs once, after that open. Null, the benchmark skipped,
// without the engine's server or when the open or prepare fails.
inline db::DBGeneralDatabase *
openOnce(benchmark::State &state, const std::string &engine, const std::string &file,
         const std::function<bool(db::DBGeneralDatabase &)> &prepare = nullptr)
{
    static std::map<std::string, std::unique_ptr<db::DBGeneralDatabase>> open;
    const std::string missing = serverMissing(engine);
    if (!missing.empty()) {
        state.SkipWithError(missing.c_str());
        return nullptr;
    }
    auto &database = open[engine + "/" + file];
    if (!database) {
        auto opened = std::make_unique<db::DBGeneralDatabase>();
        if (opened->open(typeOf(engine), zeviq::ZKString(params(engine, file))) != 0 ||
            (prepare && !prepare(*opened))) {
            state.SkipWithError("cannot open the database");
            return nullptr;
        }
        database = std::move(opened);
    }
    return database.get();
}

} // namespace benchdb

#endif
