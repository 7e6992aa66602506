// MembershipExpiryDialog: whether and when a member expires, and the member's visit quota
// where the Visit Quotas module is on (dialog 810).
#ifndef FENNICK_MEMBERSHIPEXPIRYDIALOG_H
#define FENNICK_MEMBERSHIPEXPIRYDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class MembershipExpiryDialog : public CDialog {
public:
    static constexpr UINT IDD = 810;
    enum Control {
        IDC_NEVER = 1000,
        IDC_EXPIRES = 1001,
        IDC_DATE = 1509,
        IDC_UNLIMITED = 1002,
        IDC_QUOTA_MODE = 1003,
        IDC_QUOTA = 1541,
        IDC_VISITS = 1542,
    };
    static constexpr int ModuleVisitQuotas = 10033;

    explicit MembershipExpiryDialog(CWnd *parent);
    ~MembershipExpiryDialog() override;

    BOOL OnInitDialog() override;

    int m_expiryMode = 1; // 0 never expires, 1 expires on the date
    zeviq::ZKString m_expiryDate;
    int m_quotaMode = 0; // 0 unlimited visits, 1 the quota
    int m_quota = 0;
    bool m_visitQuotas = false;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void exchangeDate(CDataExchange *dx);
};

#endif
