// The stock level record: its table (the code is unique, so one row per code) and the load,
// save and remove by code.
#include "dabrik/Stock.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dorvex/DBStatus.h"

using zeviq::ZKString;

db::db_fielddef Stock::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"item", db::DB_TYPE_INT32, 4, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"created", db::DB_TYPE_DATE, 4, 0},
    {"updated", db::DB_TYPE_DATE, 4, 0},
    {"stocklevel", db::DB_TYPE_INT32, 4, 0},
    {"stockreserved", db::DB_TYPE_INT32, 4, 0},
    {"orderedonrequest", db::DB_TYPE_BOOLEAN, 1, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Stock::IndexDefs[] = {
    {"primary", "id", 1},
    {"code", "code", 1},
    {nullptr, nullptr, 0},
};

Stock::Stock()
{
    level(0);
    reserved(0);
    setChanged(false);
}

bool Stock::loadRecords(zeviq::ZKArray<Stock> &records, const ZKString &where,
                        const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

bool Stock::loadRecords(zeviq::ZKList<Stock> &records, const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by code") : order);
}

ZKString Stock::whereCode() const { return "where " + identifier("code") + " = " + quote(code()); }

bool Stock::load(const ZKString &value)
{
    code(value);
    return loadWhere(whereCode());
}

bool Stock::save(bool forceInsert)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKDate today = DabrikClock::today();
    set("updated", today);
    if (!isLoaded() || forceInsert) {
        set("created", today);
        return db->insertRecord(*this) == 0;
    }
    // DB_STATUS_NO_ROW too: a level booked against no row is no booking.
    return db->updateRecord(*this, whereCode()) == 0;
}

bool Stock::remove()
{
    if (!isLoaded())
        return true;
    return removeRecord(RemoveKeepRecord, whereCode());
}
