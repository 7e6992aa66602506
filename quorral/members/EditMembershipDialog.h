// EditMembershipDialog: one membership's organisation, type and dates (dialog 843), changed in
// the record only on OK. A type or organisation that is not among the choices stays the
// membership's own unless the operator picks another. The caller saves the record.
#ifndef QUORRAL_MEMBERS_EDITMEMBERSHIPDIALOG_H
#define QUORRAL_MEMBERS_EDITMEMBERSHIPDIALOG_H

#include "dabrik/MemberType.h"
#include "dabrik/Organisation.h"
#include "lintrel/CColorStatic.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"
#include "zeviq/ZKString.h"

class Member;

class EditMembershipDialog : public CDialog {
public:
    static constexpr UINT IDD = 843;
    enum Control {
        IDC_ORGANISATION = 1004,
        IDC_TYPE = 1648,
        IDC_JOINED = 1614,
        IDC_EXPIRES = 1611,
        IDC_RENEWED = 1612,
        IDC_INFO = 1596,
        IDC_SETJOINED = 1517,
        IDC_RENEW = 1632,
    };

    EditMembershipDialog(Member *membership, const zeviq::ZKArray<Organisation> *organisations,
                         CWnd *parent);
    ~EditMembershipDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    zeviq::ZKDate m_joined, m_expires, m_renewed;
    zeviq::ZKString m_joinedText, m_expiresText, m_renewedText, m_info;
    zeviq::ZKArray<MemberType> m_types;
    // -1: none chosen, the membership keeps its own value.
    int m_type = 0;
    int m_organisation = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    CColorStatic m_joinedStatic, m_expiresStatic, m_renewedStatic, m_infoStatic;
    bool m_filled = false;
    const zeviq::ZKArray<Organisation> *m_organisations;
    Member *m_membership;
};

#endif
