// The database library's statuses.
#ifndef DORVEX_DBSTATUS_H
#define DORVEX_DBSTATUS_H

#include "trevik/zk_status.h"

// Statuses of the database library beside the suite-wide ones of trevik. The text of the
// last failure of the calling thread is DBDatabase::lastErrorText().
#define DB_STATUS_SQL_ERROR           0xC1002001u /* the database refused the statement */
#define DB_STATUS_NO_ROW              0xC1002002u /* a query that must give a row gave none */
#define DB_STATUS_ACCESS_DENIED       0xC1002003u /* wrong user name or password */
#define DB_STATUS_NOT_FOUND           0xC1002004u /* database file or database missing */
#define DB_STATUS_MULTIPLE_STATEMENTS 0xC1002005u /* one call was given more than one statement */
#define DB_STATUS_BAD_IDENTIFIER      0xC1002006u /* a table, column or index name that is not allowed */
#define DB_STATUS_LOCKED              0xC1002007u /* the record is locked by another holder */
#define DB_STATUS_DRIVER_MISSING      0xC1002008u /* the Qt SQL or ODBC driver is not installed */
#define DB_STATUS_BAD_DEFINITION      0xC1002009u /* a field or index definition that cannot be built */
#define DB_STATUS_CONFLICT            0xC100200Au /* deadlock or another's write: may run again */

#endif
