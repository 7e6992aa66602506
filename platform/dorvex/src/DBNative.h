// The engines' own C interfaces beneath the Qt drivers, for the hot paths: the inserts and
// reads of records. They work on the Qt connection's handle(), so that connections,
// transactions and error reporting stay with it.
#ifndef DORVEX_DBNATIVE_H
#define DORVEX_DBNATIVE_H

#include <QSqlDatabase>
#include <QString>
#include <cstdint>
#include <memory>

#include "DBRecordSetData.h"
#include "dorvex/DBFieldInfo.h"
#include "dorvex/DBStatus.h"
#include "zeviq/ZKValue.h"

namespace db {

// How long a statement on a SQLite file waits for another writer before it fails as busy.
constexpr int SqliteBusyMs = 15000;
// How often a statement is run again whose SQLite schema another connection kept changing
// while it was prepared again.
constexpr int SqliteSchemaAttempts = 20;

// A value to bind, read as the column's type code; the empty value is NULL.
struct DBBind {
    const zeviq::ZKValue *value;
    int type;
};

class DBNativeConnection {
public:
    virtual ~DBNativeConnection() = default;
    // Runs a statement that gives no rows, prepared once per text; unless keep, a statement
    // not prepared already may go as soon as it has run. changed receives the rows it changed,
    // insertId the id the database gave an inserted row (0 when none). A failure is recorded
    // as the calling thread's last error, naming the statement but no value.
    virtual unsigned execute(const QString &sql, const DBBind *binds, int count, int &changed,
                             int64_t &insertId, bool keep) = 0;
    // Runs one statement of a caller into rows: all of them, or for a read-once set a cursor
    // that keeps `owner` (the connection) alive while it reads. changed as above.
    virtual unsigned query(const QString &sql, DBRecordSet::Data &rows,
                           const std::shared_ptr<void> &owner, int &changed) = 0;
    // As query, with values bound to the statement's markers, for an engine whose Qt driver
    // costs a round trip more for them; the statement stays prepared. Every row is read.
    virtual unsigned queryBound(const QString &sql, const DBBind *binds, int count,
                                DBRecordSet::Data &rows, int &changed);
    // Called before every other use of the connection: a read-once set still reading its rows
    // off it takes the rest of them into memory, so that the connection is free. False when a
    // read has found the session gone, so that the connection is given up.
    virtual bool settle() { return true; }
};

// The engine's interface for the handle of an open Qt connection; null for a driver whose
// engine the library does not reach natively (ODBC).
std::unique_ptr<DBNativeConnection> dbNativeConnection(QSqlDatabase &db);
// Each engine's, null when the handle is not of its kind.
std::unique_ptr<DBNativeConnection> dbSqliteConnection(QSqlDatabase &db);
// The SQLite handle beneath an open Qt connection; null when it is of another kind.
struct sqlite3 *dbSqliteHandle(QSqlDatabase &db);
std::unique_ptr<DBNativeConnection> dbMariaConnection(QSqlDatabase &db);

// Records a failure of an engine (code: its error number) as the driver's would be, with
// the statement it was running; with bound values, the server's text loses what it quotes.
unsigned dbEngineFail(int code, const QString &message, const QString &sql, bool bound);

} // namespace db

#endif
