// MemberWizardMembership: the member sheet's single membership page (template 880): the
// contact's membership in the default organisation with its type, dates, visit quota, marks
// and renewal; a new or renewed membership writes a journal row and may raise a charge.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDMEMBERSHIP_H
#define QUORRAL_MEMBERS_MEMBERWIZARDMEMBERSHIP_H

#include "dabrik/Member.h"
#include "dabrik/MemberType.h"
#include "lintrel/CColorStatic.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKDate.h"

class MemberWizardMembership : public MemberWizardPage {
public:
    static constexpr UINT IDD = 880;
    enum {
        IDC_MEMBER = 1655,
        IDC_ORGANISATION = 1004,
        IDC_JOINED = 1614,
        IDC_RENEWED = 1615,
        IDC_EXPIRES = 1611,
        IDC_QUOTA = 1612,
        IDC_TYPE = 1648,
        IDC_BANNED = 1525,
        IDC_SUSPENDED = 1526,
        IDC_SETJOINED = 1517,
        IDC_SETRENEWED = 1518,
        IDC_RENEW = 1632,
        IDC_INFO = 1596,
    };
    static constexpr int JournalNewMembership = 2;
    static constexpr int JournalRenewal = 3;

    explicit MemberWizardMembership(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;

    // The expiry and the visit quota a membership of type index i gets from today.
    zeviq::ZKDate defaultExpiry(int index) const;
    int defaultQuota(int index) const;

    Member m_member;
    zeviq::ZKDate m_joined, m_expires, m_renewed;
    zeviq::ZKString m_joinedText, m_organisationText, m_expiresText, m_renewedText, m_quotaText,
        m_info;
    int m_quota = -1;
    zeviq::ZKArray<MemberType> m_types;
    int m_type = 0;
    int m_wasMember = 0;
    int m_banned = 0, m_suspended = 0;
    int m_isMember = 0;
    bool m_renewedFlag = false;

protected:
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onSelChange(int id) override;

private:
    void setDate(bool joining);
    void renew();
    void typeChanged();
    void texts();
    void journal(int type);
    void offerCharge(bool renewal);

    CColorStatic m_joinedStatic, m_organisationStatic, m_expiresStatic, m_quotaStatic, m_infoStatic,
        m_renewedStatic;
};

#endif
