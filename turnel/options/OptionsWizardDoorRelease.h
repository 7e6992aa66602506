// The options page "Door Release": whether and when the kiosk releases the door.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDDOORRELEASE_H
#define TURNEL_OPTIONS_OPTIONSWIZARDDOORRELEASE_H

#include "options/OptionsPage.h"

// Carries the door release options between store and controls. The members start at 0, not at the
// defaults LoadData() uses, such as 2000 ms for the release time, so LoadData() has to run before
// SaveData().
class OptionsWizardDoorRelease : public OptionsPage {
public:
    static constexpr UINT IDD = 806;
    enum {
        IDC_ENABLED = 1534,
        IDC_ON_ENTRY = 1535,
        IDC_ON_EXIT = 1536,
        IDC_ON_CODES = 1537,
        IDC_RELEASE_TIME = 1538,
    };

    explicit OptionsWizardDoorRelease(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    int m_enabled = 0;
    int m_onEntry = 0;
    int m_onExit = 0;
    int m_onCodes = 0;
    int m_releaseTime = 0;
};

#endif
