// The stock entry record: its table and the replacement of the entries of one item.
#include "dabrik/StockEntry.h"

#include "dabrik/RecordGroup.h"

using zeviq::ZKString;

db::db_fielddef StockEntry::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"item", db::DB_TYPE_INT32, 4, 0},
    {"zone", db::DB_TYPE_INT32, 4, 0},        {"department", db::DB_TYPE_INT32, 4, 0},
    {"category", db::DB_TYPE_INT32, 4, 0},    {"subcategory", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},        {"subtype", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockEntry::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "item", 0},
    {nullptr, nullptr, 0},
};

bool StockEntry::save()
{
    if (isLoaded())
        return saveRecord(SaveStandard, IdCounter, false);
    set("id", 0);
    return saveRecord(SaveStandard, IdCounter, false);
}

bool StockEntry::remove()
{
    const ZKString where = whereId();
    return removeRecord(RemoveClearRecord, where);
}

bool StockEntry::loadRecords(zeviq::ZKArray<StockEntry> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockEntry::loadRecords(zeviq::ZKList<StockEntry> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockEntry::loadRecordsForItem(zeviq::ZKArray<StockEntry> &rows, int item)
{
    return loadRecords(rows, ZKString::format("where %s = %d", identifier("item"), item),
                       ZKString());
}

bool StockEntry::saveRecordsForItem(zeviq::ZKArray<StockEntry> &rows, int item)
{
    zeviq::ZKArray<StockEntry> stored;
    if (!loadRecordsForItem(stored, item))
        return false;
    return dabrik::replaceGroup(
        rows, stored, [item](StockEntry &row) { row.item(item); },
        [](StockEntry &row) { return row.save(); });
}

bool StockEntry::removeRecordsForItem(int item)
{
    return execute(ZKString::format("delete from %s where %s = %d", identifier(TableName),
                                    identifier("item"), item));
}
