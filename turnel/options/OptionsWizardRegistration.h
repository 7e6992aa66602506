// The options page "Registration": registration of new members, by themselves or from
// pre-registration data, and the optional fields of the registration form.
#ifndef TURNEL_OPTIONS_OPTIONSWIZARDREGISTRATION_H
#define TURNEL_OPTIONS_OPTIONSWIZARDREGISTRATION_H

#include "dabrik/MemberType.h"
#include "options/OptionsPage.h"

// Holds the registration settings as plain members between loading and saving, with control ids
// that link the page's layout to its exchange. LoadData() fills the members, exchange() ties them
// to the controls, and SaveData() stores them if the page has been exchanged.
class OptionsWizardRegistration : public OptionsPage {
public:
    static constexpr UINT IDD = 811;
    enum {
        IDC_PREFIX_LIST = 1539,
        IDC_PRE_MEMBER_TYPE = 1544,
        IDC_SELF_REGISTRATION = 1546,
        IDC_PRE_REGISTRATION = 1547,
        IDC_SELF_MEMBER_TYPE = 1549,
        IDC_REGISTRATION = 1550,
        IDC_GENDER = 1551,
        IDC_BIRTHDAY = 1552,
        IDC_ADDRESS = 1553,
        IDC_PHONE = 1554,
        IDC_MOBILE = 1555,
        IDC_EMAIL = 1556,
        IDC_LIMIT_PREFIXES = 1557,
        IDC_FIELDS_GROUP = 1558,
        // The labels need ids of their own only so that they can be greyed with their drop-downs.
        IDC_SELF_MEMBER_TYPE_LABEL = 40000,
        IDC_PRE_MEMBER_TYPE_LABEL = 40001,
    };

    explicit OptionsWizardRegistration(CGenericPropertySheet *sheet);

    void LoadData() override;
    // Writes nothing unless the page was shown.
    void SaveData() override;

protected:
    void exchange(CDataExchange *dx) override;

private:
    // The checks are int rather than bool because DDX_Check binds to an int.
    int m_registration = 0;
    int m_limitPrefixes = 0;
    zeviq::ZKString m_prefixList;
    int m_selfRegistration = 0;
    int m_selfMemberType = 0;
    int m_preRegistration = 0;
    int m_preMemberType = 0;
    int m_gender = 0;
    int m_birthday = 0;
    int m_address = 0;
    int m_email = 0;
    int m_phone = 0;
    int m_mobile = 0;
    RecordList<MemberType> m_selfTypes;
    RecordList<MemberType> m_preTypes;
    // Set by the first exchange() and tested by SaveData().
    bool m_shown = false;
};

#endif
