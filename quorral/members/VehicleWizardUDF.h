// VehicleWizardUDF: the values of the user-defined vehicle fields (dialog 841), one row per
// field in field-name order, each edited in the value dialog on a double click. The page
// works on a copy that the vehicle takes on save.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDUDF_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDUDF_H

#include "dabrik/UDFData.h"
#include "dabrik/UDFObject.h"
#include "lintrel/CColorListCtrl.h"
#include "members/VehicleWizardPage.h"
#include "zeviq/ZKArray.h"

class VehicleWizardUDF : public VehicleWizardPage {
public:
    static constexpr UINT IDD = 841;
    enum Control { IDC_LIST = 1202 };

    explicit VehicleWizardUDF(VehicleWizard *sheet);

    bool hasFields() const { return m_fields.size() > 0; }
    void LoadData() override;
    void SaveData() override;
    void editValue();

    VehicleData m_values;
    zeviq::ZKArray<VehicleUDF> m_fields;
    CColorListCtrl m_list;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
};

#endif
