// MemberWizardPhoneAndEMail: the member sheet's phone and e-mail page (template 886): four
// phones and three e-mail addresses, each of the contact's own or taken from its group, and
// which of them may be used for messages.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDPHONEANDEMAIL_H
#define QUORRAL_MEMBERS_MEMBERWIZARDPHONEANDEMAIL_H

#include "members/MemberWizardPage.h"

class MemberWizardPhoneAndEMail : public MemberWizardPage {
public:
    static constexpr UINT IDD = 886;
    // The rows: four phones (kinds 0-3), then three e-mails (kinds 0-2).
    static constexpr int Rows = 7;
    static constexpr int Phones = 4;
    enum {
        IDC_PHONEHOME = 1001,
        IDC_PHONEBUSINESS = 1696,
        IDC_PHONEMOBILE = 1697,
        IDC_PHONEFAX = 1698,
        IDC_EMAILHOME = 1002,
        IDC_EMAILBUSINESS = 1619,
        IDC_EMAILOTHER = 1620,
        IDC_GROUPFIRST = 1673, // 1673-1679, one per row
        IDC_MSGMOBILE = 1525,
        IDC_MSGEMAILHOME = 1526,
        IDC_MSGEMAILBUSINESS = 1527,
        IDC_MSGEMAILOTHER = 1528,
    };
    static const int TextIds[Rows];

    explicit MemberWizardPhoneAndEMail(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    zeviq::ZKString m_texts[Rows];
    int m_fromGroup[Rows] = {};
    // Message targets 0-2 (the e-mails) and 3 (the mobile).
    int m_message[4] = {};
    // The contact's own values of the rows shown from the group, kept for its own columns.
    zeviq::ZKString m_own[Rows];

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onEditChange(int id) override;

private:
    bool groupUsable() const;
    zeviq::ZKString groupValue(int row) const;
};

#endif
