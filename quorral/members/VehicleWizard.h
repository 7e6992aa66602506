// VehicleWizard: the property sheet over one vehicle (general, engine, user-defined fields,
// notes and history). It edits the caller's record in place and reports IDOK when a page saved,
// so that the caller stores the vehicle; notes and history store their own rows.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARD_H
#define QUORRAL_VEHICLES_VEHICLEWIZARD_H

#include "lintrel/CGenericPropertySheet.h"

class Vehicle;
class VehicleWizardEngine;
class VehicleWizardGeneral;
class VehicleWizardHistory;
class VehicleWizardNotes;
class VehicleWizardUDF;

class VehicleWizard : public CGenericPropertySheet {
public:
    static constexpr UINT CaptionString = 20152;

    explicit VehicleWizard(Vehicle *vehicle, CWnd *parent = nullptr);
    ~VehicleWizard() override;

    INT_PTR DoModal() override;

    Vehicle *vehicle() const { return m_vehicle; }
    // Set by every page's save.
    bool m_changed = false;

    VehicleWizardGeneral *m_general = nullptr;
    VehicleWizardEngine *m_engine = nullptr;
    VehicleWizardUDF *m_udf = nullptr;
    VehicleWizardNotes *m_notes = nullptr;
    VehicleWizardHistory *m_history = nullptr;

private:
    Vehicle *m_vehicle;
};

#endif
