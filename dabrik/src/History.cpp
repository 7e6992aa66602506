// The history entry record: its definitions, save, loads by member and object, and its two
// display texts.
#include "dabrik/History.h"

#include "dabrik/Contact.h"
#include "dabrik/Vehicle.h"

using zeviq::ZKString;

// Keeps dated notes that tie a member to an object of some type, and finds them again by either
// side. The loads share one condition builder and differ in the column and type they pass. The
// names of the member and the object are looked up on first request and then kept in the record
// until clear() empties them.
db::db_fielddef History::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},          {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0}, {"memberid", db::DB_TYPE_INT32, 4, 0},
    {"objid", db::DB_TYPE_INT32, 4, 0},       {"objtype", db::DB_TYPE_INT32, 4, 0},
    {"notetext", db::DB_TYPE_TEXT, 60000, 0}, {"notedate", db::DB_TYPE_DATE, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef History::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

namespace {

// The type is part of the condition because an object number alone does not tell a vehicle from
// another kind of object with the same number.
ZKString whereObject(const char *column, int value, int objtype)
{
    return ZKString::format("where %s = %d and %s = %d", DataObject::identifier(column), value,
                            DataObject::identifier("objtype"), objtype);
}

} // namespace

void History::clear()
{
    DataRecord::clear();
    // Without this, a reused record would go on showing the names of its former entry.
    m_memberText.clear();
    m_objectText.clear();
}

bool History::save(bool)
{
    if (!isLoaded())
        set("id", 0); // a new entry always takes the counter's next id
    return saveRecord(SaveStandard, IdCounter, false);
}

bool History::remove(int id)
{
    return execute(ZKString::format("delete from %s where %s = %d", identifier(TableName),
                                    identifier("id"), id));
}

ZKString History::memberAsString() const
{
    // An empty text stands for "not looked up yet", so a member whose name comes out empty is
    // loaded again on each call. A member id of 0 gives an empty text without a load.
    if (m_memberText.isEmpty() && memberid() != 0) {
        Contact contact;
        contact.load(memberid());
        m_memberText = contact.getString("fullname");
    }
    return m_memberText;
}

ZKString History::objectAsString() const
{
    if (m_objectText.isEmpty() && objid() != 0) {
        // Vehicles are described by make, model and plate, joined by spaces; an object of another
        // type gets a fixed resource text instead of a lookup.
        if (objtype() == ObjectVehicle) {
            Vehicle vehicle;
            vehicle.load(objid());
            m_objectText = vehicle.make() + " " + vehicle.model() + " " + vehicle.plate();
        } else {
            m_objectText = ZKString::fromResource(20173);
        }
    }
    return m_objectText;
}

bool History::loadRecordsForMember(int memberid, int objtype, zeviq::ZKArray<History> &records,
                                   const ZKString &order)
{
    return loadRecords(records, whereObject("memberid", memberid, objtype), order);
}

bool History::loadRecordsForVehicle(int vehicleId, zeviq::ZKArray<History> &records,
                                    const ZKString &order)
{
    // The type is fixed here, so the caller passes just the vehicle's number, which is matched
    // against objid.
    return loadRecords(records, whereObject("objid", vehicleId, ObjectVehicle), order);
}

bool History::loadRecordsForObjectAndType(int objid, int objtype, zeviq::ZKArray<History> &records,
                                          const ZKString &order)
{
    return loadRecords(records, whereObject("objid", objid, objtype), order);
}
