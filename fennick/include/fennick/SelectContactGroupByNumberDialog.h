// SelectContactGroupByNumberDialog: a contact group by its typed or scanned number (dialog
// 816), with the way on to the group list.
#ifndef FENNICK_SELECTCONTACTGROUPBYNUMBERDIALOG_H
#define FENNICK_SELECTCONTACTGROUPBYNUMBERDIALOG_H

#include "mfc/CDialog.h"

class SelectContactGroupByNumberDialog : public CDialog {
public:
    static constexpr UINT IDD = 816;
    enum Control { IDC_ID = 1519, IDC_FROM_LIST = 1529 };
    static constexpr int IdLimit = 9;

    explicit SelectContactGroupByNumberDialog(CWnd *parent);
    ~SelectContactGroupByNumberDialog() override;

    void OnOK() override;

    int m_id = 0;

protected:
    void DoDataExchange(CDataExchange *dx) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

#endif
