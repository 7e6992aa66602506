// EditPendingTransactionDialog: a pending transaction's code, description and amount, taken
// from a defined transaction code or, where allowed, typed as a custom one (dialog 806).
#ifndef FENNICK_EDITPENDINGTRANSACTIONDIALOG_H
#define FENNICK_EDITPENDINGTRANSACTIONDIALOG_H

#include "lintrel/CFilterEdit.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

#include <QPointer>

class PendingTransaction;

class EditPendingTransactionDialog : public CDialog {
public:
    static constexpr UINT IDD = 806;
    enum Control {
        IDC_SELECT = 1530,
        IDC_CUSTOM = 1504,
        IDC_CODE = 1506,
        IDC_DESCRIPTION = 1511,
        IDC_AMOUNT = 1501,
    };
    static constexpr int CodeLimit = 16;
    static constexpr int DescriptionLimit = 64;

    // The record is edited in place and must outlive the dialog.
    EditPendingTransactionDialog(PendingTransaction *record, CWnd *parent);
    ~EditPendingTransactionDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CFilterEdit m_codeEdit;
    bool m_customAllowed = false;
    PendingTransaction *m_record;
    zeviq::ZKString m_code;
    zeviq::ZKString m_description;
    zeviq::ZKString m_amount;
    int m_custom = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void selectTransaction();
    void amountLeft();

    QPointer<QObject> m_amountWatch;
};

#endif
