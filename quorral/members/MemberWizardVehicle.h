// MemberWizardVehicle: the member sheet's vehicle page (dialog 893): the vehicles the contact
// owns, added and edited in the vehicle sheet. A vehicle removed from the member is kept: it
// only loses its owner, who becomes its previous owner.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDVEHICLE_H
#define QUORRAL_MEMBERS_MEMBERWIZARDVEHICLE_H

#include "dabrik/Vehicle.h"
#include "members/RecordListPage.h"
#include "zeviq/ZKArray.h"

class MemberWizard;

class MemberWizardVehicle : public RecordListPage {
public:
    static constexpr UINT IDD = 893;
    static constexpr int ModuleVehicles = 10015;

    explicit MemberWizardVehicle(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKArray<Vehicle> m_vehicles, m_removed;

protected:
    void columnTitles(zeviq::ZKStringArray &titles) override;
    void rowTexts(int row, zeviq::ZKStringArray &texts) override;
    int rowCount() const override { return m_vehicles.size(); }
    bool addRecord() override;
    bool editRecord(int row) override;
    void removeRecord(int row) override;
};

#endif
