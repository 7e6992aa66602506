// The options page "Program Options": how the back office logs visits and whether it shows
// the id of a member or group just added.
#ifndef QUORRAL_OPTIONS_OPTIONSWIZARDPROGRAM_H
#define QUORRAL_OPTIONS_OPTIONSWIZARDPROGRAM_H

#include "options/OptionsPage.h"

class OptionsWizardProgram : public OptionsPage {
public:
    static constexpr UINT IDD = 809;
    enum {
        IDC_ALWAYS_VERIFY = 1504,
        IDC_SHOW_AGE = 1559,
        IDC_SHOW_ENTRY_COUNT = 1560,
        IDC_SHOW_ID_ON_ADD = 1638,
    };

    explicit OptionsWizardProgram(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    int m_alwaysVerifyVisits = 0;
    int m_showAge = 0;
    int m_showEntryCount = 0;
    int m_showMemberIdOnAdd = 0;
};

#endif
