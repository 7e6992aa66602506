// MemberWizardOnlineAccess: the member sheet's online access page (template 904): the
// contact's login to the club web site and the web site's member flags. The stored password
// is never read into the page: its field starts empty, empty keeps the stored one, and a
// typed one is stored as a hash. A contact without a login gets one only when the operator
// ticks "Enable online access", and an enabled login needs a password and a user name no
// other contact's login holds; a refused login is told and not saved, the rest of the member
// is.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDONLINEACCESS_H
#define QUORRAL_MEMBERS_MEMBERWIZARDONLINEACCESS_H

#include <vector>

#include "dabrik/WSMember.h"
#include "lintrel/CColorListCtrl.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKArray.h"

class MemberWizardOnlineAccess : public MemberWizardPage {
public:
    static constexpr UINT IDD = 904;
    enum {
        IDC_USERNAME = 1657,
        IDC_PASSWORD = 1658,
        IDC_ACTIVE = 1525,
        IDC_VERIFIED = 1526,
        IDC_ADMINISTRATOR = 1527,
        IDC_FLAGS = 1202,
    };
    // A click this far from a flag row's left edge is on its check box.
    static constexpr int CheckWidth = 16;

    explicit MemberWizardOnlineAccess(MemberWizard *sheet);

    void LoadData() override;
    void SaveData() override;
    // A press on the flag list at x pixels from the left of the row's first cell.
    void clickFlag(int item, int x);
    CColorListCtrl &flagList() { return m_flagList; }
    bool flag(int i) const
    {
        return i >= 0 && i < static_cast<int>(m_states.size()) && m_states[i];
    }

    WSMember m_account;
    zeviq::ZKString m_username, m_password;
    int m_active = 0, m_verified = 0, m_administrator = 0;
    zeviq::ZKArray<WSMemberFlag> m_flags;
    std::vector<bool> m_states;

protected:
    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;
    void onEditChange(int id) override;

private:
    // Tells why the login is not saved, once for the same reason and values.
    void refuse(const zeviq::ZKString &message);

    CColorListCtrl m_flagList;
    bool m_listFilled = false;
    zeviq::ZKString m_refused;
};

#endif
