// The shipping type record: its table, its texts, the replacement of a country's types, and
// the process-wide cache of every type.
#include "dabrik/ShippingType.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "dabrik/DabrikClock.h"
#include "dabrik/RecordGroup.h"

using zeviq::ZKString;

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

ZKString ShippingType::weightToAsString() const
{
    return weightTo() == 0 ? ZKString() : ZKString::valueOf(weightTo());
}

ZKString ShippingType::valueFromAsString() const { return ZKString::format("%.2f", valueFrom()); }

ZKString ShippingType::valueToAsString() const
{
    return valueTo() > 0 ? ZKString::format("%.2f", valueTo()) : ZKString();
}

bool ShippingType::save(bool forceInsert)
{
    if (forceInsert)
        setLoaded(false);
    return saveRecord(SaveTakingNewId, IdCounter, false);
}

bool ShippingType::remove()
{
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

bool ShippingType::loadRecordsForCountry(zeviq::ZKArray<ShippingType> &rows, int country)
{
    return loadRecords(rows, ZKString::format("where %s = %d", identifier("country"), country),
                       ZKString());
}

bool ShippingType::saveRecordsForCountry(zeviq::ZKArray<ShippingType> &rows, int country)
{
    zeviq::ZKArray<ShippingType> stored;
    if (!loadRecordsForCountry(stored, country))
        return false;
    return dabrik::replaceGroup(
        rows, stored, [country](ShippingType &row) { row.country(country); },
        [](ShippingType &row) { return row.save(false); });
}

namespace {

constexpr int64_t CacheAge = 30 * 1000000LL;

// The cached types. Every object the cache has made stays in `made` until the library exits,
// so a caller may still read one that a reload replaced; a reload keeps the object of a row
// that did not change, and a placeholder is made once per id.
struct ShippingTypeCache {
    std::mutex mutex;
    std::vector<ShippingType *> types;
    std::map<int, ShippingType *> placeholders;
    std::vector<std::unique_ptr<ShippingType>> made;
    bool loaded = false;
    int64_t loadedAt = 0; // microseconds of the library clock

    ShippingType *keep(std::unique_ptr<ShippingType> type)
    {
        made.push_back(std::move(type));
        return made.back().get();
    }

    // Under the lock: reads the table again when the cache is more than 30 s old.
    void refresh()
    {
        const int64_t now = DabrikClock::nowTime().microseconds();
        if (loaded && now - loadedAt <= CacheAge)
            return;
        zeviq::ZKArray<ShippingType> rows;
        ShippingType::loadRecords(rows, ZKString(), ZKString());
        std::map<int, ShippingType *> byId;
        for (ShippingType *type : types)
            byId.emplace(type->id(), type);
        std::vector<ShippingType *> fresh;
        fresh.reserve(static_cast<size_t>(rows.size()));
        for (const ShippingType &row : rows) {
            const auto same = byId.find(row.id());
            fresh.push_back(same != byId.end() && same->second->hasSameValues(row)
                                ? same->second
                                : keep(std::make_unique<ShippingType>(row)));
        }
        types = std::move(fresh);
        loaded = true;
        loadedAt = now;
    }
};

ShippingTypeCache &shippingTypeCache()
{
    static ShippingTypeCache cache;
    return cache;
}

} // namespace

void ShippingType::updateCachedRecords()
{
    ShippingTypeCache &cache = shippingTypeCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.refresh();
}

void ShippingType::loadCachedRecords(zeviq::ZKArray<ShippingType> &rows)
{
    rows.clear();
    ShippingTypeCache &cache = shippingTypeCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.refresh();
    rows.ensureCapacity(static_cast<int>(cache.types.size()));
    for (const ShippingType *type : cache.types)
        rows.add(*type);
}

ShippingType *ShippingType::create(ShippingType &type)
{
    ShippingTypeCache &cache = shippingTypeCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.refresh();
    type.save(false);
    ShippingType *made = cache.keep(std::make_unique<ShippingType>(type));
    cache.types.push_back(made);
    return made;
}

ShippingType *ShippingType::findOrCreate(int id)
{
    ShippingTypeCache &cache = shippingTypeCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.refresh();
    for (ShippingType *type : cache.types)
        if (type->id() == id)
            return type;
    ShippingType *&placeholder = cache.placeholders[id];
    if (!placeholder) {
        auto made = std::make_unique<ShippingType>();
        made->id(id);
        made->title(ZKString::format("ShippingType #%d", id));
        placeholder = cache.keep(std::move(made));
    }
    cache.types.push_back(placeholder);
    return placeholder;
}

ZKString ShippingType::getName(int id)
{
    if (id == 0)
        return ZKString();
    // The cache never changes an object it has handed out.
    return findOrCreate(id)->title();
}

void ShippingType::forgetCachedRecords()
{
    ShippingTypeCache &cache = shippingTypeCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.types.clear();
    cache.loaded = false;
}

void ShippingType::releaseCache()
{
    ShippingTypeCache &cache = shippingTypeCache();
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.types.clear();
    cache.placeholders.clear();
    cache.made.clear();
    cache.loaded = false;
}
