// VehicleWizardNotes: the vehicle's notes text (dialog 839), stored with the page's save
// under the vehicle's id; a vehicle not stored yet has none.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDNOTES_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDNOTES_H

#include "dabrik/VehicleNotes.h"
#include "members/VehicleWizardPage.h"
#include "zeviq/ZKString.h"

class VehicleWizardNotes : public VehicleWizardPage {
public:
    static constexpr UINT IDD = 839;
    enum Control { IDC_TEXT = 1621 };
    static constexpr int TextLimit = 60000;

    explicit VehicleWizardNotes(VehicleWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKString m_text;
    VehicleNotes m_notes;

protected:
    void exchange(CDataExchange *dx) override;
};

#endif
