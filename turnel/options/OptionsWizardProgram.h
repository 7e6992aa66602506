// The options page "Program": the start mode, the facility and location of the kiosk, and how
// entries are taken.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDPROGRAM_H
#define TURNEL_OPTIONS_OPTIONSWIZARDPROGRAM_H

#include "dabrik/Facility.h"
#include "options/OptionsPage.h"

class OptionsWizardProgram : public OptionsPage {
public:
    static constexpr UINT IDD = 801;
    enum {
        IDC_INTERACTIVE = 1510,
        IDC_ONLY_MEMBER_CODES = 1511,
        IDC_DENY_DUPLICATES = 1509,
        IDC_WARN_DUPLICATES = 1519,
        IDC_IGNORE_STATUS = 1520,
        IDC_NON_STD_SCANNER = 1525,
        IDC_SESSION_CODE = 1514,
        IDC_FACILITY = 1522,
        IDC_AUTO_MODE = 1533,
        IDC_ENTRY_MODE = 1534,
        IDC_EXIT_MODE = 1535,
        IDC_LOCATION = 1536,
        IDC_MODE_GROUP = 1541,
    };

    explicit OptionsWizardProgram(CGenericPropertySheet *sheet);

    void LoadData() override;
    void SaveData() override;
    // The interactive check as last exchanged: the Guests, Visitors and Registration pages
    // enable their controls by it.
    bool isInteractive() const { return m_interactiveMode != 0; }

protected:
    void exchange(CDataExchange *dx) override;

private:
    int m_defaultMode = 0;
    int m_facilityId = 0;
    zeviq::ZKString m_location;
    int m_interactiveMode = 0;
    int m_onlyAcceptMemberCodes = 0;
    int m_denyAccessDuplicateVisits = 0;
    int m_warnDuplicateVisits = 0;
    int m_ignoreMemberStatus = 0;
    int m_handleNonStdScanner = 0;
    int m_promptForSessionCode = 0;
    RecordList<Facility> m_facilities;
};

#endif
