// The shipping type record: its table, its texts, the replacement of a country's types, and
// the process-wide cache of every type.
#include "dabrik/ShippingType.h"

#include "TypeCache.h"
#include "dabrik/RecordGroup.h"

using zeviq::ZKString;

// Stores the shipping types of each country with their weight and value ranges, and offers two
// ways to reach them. The load, save and remove methods work on the table, while the cached
// methods all go through one shared cache object. Saving a country's list compares it with the
// rows already stored, so these are read first.
db::db_fielddef ShippingType::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"country", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},       {"weightfrom", db::DB_TYPE_INT32, 4, 0},
    {"weightto", db::DB_TYPE_INT32, 4, 0},    {"valuefrom", db::DB_TYPE_DOUBLE, 8, 0},
    {"valueto", db::DB_TYPE_DOUBLE, 8, 0},    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ShippingType::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

ZKString ShippingType::weightFromAsString() const { return ZKString::valueOf(weightFrom()); }

// An upper weight of 0 gives an empty text, not "0".
ZKString ShippingType::weightToAsString() const
{
    return weightTo() == 0 ? ZKString() : ZKString::valueOf(weightTo());
}

ZKString ShippingType::valueFromAsString() const { return ZKString::format("%.2f", valueFrom()); }

// Anything that is not above zero gives an empty text, so a negative value is blank here too,
// while 20 gives "20.00".
ZKString ShippingType::valueToAsString() const
{
    return valueTo() > 0 ? ZKString::format("%.2f", valueTo()) : ZKString();
}

bool ShippingType::save(bool forceInsert)
{
    // Clears the loaded flag so that the record is stored as a new row with an id of its own.
    if (forceInsert)
        setLoaded(false);
    return saveRecord(SaveTakingNewId, IdCounter, false);
}

bool ShippingType::remove()
{
    // Taken before the remove, which clears the record and its id with it.
    const ZKString where = whereId();
    return removeRecord(RemoveClearRecord, where);
}

bool ShippingType::loadRecords(zeviq::ZKArray<ShippingType> &records, const ZKString &where,
                               const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

bool ShippingType::loadRecords(zeviq::ZKList<ShippingType> &records, const ZKString &where,
                               const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString("order by id") : order);
}

// Loads the types of one country. The empty order text means they come sorted by id.
bool ShippingType::loadRecordsForCountry(zeviq::ZKArray<ShippingType> &rows, int country)
{
    return loadRecords(rows, ZKString::format("where %s = %d", identifier("country"), country),
                       ZKString());
}

bool ShippingType::saveRecordsForCountry(zeviq::ZKArray<ShippingType> &rows, int country)
{
    zeviq::ZKArray<ShippingType> stored;
    // If the stored rows cannot be read, it stops here, before anything has been changed.
    if (!loadRecordsForCountry(stored, country))
        return false;
    // Gets the new and the stored rows, a function that puts the country on a row and one that
    // saves it. Rows go through save(false), so a loaded row is not forced to become a new one.
    return dabrik::replaceGroup(
        rows, stored, [country](ShippingType &row) { row.country(country); },
        [](ShippingType &row) { return row.save(false); });
}

namespace {

// The one way to the cache. The static object is created at the first call, and the language
// guarantees that this happens once even with several threads.
dabrik::TypeCache<ShippingType> &shippingTypeCache()
{
    // Gives a placeholder a title made from its id: id 7 becomes "ShippingType #7".
    static dabrik::TypeCache<ShippingType> cache([](ShippingType &placeholder, int id) {
        placeholder.title(ZKString::format("ShippingType #%d", id));
    });
    return cache;
}

} // namespace

void ShippingType::updateCachedRecords() { shippingTypeCache().update(); }

void ShippingType::loadCachedRecords(zeviq::ZKArray<ShippingType> &rows)
{
    shippingTypeCache().load(rows);
}

// Hands the cache the type together with the function that stores it, so that new types reach both
// the table and the cache.
ShippingType *ShippingType::create(ShippingType &type)
{
    return shippingTypeCache().add(type, [](ShippingType &saved) { saved.save(false); });
}

ShippingType *ShippingType::findOrCreate(int id) { return shippingTypeCache().find(id); }

ZKString ShippingType::getName(int id)
{
    // Id 0 stands for no type, so it gives an empty name and never reaches findOrCreate().
    if (id == 0)
        return ZKString();
    // The cache never changes an object it has handed out.
    return findOrCreate(id)->title();
}

void ShippingType::forgetCachedRecords() { shippingTypeCache().forget(); }

void ShippingType::releaseCache() { shippingTypeCache().release(); }
