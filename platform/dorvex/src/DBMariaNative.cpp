// Record inserts and reads through MariaDB Connector/C on the Qt driver's connection.
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <deque>
#include <errmsg.h>
#include <mysql.h>
#include <mysqld_error.h>
#include <vector>

#include "DBDialect.h"
#include "DBNative.h"
#include "DBShapes.h"
#include "zeviq/ZKBuffer.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKLocalTime.h"
#include "zeviq/ZKMoney.h"

namespace db {

namespace {

constexpr unsigned kBinaryCharset = 63; // the character set of bytes that are not text

unsigned fail(MYSQL *m, const QString &sql)
{
    return dbEngineFail(static_cast<int>(mysql_errno(m)), QString::fromUtf8(mysql_error(m)), sql,
                        false);
}

unsigned fail(MYSQL_STMT *stmt, const QString &sql, bool bound = true)
{
    return dbEngineFail(static_cast<int>(mysql_stmt_errno(stmt)),
                        QString::fromUtf8(mysql_stmt_error(stmt)), sql, bound);
}

// A query that reads rows and that the server runs as well in the binary protocol, whose rows
// cost it less to send. Others run as they are given.
bool readsInBinary(const QString &sql)
{
    const QStringView text = QStringView(sql).trimmed();
    return text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
           (text.size() == 6 || !text[6].isLetterOrNumber());
}

// Rows enough that preparing their query to read them again saves the server more than it
// costs: about what one more request costs it.
constexpr int64_t kManyRows = 1000;

bool isInteger(enum_field_types type)
{
    switch (type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
    case MYSQL_TYPE_LONGLONG:
    case MYSQL_TYPE_YEAR: return true;
    default: return false;
    }
}

// A column whose value is its text or its bytes as they come.
bool isPlain(enum_field_types type)
{
    if (isInteger(type))
        return false;
    switch (type) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
    case MYSQL_TYPE_NULL: return false;
    default: return true;
    }
}

DBCell::Kind plainKind(const MYSQL_FIELD &field)
{
    return field.charsetnr == kBinaryCharset ? DBCell::Blob : DBCell::Text;
}

// A value of the text protocol as a cell, kept as the Qt driver would give it.
void addCell(const MYSQL_FIELD &field, const char *text, unsigned long size, DBCells &row)
{
    if (!text) {
        row.addNull();
        return;
    }
    if (isPlain(field.type)) {
        row.addBytes(plainKind(field), text, size);
        return;
    }
    const std::string_view v(text, size);
    if (isInteger(field.type)) {
        int64_t n = 0;
        if (std::from_chars(v.data(), v.data() + v.size(), n).ec == std::errc()) {
            row.addInteger(n);
            return;
        }
        uint64_t u = 0; // an unsigned value beyond the signed range keeps its bits
        std::from_chars(v.data(), v.data() + v.size(), u);
        row.addInteger(static_cast<int64_t>(u));
        return;
    }
    switch (field.type) {
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL: row.addReal(std::strtod(std::string(v).c_str(), nullptr)); return;
    case MYSQL_TYPE_DATE: row.addBytes(DBCell::Date, v.data(), v.size()); return;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: {
        // "YYYY-MM-DD HH:MM:SS[.ffffff]" as the driver's time stamp reads as text.
        if (v.size() < 19) {
            row.addBytes(DBCell::Text, v.data(), v.size());
            return;
        }
        char stamp[24];
        std::memcpy(stamp, v.data(), 19);
        stamp[10] = 'T';
        stamp[19] = '.';
        for (size_t i = 0; i < 3; ++i)
            stamp[20 + i] = v.size() > 20 + i ? v[20 + i] : '0';
        row.addBytes(DBCell::Stamp, stamp, 23);
        return;
    }
    default: row.addNull(); return; // MYSQL_TYPE_NULL
    }
}

// Where a row of the binary protocol leaves a column's value: integers and doubles as they
// are, every other kind as the text the client makes of it, so that it reads as the text
// protocol's value would.
struct Slot {
    // How the value becomes a cell: as it is, or through addCell() as the text protocol's.
    enum Take : uint8_t { Integer, Real, Plain, AsText };
    int64_t integer = 0;
    double real = 0;
    std::vector<char> text;
    unsigned long length = 0;
    my_bool null = 0;
    my_bool cut = 0; // the text was longer than the room for it
    Take take = AsText;
    DBCell::Kind kind = DBCell::Text; // of a plain value
};

void bindSlot(const MYSQL_FIELD &field, Slot &slot, MYSQL_BIND &out)
{
    std::memset(&out, 0, sizeof out);
    out.is_null = &slot.null;
    out.error = &slot.cut;
    out.length = &slot.length;
    if (isInteger(field.type)) {
        out.buffer_type = MYSQL_TYPE_LONGLONG;
        out.buffer = &slot.integer;
        out.is_unsigned = (field.flags & UNSIGNED_FLAG) != 0; // the bits of a large one kept
        slot.take = Slot::Integer;
    } else if (field.type == MYSQL_TYPE_DOUBLE) { // the server's text of one reads back exactly
        out.buffer_type = MYSQL_TYPE_DOUBLE;
        out.buffer = &slot.real;
        slot.take = Slot::Real;
    } else {
        // Room for most values at once; a longer one is fetched again into room enough.
        if (slot.text.empty())
            slot.text.resize(std::clamp<unsigned long>(field.length + 1, 64, 4096));
        out.buffer_type = MYSQL_TYPE_STRING;
        out.buffer = slot.text.data();
        out.buffer_length = static_cast<unsigned long>(slot.text.size());
        slot.take = isPlain(field.type) ? Slot::Plain : Slot::AsText;
        slot.kind = plainKind(field);
    }
}

class MariaConnection;

// The rows of a query as the server sends them: the client reads each row off the connection
// when the reader reaches it. Until the last row has come the connection can run nothing
// else, so before any other use of it settle() takes the rest of the rows into memory.
// The rows come in the text protocol, or in the binary one of a prepared statement given
// (stmt, the connection's), whose columns the result describes.
class Cursor : public DBRowCursor {
public:
    Cursor(MYSQL *m, MYSQL_STMT *stmt, MYSQL_RES *result, const QString &sql,
           MariaConnection &connection, std::shared_ptr<void> owner);
    ~Cursor() override;

