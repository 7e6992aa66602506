// VehicleWizardGeneral: make, model, VIN, plate, year and the last and next service (dialog
// 838). The numbers refuse what is not one; a service date that cannot be read keeps the focus
// and stops the save, so that a mistyped date never replaces the stored one.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDGENERAL_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDGENERAL_H

#include "members/VehicleWizardPage.h"
#include "zeviq/ZKString.h"

class VehicleWizardGeneral : public VehicleWizardPage {
public:
    static constexpr UINT IDD = 838;
    enum Control {
        IDC_MAKE = 1605,
        IDC_MODEL = 1616,
        IDC_VIN = 1652,
        IDC_PLATE = 1628,
        IDC_YEAR = 1653,
        IDC_LASTDATE = 1597,
        IDC_LASTMILEAGE = 1598,
        IDC_NEXTDATE = 1619,
        IDC_NEXTMILEAGE = 1620,
    };
    static constexpr int TextLimit = 32;
    static constexpr int DateLimit = 10;

    explicit VehicleWizardGeneral(VehicleWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKString m_make, m_model, m_vin, m_plate, m_lastDate, m_nextDate;
    int m_year = 0, m_lastMileage = 0, m_nextMileage = 0;

protected:
    void exchange(CDataExchange *dx) override;
    void onKillFocus(int id) override;
};

#endif
