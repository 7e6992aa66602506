// Record inserts and reads through SQLite's C interface on the Qt driver's connection.
#include <QHash>
#include <QSqlDriver>
#include <QStringList>
#include <chrono>
#include <mutex>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "DBDialect.h"
#include "DBNative.h"
#include "DBShapes.h"
#include "dorvex/DBDatabase.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

namespace db {

namespace {

// Steps a statement, and again while another connection changes the schema faster than SQLite
// prepares it again by itself; nothing of the statement has run when it says so.
int step(sqlite3_stmt *stmt)
{
    int rc = sqlite3_step(stmt);
    for (int attempt = 1; (rc & 0xff) == SQLITE_SCHEMA && attempt < SqliteSchemaAttempts;
         ++attempt) {
        sqlite3_reset(stmt);
        rc = sqlite3_step(stmt);
    }
    return rc;
}

// Waits for another writer in short, even steps until the busy time has passed since the wait
// began: a wait that grew longer with every try, as SQLite's own does, loses the file to
// writers that began waiting later, and under load one can lose it for the whole busy time.
class BusyWait {
public:
    explicit BusyWait(sqlite3 *db) : m_db(db) { sqlite3_busy_handler(db, &BusyWait::wait, this); }
    ~BusyWait() { sqlite3_busy_timeout(m_db, SqliteBusyMs); }
    BusyWait(const BusyWait &) = delete;
    BusyWait &operator=(const BusyWait &) = delete;

private:
    static int wait(void *self, int tries)
    {
        auto *busy = static_cast<BusyWait *>(self);
        const auto now = std::chrono::steady_clock::now();
        if (DBBusyDeadline::passed())
            return 0;
        if (tries == 0)
            busy->m_since = now;
        else if (now - busy->m_since >= std::chrono::milliseconds(SqliteBusyMs))
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    }

    sqlite3 *m_db;
    std::chrono::steady_clock::time_point m_since;
};

unsigned fail(sqlite3 *db, const QString &sql, bool bound = false)
{
    return dbEngineFail(sqlite3_extended_errcode(db) & 0xff, QString::fromUtf8(sqlite3_errmsg(db)),
                        sql, bound);
}

// Where the bytes of one bound value wait until its statement has run, so that SQLite need
// not copy them.
struct Room {
    std::string text;
    zeviq::ZKBuffer bytes;
};

// Binds as the Qt driver binds what dbToVariant makes of the value: dates and time stamps
// as ISO text, so that they compare with the dialect's literals.
int bind(sqlite3_stmt *stmt, int index, const DBBind &b, Room &room)
{
    const zeviq::ZKValue &v = *b.value;
    if (v.isEmpty())
        return sqlite3_bind_null(stmt, index);
    char text[48];
    switch (b.type) {
    case DB_TYPE_BOOLEAN: return sqlite3_bind_int(stmt, index, v.toBoolean() ? 1 : 0);
    case DB_TYPE_INT8:
    case DB_TYPE_INT16:
    case DB_TYPE_INT32: return sqlite3_bind_int(stmt, index, v.toInt32());
    case DB_TYPE_INT64: return sqlite3_bind_int64(stmt, index, v.toInt64());
    case DB_TYPE_MONEY: return sqlite3_bind_int64(stmt, index, v.toMoney().value());
    case DB_TYPE_DOUBLE: return sqlite3_bind_double(stmt, index, v.toDouble());
    case DB_TYPE_DATE: {
        const zeviq::ZKDate d = v.toDate();
        if (d.isEmpty())
            return sqlite3_bind_null(stmt, index);
        const int n =
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        room.text.assign(text, static_cast<size_t>(n));
        break;
    }
    case DB_TYPE_TIMESTAMP: {
        const zeviq::ZKLocalTime t = v.toLocalTime();
        if (t.isEmpty())
            return sqlite3_bind_null(stmt, index);
        const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year(),
                                    t.month(), t.day(), t.hour(), t.minute(), t.second());
        room.text.assign(text, static_cast<size_t>(n));
        break;
    }
    case DB_TYPE_BLOB:
        room.bytes = v.toBuffer();
        if (room.bytes.size() == 0) // an empty blob, which a null pointer would make NULL
            return sqlite3_bind_zeroblob(stmt, index, 0);
        return sqlite3_bind_blob64(stmt, index, room.bytes.data(), room.bytes.size(),
                                   SQLITE_STATIC);
    default:
        if (const zeviq::ZKString *held = v.heldText())
            held->toUtf8(room.text);
        else
            v.toString().toUtf8(room.text);
        break;
    }
    return sqlite3_bind_text64(stmt, index, room.text.data(), room.text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// A connection is its thread's alone, so a row's values are read without taking the
// connection's lock again for each reading: one locked call per column.
void addCell(sqlite3_stmt *stmt, int i, DBCells &row)
{
    sqlite3_value *v = sqlite3_column_value(stmt, i);
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: row.addInteger(sqlite3_value_int64(v)); break;
    case SQLITE_FLOAT: row.addReal(sqlite3_value_double(v)); break;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        row.addBytes(DBCell::Text, text, static_cast<size_t>(sqlite3_value_bytes(v)));
        break;
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_value_blob(v));
        row.addBytes(DBCell::Blob, bytes, static_cast<size_t>(sqlite3_value_bytes(v)));
        break;
    }
    default: row.addNull(); break;
    }
}

