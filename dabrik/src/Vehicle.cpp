// The vehicle record: its definitions, loads by id and by code, the save with its user data
// and scan code, and its display texts.
#include "dabrik/Vehicle.h"

#include "dabrik/Dabrik.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/RecordTransaction.h"
#include "dabrik/ScanCodePrefix.h"
#include "dabrik/UDFData.h"
#include "dabrik/VehicleNotes.h"

using zeviq::ZKString;

// Keeps a vehicle's row together with two companions, its scan code and its user data. Both load()
// methods end by reading the scan code of the row they found, while the user data waits until
// getData() asks for it. save() writes all of them in one transaction, the vehicle first, because
// the companions carry its id.
db::db_fielddef Vehicle::FieldDefs[] = {
    {"id", db::DB_TYPE_INT32, 4, 0},
    {"owner", db::DB_TYPE_INT32, 4, 0},
    {"previousowner", db::DB_TYPE_INT32, 4, 0},
    {"make", db::DB_TYPE_TEXT, 32, 0},
    {"model", db::DB_TYPE_TEXT, 32, 0},
    {"vin", db::DB_TYPE_TEXT, 32, 0},
    {"plate", db::DB_TYPE_TEXT, 32, 0},
    {"manufactured", db::DB_TYPE_INT32, 4, 0},
    {"engine_size", db::DB_TYPE_TEXT, 16, 0},
    {"engine_cylinders", db::DB_TYPE_INT32, 4, 0},
    {"engine_fuel", db::DB_TYPE_TEXT, 16, 0},
    {"lastservice_mileage", db::DB_TYPE_INT32, 4, 0},
    {"lastservice_date", db::DB_TYPE_DATE, 8, 0},
    {"nextservice_mileage", db::DB_TYPE_INT32, 4, 0},
    {"nextservice_date", db::DB_TYPE_DATE, 8, 0},
    {"created", db::DB_TYPE_TIMESTAMP, 8, 0},
    {"updated", db::DB_TYPE_TIMESTAMP, 8, 0},
    {nullptr, db::DB_TYPE_END, 0, 0},
};

db::db_indexdef Vehicle::IndexDefs[] = {
    {"primary", "id", 1},
    {nullptr, nullptr, 0},
};

Vehicle &Vehicle::operator=(const Vehicle &other)
{
    DataRecord::operator=(other);
    return *this;
}

Vehicle::~Vehicle() = default;

void Vehicle::clear()
{
    DataRecord::clear();
    m_data.reset();
}

void Vehicle::loadScanCode()
{
    // A vehicle without a stored code gets an empty one, so the code of a vehicle loaded earlier
    // does not stay. Loading is no edit, so the changed flag is dropped and writeRows() does not
    // store the code again.
    if (!m_scanCode.load(ScanCode::TypeVehicle, id()))
        m_scanCode.clear();
    m_scanCode.setChanged(false);
}

bool Vehicle::load(int vehicleId)
{
    if (!loadById(vehicleId))
        return false;
    loadScanCode();
    return true;
}

bool Vehicle::load(const ZKString &code)
{
    // The text is tried as VIN, then plate, then id, then scan code; the first match wins.
    if (loadByKey("vin", code) || loadByKey("plate", code)) {
        loadScanCode();
        return true;
    }
    bool ok = false;
    const int32_t number = code.toInt32(10, &ok);
    // Only a number in its plain form counts as an id: "007" reads as 7, which is written "7", so
    // it goes on to the scan codes.
    if (ok && ZKString::valueOf(number) == code && load(number))
        return true;
    ScanCode scan;
    if (scan.load(code) && scan.type() == ScanCode::TypeVehicle)
        return load(scan.objid());
    setLoaded(false);
    return false;
}

bool Vehicle::save()
{
    db::DBGeneralDatabase *db = theDabrik.getDB();
    if (!db)
        return false;
    RecordTransaction transaction;
    return transaction.isOpen() && writeRows(*db) && transaction.commit();
}

bool Vehicle::writeRows(db::DBGeneralDatabase &db)
{
    // Id 0 marks a vehicle without a number; a counter result of 0 means failure.
    if (id() == 0) {
        const int next = db.getNextID(IdCounter, ZKString(), true);
        if (next == 0)
            return false;
        set("id", next);
    }
    // Needs the id given above: id 42 yields the type's prefix followed by "00042". Ids over five
    // digits are written in full.
    if (m_scanCode.code().isEmpty())
        m_scanCode.code(ScanCodePrefix::getTypePrefix(ScanCode::TypeVehicle, 0) +
                        ZKString::format("%05d", id()));
    const zeviq::ZKLocalTime now = DabrikClock::now();
    set("updated", now);
    // The loaded state, not the id, chooses between update and insert, so an id set by hand still
    // leads to an insert.
    if (isLoaded()) {
        if (db.updateRecord(*this, whereId()) != 0)
            return false;
    } else {
        set("created", now);
        if (db.insertRecord(*this) != 0)
            return false;
    }
    if (m_data && m_data->isChanged()) {
        // Set again here, because user data requested before the first save was given id 0.
        m_data->id(id());
        if (!m_data->save())
            return false;
    }
    // Stored, unlike the code alone, so that the vehicle's card can be scanned.
    if (m_scanCode.isChanged()) {
        m_scanCode.type(ScanCode::TypeVehicle);
        m_scanCode.objid(id());
        if (!m_scanCode.save(false))
            return false;
        m_scanCode.setChanged(false);
    }
    return true;
}

VehicleData *Vehicle::getData() const
{
    // Made at the first request and owned by the vehicle, so the pointer ends with clear().
    // Without a stored row it only gets the id. The flag is dropped so that only later edits make
    // writeRows() save it.
    if (!m_data) {
        m_data = std::make_unique<VehicleData>();
        if (!isLoaded() || !m_data->load(id()))
            m_data->id(id());
        m_data->setChanged(false);
    }
    return m_data.get();
}

ZKString Vehicle::getString(const ZKString &name) const
{
    if (name == "NAME")
        return make() + " " + model();
    if (name == "created" || name == "updated" || name == "lastservice_date" ||
        name == "nextservice_date")
        return getDateString(name, 20173, ZKString());
    // Read from the database at each call, with empty text when there are none.
    if (name == "notes") {
        VehicleNotes notes;
        return notes.load(id()) ? notes.text() : ZKString();
    }
    return DataObject::getString(name);
}

bool Vehicle::loadRecordsForOwner(int owner, zeviq::ZKArray<Vehicle> &vehicles,
                                  const ZKString &order)
{
    return loadRecords(vehicles, ZKString::format("where %s = %d", identifier("owner"), owner),
                       order);
}
