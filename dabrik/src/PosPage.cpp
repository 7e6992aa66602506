// The point-of-sale page, button and page-map records: their tables, defaults and type names.
#include "dabrik/PosPage.h"

#include "dabrik/Dabrik.h"
#include "zeviq/ZKCheckedFormat.h"

using zeviq::ZKString;

// Describes the page, button and page-map tables to the database library as arrays that end with a
// null-name row, and gives the page and button records their blank state and their type texts.
// Both clear() methods start with PosRecord::clear(), put their own defaults on top through the
// setters and reset the changed flag last. Type texts are looked up by number in the string table
// of theDabrik. The buttons of a page are read by filtering on their page column.
db::db_fielddef PosPage::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},
    {"stockzone", db::DB_TYPE_INT32, 4, 0},
    {"stockdepartment", db::DB_TYPE_INT32, 4, 0},
    {"stockcategory", db::DB_TYPE_INT32, 4, 0},
    {"stocksubcategory", db::DB_TYPE_INT32, 4, 0},
    {"stocktype", db::DB_TYPE_INT32, 4, 0},
    {"stocksubtype", db::DB_TYPE_INT32, 4, 0},
    {"stockbrand", db::DB_TYPE_INT32, 4, 0},
    {"fgcolor", db::DB_TYPE_INT32, 4, 0},
    {"bgcolor", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PosPage::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

// The amount is a money column: the database library stores the whole 64-bit amount.
db::db_fielddef PosItem::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, db::DB_FIELD_AUTOINCREMENT},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"page", db::DB_TYPE_INT32, 4, 0},
    {"position", db::DB_TYPE_INT32, 4, 0},
    {"type", db::DB_TYPE_INT32, 4, 0},
    {"objid", db::DB_TYPE_INT32, 4, 0},
    {"title", db::DB_TYPE_TEXT, 64, 0},
    {"code", db::DB_TYPE_TEXT, 32, 0},
    {"fgcolor", db::DB_TYPE_INT32, 4, 0},
    {"bgcolor", db::DB_TYPE_INT32, 4, 0},
    {"promptcode", db::DB_TYPE_BOOLEAN, 1, 0},
    {"prompttitle", db::DB_TYPE_BOOLEAN, 1, 0},
    {"promptamount", db::DB_TYPE_BOOLEAN, 1, 0},
    {"amount", db::DB_TYPE_MONEY, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

// The second index starts with page, the column that loadRecordsForPage() filters on.
db::db_indexdef PosItem::IndexDefs[] = {
    {"primary", "id", 1},
    {"secondary", "page,position", 0},
    {nullptr, nullptr, 0},
};

// The id has no autoincrement flag here, unlike the one of PosItem, so it has to be set before a
// row is stored.
db::db_fielddef PosMap::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"page", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef PosMap::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

void PosPage::clear()
{
    // Runs before the setters, so the defaults below are the values that remain.
    PosRecord::clear();
    stockzone(0);
    stockdepartment(0);
    stockcategory(0);
    stocksubcategory(0);
    stocktype(0);
    stocksubtype(0);
    fgcolor(0);
    // White: all three colour bytes are 255, so the byte order does not matter.
    bgcolor(0xFFFFFF);
    m_usePageColors = false;
    // Has to stay after the setters, so that a record holding nothing but defaults ends up
    // unchanged.
    setChanged(false);
}

bool PosPage::load(int id)
{
    // The flag has no column in the table, so a read cannot reset it. It is dropped here whether
    // or not the read succeeds.
    m_usePageColors = false;
    return PosRecord::load(id);
}

// Type 0 gives an empty text. A number without a case of its own still gives something readable:
// an unmatched 99 becomes "Page Type 99".
ZKString PosPage::typeAsString(int type)
{
    switch (type) {
    case 0: return ZKString();
    case ItemList: return theDabrik.loadString("PosPage", "itemlist", ZKString());
    case StockList: return theDabrik.loadString("PosPage", "stocklist", ZKString());
    default: return ZKString::format("Page Type %d", type);
    }
}

void PosItem::clear()
{
    PosRecord::clear();
    fgcolor(0);
    bgcolor(0xFFFFFF);
    type(0);
    position(0);
    objid(0);
    setChanged(false);
}

ZKString PosItem::typeAsString(int type)
{
    // The position in this array is the type number: 3 is "stock" and 14 is "custom". New keys go
    // at the end, since one put in between would shift the texts of all later types.
    static const char *const keys[] = {"none",         "page",         "transaction",  "stock",
                                       "newmember",    "renewmember",  "clearsession", "logvisit",
                                       "note",         "payment",      "freevisit",    "addpoints",
                                       "redeempoints", "redeemreward", "custom"};
    // Rejects negative numbers before the array is indexed. With 15 keys, type 15 is the first one
    // that falls through to the "unknown" text.
    if (type >= 0 && type < static_cast<int>(std::size(keys)))
        return theDabrik.loadString("PosItem", keys[type], ZKString());
    // The text comes from a string-table file: used as a format only when it takes one number.
    return zeviq::zk_formatChecked(theDabrik.loadString("PosItem", "unknown", ZKString()), "",
                                   type);
}

bool PosItem::loadRecordsForPage(int page, zeviq::ZKArray<PosItem> &items, const ZKString &orderBy)
{
    // Page 7 gives "where page=7". The caller's order text is handed on unchanged.
    return loadRecords(items, ZKString::format("where page=%d", page), orderBy);
}
