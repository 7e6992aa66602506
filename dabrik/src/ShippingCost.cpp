// The shipping cost record: its table, its texts and money values, and the replacement of the
// costs of one type.
#include "dabrik/ShippingCost.h"

#include "dabrik/RecordGroup.h"

using zeviq::ZKString;

// Stores shipping prices by weight band, grouped under a shipping type. Single rows are saved and
// removed as usual, while saveRecordsForType() replaces the whole set of a type. Reading sorts by
// type and starting weight unless the caller asks for another order.
db::db_fielddef ShippingCost::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"type", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"weightfrom", db::DB_TYPE_INT32, 4, 0},  {"weightto", db::DB_TYPE_INT32, 4, 0},
    {"price", db::DB_TYPE_DOUBLE, 8, 0},      {"weightstep", db::DB_TYPE_INT32, 4, 0},
    {"pricestep", db::DB_TYPE_DOUBLE, 8, 0},  {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ShippingCost::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "type", 0},
    {nullptr, nullptr, 0},
};

ZKString ShippingCost::weightFromAsString() const { return ZKString::valueOf(weightFrom()); }

// An upper weight of 0 is shown as an empty text, while the lower weight and the step do show
// their 0.
ZKString ShippingCost::weightToAsString() const
{
    return weightTo() == 0 ? ZKString() : ZKString::valueOf(weightTo());
}

ZKString ShippingCost::weightStepAsString() const { return ZKString::valueOf(weightStep()); }

// The price is a double and is rounded for display: 4.5 gives "4.50".
ZKString ShippingCost::priceAsString() const { return ZKString::format("%.2f", price()); }

ZKString ShippingCost::priceStepAsString() const { return ZKString::format("%.2f", priceStep()); }

bool ShippingCost::save(bool forceInsert)
{
    // Dropping the loaded flag makes the save treat the record as new, which is why the last
    // argument below can stay false.
    if (forceInsert)
        setLoaded(false);
    return saveRecord(SaveTakingNewId, IdCounter, false);
}

bool ShippingCost::remove()
{
    // Built while the record still holds its id, because the remove also clears the record.
    const ZKString where = whereId();
    return removeRecord(RemoveClearRecord, where);
}

bool ShippingCost::loadRecords(zeviq::ZKArray<ShippingCost> &records, const ZKString &where,
                               const ZKString &order)
{
    // The default order puts the weight bands of a type in rising order.
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by type, weightfrom") : order);
}

bool ShippingCost::loadRecords(zeviq::ZKList<ShippingCost> &records, const ZKString &where,
                               const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by type, weightfrom") : order);
}

bool ShippingCost::loadRecordsForType(zeviq::ZKArray<ShippingCost> &rows, int type)
{
    // The empty order text selects the default order of loadRecords().
    return loadRecords(rows, ZKString::format("where %s = %d", identifier("type"), type),
                       ZKString());
}

bool ShippingCost::saveRecordsForType(zeviq::ZKArray<ShippingCost> &rows, int type)
{
    // Passes on the delete for the stored rows of the type and a function that sets the type on a
    // row, so rows copied from another type end up under this one.
    return dabrik::reinsertGroup(rows,
                                 ZKString::format("delete from %s where %s = %d",
                                                  identifier(TableName), identifier("type"), type),
                                 [type](ShippingCost &row) { row.type(type); });
}
