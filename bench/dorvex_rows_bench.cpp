// Inserting and reading rows through the database library beside the same work through the
// engine's own C interface: 100,000 rows of a SQLite file, 10,000 rows on a MariaDB server.
//
// Both sides use one schema (made by the library's checkTable), one transaction for the
// inserts, statements prepared once, and the engine's default journal and sync settings.
// Each benchmark reports peak_MiB, the process's peak resident memory: run one benchmark per
// process for that figure to be its own, e.g.
//   build/bench/bench/dorvex_rows_bench --benchmark_filter='^SqliteRead/library$'
//
// The MariaDB benchmarks need a server, given by ZK_TEST_MYSQL_HOST, _PORT, _USER, _PASSWORD
// and _DATABASE as scripts/test.sh exports them. To start one of the test servers by hand:
//   dir=$(mktemp -d); source tests/support/services/mariadb.sh "$dir"
//   build/bench/bench/dorvex_rows_bench --benchmark_filter=Maria; bash "$dir"/mariadb.stop
// Keep the server off the benchmark's CPU, or the scheduler may run a connection's server
// thread there, where the two wait for each other and a read takes both sides' time:
//   taskset -a -p -c 9-14 $(pgrep -f mariadbd); taskset -c 8 build/bench/bench/...
// The columns reads take the same rows beneath the records, each column by its number, to
// show what loading and reading records adds to a read.
// The paired benchmarks run both sides' inserts, or both sides' reads, in turn, so that the
// two sides' times come from the same minutes of a machine whose speed drifts; on MariaDB,
// waiting while the other side reads makes each connection's reads a little slower than a
// run of its own. The inserts are timed without making their new tables.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mysql.h>
#include <numeric>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <vector>

#include "BenchDatabases.h"
#include "TempFolder.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKMoney.h"