    bool fetch(DBCells &row) override
    {
        row.clear();
        if (m_settled) {
            if (m_rest.empty())
                return failed();
            std::swap(row, m_rest.front());
            m_rest.pop_front();
            return true;
        }
        return append(row);
    }
    // Adds the next row's cells as the connection gives them; false after the last row or on
    // a failure, which it records as the calling thread's last error.
    bool append(DBCells &cells) { return read(cells) || failed(); }
    // Takes the rows the server has still to send into memory.
    void settle()
    {
        for (DBCells row; read(row); row.clear())
            m_rest.push_back(std::move(row));
        m_settled = true;
    }
    // The status of a failed read, else 0.
    unsigned status() const { return m_status; }
    // The columns of the rows.
    MYSQL_RES *result() const { return m_result; }
    // The prepared statement whose rows these are, else null.
    MYSQL_STMT *statement() const { return m_stmt; }

private:
    // The next row off the connection; false at the end or on a failure, which it keeps.
    bool read(DBCells &row)
    {
        if (m_done)
            return false;
        if (m_stmt)
            return readBinary(row);
        if (MYSQL_ROW r = mysql_fetch_row(m_result)) {
            ++m_rows;
            const unsigned long *lengths = mysql_fetch_lengths(m_result);
            for (unsigned i = 0; i < m_columns; ++i)
                addCell(m_fields[i], r[i], lengths[i], row);
            return true;
        }
        ended();
        return false;
    }
    bool readBinary(DBCells &row)
    {
        // Some versions of the client clear the lengths of the row fetched when the columns
        // are bound anew, so room grown for one row is bound before the next one's fetch.
        if (m_rebind) {
            m_rebind = false;
            if (mysql_stmt_bind_result(m_stmt, m_binds.data())) {
                ended();
                return false;
            }
        }
        const int fetched = mysql_stmt_fetch(m_stmt);
        if (fetched == MYSQL_NO_DATA) {
            ended(false);
            return false;
        }
        if ((fetched != 0 && fetched != MYSQL_DATA_TRUNCATED) || !fetchCut()) {
            ended();
            return false;
        }
        for (unsigned i = 0; i < m_columns; ++i) {
            const Slot &slot = m_slots[i];
            if (slot.null) {
                row.addNull();
                continue;
            }
            switch (slot.take) {
            case Slot::Integer: row.addInteger(slot.integer); break;
            case Slot::Real: row.addReal(slot.real); break;
            case Slot::Plain: row.addBytes(slot.kind, slot.text.data(), slot.length); break;
            case Slot::AsText: addCell(m_fields[i], slot.text.data(), slot.length, row); break;
            }
        }
        return true;
    }
    // Fetches again the texts of the row that had not room enough, into room that they will
    // have from now on.
    bool fetchCut()
    {
        for (const unsigned i : m_texts) {
            Slot &slot = m_slots[i];
            if (slot.null || !slot.cut)
                continue;
            slot.text.resize(slot.length);
            bindSlot(m_fields[i], slot, m_binds[i]);
            if (mysql_stmt_fetch_column(m_stmt, &m_binds[i], i, 0))
                return false;
            m_rebind = true;
        }
        return true;
    }
    // After the last row: records a failure that ended the rows as the thread's last error.
    bool failed()
    {
        if (m_code != 0 && m_status == 0)
            m_status = dbEngineFail(m_code, m_message, m_sql, false);
        return false;
    }
    // The last row has come, or a failure has ended the rows: the connection is free again.
    // A statement's rows tell which (failed); the text protocol's, the connection.
    void ended(bool failed = true);

