// LoginDialog: the operator login (dialog 809), which stays open on a wrong name, password or
// right and closes with OK once the operator is loaded into the record.
#ifndef FENNICK_LOGINDIALOG_H
#define FENNICK_LOGINDIALOG_H

#include "dabrik/Operator.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class LoginDialog : public CDialog {
public:
    static constexpr UINT IDD = 809;
    static constexpr int IDC_USERNAME = 1537;
    static constexpr int IDC_PASSWORD = 1523;
    static constexpr int IDC_CAPTION = 1534;
    static constexpr int IDC_PICTURE = 1525;
    static constexpr int IDC_PASSWORD_LABEL = 1300;
    static constexpr int IDC_USERNAME_LABEL = 1301;

    LoginDialog(Operator &record, const zeviq::ZKString &caption, int right,
                CWnd *parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The background: "images/about.jpg" of the installation folder, else the library's own.
    static zeviq::ZKString backgroundFile();

private:
    Operator &m_record;
    zeviq::ZKString m_caption;
    int m_right;
};

#endif
