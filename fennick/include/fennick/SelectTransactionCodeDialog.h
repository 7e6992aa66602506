// SelectTransactionCodeDialog: a transaction code from the defined codes, all of them or those
// of one type (dialog 822).
#ifndef FENNICK_SELECTTRANSACTIONCODEDIALOG_H
#define FENNICK_SELECTTRANSACTIONCODEDIALOG_H

#include "dabrik/TransactionCode.h"
#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKArray.h"
#include "zeviq/ZKString.h"

class SelectTransactionCodeDialog : public CDialog {
public:
    static constexpr UINT IDD = 822;
    enum Control { IDC_LIST = 1200, IDC_TYPE = 1536, IDC_DELETE = 30000 };

    // presetType -1 offers every type; another fixes the list to that type.
    SelectTransactionCodeDialog(int presetType, bool deleteAllowed, CWnd *parent);
    ~SelectTransactionCodeDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The combo's entry of a type: 1 for type 0, 2 + k for type 1000 + k; -1 when it has none.
    static int entryOfType(int type);

    CColorListCtrl m_list;
    zeviq::ZKString m_code;
    zeviq::ZKArray<TransactionCode> m_codes;
    int m_typeIndex = 0;
    bool m_comboFilled = false;
    int m_presetType = -1;
    bool m_deleteAllowed = false;

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void fillList();
    void onDelete();
};

#endif
