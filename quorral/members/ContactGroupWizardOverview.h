// ContactGroupWizardOverview: the group sheet's first page (template 803): the group's id and
// created date, its name, phones and e-mail addresses. A new group is stored when this page
// saves, and holds the group's record lock from then until the page goes.
#ifndef QUORRAL_GROUPS_CONTACTGROUPWIZARDOVERVIEW_H
#define QUORRAL_GROUPS_CONTACTGROUPWIZARDOVERVIEW_H

#include "lintrel/CColorStatic.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKDate.h"

class ContactGroupWizard;

class ContactGroupWizardOverview : public MemberWizardPage {
public:
    static constexpr UINT IDD = 803;
    enum {
        IDC_ID = 1613,
        IDC_CREATED = 1614,
        IDC_NAME = 1618,
        IDC_PHONE_HOME = 1001,
        IDC_PHONE_BUSINESS = 1696,
        IDC_PHONE_MOBILE = 1697,
        IDC_PHONE_FAX = 1698,
        IDC_EMAIL_HOME = 1002,
        IDC_EMAIL_BUSINESS = 1619,
        IDC_EMAIL_OTHER = 1620,
    };
    static constexpr int NameLimit = 40;
    static constexpr COLORREF LabelColour = RGB(0, 0, 200);

    explicit ContactGroupWizardOverview(ContactGroupWizard *sheet);
    ~ContactGroupWizardOverview() override;

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKDate m_created;
    zeviq::ZKString m_idText;
    zeviq::ZKString m_createdText;
    zeviq::ZKString m_name;
    zeviq::ZKString m_phones[4];
    zeviq::ZKString m_emails[3];
    CColorStatic m_createdStatic;
    CColorStatic m_idStatic;
    // The id of the group this page locked; 0 for none.
    int m_locked = 0;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onEditChange(int id) override;
    void onSelChange(int id) override;

private:
    void changed();
};

#endif
