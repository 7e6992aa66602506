// db::DBDatabase: a connection to the shared database on any of its engines.
#ifndef DORVEX_DBDATABASE_H
#define DORVEX_DBDATABASE_H

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "dorvex/DBDataObject.h"
#include "dorvex/DBFieldInfo.h"
#include "dorvex/DBGenericDataObject.h"
#include "dorvex/DBRecordSet.h"
#include "dorvex/DBStatus.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKList.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKValue.h"

namespace db {

struct DBThreadConnection;

// A connection to the shared database. Types: 1 and 4 are a database file (kept in SQLite;
// a real Access file is refused), 2 MySQL or MariaDB, 3 SQL Server through ODBC.
//
// Parameters are "key=value" pairs joined by "&"; values may be percent-encoded (a value
// holding "&", "=" or "%" must be). Types 1 and 4: filename, create (1 creates a missing
// file). Type 2: host, port (3306), database, username, passwd, and odbcdriver to go
// through that ODBC driver instead of the native client; through the native client host may
// list servers separated by commas, each with ":port" where it is not port, tried in their
// order (docs/database.md). Type 3: host, port (1433), database, username, passwd,
// odbcdriver ("FreeTDS").
//
// Every thread gets a connection of its own, opened on first use; the calls of one thread
// are not affected by another's transaction. A copy refers to the same open database.
// Results are statuses, 0 = success; the text of the calling thread's last failure is
// lastErrorText().
// While one lives, the statements of the thread that made it stop waiting for a SQLite file
// another connection holds once its time has passed, however many statements there are; a
// nested one can only shorten the time. Without one each statement waits the busy time-out.
class DBBusyDeadline {
public:
    explicit DBBusyDeadline(int ms);
    ~DBBusyDeadline();
    DBBusyDeadline(const DBBusyDeadline &) = delete;
    DBBusyDeadline &operator=(const DBBusyDeadline &) = delete;
    // Whether the time of the calling thread's innermost deadline has passed.
    static bool passed();

private:
    std::chrono::steady_clock::time_point m_previous;
};

class DBDatabase {
public:
    enum Type { TypeDao = 1, TypeMySql = 2, TypeSqlServer = 3, TypeJet = 4 };

    DBDatabase();
    DBDatabase(const DBDatabase &other);
    DBDatabase &operator=(const DBDatabase &other);
    virtual ~DBDatabase();

    virtual unsigned open(int type, const zeviq::ZKString &params);
    virtual unsigned close();
    bool isOpen() const;
    int type() const;
    zeviq::ZKString params() const;
    // The database file of types 1 and 4, else empty.
    zeviq::ZKString fileName() const;
    // The text of the calling thread's last failure; never holds a password.
    static zeviq::ZKString lastErrorText();
    // Makes a refusal of the caller's the thread's last failure, with its own text; `status`.
    static unsigned setLastError(unsigned status, const zeviq::ZKString &text);

    // Runs one statement given as SQL text; more than one is refused
    // (DB_STATUS_MULTIPLE_STATEMENTS) without running any.
    unsigned execute(const zeviq::ZKString &sql);
    unsigned execute(const zeviq::ZKString &sql, DBRecordSet &rows);
    // The first column of the first row; DB_STATUS_NO_ROW, with an empty value, when the query
    // gives no row (a NULL gives status 0 and an empty value).
    unsigned execute(const zeviq::ZKString &sql, zeviq::ZKValue &value);
    // Rows as generic records by column name, each marked loaded; empty on failure.
    unsigned execute(const zeviq::ZKString &sql, zeviq::ZKArray<DBGenericDataObject> &rows);
    unsigned execute(const zeviq::ZKString &sql, zeviq::ZKList<DBGenericDataObject> &rows);
    bool getData(zeviq::ZKArray<DBGenericDataObject> &rows, const zeviq::ZKString &sql);