    MYSQL *m_mysql;
    MYSQL_STMT *m_stmt;
    MYSQL_RES *m_result;
    const MYSQL_FIELD *m_fields;
    unsigned m_columns;
    std::vector<MYSQL_BIND> m_binds; // of the binary protocol, with their slots
    std::vector<Slot> m_slots;
    std::vector<unsigned> m_texts; // the columns bound as text, which may come cut
    bool m_rebind = false;         // room grew: the columns are bound anew before the next row
    QString m_sql;
    MariaConnection &m_connection;
    int64_t m_rows = 0;     // read in the text protocol
    bool m_done = false;    // the connection has given the last row, or failed
    bool m_settled = false; // the rows not yet read are in m_rest
    std::deque<DBCells> m_rest;
    int m_code = 0; // the failure that ended the rows, with its text
    QString m_message;
    unsigned m_status = 0;
    std::shared_ptr<void> m_owner; // keeps the connection, and so m_connection, alive
};

// The room a bound value needs while the statement runs.
struct Bound {
    int32_t i32;
    int64_t i64;
    double real;
    MYSQL_TIME time;
    std::string text;
    zeviq::ZKBuffer bytes;
    unsigned long length;
};

// Binds a text of UTF-8 as a string, kept in room.
void bindText(std::string text, MYSQL_BIND &out, Bound &room)
{
    room.text = std::move(text);
    room.length = static_cast<unsigned long>(room.text.size());
    out.buffer_type = MYSQL_TYPE_STRING;
    out.buffer = room.text.data();
    out.buffer_length = room.length;
    out.length = &room.length;
}

// Binds as the Qt driver binds what dbToVariant makes of the value.
void bind(const DBBind &b, MYSQL_BIND &out, Bound &room)
{
    std::memset(&out, 0, sizeof out);
    const zeviq::ZKValue &v = *b.value;
    out.buffer_type = MYSQL_TYPE_NULL;
    if (v.isEmpty())
        return;
    switch (b.type) {
    case DB_TYPE_BOOLEAN:
    case DB_TYPE_INT8:
    case DB_TYPE_INT16:
    case DB_TYPE_INT32:
        room.i32 = b.type == DB_TYPE_BOOLEAN ? (v.toBoolean() ? 1 : 0) : v.toInt32();
        out.buffer_type = MYSQL_TYPE_LONG;
        out.buffer = &room.i32;
        return;
    case DB_TYPE_INT64:
    case DB_TYPE_MONEY:
        room.i64 = b.type == DB_TYPE_MONEY ? v.toMoney().value() : v.toInt64();
        out.buffer_type = MYSQL_TYPE_LONGLONG;
        out.buffer = &room.i64;
        return;
    case DB_TYPE_DOUBLE:
        room.real = v.toDouble();
        out.buffer_type = MYSQL_TYPE_DOUBLE;
        out.buffer = &room.real;
        return;
    case DB_TYPE_DATE:
    case DB_TYPE_TIMESTAMP: {
        std::memset(&room.time, 0, sizeof room.time);
        if (b.type == DB_TYPE_DATE) {
            const zeviq::ZKDate d = v.toDate();
            if (d.isEmpty())
                return;
            room.time.year = static_cast<unsigned>(d.year());
            room.time.month = static_cast<unsigned>(d.month());
            room.time.day = static_cast<unsigned>(d.day());
            room.time.time_type = MYSQL_TIMESTAMP_DATE;
            out.buffer_type = MYSQL_TYPE_DATE;
        } else {
            const zeviq::ZKLocalTime t = v.toLocalTime();
            if (t.isEmpty())
                return;
            room.time.year = static_cast<unsigned>(t.year());
            room.time.month = static_cast<unsigned>(t.month());
            room.time.day = static_cast<unsigned>(t.day());
            room.time.hour = static_cast<unsigned>(t.hour());
            room.time.minute = static_cast<unsigned>(t.minute());
            room.time.second = static_cast<unsigned>(t.second());
            room.time.time_type = MYSQL_TIMESTAMP_DATETIME;
            out.buffer_type = MYSQL_TYPE_DATETIME;
        }
        out.buffer = &room.time;
        return;
    }
    case DB_TYPE_BLOB:
        room.bytes = v.toBuffer();
        room.length = static_cast<unsigned long>(room.bytes.size());
        out.buffer_type = MYSQL_TYPE_BLOB;
        // No buffer at all would be NULL; an empty blob stays an empty blob.
        static char none = 0;
        out.buffer = room.length ? const_cast<uint8_t *>(room.bytes.data())
                                 : reinterpret_cast<uint8_t *>(&none);
        out.buffer_length = room.length;
        out.length = &room.length;
        return;
    default: bindText(v.toString().toUtf8(), out, room); return;
    }
}

// Binds a literal taken out of a query's text as its value.
void bindLiteral(const DBDialect::Literal &l, MYSQL_BIND &out, Bound &room)
{
    std::memset(&out, 0, sizeof out);
    if (l.kind == DBDialect::Literal::Integer) {
        room.i64 = l.integer;
        out.buffer_type = MYSQL_TYPE_LONGLONG;
        out.buffer = &room.i64;
        return;
    }
    bindText(l.text.toStdString(), out, room);
}

class MariaConnection : public DBNativeConnection {
public:
    explicit MariaConnection(MYSQL *m) : m_mysql(m) {}
    ~MariaConnection() override
    {
        closeAll();
        closeReads();
    }

