// The address record: its definitions, its save under a new id and its texts.
#include "dabrik/Address.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"

using zeviq::ZKString;

db::db_fielddef Address::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},      {"type", db::DB_TYPE_INT32, 4, 0},
    {"created", db::DB_TYPE_DATE, 8, 0},  {"updated", db::DB_TYPE_DATE, 8, 0},
    {"contact", db::DB_TYPE_TEXT, 64, 0}, {"company", db::DB_TYPE_TEXT, 64, 0},
    {"street", db::DB_TYPE_TEXT, 256, 0}, {"town", db::DB_TYPE_TEXT, 48, 0},
    {"county", db::DB_TYPE_TEXT, 48, 0},  {"postcode", db::DB_TYPE_TEXT, 16, 0},
    {"country", db::DB_TYPE_TEXT, 48, 0}, {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Address::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

Address::Address(const ZKString &street, const ZKString &town, const ZKString &county,
                 const ZKString &postcode, const ZKString &country)
{
    set("street", street);
    set("town", town);
    set("county", county);
    set("postcode", postcode);
    set("country", country);
}

bool Address::save(bool force)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    const zeviq::ZKDate today = DabrikClock::today();
    set("updated", today);
    if (isLoaded() && !force)
        return db->updateRecord(*this, whereId()) == 0;
    set("created", today);
    const int next = db->getNextID(IdCounter, ZKString(), true);
    if (next == 0)
        return false;
    set("id", next);
    return db->insertRecord(*this) == 0;
}

ZKString Address::getString(const ZKString &name) const
{
    if (name == "address")
        return toString("\n");
    return DataObject::getString(name);
}

ZKString Address::typeAsString(int slot)
{
    static const char *const words[SlotCount] = {"Home", "Business", "Invoice", "Delivery",
                                                 "Other"};
    return slot >= 0 && slot < SlotCount ? ZKString(words[slot]) : ZKString();
}

ZKString Address::toString(const ZKString &separator) const
{
    ZKString text;
    for (const char *column : {"street", "town", "county", "postcode", "country"}) {
        const ZKString part = DataObject::getString(column);
        if (part.isEmpty())
            continue;
        if (!text.isEmpty())
            text += separator;
        text += part;
    }
    return text;
}
