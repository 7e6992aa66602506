// MemberWizardGeneral: the member sheet's Personal page (template 885): id and card code,
// contact group, status, names, date of birth with the age, gender and company. It is the page
// that stores a new contact, after the check for a person of the same name, and that decides
// whether the sheet's OK is enabled (a forename or a surname).
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDGENERAL_H
#define QUORRAL_MEMBERS_MEMBERWIZARDGENERAL_H

#include "dabrik/TextInfo.h"
#include "lintrel/CColorStatic.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class QComboBox;

class MemberWizardGeneral : public MemberWizardPage {
public:
    static constexpr UINT IDD = 885;
    enum {
        IDC_IDCODE = 1613,
        IDC_SETCODE = 1515,
        IDC_GROUPLABEL = 1306,
        IDC_GROUP = 1594,
        IDC_ASSIGNGROUP = 1516,
        IDC_HIDDEN = 1525,
        IDC_CANCELLED = 1526,
        IDC_PRINTQUEUE = 1527,
        IDC_TITLE = 1645,
        IDC_FORENAMES = 1618,
        IDC_SURNAME = 1642,
        IDC_BIRTHDAY = 1573,
        IDC_AGE = 1674,
        IDC_GENDER = 1592,
        IDC_COMPANY = 1669,
        IDC_INFO = 1596,
    };
    static constexpr COLORREF ValueColor = 0xC80000;
    static constexpr COLORREF InfoColor = 0x0000FF;

    explicit MemberWizardGeneral(MemberWizard *sheet);
    ~MemberWizardGeneral() override;

    void LoadData() override;
    void SaveData() override;
    bool hasName() const { return !m_forenames.isEmpty() || !m_surname.isEmpty(); }
    // The age in the installation's unit words: years and months up to today.
    static zeviq::ZKString ageText(const zeviq::ZKString &birthday);

    zeviq::ZKString m_title, m_forenames, m_surname, m_idText, m_birthday, m_age, m_info,
        m_groupName, m_code, m_company;
    int m_gender = -1;
    int m_groupId = 0;
    int m_hidden = 0, m_cancelled = 0, m_printQueue = 0;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onEditChange(int id) override;
    void onSelChange(int id) override;
    void onKillFocus(int id) override;

private:
    void changed();
    void checkBirthday();
    void assignGroup();
    void setCode();
    void idText(int id);

    CColorStatic m_idStatic, m_infoStatic, m_groupStatic;
    int m_locked = 0;
    zeviq::ZKArray<TextInfo> m_genders, m_titles;
    bool m_filled = false;
};

#endif
