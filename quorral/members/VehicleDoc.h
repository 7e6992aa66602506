// VehicleDoc: the document of the vehicle page, one vehicle record.
#ifndef QUORRAL_VEHICLES_VEHICLEDOC_H
#define QUORRAL_VEHICLES_VEHICLEDOC_H

#include "dabrik/Vehicle.h"
#include "mfc/CDocument.h"

class VehicleDoc : public CDocument {
    DECLARE_DYNCREATE(VehicleDoc)

public:
    VehicleDoc() = default;

    // Loads the vehicle (empty when it cannot be) and names the page after it.
    void setVehicle(int id);
    int vehicleId() const { return m_id; }
    const Vehicle &vehicle() const { return m_vehicle; }

    // The vehicle's row with its notes, user-defined values, history entries and scan code,
    // all in one transaction or none of them.
    static bool deleteVehicle(int id);

private:
    int m_id = 0;
    Vehicle m_vehicle;
};

#endif
