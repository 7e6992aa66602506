// What the benchmarks that set a program's statements beside the same statements sent raw
// share: the statements a piece of the program runs, as the engine saw them (SQLite's trace of
// the library's connections, the MariaDB server's own log), and clients of sqlite3 and MariaDB
// Connector/C that prepare each statement once and bind its values.
#ifndef BENCH_BENCHSTATEMENTS_H
#define BENCH_BENCHSTATEMENTS_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <mysql.h>
#include <sqlite3.h>

#include "BenchDatabases.h"
#include "fennick/AppDatabase.h"

namespace benchsql {

// One statement as the engine ran it, with the member's id and code made parameters: 'i' for
// the id, 'c' for the code, in the order they stand.
struct Statement {
    std::string sql;
    std::string params;
};

inline bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

inline Statement parametrise(const std::string &sql, int member, const std::string &line)
{
    const std::string quoted = "'" + line + "'";
    const std::string id = std::to_string(member);
    Statement s;
    for (size_t i = 0; i < sql.size();) {
        if (sql.compare(i, quoted.size(), quoted) == 0) {
            s.sql += '?';
            s.params += 'c';
            i += quoted.size();
        } else if (sql.compare(i, id.size(), id) == 0 && (i == 0 || !isWordChar(sql[i - 1])) &&
                   (i + id.size() == sql.size() || !isWordChar(sql[i + id.size()]))) {
            s.sql += '?';
            s.params += 'i';
            i += id.size();
        } else if (sql[i] == '\'') {
            // Other literals stay as they are, whatever digits they hold.
            const size_t end = sql.find('\'', i + 1);
            const size_t stop = end == std::string::npos ? sql.size() : end + 1;
            s.sql.append(sql, i, stop - i);
            i = stop;
        } else {
            s.sql += sql[i++];
        }
    }
    return s;
}

namespace detail {

inline std::vector<std::string> &seen()
{
    static std::vector<std::string> s;
    return s;
}

inline int traceStatement(unsigned, void *, void *p, void *x)
{
    const char *sql = static_cast<const char *>(x);
    if (sql && sql[0] == '-' && sql[1] == '-')
        return 0; // a trigger's own statements
    char *expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(p));
    seen().emplace_back(expanded ? expanded : sql);
    sqlite3_free(expanded);
    return 0;
}

} // namespace detail

// The library's SQLite connections: the program's statements run on one of them.
inline std::vector<sqlite3 *> libraryHandles()
{
    std::vector<sqlite3 *> handles;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase c = QSqlDatabase::database(name, false);
        if (c.isOpen() && c.driverName() == "QSQLITE")
            handles.push_back(*static_cast<sqlite3 *const *>(c.driver()->handle().data()));
    }
    return handles;
}

inline std::string mariadbConnectionId()
{
    zeviq::ZKValue id;
    theAppDB.execute("select connection_id()", id);
    return id.toString().toUtf8();
}

