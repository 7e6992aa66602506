// Inserting and reading 100,000 rows of a SQLite file through the database library, and the
// same work through SQLite's own C interface, to show what the library costs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>

#include "TempFolder.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKMoney.h"

namespace {

constexpr int kRows = 100000;

class BenchRow : public db::DBDataObject {
public:
    zeviq::ZKString tableName() const override { return "benchrow"; }
    bool getTableFieldDefs(db::db_fielddef *&defs) const override
    {
        static db::db_fielddef f[] = {{"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
                                      {"name", db::DB_TYPE_TEXT, 64, 0},
                                      {"number", db::DB_TYPE_INT32, 4, 0},
                                      {"amount", db::DB_TYPE_MONEY, 8, 0},
                                      {nullptr, db::DB_TYPE_END, 0, 0}};
        defs = f;
        return true;
    }
    bool getTableIndexDefs(db::db_indexdef *&defs) const override
    {
        static db::db_indexdef i[] = {{"primary", "id", 1}, {nullptr, nullptr, 0}};
        defs = i;
        return true;
    }
    using db::DBDataObject::getTableFieldDefs;
    using db::DBDataObject::getTableIndexDefs;
};

// A path in a folder of the run's own, removed with the folder when the program ends.
std::string freshFile(const char *name)
{
    static const zktest::TempFolder folder;
    const std::string path = folder.file(name);
    std::filesystem::remove(path);
    return path;
}

void BM_Library(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string file = freshFile("library.db");
        db::DBGeneralDatabase database;
        if (database.open(4, zeviq::ZKString("filename=" + file + "&create=1")) != 0) {
            state.SkipWithError("open failed");
            return;
        }
        BenchRow proto;
        database.checkTable(proto);
        state.ResumeTiming();

        database.beginTransaction();
        for (int i = 0; i < kRows; ++i) {
            BenchRow r;
            r.set("name", zeviq::ZKString::format("member %d", i));
            r.set("number", i);
            r.set("amount", zeviq::ZKMoney(static_cast<int64_t>(i) * 100));
            database.insertRecord(r);
        }
        database.commitTransaction();

        db::DBRecordSet rows;
        database.execute("select * from benchrow", rows);
        int64_t sum = 0;
        auto it = rows.iterator();
        BenchRow r;
        while (it.hasNext()) {
            it.next();
            r.loadCurrentRecord(rows);
            sum += r.getInt32("number") + r.getString("name").length();
        }
        benchmark::DoNotOptimize(sum);
        if (rows.rowCount() != kRows)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        database.close();
        state.ResumeTiming();
    }
}

void BM_SqliteCApi(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string file = freshFile("capi.db");
        sqlite3 *db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db,
                     "CREATE TABLE benchrow (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, "
                     "number INTEGER, amount INTEGER)",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE UNIQUE INDEX benchrow_primary ON benchrow (id)", nullptr, nullptr,
                     nullptr);
        state.ResumeTiming();

        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt *insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO benchrow (name, number, amount) VALUES (?, ?, ?)", -1,
                           &insert, nullptr);
        for (int i = 0; i < kRows; ++i) {
            const std::string name = "member " + std::to_string(i);
            sqlite3_bind_text(insert, 1, name.c_str(), static_cast<int>(name.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, i);
            sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(i) * 100);
            sqlite3_step(insert);
            sqlite3_reset(insert);
            benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

        sqlite3_stmt *select = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM benchrow", -1, &select, nullptr);
        int64_t sum = 0;
        int count = 0;
        while (sqlite3_step(select) == SQLITE_ROW) {
            const std::string name(reinterpret_cast<const char *>(sqlite3_column_text(select, 1)),
                                   sqlite3_column_bytes(select, 1));
            sum += sqlite3_column_int(select, 2) + static_cast<int64_t>(name.size()) +
                   sqlite3_column_int64(select, 3) % 2;
            ++count;
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(sum);
        if (count != kRows)
            state.SkipWithError("wrong row count");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_Library)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SqliteCApi)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
