// Record inserts and reads through MariaDB Connector/C on the Qt driver's connection.
#include <QSqlDriver>

#include "DBNative.h"

namespace db {

std::unique_ptr<DBNativeConnection> dbMariaConnection(QSqlDatabase &) { return nullptr; }

} // namespace db