    unsigned execute(const QString &sql, const DBBind *binds, int count, int &changed,
                     int64_t &insertId, bool keep) override
    {
        MYSQL_STMT *stmt = m_prepared.value(sql);
        // A statement run once is prepared and run in one round trip, and closing it costs
        // none.
        std::unique_ptr<MYSQL_STMT, my_bool (*)(MYSQL_STMT *)> once(nullptr, mysql_stmt_close);
        if (!stmt) {
            if (keep && m_prepared.size() >= 64)
                closeAll();
            unsigned status = 0;
            if (keep) {
                if (!(stmt = prepare(sql, status)))
                    return status;
                m_prepared.insert(sql, stmt);
            } else {
                if (!(stmt = mysql_stmt_init(m_mysql)))
                    return fail(m_mysql, sql);
                once.reset(stmt);
            }
        }
        bindParameters(binds, count);
        unsigned prebound = static_cast<unsigned>(count);
        const auto run = [&] {
            if (!once)
                return mysql_stmt_execute(stmt);
            const QByteArray text = sql.toUtf8();
            return mariadb_stmt_execute_direct(stmt, text.constData(), size_t(text.size()));
        };
        if ((once && mysql_stmt_attr_set(stmt, STMT_ATTR_PREBIND_PARAMS, &prebound)) ||
            (count > 0 && mysql_stmt_bind_param(stmt, m_binds.data())) || run()) {
            const unsigned status = fail(stmt, sql);
            // A statement of a session that failed for good goes with it.
            if (!once && mysql_stmt_errno(stmt) >= CR_MIN_ERROR) {
                m_prepared.remove(sql);
                mysql_stmt_close(stmt);
            }
            return status;
        }
        // Rows a caller did not ask for would hold the connection.
        if (mysql_stmt_field_count(stmt) > 0)
            mysql_stmt_free_result(stmt);
        changed = static_cast<int>(mysql_stmt_affected_rows(stmt));
        insertId = static_cast<int64_t>(mysql_stmt_insert_id(stmt));
        return 0;
    }

