// MemberWizardHeldList: the member sheet's list of the insurances or the licences a member
// holds, one row per entry with its category's name and its period, each edited in its entry
// dialog. Removed entries are deleted and the others written back when the page saves; the
// list is then read again, so that new rows carry their ids and a later save updates them.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARDHELDLIST_H
#define QUORRAL_MEMBERS_MEMBERWIZARDHELDLIST_H

#include "dorvex/DBGenericDataObject.h"
#include "fennick/WizardEditList.h"
#include "zeviq/ZKArray.h"

class MemberWizard;

// What tells the insurance page from the licence page.
struct HeldListKind {
    const char *section;       // of the caption and the description in the string tables
    const char *firstColumn;   // key of the first column's title in section "ColumnTitle"
    const char *entryTable;    // the held entries
    const char *categoryTable; // their categories
};

template <class Entry, class Category, class Dialog>
class MemberWizardHeldList : public WizardEditList {
public:
    MemberWizardHeldList(MemberWizard *sheet, const HeldListKind &kind);

    void LoadData() override;
    void SaveData() override;
    bool CanAddExistingRow() override { return false; }
    bool CanAddRow() override { return true; }
    int GetRowCount() override { return m_rows.size(); }
    void GetColumnTitles(zeviq::ZKStringArray &titles) override;
    void GetRowTexts(int row, zeviq::ZKStringArray &texts) override;
    bool OnAddRow(int row) override;
    bool OnEditRow(int row) override;
    bool OnRemoveRow(int row) override;

    zeviq::ZKArray<db::DBGenericDataObject> m_rows, m_removed;

private:
    MemberWizard *wizard() const;
    // Runs the dialog on the entry; on OK the row takes its category, name and period.
    bool edit(Entry &entry, db::DBGenericDataObject &row);

    HeldListKind m_kind;
};

#endif