// The statements of one connection by their text. Callers splice their values into the text,
// so most texts run once: a statement is kept from its text's second run on (at most 64 of
// them), and until then prepared as a short-lived one. A kept statement is lent to one run at
// a time, so that the same text run again while a read-once set still reads gets a statement of
// its own; it comes back reset, holding no lock of the file. SQLite prepares a statement again
// when it finds the schema changed; only one that another connection keeps changing meanwhile
// is prepared and stepped again here.
class Statements {
public:
    // A statement lent out: kept by the store (entry), or the run's own when entry is null.
    struct Lent {
        sqlite3_stmt *stmt = nullptr;
        void *entry = nullptr;
    };

    explicit Statements(sqlite3 *db) : m_db(db) {}
    ~Statements()
    {
        for (const auto &[text, entry] : m_texts)
            sqlite3_finalize(entry.stmt);
    }

    // The statement of the text; a null one with the failure recorded, or for text that holds
    // no statement (rc then SQLITE_OK).
    Lent take(const QString &sql, int &rc)
    {
        rc = SQLITE_OK;
        Entry *keep = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A run of one text, as a caller's inserts are, finds it without hashing it again.
            if (m_last && !m_last->second.busy && m_last->first == sql) {
                m_last->second.busy = true;
                return {m_last->second.stmt, &m_last->second};
            }
            if (m_texts.size() >= 256 && !m_texts.count(sql))
                forgetIdle();
            auto [it, first] = m_texts.try_emplace(sql);
            Entry &e = it->second;
            if (e.stmt && !e.busy) {
                e.busy = true;
                m_last = &*it;
                return {e.stmt, &e};
            }
            if (!first && !e.stmt && m_kept < 64) {
                keep = &e;
                e.busy = true;
            }
        }
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        for (int attempt = 0; attempt < SqliteSchemaAttempts; ++attempt) {
            rc = sqlite3_prepare_v3(m_db, text.constData(), static_cast<int>(text.size()),
                                    keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
            if ((rc & 0xff) != SQLITE_SCHEMA)
                break;
        }
        if (keep) {
            std::lock_guard<std::mutex> lock(m_mutex);
            keep->stmt = stmt;
            keep->busy = stmt != nullptr;
            if (stmt)
                ++m_kept;
            else
                keep = nullptr;
        }
        return {stmt, keep};
    }
    // The columns of a lent statement after its first step. A kept one's are named once, for as
    // long as SQLite has not prepared it again.
    static QStringList columnsOf(const Lent &lent)
    {
        auto *entry = static_cast<Entry *>(lent.entry);
        const int prepared = sqlite3_stmt_status(lent.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
        if (entry && entry->named && entry->prepared == prepared)
            return entry->columns;
        QStringList names;
        const int count = sqlite3_column_count(lent.stmt);
        names.reserve(count);
        for (int i = 0; i < count; ++i)
            names << QString::fromUtf8(sqlite3_column_name(lent.stmt, i));
        // The entry is this run's alone while it is lent.
        if (entry) {
            entry->columns = names;
            entry->prepared = prepared;
            entry->named = true;
        }
        return names;
    }
    // Takes a statement back; a read-once set may end on another thread than the one that
    // runs the connection's next statement, hence the lock.
    void giveBack(const Lent &lent)
    {
        sqlite3_reset(lent.stmt);
        if (!lent.entry) {
            sqlite3_finalize(lent.stmt);
            return;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        static_cast<Entry *>(lent.entry)->busy = false;
    }

private:
    struct Entry {
        sqlite3_stmt *stmt = nullptr; // null until the text runs a second time
        bool busy = false;
        bool named = false;
        int prepared = 0; // SQLite's count of its preparations when the columns were named
        QStringList columns;
    };
    struct TextHash {
        size_t operator()(const QString &text) const { return DBShapes::hashOf(text); }
    };

    // Forgets the texts whose statements are not lent out, under the lock.
    void forgetIdle()
    {
        m_last = nullptr;
        for (auto it = m_texts.begin(); it != m_texts.end();) {
            if (it->second.busy) {
                ++it;
                continue;
            }
            if (it->second.stmt) {
                sqlite3_finalize(it->second.stmt);
                --m_kept;
            }
            it = m_texts.erase(it);
        }
    }

    sqlite3 *m_db;
    std::mutex m_mutex;
    std::unordered_map<QString, Entry, TextHash> m_texts; // the texts that have run
    int m_kept = 0;                                       // statements kept among them
    std::pair<const QString, Entry> *m_last = nullptr;    // the kept statement lent out last
};

// The rows of a statement, which goes back to the connection's statements when they are done.
class Cursor : public DBRowCursor {
public:
    Cursor(sqlite3 *db, Statements::Lent lent, const QString &sql, Statements &statements,
           std::shared_ptr<void> owner)
        : m_db(db), m_lent(lent), m_stmt(lent.stmt), m_sql(sql), m_statements(statements),
          m_owner(std::move(owner))
    {
    }
    ~Cursor() override { done(); }

    bool fetch(DBCells &row) override
    {
        row.clear();
        return append(row);
    }
    // Adds the next row's cells; false after the last row or on a failure.
    bool append(DBCells &cells)
    {
        if (!m_stmt)
            return false;
        // Only the first step can meet a changed schema: the read holds it from then on.
        const int rc = m_named ? sqlite3_step(m_stmt) : step(m_stmt);
        if (!m_named) {
            // Read after a first step, which prepares the statement again when the schema
            // has changed since it was prepared.
            m_named = true;
            m_names = Statements::columnsOf(m_lent);
            m_columns = static_cast<int>(m_names.size());
        }
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                m_status = fail(m_db, m_sql);
            done();
            return false;
        }
        for (int i = 0; i < m_columns; ++i)
            addCell(m_stmt, i, cells);
        return true;
    }
    // The status of a failed fetch, else 0.
    unsigned status() const { return m_status; }
    // The statement's columns, known from the first fetch on.
    const QStringList &columns() const { return m_names; }

private:
    void done()
    {
        if (m_stmt)
            m_statements.giveBack(m_lent);
        m_stmt = nullptr;
    }

    sqlite3 *m_db;
    Statements::Lent m_lent;
    sqlite3_stmt *m_stmt; // null once given back
    unsigned m_status = 0;
    bool m_named = false;
    int m_columns = 0;
    QStringList m_names;
    QString m_sql;
    Statements &m_statements;
    std::shared_ptr<void> m_owner; // keeps the connection, and so m_statements, alive
};

class SqliteConnection : public DBNativeConnection {
public:
    explicit SqliteConnection(sqlite3 *db) : m_db(db), m_busy(db), m_statements(db) {}

