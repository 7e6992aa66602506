// Finds the engine's own interface beneath a Qt connection.
#include "DBNative.h"

namespace db {

std::unique_ptr<DBNativeConnection> dbNativeConnection(QSqlDatabase &db)
{
    if (auto sqlite = dbSqliteConnection(db))
        return sqlite;
    return dbMariaConnection(db);
}

} // namespace db
