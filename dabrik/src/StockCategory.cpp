// The stock category record: its table, its defaults, and its load, save and remove by id
// or code.
#include "dabrik/StockCategory.h"

#include "dabrik/Dabrik.h"

using zeviq::ZKString;

db::db_fielddef StockCategory::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 32, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},       {"type", db::DB_TYPE_INT32, 4, 0},
    {"message", db::DB_TYPE_TEXT, 4096, 0},   {"description", db::DB_TYPE_TEXT, 4096, 0},
    {"minorder", db::DB_TYPE_INT32, 4, 0},    {"maxorder", db::DB_TYPE_INT32, 4, 0},
    {"multiple", db::DB_TYPE_INT32, 4, 0},    {"hidden", db::DB_TYPE_BOOLEAN, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef StockCategory::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};

StockCategory::StockCategory()
{
    hidden(false);
    multiple(1);
    minorder(1);
    maxorder(0);
    message(ZKString());
    setChanged(false);
}

bool StockCategory::load(const ZKString &value) { return loadByKey("code", value); }

bool StockCategory::load(int value) { return loadById(value); }

bool StockCategory::save()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    if (id() == 0) {
        const int next = db->getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        id(next);
    }
    if (code().isEmpty())
        code(ZKString::valueOf(id()));
    return saveRecord(SaveStandard, IdCounter, false);
}

bool StockCategory::remove() { return removeRecord(RemoveClearLoaded); }

bool StockCategory::loadRecords(zeviq::ZKArray<StockCategory> &records, const ZKString &where,
                                const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool StockCategory::loadRecords(zeviq::ZKList<StockCategory> &records, const ZKString &where,
                                const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

ZKString StockCategory::typeAsString(int value)
{
    static const char *const levels[] = {"Zone",         "Department", "Category",
                                         "Sub-Category", "Type",       "Sub-Type"};
    return value >= Zone && value <= SubType ? ZKString(levels[value - Zone]) : ZKString("????");
}