    unsigned query(const QString &sql, DBRecordSet::Data &rows, const std::shared_ptr<void> &owner,
                   int &changed) override
    {
        std::unique_ptr<Cursor> cursor;
        unsigned status = 0;
        // Callers splice their values into the text: taken out again, the reads of one kind
        // share a prepared statement once they run again.
        QString shape;
        MYSQL_STMT *stmt = nullptr;
        const bool bound = readsInBinary(sql) &&
                           m_lately.literalsAsParameters(sql, shape, m_literals) &&
                           (stmt = shapeStatement(shape, sql, status)) != nullptr;
        if (bound) {
            if (m_room.size() < m_literals.size()) {
                m_room.resize(m_literals.size());
                m_binds.resize(m_literals.size());
            }
            for (size_t i = 0; i < m_literals.size(); ++i)
                bindLiteral(m_literals[i], m_binds[i], m_room[i]);
        }
        // The text itself is wanted only when it runs without its shape's statement.
        QByteArray text;
        if (!stmt && !status) {
            text = sql.toUtf8();
            stmt = readStatement(text, sql, status);
        }
        if (stmt) {
            if ((bound && mysql_stmt_bind_param(stmt, m_binds.data())) ||
                mysql_stmt_execute(stmt)) {
                // Columns other than when it last ran (the table has changed): the text runs
                // as text, and the statement goes.
                const bool reshaped = mysql_stmt_errno(stmt) == CR_NEW_STMT_METADATA;
                status = reshaped ? 0 : fail(stmt, sql, false);
                if (reshaped || mysql_stmt_errno(stmt) >= CR_MIN_ERROR)
                    dropRead(bound ? shape : sql);
            } else if (MYSQL_RES *result = mysql_stmt_result_metadata(stmt)) {
                cursor = std::make_unique<Cursor>(m_mysql, stmt, result, sql, *this, owner);
            } else {
                changed = static_cast<int>(mysql_stmt_affected_rows(stmt));
                return 0;
            }
        }
        if (status)
            return status;
        if (!cursor) {
            if (bound)
                text = sql.toUtf8();
            if (mysql_real_query(m_mysql, text.constData(),
                                 static_cast<unsigned long>(text.size())))
                return fail(m_mysql, sql);
            MYSQL_RES *result = mysql_use_result(m_mysql);
            if (!result) {
                if (mysql_field_count(m_mysql) != 0)
                    return fail(m_mysql, sql);
                changed = static_cast<int>(mysql_affected_rows(m_mysql));
                return 0;
            }
            cursor = std::make_unique<Cursor>(m_mysql, nullptr, result, sql, *this, owner);
        }
        return readRows(std::move(cursor), rows, changed);
    }

    unsigned queryBound(const QString &sql, const DBBind *binds, int count, DBRecordSet::Data &rows,
                        int &changed) override
    {
        // A table changed since the statement was prepared gives other columns: it is
        // prepared again, once.
        for (int attempt = 0;; ++attempt) {
            MYSQL_STMT *stmt = m_reads.value(sql);
            if (!stmt) {
                if (m_reads.size() >= 64)
                    closeReads();
                unsigned status = 0;
                if (!(stmt = prepare(sql, status)))
                    return status;
                m_reads.insert(sql, stmt);
            }
            bindParameters(binds, count);
            if ((count > 0 && mysql_stmt_bind_param(stmt, m_binds.data())) ||
                mysql_stmt_execute(stmt)) {
                const unsigned code = mysql_stmt_errno(stmt);
                if (code == CR_NEW_STMT_METADATA && attempt == 0) {
                    dropRead(sql);
                    continue;
                }
                const unsigned status = fail(stmt, sql);
                if (code >= CR_MIN_ERROR)
                    dropRead(sql);
                return status;
            }
            MYSQL_RES *result = mysql_stmt_result_metadata(stmt);
            if (!result) {
                changed = static_cast<int>(mysql_stmt_affected_rows(stmt));
                return 0;
            }
            return readRows(std::make_unique<Cursor>(m_mysql, stmt, result, sql, *this, nullptr),
                            rows, changed);
        }
    }

