// SelectNewPassDialog: asks for a pass code, typed or scanned: a code no pass has yet (mode 0,
// pre-assigned passes) or the code of a pass to edit (mode 1).
#ifndef QUORRAL_SELECTNEWPASSDIALOG_H
#define QUORRAL_SELECTNEWPASSDIALOG_H

#include "lintrel/CFilterEdit.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class SelectNewPassDialog : public CDialog {
public:
    static constexpr UINT IDD = 824;
    static constexpr int IdcCode = 1557;
    static constexpr int CodeLength = 16;
    enum Mode { NewCode = 0, ExistingCode = 1 };
    static constexpr const char *CodeCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // The dialog's texts (20076, 20196, 20173, 20172). They are the program's own: the data
    // library's catalogue uses the same numbers for other texts.
    static constexpr const char *TextNewTitle = "Enter new pass code";
    static constexpr const char *TextEditTitle = "Select pass to edit";
    static constexpr const char *TextExists = "The pass with code %s already exists.";
    static constexpr const char *TextMissing = "The pass with code %s does not exist.";
    static constexpr const char *TextEmpty = "Please enter a pass code.";

    SelectNewPassDialog(int mode, CWnd *parent = nullptr);

    int m_mode;
    zeviq::ZKString m_code;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;
    void OnOK() override;

private:
    CFilterEdit m_codeEdit;
};

#endif
