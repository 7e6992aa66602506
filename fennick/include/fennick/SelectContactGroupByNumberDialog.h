// SelectContactGroupByNumberDialog: a contact group by its typed or scanned number (dialog
// 816), with the way on to the group list.
#ifndef FENNICK_SELECTCONTACTGROUPBYNUMBERDIALOG_H
#define FENNICK_SELECTCONTACTGROUPBYNUMBERDIALOG_H

#include "fennick/ContactGroupIdDialog.h"

class SelectContactGroupByNumberDialog : public ContactGroupIdDialog {
public:
    static constexpr UINT IDD = 816;
    enum Control { IDC_FROM_LIST = 1529 };

    explicit SelectContactGroupByNumberDialog(CWnd *parent);
    ~SelectContactGroupByNumberDialog() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

#endif
