// The repair of id columns that older databases keep as plain integers: the table is rebuilt
// or altered so that the database assigns the ids, without ever losing a row.
#include "dabrik/AutoIncrementRepair.h"

#include "dabrik/Dabrik.h"
#include "dabrik/RecordTransaction.h"
#include "dorvex/DBGeneralDatabase.h"
#include "dorvex/DBStatus.h"

using zeviq::ZKString;

namespace {

bool rowCount(db::DBGeneralDatabase &db, const ZKString &table, long long &count)
{
    zeviq::ZKValue value;
    if (db.execute("select count(*) from " + table, value) != 0)
        return false;
    count = value.toInt64();
    return true;
}

// The copy goes through a table of its own; one left by an earlier program may hold the only
// copy of rows, so it is never overwritten or dropped here.
unsigned rebuildFile(db::DBGeneralDatabase &db, db::DBDataObject &prototype)
{
    const ZKString name = prototype.tableName();
    const ZKString table = db.sqlIdentifier(name);
    const ZKString temp = db.sqlIdentifier("temp_" + name);
    if (db.tableExists("temp_" + name))
        return DB_STATUS_SQL_ERROR;
    zeviq::ZKArray<db::DBTableField> fields;
    prototype.getTableFieldDefs(fields);
    ZKString columns;
    for (const db::DBTableField &field : fields)
        if (db.tableHasField(name, field.name))
            columns +=
                (columns.isEmpty() ? ZKString() : ZKString(", ")) + db.sqlIdentifier(field.name);
    RecordTransaction transaction;
    if (!transaction.isOpen())
        return DB_STATUS_SQL_ERROR;
    long long rows = 0, copied = -1, back = -1;
    unsigned status = db.execute("create table " + temp + " as select * from " + table);
    if (status == 0 && !(rowCount(db, table, rows) && rowCount(db, temp, copied) && rows == copied))
        status = DB_STATUS_SQL_ERROR;
    if (status == 0)
        status = db.execute("drop table " + table);
    if (status == 0)
        status = db.checkTable(prototype);
    if (status == 0)
        status = db.execute("insert into " + table + " (" + columns + ") select " + columns +
                            " from " + temp);
    if (status == 0 && !(rowCount(db, table, back) && back == rows))
        status = DB_STATUS_SQL_ERROR;
    if (status == 0)
        status = db.execute("drop table " + temp);
    if (status == 0 && !transaction.commit())
        status = DB_STATUS_SQL_ERROR;
    return status;
}

// One alter statement, which the server applies whole or not at all.
unsigned alterMySql(db::DBGeneralDatabase &db, const ZKString &name)
{
    const ZKString table = db.sqlIdentifier(name);
    zeviq::ZKValue keys;
    if (db.execute("select count(*) from information_schema.table_constraints where "
                   "table_schema = database() and table_name = " +
                       db.sqlQuote(name) + " and constraint_type = 'PRIMARY KEY'",
                   keys) != 0)
        return DB_STATUS_SQL_ERROR;
    long long before = 0, after = -1;
    if (!rowCount(db, table, before))
        return DB_STATUS_SQL_ERROR;
    const unsigned status = db.execute(
        "alter table " + table +
        (keys.toInt64() > 0 ? ZKString(" drop primary key,") : ZKString()) + " modify column " +
        db.sqlIdentifier("id") + " int not null auto_increment primary key");
    if (status != 0)
        return status;
    return rowCount(db, table, after) && after == before ? 0u : DB_STATUS_SQL_ERROR;
}

} // namespace

namespace dabrik {

unsigned repairAutoIncrementId(const char *key, db::DBDataObject &prototype)
{
    return theDabrik.runUpgrade(key, 1, [&](db::DBGeneralDatabase &db) -> unsigned {
        db::DBFieldInfo info;
        if (unsigned status = db.getFieldInfo(prototype.tableName(), "id", info))
            return status;
        if (info.isAutoIncrement())
            return 0;
        switch (db.type()) {
        case db::DBDatabase::TypeDao:
        case db::DBDatabase::TypeJet: return rebuildFile(db, prototype);
        case db::DBDatabase::TypeMySql: return alterMySql(db, prototype.tableName());
        default: return 0;
        }
    });
}

} // namespace dabrik
