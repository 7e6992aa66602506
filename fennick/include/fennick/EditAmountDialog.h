// EditAmountDialog: one amount of money or one whole number under a prompt (dialog 802).
#ifndef FENNICK_EDITAMOUNTDIALOG_H
#define FENNICK_EDITAMOUNTDIALOG_H

#include "mfc/CDialog.h"
#include "zeviq/ZKMoney.h"
#include "zeviq/ZKString.h"

class EditAmountDialog : public CDialog {
public:
    static constexpr UINT IDD = 802;
    enum Control { IDC_AMOUNT = 1501, IDC_PROMPT = 1511 };

    explicit EditAmountDialog(CWnd *parent);
    ~EditAmountDialog() override;

    zeviq::ZKString m_prompt;
    zeviq::ZKMoney m_amount;
    int m_number = 0;
    bool m_moneyMode = true;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
