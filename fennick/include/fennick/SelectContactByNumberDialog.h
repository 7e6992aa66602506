// SelectContactByNumberDialog: a contact by its typed or scanned number or code (dialog 813),
// with the ways on to the contact list and to the contact search.
#ifndef FENNICK_SELECTCONTACTBYNUMBERDIALOG_H
#define FENNICK_SELECTCONTACTBYNUMBERDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class SelectContactByNumberDialog : public CDialog {
public:
    static constexpr UINT IDD = 813;
    enum Control { IDC_CODE = 1519, IDC_FROM_LIST = 1529, IDC_SEARCH = 1520 };
    static constexpr int CodeLimit = 16;

    explicit SelectContactByNumberDialog(CWnd *parent);
    ~SelectContactByNumberDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_id = 0;
    bool m_membersOnly = false;
    int m_type = 0; // 0: every type
    zeviq::ZKString m_code;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void fromList();
    void search();
    CWnd *m_parent;
};

#endif
