// What the database benchmarks share: the environment scripts/test.sh exports for its MariaDB
// server, a temporary folder for SQLite files, and an engine's database type and parameters.
#ifndef BENCH_BENCHDATABASES_H
#define BENCH_BENCHDATABASES_H

#include <cstdlib>
#include <string>

#include "TempFolder.h"
#include "dorvex/DBDatabase.h"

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

// The parameters of the engine's database; SQLite takes a file of the given name.
inline std::string params(const std::string &engine, const std::string &file)
{
    if (engine == "sqlite")
        return "filename=" + folder().file(file) + "&create=1";
    return "host=" + env("ZK_TEST_MYSQL_HOST") + "&port=" + env("ZK_TEST_MYSQL_PORT") +
           "&database=" + env("ZK_TEST_MYSQL_DATABASE") + "&username=" + env("ZK_TEST_MYSQL_USER") +
           "&passwd=" + env("ZK_TEST_MYSQL_PASSWORD");
}

} // namespace benchdb

#endif
