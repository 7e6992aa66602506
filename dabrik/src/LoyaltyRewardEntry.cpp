// The reward ledger record: its table and the save that stamps and numbers an entry.
#include "dabrik/LoyaltyReward.h"

#include "dabrik/DabrikClock.h"

using zeviq::ZKString;

db::db_fielddef LoyaltyRewardEntry::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},           {"member", db::DB_TYPE_INT32, 4, 0},
    {"logtime", db::DB_TYPE_TIMESTAMP, 8, 0},  {"action", db::DB_TYPE_INT32, 4, 0},
    {"reward", db::DB_TYPE_INT32, 4, 0},       {"code", db::DB_TYPE_TEXT, 32, 0},
    {"points", db::DB_TYPE_INT32, 4, 0},       {"description", db::DB_TYPE_TEXT, 64, 0},
    {"pointsvalue", db::DB_TYPE_INT32, 4, 0},  {"moneyvalue", db::DB_TYPE_MONEY, 8, 0},
    {"organisation", db::DB_TYPE_INT32, 4, 0}, {"facility", db::DB_TYPE_INT32, 4, 0},
    {"location", db::DB_TYPE_TEXT, 32, 0},     {"hostname", db::DB_TYPE_TEXT, 32, 0},
    {"terminal", db::DB_TYPE_INT32, 4, 0},     {"software", db::DB_TYPE_INT32, 4, 0},
    {"operator", db::DB_TYPE_INT32, 4, 0},     {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef LoyaltyRewardEntry::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

bool LoyaltyRewardEntry::loadRecords(zeviq::ZKArray<LoyaltyRewardEntry> &records,
                                     const ZKString &where, const ZKString &order)
{
    // An empty order means by logtime, so callers that don't mind the order get the entries by
    // time stamp; an order of their own replaces this one whole.
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by logtime") : order);
}

bool LoyaltyRewardEntry::loadRecords(zeviq::ZKList<LoyaltyRewardEntry> &records,
                                     const ZKString &where, const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by logtime") : order);
}

bool LoyaltyRewardEntry::save()
{
    // Stamped on every save, so an entry that was loaded and is saved again carries the time of
    // the later save.
    logtime(DabrikClock::now());
    // A new entry always takes the counter's next id.
    const zeviq::ZKValue given = getValue("id");
    // A zero id makes saveRecord() draw from IdCounter, whatever id the caller had set. A loaded
    // entry keeps its id, as that is the row to write back to.
    if (!isLoaded())
        id(0);
    // When the save fails, the id held in given goes back, so the caller's entry doesn't keep a
    // number that was never stored.
    if (saveRecord(SaveStandard, IdCounter, false))
        return true;
    set("id", given);
    return false;
}
