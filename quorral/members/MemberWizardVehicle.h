// MemberWizardVehicle: the member sheet's vehicle page (dialog 893): the vehicles the contact
// owns, added and edited in the vehicle sheet. A vehicle removed from the member is kept: it
// only loses its owner, who becomes its previous owner.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDVEHICLE_H
#define QUORRAL_MEMBERS_MEMBERWIZARDVEHICLE_H

#include "dabrik/Vehicle.h"
#include "lintrel/CColorListCtrl.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardVehicle : public MemberWizardPage {
public:
    static constexpr UINT IDD = 893;
    static constexpr int ModuleVehicles = 10015;

    explicit MemberWizardVehicle(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;
    void updateRow(int row, bool refit);
    void addVehicle();
    void editVehicle();
    void removeVehicle();

    zeviq::ZKArray<Vehicle> m_vehicles, m_removed;
    CColorListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    bool m_initialised = false;
};

#endif