    unsigned execute(const QString &sql, const DBBind *binds, int count, int &changed,
                     int64_t &insertId, bool) override
    {
        int rc;
        const Statements::Lent lent = m_statements.take(sql, rc);
        sqlite3_stmt *stmt = lent.stmt;
        if (!stmt)
            return rc == SQLITE_OK ? 0 : fail(m_db, sql);
        if (m_rooms.size() < static_cast<size_t>(count))
            m_rooms.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (bind(stmt, i + 1, binds[i], m_rooms[static_cast<size_t>(i)]) != SQLITE_OK) {
                const unsigned status = fail(m_db, sql, true);
                m_statements.giveBack(lent);
                return status;
            }
        rc = step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const unsigned status = fail(m_db, sql, count > 0);
            m_statements.giveBack(lent);
            return status;
        }
        changed = sqlite3_changes(m_db);
        insertId = sqlite3_last_insert_rowid(m_db);
        // Every parameter is bound again on the next run, and a caller's run clears them.
        m_statements.giveBack(lent);
        return 0;
    }

    unsigned query(const QString &sql, DBRecordSet::Data &rows, const std::shared_ptr<void> &owner,
                   int &changed) override
    {
        // Callers splice their values into the text: taken out again, the texts of one kind
        // share a prepared statement.
        QString shape;
        const bool literals = m_lately.literalsAsParameters(sql, shape, m_literals);
        int rc;
        const Statements::Lent lent = m_statements.take(literals ? shape : sql, rc);
        if (!lent.stmt) // a failure, or nothing but blanks or a comment
            return rc == SQLITE_OK ? 0 : fail(m_db, sql);
        if (literals) {
            for (size_t i = 0; i < m_literals.size(); ++i)
                if (bindLiteral(lent.stmt, static_cast<int>(i + 1), m_literals[i]) != SQLITE_OK) {
                    const unsigned status = fail(m_db, sql);
                    m_statements.giveBack(lent);
                    return status;
                }
        } else if (sqlite3_bind_parameter_count(lent.stmt) > 0) {
            // A caller's text binds nothing: a kept statement of the same text must not run
            // with the values an insert last bound to it, as a statement prepared afresh would
            // not.
            sqlite3_clear_bindings(lent.stmt);
        }
        return readRows(lent, sql, rows, owner, changed);
    }

