// SelectNewContactGroupDialog: the id a new contact group is to get (dialog 820).
#ifndef FENNICK_SELECTNEWCONTACTGROUPDIALOG_H
#define FENNICK_SELECTNEWCONTACTGROUPDIALOG_H

#include "mfc/CDialog.h"

class SelectNewContactGroupDialog : public CDialog {
public:
    static constexpr UINT IDD = 820;
    enum Control { IDC_ID = 1519 };
    static constexpr int IdLimit = 9;

    explicit SelectNewContactGroupDialog(CWnd *parent);
    ~SelectNewContactGroupDialog() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_id = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