// The statements that `work` runs on the library's connection, in order, as the engine saw
// them. On MariaDB, `reconnect` (when given) makes the library's connection anew while the log
// is on and again after it: the server writes the values of a prepared statement into its log
// only when the log was on at the prepare.
inline std::vector<std::string> statementsOf(const std::string &engine,
                                             const std::function<void()> &work,
                                             const std::function<void()> &reconnect = nullptr)
{
    detail::seen().clear();
    if (engine == "sqlite") {
        const std::vector<sqlite3 *> handles = libraryHandles();
        for (sqlite3 *h : handles)
            sqlite3_trace_v2(h, SQLITE_TRACE_STMT, detail::traceStatement, nullptr);
        work();
        for (sqlite3 *h : handles)
            sqlite3_trace_v2(h, 0, nullptr, nullptr);
        return detail::seen();
    }
    // The server's own log of statements, which only its administrator may switch: root on
    // the test server's socket.
    MYSQL *admin = mysql_init(nullptr);
    if (!mysql_real_connect(admin, nullptr, "root", nullptr, nullptr, 0,
                            benchdb::env("ZK_TEST_MYSQL_SOCKET").c_str(), 0)) {
        fprintf(stderr, "statement log: %s\n", mysql_error(admin));
        mysql_close(admin);
        return {};
    }
    const auto query = [admin](const std::string &sql) {
        if (mysql_real_query(admin, sql.c_str(), sql.size()) != 0)
            fprintf(stderr, "statement log: %s: %s\n", sql.c_str(), mysql_error(admin));
    };
    query("set global log_output = 'TABLE'");
    query("set global general_log = 1");
    if (reconnect)
        reconnect();
    const std::string id = mariadbConnectionId();
    query("truncate table mysql.general_log");
    work();
    query("set global general_log = 0");
    if (reconnect)
        reconnect();
    query("select command_type, convert(argument using utf8mb4) from mysql.general_log where "
          "thread_id = " +
          id + " order by event_time");
    std::vector<std::string> out;
    if (MYSQL_RES *res = mysql_store_result(admin)) {
        while (MYSQL_ROW row = mysql_fetch_row(res)) {
            const std::string kind = row[0] ? row[0] : "";
            if ((kind == "Query" || kind == "Execute") && row[1])
                out.emplace_back(row[1]);
        }
        mysql_free_result(res);
    }
    mysql_close(admin);
    return out;
}

// As statementsOf, but on MariaDB, where `warm` is given, the connection is made anew by
// `reconnect` while the log is on and `warm` run on it first: the statements are prepared while
// the log is on, and the lists the program keeps are read before, not during, the work.
inline std::vector<std::string> warmedStatementsOf(const std::string &engine,
                                                   const std::function<void()> &work,
                                                   const std::function<void()> &reconnect,
                                                   const std::function<void()> &warm)
{
    if (engine != "mariadb" || !warm)
        return statementsOf(engine, work);
    bool before = true;
    return statementsOf(engine, work, [&] {
        reconnect();
        if (before)
            warm();
        before = false;
    });
}

// A value bound to a statement: a whole number or a text.
struct Value {
    Value(long long n) : isText(false), number(n) {}
    Value(int n) : isText(false), number(n) {}
    Value(std::string t) : isText(true), text(std::move(t)) {}
    Value(const char *t) : isText(true), text(t) {}
    bool isText;
    long long number = 0;
    std::string text;
};

// The values of a statement the scan ran: its member's id and code.
inline std::vector<Value> valuesOf(const Statement &s, int member, const std::string &line)
{
    std::vector<Value> values;
    for (char p : s.params)
        values.push_back(p == 'i' ? Value(member) : Value(line));
    return values;
}

// The first row a statement gave, as text, and the rows it changed.
struct Outcome {
    std::vector<std::string> row;
    long long changed = 0;
};

class RawSqlite {
public:
    explicit RawSqlite(const std::string &file)
    {
        sqlite3_open_v2(file.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~RawSqlite()
    {
        for (auto &s : m_statements)
            sqlite3_finalize(s.second);
        sqlite3_close(m_db);
    }
    bool run(const Statement &s, int member, const std::string &line)
    {
        return exec(s.sql, valuesOf(s, member, line));
    }
    bool exec(const std::string &sql, const std::vector<Value> &values, Outcome *out = nullptr)
    {
        sqlite3_stmt *&stmt = m_statements[sql];
        if (!stmt && sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            fprintf(stderr, "%s: %s\n", sql.c_str(), sqlite3_errmsg(m_db));
            return false;
        }
        for (size_t i = 0; i < values.size(); ++i) {
            const int n = static_cast<int>(i + 1);
            if (values[i].isText)
                sqlite3_bind_text(stmt, n, values[i].text.c_str(), -1, SQLITE_STATIC);
            else
                sqlite3_bind_int64(stmt, n, values[i].number);
        }
        int rc;
        bool first = true;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
                if (out && first)
                    out->row.emplace_back(text ? text : "");
            }
            first = false;
        }
        sqlite3_reset(stmt);
        if (out)
            out->changed = sqlite3_changes(m_db);
        return rc == SQLITE_DONE;
    }

private:
    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
};

