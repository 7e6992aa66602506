// RecordListPage: a page whose report list shows a page-owned array of records under three
// icon buttons (add, edit, remove), as the member sheet's vehicles and the vehicle sheet's
// history do: edit needs exactly one selected row, remove one or more and takes the first; a
// double click edits, a click lets the buttons follow the selection.
#ifndef QUORRAL_VEHICLES_RECORDLISTPAGE_H
#define QUORRAL_VEHICLES_RECORDLISTPAGE_H

#include "lintrel/CColorListCtrl.h"
#include "members/MemberWizardPage.h"
#include "zeviq/ZKStringArray.h"

class RecordListPage : public MemberWizardPage {
public:
    enum Control { IDC_LIST = 1202, IDC_ADD = 1505, IDC_EDIT = 1506, IDC_REMOVE = 1510 };

    // The buttons' order above the list, left to right: edit, add, remove, or add, edit, remove.
    enum Order { EditFirst, AddFirst };
    RecordListPage(CGenericPropertySheet *sheet, UINT templateId, const char *caption, Order order);

    int selectedCount() const;
    void updateRow(int row, bool refit);
    void addRow();
    void editRow();
    void removeRow();

    CColorListCtrl m_list;

protected:
    virtual void columnTitles(zeviq::ZKStringArray &titles) = 0;
    virtual void rowTexts(int row, zeviq::ZKStringArray &texts) = 0;
    virtual int rowCount() const = 0;
    // Edits a new record appended at the end; false drops it again.
    virtual bool addRecord() = 0;
    virtual bool editRecord(int row) = 0;
    virtual void removeRecord(int row) = 0;

    BOOL OnInitDialog() override;
    void exchange(CDataExchange *dx) override;
    void onClicked(int id) override;

private:
    bool m_initialised = false;
};

#endif
