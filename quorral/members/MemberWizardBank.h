// MemberWizardBank: the member sheet's bank page (template 877): the reference that matches
// the member's payments on bank statements.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDBANK_H
#define QUORRAL_MEMBERS_MEMBERWIZARDBANK_H

#include "members/MemberWizardPage.h"

class MemberWizardBank : public MemberWizardPage {
public:
    static constexpr UINT IDD = 877;
    static constexpr int IDC_REFERENCE = 1763;
    static constexpr int Module = 10006;
    static constexpr int ReferenceLimit = 40;

    explicit MemberWizardBank(MemberWizard *sheet);

    void LoadData() override;

    zeviq::ZKString m_reference;

protected:
    void exchange(CDataExchange *dx) override;
    void saveForContact() override;
};

#endif
