// WizardEditList: a property page that lists records of the edited object under four small
// buttons (add, add existing, edit, remove), on dialog template 842. It knows nothing of the
// records: a derived page keeps them in its own array, row n showing record n, and answers the
// page's questions through the virtual operations.
#ifndef FENNICK_WIZARDEDITLIST_H
#define FENNICK_WIZARDEDITLIST_H

#include "lintrel/CColorListCtrl.h"
#include "lintrel/CGenericPropertySheet.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"

class WizardEditList : public CGenericPropertyPage {
public:
    static constexpr UINT IDD = 842;
    enum {
        IDC_LIST = 1202,
        IDC_ADD = 1508,
        IDC_ADDEXISTING = 1505,
        IDC_EDIT = 1506,
        IDC_REMOVE = 1510,
        IDC_DESCRIPTION = 1644,
    };
    enum { IconAdd = 305, IconAddExisting = 300, IconEdit = 303, IconRemove = 308 };

    explicit WizardEditList(CGenericPropertySheet *sheet);
    ~WizardEditList() override;

    virtual void RefreshList();
    virtual bool IsRowRemovable(int row);
    virtual bool IsRowEditable(int row);
    virtual bool CanAddExistingRow();
    virtual bool CanAddRow();
    virtual COLORREF GetRowTextColor(int row);
    virtual int GetRowCount() = 0;
    virtual void GetColumnTitles(zeviq::ZKStringArray &titles) = 0;
    virtual void GetRowTexts(int row, zeviq::ZKStringArray &texts) = 0;
    virtual bool OnAddRow(int row);
    virtual bool OnAddExistingRow(int row);
    virtual bool OnEditRow(int row);
    virtual bool OnRemoveRow(int row);
    virtual bool IsListEnabled();

    void SetDescription(const zeviq::ZKString &text);
    void SetDescription(UINT textId);
    // The first selected row, -1 when none is.
    int GetSelectedRow() const;
    void updateRow(int row, bool refit);
    void addRow();
    void addExistingRow();
    void editRow();
    void removeRow();
    void OnButtonClicked(UINT id);
    LRESULT OnListDoubleClick();
    void OnListSingleClick();

    CColorListCtrl &list() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange *dx) override;

private:
    void setColumns();
    void fitColumns();

    CColorListCtrl m_list;
    bool m_initialised = false;
    CWnd m_add, m_addExisting, m_edit, m_remove;
    zeviq::ZKString m_description;
};

#endif