    bool settle() override
    {
        if (m_streaming)
            m_streaming->settle();
        return !m_lost;
    }

private:
    // The statement of the text prepared, else null with the failure in status.
    MYSQL_STMT *prepare(const QString &sql, unsigned &status)
    {
        MYSQL_STMT *stmt = mysql_stmt_init(m_mysql);
        if (!stmt) {
            status = fail(m_mysql, sql);
            return nullptr;
        }
        const QByteArray text = sql.toUtf8();
        if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size()))) {
            status = fail(stmt, sql);
            mysql_stmt_close(stmt);
            return nullptr;
        }
        return stmt;
    }

    void bindParameters(const DBBind *binds, int count)
    {
        if (m_room.size() < static_cast<size_t>(count)) {
            m_room.resize(static_cast<size_t>(count));
            m_binds.resize(static_cast<size_t>(count));
        }
        for (int i = 0; i < count; ++i)
            bind(binds[i], m_binds[static_cast<size_t>(i)], m_room[static_cast<size_t>(i)]);
    }

    unsigned readRows(std::unique_ptr<Cursor> cursor, DBRecordSet::Data &rows, int &changed)
    {
        // The first row is read now, so that a statement failing as it starts fails here.
        const bool row = cursor->fetch(rows.readOnce ? rows.ahead : rows.cells);
        if (cursor->status())
            return cursor->status();
        MYSQL_RES *result = cursor->result();
        const unsigned n = mysql_num_fields(result);
        const MYSQL_FIELD *fields = mysql_fetch_fields(result);
        rows.columns.clear();
        for (unsigned i = 0; i < n; ++i)
            rows.columns << QString::fromUtf8(fields[i].name, fields[i].name_length);
        changed = 0;
        if (rows.readOnce) {
            rows.aheadState = row ? 1 : -1;
            if (row) {
                m_streaming = cursor.get();
                rows.cursor = std::move(cursor);
            }
            return 0;
        }
        // Each row is made cells as it comes, while the server sends the next.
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

    // The prepared statement a query's text runs as, else null to run it as text. A text is
    // prepared when it runs again after it read many rows: rows come in the binary protocol,
    // which costs the server less a row, and a query run again is parsed once; for a query of
    // a few rows preparing would cost more than it saves. Null also for a query the server
    // cannot prepare.
    MYSQL_STMT *readStatement(const QByteArray &text, const QString &sql, unsigned &status)
    {
        const auto found = m_reads.constFind(sql);
        if (found != m_reads.constEnd())
            return *found;
        if (!m_manyRows.remove(sql))
            return nullptr;
        return prepareRead(sql, text, sql, status);
    }
    // The read statement of text prepared and kept by key; null for a text the server cannot
    // prepare, which then runs as text, and on a failure, which status holds.
    MYSQL_STMT *prepareRead(const QString &key, const QByteArray &text, const QString &sql,
                            unsigned &status)
    {
        if (m_reads.size() >= 64)
            closeReads();
        MYSQL_STMT *stmt = mysql_stmt_init(m_mysql);
        if (!stmt) {
            status = fail(m_mysql, sql);
            return nullptr;
        }
        if (mysql_stmt_prepare(stmt, text.constData(), static_cast<unsigned long>(text.size()))) {
            if (mysql_stmt_errno(stmt) == ER_UNSUPPORTED_PS)
                m_reads.insert(key, nullptr);
            else
                status = fail(stmt, sql, false);
            mysql_stmt_close(stmt);
            return nullptr;
        }
        m_reads.insert(key, stmt);
        return stmt;
    }
    // The prepared statement of a query's shape, else null to run the text as it stands: a
    // shape is prepared the second time it runs, as one read once costs more prepared.
    MYSQL_STMT *shapeStatement(const QString &shape, const QString &sql, unsigned &status)
    {
        const auto found = m_reads.constFind(shape);
        if (found != m_reads.constEnd())
            return *found;
        if (!m_shapes.remove(shape)) {
            if (m_shapes.size() >= 256)
                m_shapes.clear();
            m_shapes.insert(shape);
            return nullptr;
        }
        return prepareRead(shape, shape.toUtf8(), sql, status);
    }
    // A query read as text has given many rows.
    void readMany(const QString &sql)
    {
        if (m_manyRows.size() >= 256)
            m_manyRows.clear();
        m_manyRows.insert(sql);
    }
    void dropRead(const QString &sql)
    {
        if (MYSQL_STMT *stmt = m_reads.take(sql))
            mysql_stmt_close(stmt);
    }
    // Closes the read statements but the one whose rows are coming.
    void closeReads()
    {
        MYSQL_STMT *busy = m_streaming ? m_streaming->statement() : nullptr;
        for (auto it = m_reads.begin(); it != m_reads.end();) {
            if (it.value() == busy) {
                ++it;
                continue;
            }
            if (it.value())
                mysql_stmt_close(it.value());
            it = m_reads.erase(it);
        }
    }

    void closeAll()
    {
        for (MYSQL_STMT *stmt : std::as_const(m_prepared))
            mysql_stmt_close(stmt);
        m_prepared.clear();
    }

    friend class Cursor;

    MYSQL *m_mysql;
    QHash<QString, MYSQL_STMT *> m_prepared;
    QHash<QString, MYSQL_STMT *> m_reads; // by the text of the query
    QSet<QString> m_manyRows;             // texts of queries that read many rows as text
    QSet<QString> m_shapes;               // shapes of queries run once as text
    DBShapes m_lately{DBDialect::MySQL};  // the literals of the texts run lately
    std::vector<DBDialect::Literal> m_literals;
    std::vector<MYSQL_BIND> m_binds;
    std::vector<Bound> m_room;
    Cursor *m_streaming = nullptr; // the read-once set still reading off the connection
    bool m_lost = false;           // a read has found the session gone
};

