// What the benchmarks that build a large population in a program's own database share: the
// folder it is kept in, numbered row sources and texts for the engine's SQL, and statements run
// on the library's connection.
#ifndef BENCH_BENCHPOPULATION_H
#define BENCH_BENCHPOPULATION_H

#include <cstdio>
#include <string>

#include "BenchDatabases.h"
#include "dorvex/DBDatabase.h"
#include "fennick/AppDatabase.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

namespace benchpop {

// The folder a benchmark keeps its populations in: $XDG_CACHE_HOME or ~/.cache, then
// zk-bench/<name>.
inline std::string cacheFolder(const std::string &name)
{
    std::string base = benchdb::env("XDG_CACHE_HOME");
    if (base.empty())
        base = benchdb::env("HOME") + "/.cache";
    return base + "/zk-bench/" + name;
}

// A numbered row source of `count` rows, with the number in column "seq".
inline std::string numbers(const std::string &engine, long long count)
{
    if (engine == "sqlite")
        return "(with recursive s(seq) as (select 1 union all select seq + 1 from s where seq < " +
               std::to_string(count) + ") select seq from s) n";
    return "seq_1_to_" + std::to_string(count) + " n";
}

// The prefix followed by the row's number.
inline std::string text(const std::string &engine, const std::string &prefix)
{
    return engine == "sqlite" ? "'" + prefix + "' || seq" : "concat('" + prefix + "', seq)";
}

// A time that many seconds (an expression) after the start.
inline std::string secondsAfter(const std::string &engine, const std::string &start,
                                const std::string &seconds)
{
    return engine == "sqlite" ? "datetime('" + start + "', '+' || (" + seconds + ") || ' seconds')"
                              : "'" + start + "' + interval (" + seconds + ") second";
}

inline bool run(const std::string &sql)
{
    if (theAppDB.execute(zeviq::ZKString(sql)) == 0)
        return true;
    fprintf(stderr, "population: %s\n  %s\n", sql.c_str(),
            db::DBDatabase::lastErrorText().toUtf8().c_str());
    return false;
}

// The first column of the first row, -1 when the statement fails.
inline long long count(const std::string &sql)
{
    zeviq::ZKValue v;
    return theAppDB.execute(zeviq::ZKString(sql), v) == 0 ? v.toInt64() : -1;
}

// On SQLite, a page cache that holds the indexes being filled and no waiting for the disk while
// a population is built (one that fails half way is built again at the next run), and back.
inline bool bulkWrites(const std::string &engine, bool on)
{
    if (engine != "sqlite")
        return true;
    return on ? run("pragma cache_size = -1048576") && run("pragma synchronous = off")
              : run("pragma cache_size = -2000") && run("pragma synchronous = full");
}

} // namespace benchpop

#endif
