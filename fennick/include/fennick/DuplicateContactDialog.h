// DuplicateContactDialog: the contacts that a new one may duplicate (dialog 801); its buttons
// say whether the new contact is to be added.
#ifndef FENNICK_DUPLICATECONTACTDIALOG_H
#define FENNICK_DUPLICATECONTACTDIALOG_H

#include "lintrel/CColorListCtrl.h"
#include "mfc/CDialog.h"
#include "zeviq/ZKString.h"

class DuplicateContactDialog : public CDialog {
public:
    static constexpr UINT IDD = 801;
    enum Control { IDC_LIST = 1200 };
    static constexpr COLORREF CancelledColor = 6579400;
    static constexpr COLORREF ExplanationColor = 255;

    explicit DuplicateContactDialog(CWnd *parent);
    ~DuplicateContactDialog() override;

    BOOL OnInitDialog() override;

    // A condition over table contact, every literal in it quoted by the caller.
    zeviq::ZKString m_condition;
    CColorListCtrl &list() { return m_list; }

protected:
    void DoDataExchange(CDataExchange *dx) override;

private:
    void fill();
    CColorListCtrl m_list;
};

#endif
