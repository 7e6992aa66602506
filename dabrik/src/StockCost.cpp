// The price band record: its table, its texts and money values, and the replacement of the
// bands of one owner.
#include "dabrik/StockCost.h"

#include "dabrik/RecordGroup.h"

using zeviq::ZKString;

db::db_fielddef StockCost::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"item", db::DB_TYPE_INT32, 4, 0},
    {"qtyfrom", db::DB_TYPE_INT32, 4, 0},
    {"qtyto", db::DB_TYPE_INT32, 4, 0},
    {"price", db::DB_TYPE_DOUBLE, 8, 0},
    {"pricevatflag", db::DB_TYPE_BOOLEAN, 1, 0},
    {"pricevatcode", db::DB_TYPE_TEXT, 4, 0},
    {"shipping", db::DB_TYPE_DOUBLE, 8, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockCost::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "type,item", 0},
    {nullptr, nullptr, 0},
};

ZKString StockCost::qtyFromAsString() const { return ZKString::valueOf(qtyFrom()); }

ZKString StockCost::qtyToAsString() const
{
    return qtyTo() == 0 ? ZKString() : ZKString::valueOf(qtyTo());
}

ZKString StockCost::priceAsString() const { return ZKString::format("%.3f", price()); }

ZKString StockCost::shippingAsString() const { return ZKString::format("%.2f", shipping()); }

bool StockCost::operator==(const StockCost &other) const
{
    return item() == other.item() && qtyFrom() == other.qtyFrom() && qtyTo() == other.qtyTo();
}

bool StockCost::save(bool forceInsert)
{
    if (forceInsert)
        setLoaded(false);
    return saveRecord(SaveTakingNewId, IdCounter, false);
}

bool StockCost::remove()
{
    const ZKString where = whereId();
    return removeRecord(RemoveClearRecord, where);
}

bool StockCost::loadRecords(zeviq::ZKArray<StockCost> &records, const ZKString &where,
                            const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockCost::loadRecords(zeviq::ZKList<StockCost> &records, const ZKString &where,
                            const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockCost::loadRecordsForTypeAndItem(zeviq::ZKArray<StockCost> &rows, int type, int item)
{
    return loadRecords(rows,
                       ZKString::format("where %s = %d and %s = %d", identifier("type"), type,
                                        identifier("item"), item),
                       ZKString());
}

bool StockCost::saveRecordsForTypeAndItem(zeviq::ZKArray<StockCost> &rows, int type, int item)
{
    return dabrik::reinsertGroup(rows,
                                 ZKString::format("delete from %s where %s = %d and %s = %d",
                                                  identifier(TableName), identifier("type"), type,
                                                  identifier("item"), item),
                                 [&](StockCost &row) {
                                     row.item(item);
                                     row.type(type);
                                 });
}
