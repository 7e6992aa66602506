// OptionsWizardEditList: a property page of one editable list with Add, Edit and Remove; the
// derived page gives the rows and what the buttons do to its data (page dialog 843).
#ifndef FENNICK_OPTIONSWIZARDEDITLIST_H
#define FENNICK_OPTIONSWIZARDEDITLIST_H

#include "lintrel/CColorListCtrl.h"
#include "lintrel/CGenericPropertySheet.h"
#include "zeviq/ZKString.h"
#include "zeviq/ZKStringArray.h"

class OptionsWizardEditList : public CGenericPropertyPage {
public:
    static constexpr UINT IDD = 843;
    enum Control {
        IDC_LIST = 1200,
        IDC_ADD = 1507,
        IDC_EDIT = 1511,
        IDC_REMOVE = 1519,
        IDC_DESCRIPTION = 1533,
    };
    enum Icon { IconAdd = 825, IconEdit = 305, IconRemove = 310 };

    explicit OptionsWizardEditList(CGenericPropertySheet *sheet);
    ~OptionsWizardEditList() override;

    void SetDescription(const zeviq::ZKString &text) { m_description = text; }
    // The text of the string of that id in the library's strings.
    void SetDescription(UINT stringId);
    // The first selected row, -1 when none is.
    int GetSelectedRow() const;
    // Shows the row's texts, adding empty rows up to it; with refit the columns are sized again.
    void updateRow(int row, bool refit);
    void addRow();
    void editRow(int row);
    void deleteRow(int row);
    void OnButtonClicked(UINT id);
    void OnListDoubleClick();
    void OnListSingleClick();
    // Marks the page modified; a derived page may send its own change notices here.
    void OnDataChanged(UINT id);

    BOOL OnInitDialog() override;

    // What the derived page says about its rows. Each hook answers true when it changed the
    // data.
    virtual bool IsRowRemovable(int) { return true; }
    virtual bool IsRowEditable(int) { return true; }
    virtual COLORREF GetRowTextColor(int) { return 0; }
    virtual int GetRowCount() = 0;
    virtual void GetColumnTitles(zeviq::ZKStringArray &titles) = 0;
    virtual void GetRowTexts(int row, zeviq::ZKStringArray &texts) = 0;
    // Adding is editing the row after the last unless a page says otherwise.
    virtual bool OnAddRow(int row) { return OnEditRow(row); }
    virtual bool OnEditRow(int) { return false; }
    virtual bool OnRemoveRow(int) { return true; }

    CColorListCtrl m_list;
    zeviq::ZKString m_description;
    bool m_listFilled = false;

protected:
    void DoDataExchange(CDataExchange *dx) override;
};

#endif
