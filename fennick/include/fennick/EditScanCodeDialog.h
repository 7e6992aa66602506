// EditScanCodeDialog: an alphanumeric scan code, changed only to one not in use (dialog 807).
#ifndef FENNICK_EDITSCANCODEDIALOG_H
#define FENNICK_EDITSCANCODEDIALOG_H

#include "lintrel/CFilterEdit.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

// Edits a scan code in m_code and keeps m_initialCode beside it, so that an unchanged code can be
// told from a new one.
class EditScanCodeDialog : public CDialog {
public:
    static constexpr UINT IDD = 807;
    enum Control { IDC_CODE = 1506 };
    static constexpr int CodeLimit = 16;

    // The caller's string is const here and stays as it was; the edited code is read from m_code.
    EditScanCodeDialog(const zeviq::ZKString &code, CWnd *parent);
    ~EditScanCodeDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    CFilterEdit m_codeEdit;
    zeviq::ZKString m_code;
    zeviq::ZKString m_initialCode;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
