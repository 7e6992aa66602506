// Record inserts and reads through SQLite's C interface on the Qt driver's connection.
#include <QHash>
#include <QSqlDriver>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "DBNative.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

namespace db {

namespace {

unsigned fail(sqlite3 *db, const QString &sql, bool bound = false)
{
    return dbEngineFail(sqlite3_extended_errcode(db) & 0xff, QString::fromUtf8(sqlite3_errmsg(db)),
                        sql, bound);
}

// Binds as the Qt driver binds what dbToVariant makes of the value: dates and time stamps
// as ISO text, so that they compare with the dialect's literals.
int bind(sqlite3_stmt *stmt, int index, const DBBind &b, std::string &room)
{
    const zeviq::ZKValue &v = *b.value;
    if (v.isEmpty())
        return sqlite3_bind_null(stmt, index);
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
        char text[32];
        const int n =
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year(), d.month(), d.day());
        return sqlite3_bind_text(stmt, index, text, n, SQLITE_TRANSIENT);
    }
    case DB_TYPE_TIMESTAMP: {
        const zeviq::ZKLocalTime t = v.toLocalTime();
        if (t.isEmpty())
            return sqlite3_bind_null(stmt, index);
        char text[48];
        const int n = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year(),
                                    t.month(), t.day(), t.hour(), t.minute(), t.second());
        return sqlite3_bind_text(stmt, index, text, n, SQLITE_TRANSIENT);
    }
    case DB_TYPE_BLOB: {
        const zeviq::ZKBuffer bytes = v.toBuffer();
        if (bytes.size() == 0) // an empty blob, which a null pointer would make NULL
            return sqlite3_bind_zeroblob(stmt, index, 0);
        return sqlite3_bind_blob64(stmt, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
    }
    default:
        // The text stays in `room` until the statement has run, so SQLite need not copy it.
        room = v.toString().toUtf8();
        return sqlite3_bind_text64(stmt, index, room.data(), room.size(), SQLITE_STATIC,
                                   SQLITE_UTF8);
    }
}

void addCell(sqlite3_stmt *stmt, int i, DBCells &row)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER: row.addInteger(sqlite3_column_int64(stmt, i)); break;
    case SQLITE_FLOAT: row.addReal(sqlite3_column_double(stmt, i)); break;
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
        row.addBytes(DBCell::Text, text, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
        break;
    }
    case SQLITE_BLOB: {
        const auto *bytes = static_cast<const char *>(sqlite3_column_blob(stmt, i));
        row.addBytes(DBCell::Blob, bytes, static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
        break;
    }
    default: row.addNull(); break;
    }
}

// A statement the cursor finalizes when it is done.
class Cursor : public DBRowCursor {
public:
    Cursor(sqlite3 *db, sqlite3_stmt *stmt, const QString &sql, std::shared_ptr<void> owner)
        : m_db(db), m_stmt(stmt), m_sql(sql), m_owner(std::move(owner))
    {
    }
    ~Cursor() override { sqlite3_finalize(m_stmt); }

    bool fetch(DBCells &row) override
    {
        row.clear();
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_DONE)
            return false;
        if (rc != SQLITE_ROW) {
            m_status = fail(m_db, m_sql);
            return false;
        }
        const int n = sqlite3_column_count(m_stmt);
        for (int i = 0; i < n; ++i)
            addCell(m_stmt, i, row);
        return true;
    }
    // The status of a failed fetch, else 0.
    unsigned status() const { return m_status; }

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
    unsigned m_status = 0;
    QString m_sql;
    std::shared_ptr<void> m_owner;
};

class SqliteConnection : public DBNativeConnection {
public:
    explicit SqliteConnection(sqlite3 *db) : m_db(db) {}
    ~SqliteConnection() override
    {
        for (sqlite3_stmt *stmt : std::as_const(m_prepared))
            sqlite3_finalize(stmt);
    }

    unsigned execute(const QString &sql, const DBBind *binds, int count, int &changed,
                     int64_t &insertId) override
    {
        sqlite3_stmt *stmt = m_prepared.value(sql);
        if (!stmt) {
            if (m_prepared.size() >= 64) {
                for (sqlite3_stmt *old : std::as_const(m_prepared))
                    sqlite3_finalize(old);
                m_prepared.clear();
            }
            const QByteArray text = sql.toUtf8();
            if (sqlite3_prepare_v3(m_db, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
                return fail(m_db, sql);
            m_prepared.insert(sql, stmt);
        }
        if (m_texts.size() < static_cast<size_t>(count))
            m_texts.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            if (bind(stmt, i + 1, binds[i], m_texts[static_cast<size_t>(i)]) != SQLITE_OK) {
                const unsigned status = fail(m_db, sql, true);
                sqlite3_clear_bindings(stmt);
                return status;
            }
        const int rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            const unsigned status = fail(m_db, sql, count > 0);
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            return status;
        }
        changed = sqlite3_changes(m_db);
        insertId = sqlite3_last_insert_rowid(m_db);
        sqlite3_reset(stmt); // every parameter is bound again on the next run
        return 0;
    }

    unsigned query(const QString &sql, DBRecordSet::Data &rows, const std::shared_ptr<void> &owner,
                   int &changed) override
    {
        const QByteArray text = sql.toUtf8();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, text.constData(), static_cast<int>(text.size()), &stmt,
                               nullptr) != SQLITE_OK)
            return fail(m_db, sql);
        if (!stmt) // nothing but blanks or a comment
            return 0;
        const int n = sqlite3_column_count(stmt);
        rows.columns.clear();
        for (int i = 0; i < n; ++i)
            rows.columns << QString::fromUtf8(sqlite3_column_name(stmt, i));
        auto cursor = std::make_unique<Cursor>(m_db, stmt, sql, owner);
        if (rows.readOnce) {
            // The first row is read now, so that a failing statement fails here.
            const bool row = cursor->fetch(rows.ahead);
            if (cursor->status())
                return cursor->status();
            rows.aheadState = row ? 1 : -1;
            if (row)
                rows.cursor = std::move(cursor);
            changed = n == 0 ? sqlite3_changes(m_db) : 0;
            return 0;
        }
        int count = 0;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            for (int i = 0; i < n; ++i)
                addCell(stmt, i, rows.cells);
            ++count;
        }
        if (rc != SQLITE_DONE) {
            rows.cells.clear();
            return fail(m_db, sql);
        }
        rows.rowCount = count;
        changed = n == 0 ? sqlite3_changes(m_db) : 0;
        return 0;
    }

private:
    sqlite3 *m_db;
    QHash<QString, sqlite3_stmt *> m_prepared;
    std::vector<std::string> m_texts; // the bound texts of the statement running
};

} // namespace

std::unique_ptr<DBNativeConnection> dbSqliteConnection(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data());
    return h ? std::make_unique<SqliteConnection>(h) : nullptr;
}

} // namespace db
