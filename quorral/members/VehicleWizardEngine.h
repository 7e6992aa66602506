// VehicleWizardEngine: the engine's size, cylinders and fuel (dialog 837).
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDENGINE_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDENGINE_H

#include "members/VehicleWizardPage.h"
#include "zeviq/ZKString.h"

// Holds the page's working copies, so the vehicle record stays unchanged until SaveData.
class VehicleWizardEngine : public VehicleWizardPage {
public:
    static constexpr UINT IDD = 837;
    enum Control { IDC_SIZE = 1580, IDC_CYLINDERS = 1578, IDC_FUEL = 1579 };
    // Applies to both the size and the fuel text; the fuel box also enforces it while typing.
    static constexpr int TextLimit = 16;

    explicit VehicleWizardEngine(VehicleWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKString m_size, m_fuel;
    int m_cylinders = 0;

protected:
    void exchange(CDataExchange *dx) override;
};

#endif
