// SelectNewContactDialog: the id and code a new contact is to get, each typed or left to be
// assigned (dialog 821).
#ifndef FENNICK_SELECTNEWCONTACTDIALOG_H
#define FENNICK_SELECTNEWCONTACTDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class SelectNewContactDialog : public CDialog {
public:
    static constexpr UINT IDD = 821;
    enum Control {
        IDC_AUTO_ID = 1544,
        IDC_ID = 1545,
        IDC_AUTO_CODE = 1543,
        IDC_CODE = 1506,
    };
    static constexpr int CodeLimit = 16;

    explicit SelectNewContactDialog(CWnd *parent);
    // Keeps the two auto-assign choices for the next new contact, after OK and Cancel alike.
    ~SelectNewContactDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_autoCode = 0;
    int m_autoId = 1;
    zeviq::ZKString m_code;
    int m_id = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
