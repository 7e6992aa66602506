// MemberWizardCommunications: the member sheet's communications page (template 905): how the
// member wants messages and statements sent, five of the contact's consent flags.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDCOMMUNICATIONS_H
#define QUORRAL_MEMBERS_MEMBERWIZARDCOMMUNICATIONS_H

#include "members/MemberWizardPage.h"

class MemberWizardCommunications : public MemberWizardPage {
public:
    static constexpr UINT IDD = 905;
    static constexpr int ModuleStatements = 10030;
    static constexpr int Boxes = 5;
    // In the order of the contact's flags, Contact::communications 0 to 4.
    enum {
        IDC_MSGEMAIL = 1525,
        IDC_MSGSMS = 1526,
        IDC_STMTEMAIL = 1527,
        IDC_STMTSMS = 1528,
        IDC_STMTPRINT = 1529,
    };

    explicit MemberWizardCommunications(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    int m_values[Boxes] = {};

protected:
    void exchange(CDataExchange *dx) override;
};

#endif
