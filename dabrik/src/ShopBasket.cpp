// The basket and basket-line records.
#include "dabrik/ShopBasket.h"

using zeviq::ZKString;

// Describes a basket, found by id or code, and its lines, which point back to it by number. A line
// has no id of its own, so loading, saving and removing it all work with a condition on basket and
// line number together.
db::db_fielddef ShopBasket::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"code", db::DB_TYPE_TEXT, 32, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},       {"authcode", db::DB_TYPE_TEXT, 256, 0},
    {"returnurl", db::DB_TYPE_TEXT, 1024, 0}, {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ShopBasket::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "code", 1},
    {nullptr, nullptr, 0},
};

db::db_fielddef ShopBasketItem::FieldDefs[] = {
    {"basket", db::DB_TYPE_INT32, 4, 0},      {"line", db::DB_TYPE_INT32, 4, 0},
    {"item", db::DB_TYPE_INT32, 4, 0},        {"quantity", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0}, {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// Line numbers may repeat from basket to basket, so only the pair identifies a row.
db::db_indexdef ShopBasketItem::IndexDefs[] = {
    {"primary", "basket,line", 1},
    {nullptr, nullptr, 0},
};

ZKString ShopBasketItem::whereLine() const
{
    return ZKString::format("where %s = %d and %s = %d", identifier("basket"), basket(),
                            identifier("line"), line());
}

// Takes the key from its arguments, not from whereLine(), as the fields are not filled yet.
bool ShopBasketItem::load(int basketId, int lineNo)
{
    return loadCheckedWhere(ZKString::format("where %s = %d and %s = %d", identifier("basket"),
                                             basketId, identifier("line"), lineNo));
}

bool ShopBasketItem::save() { return saveRow(IdCounter, false, whereLine()); }

bool ShopBasketItem::remove() { return removeRecord(RemoveLoadedOnly, whereLine()); }

bool ShopBasketItem::loadRecords(zeviq::ZKArray<ShopBasketItem> &records, const ZKString &where,
                                 const ZKString &order)
{
    // The default order keeps the lines of a basket together and in sequence.
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString(" order by basket,line") : order);
}

bool ShopBasketItem::loadRecords(zeviq::ZKList<ShopBasketItem> &records, const ZKString &where,
                                 const ZKString &order)
{
    return DataRecord::loadRecords(records, where,
                                   order.isEmpty() ? ZKString(" order by basket,line") : order);
}