    // One row of the record's table into the record (where: a whole clause beginning with
    // "where", or empty); DB_STATUS_NO_ROW when there is none, the record then unchanged.
    unsigned getRecord(DBDataObject &record, const zeviq::ZKString &where);
    // Inserts the record's values of its table's columns; an auto-increment column left 0 or
    // empty gets the id the database gives the row, which comes back in the record.
    unsigned insertRecord(DBDataObject &record);
    // Updates the rows the where clause selects with the record's values of its table's
    // columns (not the auto-increment column); DB_STATUS_NO_ROW when no row matched.
    unsigned updateRecord(DBDataObject &record, const zeviq::ZKString &where);
    // checkTable from what the record gives.
    unsigned checkTable(DBDataObject &record);

    // The rows the calling thread's last statement changed (insert, update, delete).
    int changedRowCount() const;

    // Transactions of the calling thread's connection; they nest by count, and only the
    // outermost commit or rollback reaches the database (after an inner rollback, the
    // outermost commit rolls back and says so).
    unsigned beginTransaction();
    unsigned commitTransaction();
    unsigned rollbackTransaction();

    // Runs work as one transaction of the calling thread's connection and commits it. When
    // the server refuses a statement or the commit with DB_STATUS_CONFLICT (a deadlock, a
    // lock wait that timed out, or on a cluster a write of the same rows that another node
    // committed first), the try is rolled back whole and work is run again from its start
    // after a short random pause, at most `tries` times in all; the last try's status and
    // text then reach the caller unchanged. A try in which a statement met such a conflict is
    // never committed, also when work passed over the failure and returned 0 (the server has
    // rolled its transaction back). Any other failure (work's non-zero status, or a failed
    // commit) rolls back and returns at once, except that through a list of hosts a try whose
    // session was lost runs again on a new connection, unless its commit is found to have
    // taken effect. Inside a transaction of the caller's, work runs once within it: only the
    // outermost unit of work can be run again.
    //
    // Work may be run more than once, so it must do nothing but statements on this database
    // and must not keep what an earlier try read: never pass work that shows a result
    // outside the database (opens a door, prints a receipt, sends a message); do that after
    // this returns 0.
    static constexpr int DefaultTries = 10;
    unsigned runTransaction(const std::function<unsigned()> &work, int tries = DefaultTries);
    // What runTransaction did in this process, every thread and database together, since the
    // process started: the tries it made, and how many of them ended in a conflict.
    struct TransactionCounts {
        uint64_t tries = 0;
        uint64_t conflicts = 0;
    };
    static TransactionCounts transactionCounts();

    bool tableExists(const zeviq::ZKString &table);
    bool tableHasField(const zeviq::ZKString &table, const zeviq::ZKString &column);
    unsigned getFieldInfo(const zeviq::ZKString &table, const zeviq::ZKString &column,
                          DBFieldInfo &info);
    // Creates the table from the definitions, or adds the columns and indexes it lacks;
    // existing columns, indexes and rows are left as they are.
    unsigned checkTable(const zeviq::ZKString &table, const std::vector<DBTableField> &fields,
                        const std::vector<DBTableIndex> &indexes, int version = 1);

    // Literals of this database's dialect, safe to splice into a statement.
    zeviq::ZKString sqlQuote(const zeviq::ZKString &text) const;
    zeviq::ZKString sqlDateString(const zeviq::ZKDate &date) const;
    zeviq::ZKString sqlDateString(int year, int month, int day) const;
    zeviq::ZKString sqlBooleanString(bool value) const;
    zeviq::ZKString sqlLikeWildcard() const;
    // The text escaped so that a LIKE pattern matches its "%", "_" as they stand; the pattern
    // is then quoted and followed by sqlLikeEscapeClause().
    zeviq::ZKString sqlLikeEscape(const zeviq::ZKString &text) const;
    zeviq::ZKString sqlLikeEscapeClause() const;
    // A table or column name checked and quoted for this dialect; empty when the name is
    // not a plain identifier.
    zeviq::ZKString sqlIdentifier(const zeviq::ZKString &name) const;

    struct Impl;

protected:
    std::shared_ptr<Impl> d;

private:
    unsigned rollbackOutermost(DBThreadConnection *c);
};

// The file databases keep their path.
using DBDaoDatabase = DBDatabase;
using DBJetDatabase = DBDatabase;

} // namespace db

#endif
