// The facility distance record: its table and the load, save and remove by the pair.
#include "dabrik/WZQdistance.h"

#include "dabrik/Dabrik.h"

using zeviq::ZKString;

// Stores a distance for a pair of facilities and addresses each row by that pair, although the
// database also numbers the rows in id. The pair last noted by saveIdentifier is what save and
// remove search for, not the current field values. A loaded record whose facilities were changed
// therefore still finds its old row.
db::db_fielddef WZQdistance::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"facility1", db::DB_TYPE_INT32, 4, 0},
    {"facility2", db::DB_TYPE_INT32, 4, 0},
    {"distance", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef WZQdistance::IndexDefs[] = {
    {"primary", "facility1,facility2", 1},
    {nullptr, nullptr, 0},
};

bool WZQdistance::loadRecords(zeviq::ZKArray<WZQdistance> &records, const ZKString &where,
                              const ZKString &order)
{
    return DataRecord::loadRecords(
        records, where, order.isEmpty() ? ZKString("order by facility1, facility2") : order);
}

bool WZQdistance::loadRecords(zeviq::ZKList<WZQdistance> &records, const ZKString &where,
                              const ZKString &order)
{
    return DataRecord::loadRecords(
        records, where, order.isEmpty() ? ZKString("order by facility1, facility2") : order);
}

// The order of the pair counts: (3, 7) gives facility1 = 3 and facility2 = 7, which does not match
// a row stored as (7, 3).
ZKString WZQdistance::whereKey(int first, int second) const
{
    return ZKString::format("where %s = %d and %s = %d", identifier("facility1"), first,
                            identifier("facility2"), second);
}

void WZQdistance::clear()
{
    DataRecord::clear();
    // Notes the pair anew after the clearing, so that the one of the former record does not
    // linger.
    saveIdentifier();
}

bool WZQdistance::load(int first, int second) { return loadWhere(whereKey(first, second)); }

bool WZQdistance::save(bool force)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    bool done;
    // With force a loaded record is inserted as a new row instead of updating its old one.
    if (!isLoaded() || force)
        done = db->insertRecord(*this) == 0;
    else
        done = db->updateRecord(*this, whereKey(getSavedIdentifier("facility1").toInt32(),
                                                getSavedIdentifier("facility2").toInt32())) == 0;
    // Only a successful write moves the noted pair on; after a failure the next update must still
    // look for the pair the database holds.
    if (done)
        saveIdentifier();
    return done;
}

bool WZQdistance::remove()
{
    return removeRecord(RemoveKeepRecord, whereKey(getSavedIdentifier("facility1").toInt32(),
                                                   getSavedIdentifier("facility2").toInt32()));
}
