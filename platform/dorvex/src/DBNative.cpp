// Finds the engine's own interface beneath a Qt connection.
#include "DBNative.h"

#include "DBDatabaseImpl.h"

namespace db {

// This base version fails without touching rows or changed; an engine that can bind values to a
// query overrides it.
unsigned DBNativeConnection::queryBound(const QString &sql, const DBBind *, int,
                                        DBRecordSet::Data &, int &)
{
    return dbFail(DB_STATUS_SQL_ERROR,
                  QStringLiteral("this engine's interface binds no values to a query (") + sql +
                      QLatin1Char(')'));
}

std::unique_ptr<DBNativeConnection> dbNativeConnection(QSqlDatabase &db)
{
    if (auto sqlite = dbSqliteConnection(db))
        return sqlite;
    // A null from the SQLite probe falls through to here, and a null here becomes the caller's
    // answer.
    return dbMariaConnection(db);
}

} // namespace db
