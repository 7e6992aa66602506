// The group link record: its definitions and its loads and removes by contact and group.
#include "dabrik/ContactGroupMap.h"

#include "dabrik/Dabrik.h"

using zeviq::ZKString;

db::db_fielddef ContactGroupMap::FieldDefs[] = {
    {"contactid", db::DB_TYPE_INT32, 4, 0},
    {"groupid", db::DB_TYPE_INT32, 4, 0},
    {"position", db::DB_TYPE_INT32, 4, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef ContactGroupMap::IndexDefs[] = {
    {"contactidx", "contactid", 0},
    {"groupidx", "groupid", 0},
    {nullptr, nullptr, 0},
};

namespace {

ZKString byContact() { return ZKString("order by ") + DataObject::identifier("contactid"); }

ZKString whereColumn(const char *column, int value)
{
    return ZKString::format("where %s = %d", DataObject::identifier(column), value);
}

bool removeWhere(const ZKString &where)
{
    return DataObject::execute(ZKString("delete from ") +
                               DataObject::identifier(ContactGroupMap::TableName) + " " + where);
}

} // namespace

ZKString ContactGroupMap::whereLink(int contactId, int groupId)
{
    return ZKString::format("where %s = %d and %s = %d", identifier("contactid"), contactId,
                            identifier("groupid"), groupId);
}

bool ContactGroupMap::load(int contactId, int groupId)
{
    return loadWhere(whereLink(contactId, groupId));
}

bool ContactGroupMap::save(bool force)
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    if (isLoaded() && !force)
        return db->updateRecord(*this, whereLink(contact(), group())) == 0;
    return db->insertRecord(*this) == 0;
}

bool ContactGroupMap::loadRecords(zeviq::ZKArray<ContactGroupMap> &links, const ZKString &where,
                                  const ZKString &order)
{
    return DataRecord::loadRecords(links, where, order.isEmpty() ? byContact() : order);
}

bool ContactGroupMap::loadRecords(zeviq::ZKList<ContactGroupMap> &links, const ZKString &where,
                                  const ZKString &order)
{
    return DataRecord::loadRecords(links, where, order.isEmpty() ? byContact() : order);
}

bool ContactGroupMap::loadRecordsForGroup(zeviq::ZKArray<ContactGroupMap> &links, int groupId)
{
    return loadRecords(links, whereColumn("groupid", groupId), byContact());
}

bool ContactGroupMap::loadRecordsForContact(zeviq::ZKArray<ContactGroupMap> &links, int contactId)
{
    return loadRecords(links, whereColumn("contactid", contactId),
                       ZKString("order by ") + identifier("groupid"));
}

bool ContactGroupMap::removeRecord(int contactId, int groupId)
{
    return removeWhere(whereLink(contactId, groupId));
}

bool ContactGroupMap::removeRecordsForGroup(int groupId)
{
    return removeWhere(whereColumn("groupid", groupId));
}

bool ContactGroupMap::removeRecordsForContact(int contactId)
{
    return removeWhere(whereColumn("contactid", contactId));
}
