// EditEMailAddressDialog: one e-mail address under a prompt (dialog 894), which OK takes only
// while it is a valid address.
#ifndef FENNICK_EDITEMAILADDRESSDIALOG_H
#define FENNICK_EDITEMAILADDRESSDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class EditEMailAddressDialog : public CDialog {
public:
    static constexpr UINT IDD = 894;
    static constexpr int IDC_ADDRESS = 1512;
    static constexpr int IDC_PROMPT = 1533;

    explicit EditEMailAddressDialog(CWnd *parent);
    ~EditEMailAddressDialog() override;

    BOOL OnInitDialog() override;

    zeviq::ZKString m_address;
    zeviq::ZKString m_prompt;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
