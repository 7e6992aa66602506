// Record of the vehicles of contacts: identification, engine and service data, a scan code of
// object type 5 and user-defined fields.
#ifndef DABRIK_VEHICLE_H
#define DABRIK_VEHICLE_H

#include <memory>

#include "dabrik/DataObject.h"
#include "dabrik/ScanCode.h"
#include "dabrik/UDFData.h"
#include "dorvex/DBGeneralDatabase.h"
#include "zeviq/ZKDate.h"

class Vehicle : public DataRecord<Vehicle> {
public:
    static constexpr const char *TableName = "vehicle";
    static constexpr int TableVersion = 1;
    static constexpr int IdCounter = 12;
    static db::db_fielddef FieldDefs[];
    static db::db_indexdef IndexDefs[];

    Vehicle() = default;
    // Copies the columns and the loaded flag; no scan code and no user data.
    Vehicle(const Vehicle &other) : DataRecord(other) {}
    Vehicle &operator=(const Vehicle &other);
    ~Vehicle() override;

    // Also drops the user data; the scan code stays.
    void clear() override;
    zeviq::ZKString getString(const zeviq::ZKString &name) const override;
    using DataObject::getString;

    // Also loads the vehicle's scan code.
    virtual bool load(int id);
    // By VIN, plate, the code as a plain vehicle number, or a scan code of type 5.
    virtual bool load(const zeviq::ZKString &code);
    // Writes the vehicle (a new one under counter 12's next id, with a generated code when
    // it has none), its changed user data and its scan code in one transaction, all or
    // nothing, so that the code on its card can be scanned.
    virtual bool save();

    int id() const { return getInt32("id", 0); }
    void id(int value) { set("id", value); }
    int owner() const { return getInt32("owner", 0); }
    void owner(int value) { set("owner", value); }
    int previousowner() const { return getInt32("previousowner", 0); }
    void previousowner(int value) { set("previousowner", value); }
    zeviq::ZKString make() const { return getString("make"); }
    void make(const zeviq::ZKString &value) { set("make", value); }
    zeviq::ZKString model() const { return getString("model"); }
    void model(const zeviq::ZKString &value) { set("model", value); }
    zeviq::ZKString vin() const { return getString("vin"); }
    void vin(const zeviq::ZKString &value) { set("vin", value); }
    zeviq::ZKString plate() const { return getString("plate"); }
    void plate(const zeviq::ZKString &value) { set("plate", value); }
    int manufactured() const { return getInt32("manufactured", 0); }
    void manufactured(int value) { set("manufactured", value); }
    zeviq::ZKString engineSize() const { return getString("engine_size"); }
    void engineSize(const zeviq::ZKString &value) { set("engine_size", value); }
    int engineCylinders() const { return getInt32("engine_cylinders", 0); }
    void engineCylinders(int value) { set("engine_cylinders", value); }
    zeviq::ZKString engineFuel() const { return getString("engine_fuel"); }
    void engineFuel(const zeviq::ZKString &value) { set("engine_fuel", value); }
    int lastServiceMileage() const { return getInt32("lastservice_mileage", 0); }
    void lastServiceMileage(int value) { set("lastservice_mileage", value); }
    zeviq::ZKDate lastServiceDate() const { return getDate("lastservice_date"); }
    void lastServiceDate(const zeviq::ZKDate &value) { set("lastservice_date", value); }
    int nextServiceMileage() const { return getInt32("nextservice_mileage", 0); }
    void nextServiceMileage(int value) { set("nextservice_mileage", value); }
    zeviq::ZKDate nextServiceDate() const { return getDate("nextservice_date"); }
    void nextServiceDate(const zeviq::ZKDate &value) { set("nextservice_date", value); }
    zeviq::ZKLocalTime created() const { return getTime("created"); }
    void created(const zeviq::ZKLocalTime &value) { set("created", value); }
    zeviq::ZKLocalTime updated() const { return getTime("updated"); }
    void updated(const zeviq::ZKLocalTime &value) { set("updated", value); }

    // The code of the embedded scan code; set, it is written by the next save.
    zeviq::ZKString code() const { return m_scanCode.code(); }
    void code(const zeviq::ZKString &value) { m_scanCode.code(value); }
    // Made on first use: loaded by the vehicle's id, or new with that id.
    VehicleData *getData() const;

    static bool loadRecordsForOwner(int owner, zeviq::ZKArray<Vehicle> &vehicles,
                                    const zeviq::ZKString &order);

private:
    void loadScanCode();
    bool writeRows(db::DBGeneralDatabase &db);

    ScanCode m_scanCode;
    mutable std::unique_ptr<VehicleData> m_data;
};

#endif