namespace {

using benchdb::env;

constexpr int kSqliteRows = 100000;
constexpr int kMariaRows = 10000;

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

// The column names a caller reads and writes by, made once as a caller of many rows keeps them
// (the C side has its column numbers fixed in the same way).
struct BenchNames {
    const zeviq::ZKString name{"name"}, number{"number"}, amount{"amount"};
};
const BenchNames names;

void reportPeak(benchmark::State &state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// One side's inserts of every row into a new table: the milliseconds the inserts alone took,
// or a negative number once it has reported a failure.
using Insert = double (*)(benchmark::State &state);

template <Insert insert>
void timeInserts(benchmark::State &state)
{
    for (auto _ : state) {
        const double ms = insert(state);
        if (ms < 0)
            return;
        state.SetIterationTime(ms / 1000);
    }
    reportPeak(state);
}

// Both sides' work in turn, each timed on its own, so that both meet the machine (and a
// server) as it is at that moment: this machine's speed drifts from minute to minute.
// `turn(state, side)` does the library's work (side 0) or the C interface's (side 1) once and
// gives the milliseconds it took, or a negative number once it has reported a failure.
// Reports each side's mean time and the ratio of the library's time to the C interface's,
// over all pairs and as the median of the pairs' own ratios.
template <typename Turn>
void inTurn(benchmark::State &state, Turn turn)
{
    std::vector<double> took[2];
    for (auto _ : state) {
        const size_t first = took[0].size() % 2; // each side goes first in every other pair
        for (size_t t = 0; t < 2; ++t) {
            const size_t side = (t + first) % 2;
            const double ms = turn(state, side);
            if (ms < 0)
                return;
            took[side].push_back(ms);
        }
    }
    const size_t pairs = std::min(took[0].size(), took[1].size());
    if (pairs == 0)
        return;
    std::vector<double> ratios;
    for (size_t i = 0; i < pairs; ++i)
        ratios.push_back(took[0][i] / took[1][i]);
    std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
    const double libraryMs = std::accumulate(took[0].begin(), took[0].begin() + pairs, 0.0);
    const double capiMs = std::accumulate(took[1].begin(), took[1].begin() + pairs, 0.0);
    state.counters["library_ms"] = libraryMs / static_cast<double>(pairs);
    state.counters["capi_ms"] = capiMs / static_cast<double>(pairs);
    state.counters["ratio"] = libraryMs / capiMs;
    state.counters["ratio_median"] = ratios[ratios.size() / 2];
}

template <Insert library, Insert capi>
void insertInTurn(benchmark::State &state)
{
    inTurn(state,
           [](benchmark::State &st, size_t side) { return side == 0 ? library(st) : capi(st); });
}

// ---- SQLite ----

// A path in a folder of the run's own, removed with the folder when the program ends.
std::string sqliteFile(const char *name)
{
    static const zktest::TempFolder folder;
    return folder.file(name);
}

std::string sqliteParams(const std::string &file) { return "filename=" + file + "&create=1"; }

// A new file holding the empty table.
bool freshSqliteTable(const std::string &file)
{
    std::filesystem::remove(file);
    db::DBDatabase database;
    if (database.open(db::DBDatabase::TypeJet, zeviq::ZKString(sqliteParams(file))) != 0)
        return false;
    BenchRow proto;
    return database.checkTable(proto) == 0;
}

void insertWithSqlite(sqlite3 *db, int rows)
{
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO benchrow (name, number, amount) VALUES (?, ?, ?)", -1,
                       &insert, nullptr);
    for (int i = 0; i < rows; ++i) {
        const std::string name = "member " + std::to_string(i);
        sqlite3_bind_text(insert, 1, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, i);
        sqlite3_bind_int64(insert, 3, static_cast<sqlite3_int64>(i) * 100);
        sqlite3_step(insert);
        sqlite3_reset(insert);
        benchmark::DoNotOptimize(sqlite3_last_insert_rowid(db));
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// The text is made as the C side makes it, then taken into the library's own string.
void insertWithLibrary(db::DBDatabase &database, int rows)
{
    database.beginTransaction();
    for (int i = 0; i < rows; ++i) {
        BenchRow r;
        r.set(names.name, zeviq::ZKString("member " + std::to_string(i)));
        r.set(names.number, i);
        r.set(names.amount, zeviq::ZKMoney(static_cast<int64_t>(i) * 100));
        database.insertRecord(r);
    }
    database.commitTransaction();
}

// The library's inserts into the open database's new table, counted afterwards.
double libraryInsertMs(benchmark::State &state, db::DBGeneralDatabase &database, int rows)
{
    const auto start = Clock::now();
    insertWithLibrary(database, rows);
    const double ms = msSince(start);
    if (database.getRecordCount("benchrow", "") == rows)
        return ms;
    state.SkipWithError("wrong row count");
    return -1;
}

// The file the read benchmarks read, filled once.
const std::string &sqliteReadFile()
{
    static const std::string file = [] {
        const std::string f = sqliteFile("read.db");
        if (freshSqliteTable(f)) {
            sqlite3 *db = nullptr;
            sqlite3_open_v2(f.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
            insertWithSqlite(db, kSqliteRows);
            sqlite3_close(db);
        }
        return f;
    }();
    return file;
}

double sqliteInsertByLibrary(benchmark::State &state)
{
    const std::string file = sqliteFile("library.db");
    db::DBGeneralDatabase database;
    if (!freshSqliteTable(file) ||
        database.open(db::DBDatabase::TypeJet, zeviq::ZKString(sqliteParams(file))) != 0) {
        state.SkipWithError("open failed");
        return -1;
    }
    return libraryInsertMs(state, database, kSqliteRows);
}

double sqliteInsertByCApi(benchmark::State &state)
{
    const std::string file = sqliteFile("capi.db");
    sqlite3 *db = nullptr;
    if (!freshSqliteTable(file) ||
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        state.SkipWithError("open failed");
        return -1;
    }
    const auto start = Clock::now();
    insertWithSqlite(db, kSqliteRows);
    const double ms = msSince(start);
    sqlite3_close(db);
    return ms;
}

// One read of every row into records; the number of rows. A read-once set holds one row at a
// time, a set read in full (the default, usable after the connection has moved on) all of them.
int readRows(db::DBDatabase &database, db::DBRecordSet::Reading reading, int64_t &sum)
{
    db::DBRecordSet rows(reading);
    database.execute("SELECT * FROM benchrow", rows);
    int count = 0;
    BenchRow r;
    while (rows.next()) {
        r.loadCurrentRecord(rows);
        sum += r.getInt32(names.number) + r.getString(names.name).length() +
               r.getMoney(names.amount).value() % 2;
        ++count;
    }
    return count;
}

// As the record classes read: a whole set, each value by its name written where it is read.
int readRowsByLiteral(db::DBDatabase &database, int64_t &sum)
{
    db::DBRecordSet rows;
    database.execute("SELECT * FROM benchrow", rows);
    int count = 0;
    BenchRow r;
    while (rows.next()) {
        r.loadCurrentRecord(rows);
        sum +=
            r.getInt32("number") + r.getString("name").length() + r.getMoney("amount").value() % 2;
        ++count;
    }
    return count;
}

// The same rows read beneath the records, as the C side reads them: each column by its number,
// the text as its UTF-8 bytes. Beside readRows it shows what loading and reading records costs.
int readColumns(db::DBDatabase &database, int64_t &sum)
{
    db::DBRecordSet rows(db::DBRecordSet::ReadOnce);
    database.execute("SELECT * FROM benchrow", rows);
    int count = 0;
    while (rows.next()) {
        const db::DBRecord &row = rows.current();
        benchmark::DoNotOptimize(row.getInt64(0));
        sum += row.getInt64(2) + static_cast<int64_t>(row.getBytes(1).size()) + row.getInt64(3) % 2;
        ++count;
    }
    return count;
}

// Times one side's read over and over; `read(sum)` gives the number of rows it read.
template <typename Read>
void timeReads(benchmark::State &state, int rows, Read read)
{
    for (auto _ : state) {
        int64_t sum = 0;
        const int count = read(sum);
        benchmark::DoNotOptimize(sum);
        if (count != rows)
            state.SkipWithError("wrong row count");
    }
    reportPeak(state);
}

bool openSqliteRead(benchmark::State &state, db::DBDatabase &database)
{
    if (database.open(db::DBDatabase::TypeJet, zeviq::ZKString(sqliteParams(sqliteReadFile()))) ==
        0)
        return true;
    state.SkipWithError("open failed");
    return false;
}

// The same read through SQLite's C interface: a statement prepared once, every column taken
// as a record takes them, the text copied as a caller keeps it.
class SqliteSelect {
public:
    SqliteSelect()
    {
        if (sqlite3_open_v2(sqliteReadFile().c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr) ==
            SQLITE_OK)
            sqlite3_prepare_v2(m_db, "SELECT * FROM benchrow", -1, &m_select, nullptr);
    }
    ~SqliteSelect()
    {
        sqlite3_finalize(m_select);
        sqlite3_close(m_db);
    }
    SqliteSelect(const SqliteSelect &) = delete;
    SqliteSelect &operator=(const SqliteSelect &) = delete;

    bool ok() const { return m_select != nullptr; }
    int read(int64_t &sum)
    {
        int count = 0;
        while (sqlite3_step(m_select) == SQLITE_ROW) {
            benchmark::DoNotOptimize(sqlite3_column_int(m_select, 0));
            const std::string name(reinterpret_cast<const char *>(sqlite3_column_text(m_select, 1)),
                                   sqlite3_column_bytes(m_select, 1));
            sum += sqlite3_column_int(m_select, 2) + static_cast<int64_t>(name.size()) +
                   sqlite3_column_int64(m_select, 3) % 2;
            ++count;
        }
        sqlite3_reset(m_select);
        return count;
    }

private:
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_select = nullptr;
};

void SqliteReadCApi(benchmark::State &state)
{
    SqliteSelect select;
    if (!select.ok()) {
        state.SkipWithError("open failed");
        return;
    }
    timeReads(state, kSqliteRows, [&](int64_t &sum) { return select.read(sum); });
}

// ---- MariaDB ----

std::string mariaParams()
{
    return "host=" + env("ZK_TEST_MYSQL_HOST") + "&port=" + env("ZK_TEST_MYSQL_PORT") +
           "&database=" + env("ZK_TEST_MYSQL_DATABASE") + "&username=" + env("ZK_TEST_MYSQL_USER") +
           "&passwd=" + env("ZK_TEST_MYSQL_PASSWORD");
}

// The empty table, made anew by the library; false without a server.
bool freshMariaTable(benchmark::State &state)
{
    if (env("ZK_TEST_MYSQL_HOST").empty()) {
        state.SkipWithError("no MariaDB server: set ZK_TEST_MYSQL_HOST and the others");
        return false;
    }
    db::DBDatabase database;
    BenchRow proto;
    if (database.open(db::DBDatabase::TypeMySql, zeviq::ZKString(mariaParams())) != 0 ||
        database.execute("DROP TABLE IF EXISTS benchrow") != 0 || database.checkTable(proto) != 0) {
        state.SkipWithError("cannot make the table on the server");
        return false;
    }
    return true;
}

// A session set up as the library sets up its own.
MYSQL *mariaConnect()
{
    MYSQL *m = mysql_init(nullptr);
    const unsigned port = static_cast<unsigned>(std::atoi(env("ZK_TEST_MYSQL_PORT").c_str()));
    if (!mysql_real_connect(m, env("ZK_TEST_MYSQL_HOST").c_str(), env("ZK_TEST_MYSQL_USER").c_str(),
                            env("ZK_TEST_MYSQL_PASSWORD").c_str(),
                            env("ZK_TEST_MYSQL_DATABASE").c_str(), port, nullptr,
                            CLIENT_FOUND_ROWS)) {
        mysql_close(m);
        return nullptr;
    }
    mysql_query(m, "SET NAMES utf8mb4");
    mysql_query(m, "SET SESSION sql_mode = 'STRICT_TRANS_TABLES,NO_ZERO_IN_DATE,NO_ZERO_DATE,"
                   "ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION'");
    return m;
}

void insertWithMaria(MYSQL *m, int rows)
{
    mysql_query(m, "START TRANSACTION");
    MYSQL_STMT *insert = mysql_stmt_init(m);
    const char sql[] = "INSERT INTO benchrow (name, number, amount) VALUES (?, ?, ?)";
    mysql_stmt_prepare(insert, sql, sizeof sql - 1);
    std::string name;
    unsigned long nameLength = 0;
    int number = 0;
    long long amount = 0;
    MYSQL_BIND bind[3] = {};
    bind[0].buffer_type = MYSQL_TYPE_STRING;
    bind[0].length = &nameLength;
    bind[1].buffer_type = MYSQL_TYPE_LONG;
    bind[1].buffer = &number;
    bind[2].buffer_type = MYSQL_TYPE_LONGLONG;
    bind[2].buffer = &amount;
    for (int i = 0; i < rows; ++i) {
        name = "member " + std::to_string(i);
        bind[0].buffer = name.data();
        nameLength = name.size();
        number = i;
        amount = static_cast<long long>(i) * 100;
        mysql_stmt_bind_param(insert, bind);
        mysql_stmt_execute(insert);
        benchmark::DoNotOptimize(mysql_stmt_insert_id(insert));
    }
    mysql_stmt_close(insert);
    mysql_query(m, "COMMIT");
}

double mariaInsertByLibrary(benchmark::State &state)
{
    db::DBGeneralDatabase database;
    if (!freshMariaTable(state))
        return -1;
    if (database.open(db::DBDatabase::TypeMySql, zeviq::ZKString(mariaParams())) != 0) {
        state.SkipWithError("open failed");
        return -1;
    }
    return libraryInsertMs(state, database, kMariaRows);
}

double mariaInsertByCApi(benchmark::State &state)
{
    if (!freshMariaTable(state))
        return -1;
    MYSQL *m = mariaConnect();
    if (!m) {
        state.SkipWithError("connect failed");
        return -1;
    }
    const auto start = Clock::now();
    insertWithMaria(m, kMariaRows);
    const double ms = msSince(start);
    mysql_close(m);
    return ms;
}

// The table the read benchmarks read, filled once.
bool mariaReadTable(benchmark::State &state)
{
    static bool filled = false;
    if (filled)
        return true;
    MYSQL *m = nullptr;
    if (!freshMariaTable(state) || !(m = mariaConnect()))
        return false;
    insertWithMaria(m, kMariaRows);
    mysql_close(m);
    filled = true;
    return true;
}

bool openMariaRead(benchmark::State &state, db::DBDatabase &database)
{
    if (mariaReadTable(state) &&
        database.open(db::DBDatabase::TypeMySql, zeviq::ZKString(mariaParams())) == 0)
        return true;
    state.SkipWithError("open failed");
    return false;
}

// The same read through the C client: a statement prepared once, its columns bound to
// buffers of their types, the text copied out of its buffer as a caller keeps it.
class MariaSelect {
public:
    MariaSelect() : m_mysql(mariaConnect())
    {
        if (!m_mysql)
            return;
        m_select = mysql_stmt_init(m_mysql);
        const char sql[] = "SELECT * FROM benchrow";
        if (m_select && mysql_stmt_prepare(m_select, sql, sizeof sql - 1)) {
            mysql_stmt_close(m_select);
            m_select = nullptr;
        }
        m_bind[0].buffer_type = MYSQL_TYPE_LONG;
        m_bind[0].buffer = &m_id;
        m_bind[1].buffer_type = MYSQL_TYPE_STRING;
        m_bind[1].buffer = m_name;
        m_bind[1].buffer_length = sizeof m_name;
        m_bind[1].length = &m_nameLength;
        m_bind[2].buffer_type = MYSQL_TYPE_LONG;
        m_bind[2].buffer = &m_number;
        m_bind[3].buffer_type = MYSQL_TYPE_LONGLONG;
        m_bind[3].buffer = &m_amount;
        for (int i = 0; i < 4; ++i)
            m_bind[i].is_null = &m_nulls[i];
    }
    ~MariaSelect()
    {
        if (m_select)
            mysql_stmt_close(m_select);
        if (m_mysql)
            mysql_close(m_mysql);
    }
    MariaSelect(const MariaSelect &) = delete;
    MariaSelect &operator=(const MariaSelect &) = delete;

    bool ok() const { return m_select != nullptr; }
    int read(int64_t &sum)
    {
        mysql_stmt_execute(m_select);
        mysql_stmt_bind_result(m_select, m_bind);
        int count = 0;
        while (mysql_stmt_fetch(m_select) == 0) {
            const std::string text(m_name, m_nameLength);
            sum += m_number + static_cast<int64_t>(text.size()) + m_amount % 2;
            ++count;
        }
        mysql_stmt_free_result(m_select);
        return count;
    }

private:
    MYSQL *m_mysql;
    MYSQL_STMT *m_select = nullptr;
    int m_id = 0, m_number = 0;
    long long m_amount = 0;
    char m_name[256];
    unsigned long m_nameLength = 0;
    my_bool m_nulls[4] = {};
    MYSQL_BIND m_bind[4] = {};
};

void MariaReadCApi(benchmark::State &state)
{
    if (!mariaReadTable(state)) {
        state.SkipWithError("connect failed");
        return;
    }
    MariaSelect select;
    if (!select.ok()) {
        state.SkipWithError("connect or prepare failed");
        return;
    }
    timeReads(state, kMariaRows, [&](int64_t &sum) { return select.read(sum); });
}

// ---- The reads, on either engine ----

// Opens the library's database on the table the reads read (filled first); false, reported,
// when it cannot.
using OpenRead = bool (*)(benchmark::State &state, db::DBDatabase &database);

template <OpenRead open, int rows, db::DBRecordSet::Reading reading>
void readRecords(benchmark::State &state)
{
    db::DBDatabase database;
    if (open(state, database))
        timeReads(state, rows, [&](int64_t &sum) { return readRows(database, reading, sum); });
}

template <OpenRead open, int rows>
void readRowsByLiterals(benchmark::State &state)
{
    db::DBDatabase database;
    if (open(state, database))
        timeReads(state, rows, [&](int64_t &sum) { return readRowsByLiteral(database, sum); });
}

template <OpenRead open, int rows>
void readRowColumns(benchmark::State &state)
{
    db::DBDatabase database;
    if (open(state, database))
        timeReads(state, rows, [&](int64_t &sum) { return readColumns(database, sum); });
}

// The reads in turn: the library's into records, the C side's through a `Select`. On MariaDB
// the read drifts the more, since how fast the server sends the rows changes too.
template <OpenRead open, int rows, typename Select>
void readInTurn(benchmark::State &state)
{
    db::DBDatabase database;
    if (!open(state, database))
        return;
    Select select;
    if (!select.ok()) {
        state.SkipWithError("the C side's open or prepare failed");
        return;
    }
    inTurn(state, [&](benchmark::State &st, size_t side) {
        int64_t sum = 0;
        const auto start = Clock::now();
        const int count =
            side == 0 ? readRows(database, db::DBRecordSet::ReadOnce, sum) : select.read(sum);
        const double ms = msSince(start);
        benchmark::DoNotOptimize(sum);
        if (count == rows)
            return ms;
        st.SkipWithError("wrong row count");
        return -1.0;
    });
}

} // namespace

BENCHMARK(timeInserts<sqliteInsertByLibrary>)
    ->Name("SqliteInsert/library")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(timeInserts<sqliteInsertByCApi>)
    ->Name("SqliteInsert/capi")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(insertInTurn<sqliteInsertByLibrary, sqliteInsertByCApi>)
    ->Name("SqliteInsert/paired")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRecords<openSqliteRead, kSqliteRows, db::DBRecordSet::ReadOnce>)
    ->Name("SqliteRead/library")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SqliteReadCApi)->Name("SqliteRead/capi")->Unit(benchmark::kMillisecond);
BENCHMARK(readInTurn<openSqliteRead, kSqliteRows, SqliteSelect>)
    ->Name("SqliteRead/paired")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRowColumns<openSqliteRead, kSqliteRows>)
    ->Name("SqliteRead/columns")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRecords<openSqliteRead, kSqliteRows, db::DBRecordSet::ReadInFull>)
    ->Name("SqliteReadInFull/library")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRowsByLiterals<openSqliteRead, kSqliteRows>)
    ->Name("SqliteReadByLiterals/library")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(timeInserts<mariaInsertByLibrary>)
    ->Name("MariaInsert/library")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(timeInserts<mariaInsertByCApi>)
    ->Name("MariaInsert/capi")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(insertInTurn<mariaInsertByLibrary, mariaInsertByCApi>)
    ->Name("MariaInsert/paired")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRecords<openMariaRead, kMariaRows, db::DBRecordSet::ReadOnce>)
    ->Name("MariaRead/library")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(MariaReadCApi)->Name("MariaRead/capi")->Unit(benchmark::kMillisecond);
BENCHMARK(readInTurn<openMariaRead, kMariaRows, MariaSelect>)
    ->Name("MariaRead/paired")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(readRowColumns<openMariaRead, kMariaRows>)
    ->Name("MariaRead/columns")
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
