// The pending transaction record: its table, and the save and remove that keep one row per
// charge.
#include "dabrik/PendingTransaction.h"

using zeviq::ZKString;

db::db_fielddef PendingTransaction::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},       {"type", db::DB_TYPE_INT32, 4, 0},
    {"memberid", db::DB_TYPE_INT32, 4, 0}, {"code", db::DB_TYPE_TEXT, 16, 0},
    {"amount", db::DB_TYPE_MONEY, 8, 0},   {"description", db::DB_TYPE_TEXT, 64, 0},
    {"custom", db::DB_TYPE_BOOLEAN, 1, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PendingTransaction::IndexDefs[] = {
    {"primary", "id", 1},
    {"member", "memberid", 0},
    {nullptr, nullptr, 0},
};

bool PendingTransaction::save(bool force)
{
    if (!isLoaded() || force)
        id(0);
    return saveRecord(SaveStandard, IdCounter, force);
}

bool PendingTransaction::remove()
{
    const bool done = removeRecord(RemoveLoadedOnly);
    if (done)
        setLoaded(false);
    return done;
}

bool PendingTransaction::loadRecordsForMember(zeviq::ZKArray<PendingTransaction> &records,
                                              int member)
{
    return loadRecords(records, ZKString::format("where %s = %d", identifier("memberid"), member),
                       ZKString());
}