Cursor::Cursor(MYSQL *m, MYSQL_STMT *stmt, MYSQL_RES *result, const QString &sql,
               MariaConnection &connection, std::shared_ptr<void> owner)
    : m_mysql(m), m_stmt(stmt), m_result(result), m_fields(mysql_fetch_fields(result)),
      m_columns(mysql_num_fields(result)), m_sql(sql), m_connection(connection),
      m_owner(std::move(owner))
{
    if (!m_stmt)
        return;
    m_binds.resize(m_columns);
    m_slots.resize(m_columns);
    for (unsigned i = 0; i < m_columns; ++i) {
        bindSlot(m_fields[i], m_slots[i], m_binds[i]);
        if (m_binds[i].buffer_type == MYSQL_TYPE_STRING)
            m_texts.push_back(i);
    }
    if (mysql_stmt_bind_result(m_stmt, m_binds.data())) {
        ended();
        mysql_stmt_free_result(m_stmt); // its rows are the ones coming
    }
}

Cursor::~Cursor()
{
    if (m_connection.m_streaming == this)
        m_connection.m_streaming = nullptr;
    // Skips the rows the server has still to send: a cursor not at its end is the one reading
    // off the connection.
    if (m_stmt && !m_done)
        mysql_stmt_free_result(m_stmt);
    mysql_free_result(m_result);
}

void Cursor::ended(bool failed)
{
    m_done = true;
    if (m_connection.m_streaming == this)
        m_connection.m_streaming = nullptr;
    // A failure of the server or of the connection while a statement's rows come is left on
    // the connection, not on the statement.
    const bool own = m_stmt && mysql_stmt_errno(m_stmt) != 0;
    const unsigned code = !failed ? 0 : own ? mysql_stmt_errno(m_stmt) : mysql_errno(m_mysql);
    if (!code && !m_stmt && m_rows >= kManyRows && readsInBinary(m_sql))
        m_connection.readMany(m_sql);
    if (code) {
        m_code = static_cast<int>(code);
        m_message = QString::fromUtf8(own ? mysql_stmt_error(m_stmt) : mysql_error(m_mysql));
        // A failure of the client's own (the connection lost, its data cut off) leaves no
        // session to go on with.
        if (code >= CR_MIN_ERROR)
            m_connection.m_lost = true;
    }
}

} // namespace

std::unique_ptr<DBNativeConnection> dbMariaConnection(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // Qt names the type by the client library's struct.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "MYSQL*") != 0 && qstrcmp(handle.typeName(), "st_mysql*") != 0))
        return nullptr;
    MYSQL *m = *static_cast<MYSQL *const *>(handle.constData());
    return m ? std::make_unique<MariaConnection>(m) : nullptr;
}

} // namespace db
