// MemberWizardNotes: the member sheet's notes page (template 881): the contact's free notes
// text, stored with "\n" line ends.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDNOTES_H
#define QUORRAL_MEMBERS_MEMBERWIZARDNOTES_H

#include "dabrik/ContactNotes.h"
#include "members/MemberWizardPage.h"

class MemberWizardNotes : public MemberWizardPage {
public:
    static constexpr UINT IDD = 881;
    static constexpr int IDC_TEXT = 1621;
    static constexpr int TextLimit = 60000;

    explicit MemberWizardNotes(MemberWizard *sheet);

    void LoadData() override;

    // With "\r\n" line ends, as the page holds it.
    zeviq::ZKString m_text;
    ContactNotes m_notes;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void saveForContact() override;
};

#endif
