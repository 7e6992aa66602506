// ContactGroupWizardNotes: the group sheet's Notes page (template 907): the group's notes text
// in one edit that fills the page.
#ifndef QUORRAL_GROUPS_CONTACTGROUPWIZARDNOTES_H
#define QUORRAL_GROUPS_CONTACTGROUPWIZARDNOTES_H

#include "dabrik/ContactGroupNotes.h"
#include "members/MemberWizardPage.h"

class ContactGroupWizard;

class ContactGroupWizardNotes : public MemberWizardPage {
public:
    static constexpr UINT IDD = 907;
    enum { IDC_NOTES = 1621 };
    static constexpr int Limit = 60000;

    explicit ContactGroupWizardNotes(ContactGroupWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKString m_text;
    ContactGroupNotes m_notes;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
};

#endif
