// SelectNewContactGroupDialog: the id a new contact group is to get (dialog 820).
#ifndef FENNICK_SELECTNEWCONTACTGROUPDIALOG_H
#define FENNICK_SELECTNEWCONTACTGROUPDIALOG_H

#include "fennick/ContactGroupIdDialog.h"

class SelectNewContactGroupDialog : public ContactGroupIdDialog {
public:
    static constexpr UINT IDD = 820;

    explicit SelectNewContactGroupDialog(CWnd *parent);
    ~SelectNewContactGroupDialog() override;

    BOOL OnInitDialog() override;
};

#endif
