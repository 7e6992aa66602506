// The options page "Location": the facility and the location of this workstation.
#ifndef QUORRAL_OPTIONS_OPTIONSWIZARDLOCATION_H
#define QUORRAL_OPTIONS_OPTIONSWIZARDLOCATION_H

#include "dabrik/Facility.h"
#include "options/OptionsPage.h"
#include "zeviq/ZKArray.h"

class OptionsWizardLocation : public OptionsPage {
public:
    static constexpr UINT IDD = 890;
    enum {
        IDC_FACILITY = 1585,
        IDC_LOCATION = 1600,
    };
    static constexpr int MaxLocation = 32;

    explicit OptionsWizardLocation(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    // A facility's id, not its row in the combo box; 0 means none.
    int m_facilityId = 0;
    zeviq::ZKString m_location;
    // In combo box order, each one row earlier than its entry there, since row 0 is "none".
    zeviq::ZKArray<Facility> m_facilities;
    // Set by the first exchange, which loads the facilities and fills the combo box.
    bool m_filled = false;
};

#endif