    unsigned queryBound(const QString &sql, const DBBind *binds, int count, DBRecordSet::Data &rows,
                        int &changed) override
    {
        int rc;
        const Statements::Lent lent = m_statements.take(sql, rc);
        if (!lent.stmt)
            return rc == SQLITE_OK ? 0 : fail(m_db, sql);
        if (m_rooms.size() < static_cast<size_t>(count))
            m_rooms.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (bind(lent.stmt, i + 1, binds[i], m_rooms[static_cast<size_t>(i)]) != SQLITE_OK) {
                const unsigned status = fail(m_db, sql, true);
                m_statements.giveBack(lent);
                return status;
            }
        // Every row is read before the rooms of the values serve another statement.
        rows.readOnce = false;
        return readRows(lent, sql, rows, nullptr, changed);
    }

private:
    // The rows of a statement taken and bound: all of them, or for a read-once set the first
    // with a cursor for the rest.
    unsigned readRows(const Statements::Lent &lent, const QString &sql, DBRecordSet::Data &rows,
                      const std::shared_ptr<void> &owner, int &changed)
    {
        auto cursor = std::make_unique<Cursor>(m_db, lent, sql, m_statements, owner);
        // The first row is read now, so that a failing statement fails here.
        const bool row = cursor->fetch(rows.readOnce ? rows.ahead : rows.cells);
        if (cursor->status())
            return cursor->status();
        rows.columns = cursor->columns();
        changed = rows.columns.isEmpty() ? sqlite3_changes(m_db) : 0;
        if (rows.readOnce) {
            rows.aheadState = row ? 1 : -1;
            if (row)
                rows.cursor = std::move(cursor);
            return 0;
        }
        int count = row ? 1 : 0;
        while (row && cursor->append(rows.cells))
            ++count;
        if (cursor->status()) {
            rows.cells.clear();
            rows.columns.clear();
            return cursor->status();
        }
        rows.rowCount = count;
        return 0;
    }

    // A literal bound as the type it has in the text; the statement keeps its own copy of a
    // text, since a read-once set steps it after the call.
    static int bindLiteral(sqlite3_stmt *stmt, int index, const DBDialect::Literal &l)
    {
        if (l.kind == DBDialect::Literal::Integer)
            return sqlite3_bind_int64(stmt, index, l.integer);
        const QByteArray text = l.text.toUtf8();
        return sqlite3_bind_text64(stmt, index, text.constData(),
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8);
    }

    sqlite3 *m_db;
    BusyWait m_busy;
    Statements m_statements;
    std::vector<Room> m_rooms;                  // the bound values' bytes, one room a parameter
    DBShapes m_lately{DBDialect::SQLite};       // the literals of the texts run lately
    std::vector<DBDialect::Literal> m_literals; // a query's, kept for their room
};

} // namespace

sqlite3 *dbSqliteHandle(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

std::unique_ptr<DBNativeConnection> dbSqliteConnection(QSqlDatabase &db)
{
    sqlite3 *h = dbSqliteHandle(db);
    return h ? std::make_unique<SqliteConnection>(h) : nullptr;
}

} // namespace db
