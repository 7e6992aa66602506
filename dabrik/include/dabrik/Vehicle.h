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

    int id() const { return getInt32(zeviq::zkName<"id">(), 0); }
    void id(int value) { set(zeviq::zkName<"id">(), value); }
    int owner() const { return getInt32(zeviq::zkName<"owner">(), 0); }
    void owner(int value) { set(zeviq::zkName<"owner">(), value); }
    int previousowner() const { return getInt32(zeviq::zkName<"previousowner">(), 0); }
    void previousowner(int value) { set(zeviq::zkName<"previousowner">(), value); }
    zeviq::ZKString make() const { return getString(zeviq::zkName<"make">()); }
    void make(const zeviq::ZKString &value) { set(zeviq::zkName<"make">(), value); }
    zeviq::ZKString model() const { return getString(zeviq::zkName<"model">()); }
    void model(const zeviq::ZKString &value) { set(zeviq::zkName<"model">(), value); }
    zeviq::ZKString vin() const { return getString(zeviq::zkName<"vin">()); }
    void vin(const zeviq::ZKString &value) { set(zeviq::zkName<"vin">(), value); }
    zeviq::ZKString plate() const { return getString(zeviq::zkName<"plate">()); }
    void plate(const zeviq::ZKString &value) { set(zeviq::zkName<"plate">(), value); }
    int manufactured() const { return getInt32(zeviq::zkName<"manufactured">(), 0); }
    void manufactured(int value) { set(zeviq::zkName<"manufactured">(), value); }
    zeviq::ZKString engineSize() const { return getString(zeviq::zkName<"engine_size">()); }
    void engineSize(const zeviq::ZKString &value) { set(zeviq::zkName<"engine_size">(), value); }
    int engineCylinders() const { return getInt32(zeviq::zkName<"engine_cylinders">(), 0); }
    void engineCylinders(int value) { set(zeviq::zkName<"engine_cylinders">(), value); }
    zeviq::ZKString engineFuel() const { return getString(zeviq::zkName<"engine_fuel">()); }
    void engineFuel(const zeviq::ZKString &value) { set(zeviq::zkName<"engine_fuel">(), value); }
    int lastServiceMileage() const { return getInt32(zeviq::zkName<"lastservice_mileage">(), 0); }
    void lastServiceMileage(int value) { set(zeviq::zkName<"lastservice_mileage">(), value); }
    zeviq::ZKDate lastServiceDate() const { return getDate(zeviq::zkName<"lastservice_date">()); }
    void lastServiceDate(const zeviq::ZKDate &value)
    {
        set(zeviq::zkName<"lastservice_date">(), value);
    }
    int nextServiceMileage() const { return getInt32(zeviq::zkName<"nextservice_mileage">(), 0); }
    void nextServiceMileage(int value) { set(zeviq::zkName<"nextservice_mileage">(), value); }
    zeviq::ZKDate nextServiceDate() const { return getDate(zeviq::zkName<"nextservice_date">()); }
    void nextServiceDate(const zeviq::ZKDate &value)
    {
        set(zeviq::zkName<"nextservice_date">(), value);
    }
    zeviq::ZKLocalTime created() const { return getTime(zeviq::zkName<"created">()); }
    void created(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"created">(), value); }
    zeviq::ZKLocalTime updated() const { return getTime(zeviq::zkName<"updated">()); }
    void updated(const zeviq::ZKLocalTime &value) { set(zeviq::zkName<"updated">(), value); }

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