class RawMariadb {
public:
    explicit RawMariadb(const std::string &database)
    {
        m_db = mysql_init(nullptr);
        mysql_real_connect(
            m_db, benchdb::env("ZK_TEST_MYSQL_HOST").c_str(),
            benchdb::env("ZK_TEST_MYSQL_USER").c_str(),
            benchdb::env("ZK_TEST_MYSQL_PASSWORD").c_str(), database.c_str(),
            static_cast<unsigned>(std::atoi(benchdb::env("ZK_TEST_MYSQL_PORT").c_str())), nullptr,
            0);
    }
    ~RawMariadb()
    {
        for (auto &s : m_statements)
            mysql_stmt_close(s.second);
        mysql_close(m_db);
    }
    bool run(const Statement &s, int member, const std::string &line)
    {
        return exec(s.sql, valuesOf(s, member, line));
    }
    bool exec(const std::string &sql, const std::vector<Value> &values, Outcome *out = nullptr)
    {
        if (m_unprepared.count(sql))
            return mysql_real_query(m_db, sql.c_str(), sql.size()) == 0;
        MYSQL_STMT *&stmt = m_statements[sql];
        if (!stmt) {
            stmt = mysql_stmt_init(m_db);
            if (mysql_stmt_prepare(stmt, sql.c_str(), sql.size()) != 0) {
                // What the server will not prepare (and has no parameter) goes as text.
                mysql_stmt_close(stmt);
                m_statements.erase(sql);
                if (!values.empty())
                    return false;
                m_unprepared.insert(sql);
                return mysql_real_query(m_db, sql.c_str(), sql.size()) == 0;
            }
        }
        std::vector<MYSQL_BIND> binds(values.size());
        std::vector<unsigned long> lengths(values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            MYSQL_BIND &b = binds[i];
            b = MYSQL_BIND{};
            if (!values[i].isText) {
                b.buffer_type = MYSQL_TYPE_LONGLONG;
                b.buffer = const_cast<long long *>(&values[i].number);
            } else {
                lengths[i] = values[i].text.size();
                b.buffer_type = MYSQL_TYPE_STRING;
                b.buffer = const_cast<char *>(values[i].text.data());
                b.buffer_length = lengths[i];
                b.length = &lengths[i];
            }
        }
        if (!binds.empty())
            mysql_stmt_bind_param(stmt, binds.data());
        if (mysql_stmt_execute(stmt) != 0) {
            fprintf(stderr, "%s: %s\n", sql.c_str(), mysql_stmt_error(stmt));
            return false;
        }
        if (out)
            out->changed = static_cast<long long>(mysql_stmt_affected_rows(stmt));
        const unsigned columns = mysql_stmt_field_count(stmt);
        if (columns > 0) {
            // Every column read as text, as the SQLite side reads it.
            std::vector<MYSQL_BIND> result(columns);
            std::vector<std::string> room(columns, std::string(256, '\0'));
            std::vector<unsigned long> got(columns);
            std::vector<my_bool> null(columns);
            for (unsigned c = 0; c < columns; ++c) {
                result[c] = MYSQL_BIND{};
                result[c].buffer_type = MYSQL_TYPE_STRING;
                result[c].buffer = room[c].data();
                result[c].buffer_length = room[c].size();
                result[c].length = &got[c];
                result[c].is_null = &null[c];
            }
            mysql_stmt_bind_result(stmt, result.data());
            mysql_stmt_store_result(stmt);
            bool first = true;
            while (mysql_stmt_fetch(stmt) != MYSQL_NO_DATA) {
                if (out && first)
                    for (unsigned c = 0; c < columns; ++c)
                        out->row.push_back(null[c]
                                               ? std::string()
                                               : room[c].substr(0, std::min<unsigned long>(
                                                                       got[c], room[c].size())));
                first = false;
            }
            mysql_stmt_free_result(stmt);
        }
        return true;
    }

private:
    MYSQL *m_db = nullptr;
    std::map<std::string, MYSQL_STMT *> m_statements;
    std::set<std::string> m_unprepared;
};

} // namespace benchsql

#endif
