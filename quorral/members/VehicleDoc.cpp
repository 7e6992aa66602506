/*
 * Holds one vehicle record for its views and deletes a vehicle together with the rows that refer
 * to it. The id is kept apart from the record, so views can still match hints and reload by it
 * when the load failed.
 */
#include "members/VehicleDoc.h"

#include "dabrik/History.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCode.h"
#include "dabrik/UDFData.h"
#include "dabrik/VehicleNotes.h"

using zeviq::ZKString;

IMPLEMENT_DYNCREATE(VehicleDoc, CDocument)

void VehicleDoc::setVehicle(int id)
{
    m_id = id;
    // Starts from a fresh record so nothing of the previous vehicle survives.
    m_vehicle = Vehicle();
    if (!m_vehicle.load(id))
        m_vehicle.clear();
    SetTitle(ZKString::format("Vehicle %d", id) + " " + m_vehicle.make() + " " + m_vehicle.model());
}

bool VehicleDoc::deleteVehicle(int id)
{
    const auto id_ = [](const char *name) { return DataObject::identifier(name); };
    // Dependent rows go first, the vehicle last. History and scan codes are also filtered by type,
    // because the same objid may belong to another kind of object.
    const ZKString statements[] = {
        ZKString::format("delete from %s where %s = %d", VehicleNotes::TableName, id_("id"), id),
        ZKString::format("delete from %s where %s = %d", VehicleData::TableName, id_("id"), id),
        ZKString::format("delete from %s where %s = %d and %s = %d", History::TableName,
                         id_("objtype"), static_cast<int>(History::ObjectVehicle), id_("objid"),
                         id),
        ZKString::format("delete from %s where %s = %d and %s = %d", ScanCode::TableName,
                         id_("type"), static_cast<int>(ScanCode::TypeVehicle), id_("objid"), id),
        ZKString::format("delete from vehicle where id = %d", id),
    };
    // The first statement with a non-zero result ends the attempt with false. The body may run
    // more than once, so it only reads the prepared statements.
    return RecordTransaction::retried(3, [&](db::DBGeneralDatabase &db) {
        for (const ZKString &sql : statements)
            if (db.execute(sql) != 0)
                return false;
        return true;
    });
}
