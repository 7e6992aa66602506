// ContactGroupIdDialog: the common ground of the boxes that take a contact group's id, typed or
// scanned: the id's edit and its check against the groups there are.
#ifndef FENNICK_CONTACTGROUPIDDIALOG_H
#define FENNICK_CONTACTGROUPIDDIALOG_H

#include "mfc/CDialog.h"

class ContactGroupIdDialog : public CDialog {
public:
    enum Control { IDC_ID = 1519 };
    static constexpr int IdLimit = 9;

    // An id that fails the check shows the message of string refusedString (a pattern of the
    // id) and the box stays open.
    void OnOK() override;

    int m_id = 0;

protected:
    // mustExist: whether the id must be a group's there is, or one no group has.
    ContactGroupIdDialog(UINT templateId, CWnd *parent, bool mustExist, UINT refusedString);

    void DoDataExchange(CDataExchange *dx) override;

private:
    bool m_mustExist;
    UINT m_refusedString;
};

#endif
