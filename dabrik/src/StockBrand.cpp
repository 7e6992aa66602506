// The stock brand record: its table and its load, save and remove.
#include "dabrik/StockBrand.h"

using zeviq::ZKString;

db::db_fielddef StockBrand::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 32, 0},
    {"name", db::DB_TYPE_TEXT, 64, 0},        {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockBrand::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};

bool StockBrand::load(const ZKString &value) { return loadByKey("code", value); }

bool StockBrand::load(int value) { return loadById(value); }

bool StockBrand::save() { return saveRecord(SaveTakingNewId, IdCounter, false); }

bool StockBrand::remove() { return removeRecord(RemoveClearLoaded); }

bool StockBrand::loadRecords(zeviq::ZKArray<StockBrand> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockBrand::loadRecords(zeviq::ZKList<StockBrand> &records, const ZKString &where,
                             const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}
