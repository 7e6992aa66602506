/*
 * Shows the entries a member holds as rows of generic data and edits them in memory; the database
 * is written when the page saves. LoadData fills m_rows from a join with the category table. The
 * add and edit handlers put a typed Entry through its dialog and copy the result back into the
 * row, while removal moves the row to m_removed. SaveData then deletes the removed entries and
 * turns each remaining row into an Entry again. The id on a row links these steps: a row without
 * one becomes a new entry, a row with one updates its own.
 */
#include "members/MemberWizardHeldList.h"

#include "dabrik/Contact.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "members/EditInsuranceEntryDialog.h"
#include "members/EditMemberLicenceEntryDialog.h"
#include "members/MemberWizard.h"
#include "members/MemberWizardPage.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

ZKString shownDate(const ZKDate &date)
{
    // A row read from the database may have no date; it shows as empty.
    return date.isEmpty()
               ? ZKString()
               : date.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
}

} // namespace

template <class Entry, class Category, class Dialog>
MemberWizardHeldList<Entry, Category, Dialog>::MemberWizardHeldList(MemberWizard *sheet,
                                                                    const HeldListKind &kind)
    : WizardEditList(sheet), m_kind(kind)
{
    SetCaption(theFennick.loadString(kind.section, "title", ZKString()));
    SetDescription(theFennick.loadString(kind.section, "description", ZKString()));
}

// The cast is unchecked, so the page must have a MemberWizard as its parent whenever a method here
// asks for the contact.
template <class Entry, class Category, class Dialog>
MemberWizard *MemberWizardHeldList<Entry, Category, Dialog>::wizard() const
{
    return static_cast<MemberWizard *>(GetParent());
}

// The left join keeps an entry whose category no longer exists; its name is then empty. Entries of
// one category stand together, the one with the latest end first. A contact with id 0 is not
// stored yet and gets an empty list, and a failed query leaves no half-read rows behind.
template <class Entry, class Category, class Dialog>
void MemberWizardHeldList<Entry, Category, Dialog>::LoadData()
{
    m_rows.clear();
    const int contact = wizard()->m_contact.id();
    if (contact == 0)
        return;
    const ZKString entries(m_kind.entryTable), categories(m_kind.categoryTable);
    const ZKString sql = ZKString("select ") + entries + ".*, " + categories + ".name from " +
                         entries + " left join " + categories + " on " + categories +
                         ".id = " + entries +
                         ".category where member = " + ZKString::format("%d", contact) +
                         " order by " + entries + ".category, " + entries + ".validto desc";
    if (theAppDB.execute(sql, m_rows) != 0)
        m_rows.clear();
}

template <class Entry, class Category, class Dialog>
void MemberWizardHeldList<Entry, Category, Dialog>::GetColumnTitles(zeviq::ZKStringArray &titles)
{
    for (const char *key : {m_kind.firstColumn, "validfrom", "validto"})
        titles.add(theFennick.loadString("ColumnTitle", key, ZKString()));
}

template <class Entry, class Category, class Dialog>
void MemberWizardHeldList<Entry, Category, Dialog>::GetRowTexts(int row,
                                                                zeviq::ZKStringArray &texts)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const db::DBGenericDataObject &r = m_rows[row];
    texts.add(r.getString("name"));
    texts.add(shownDate(r.getDate("validfrom")));
    texts.add(shownDate(r.getDate("validto")));
}

// Nothing is copied into the row unless the dialog ends with OK. The category's name is looked up
// here because the row displays it and the Entry holds just the category's id. The row's own id is
// not touched, which SaveData relies on to find the stored entry.
template <class Entry, class Category, class Dialog>
bool MemberWizardHeldList<Entry, Category, Dialog>::edit(Entry &entry, db::DBGenericDataObject &row)
{
    Dialog dialog(&entry, this);
    if (dialog.DoModal() != IDOK)
        return false;
    Category category;
    const ZKString name = category.load(entry.category()) ? category.name() : ZKString();
    row.set("validfrom", entry.validFrom());
    row.set("validto", entry.validTo());
    row.set("category", entry.category());
    row.set("name", name);
    return true;
}

template <class Entry, class Category, class Dialog>
bool MemberWizardHeldList<Entry, Category, Dialog>::OnAddRow(int row)
{
    if (row < 0)
        return false;
    Entry entry;
    db::DBGenericDataObject added;
    if (!edit(entry, added))
        return false;
    // The list grows after the dialog is confirmed, so a cancelled one leaves no blank row. With
    // three rows and row 3, one empty row is added and then filled at index 3.
    while (m_rows.size() <= row)
        m_rows.add(db::DBGenericDataObject());
    m_rows[row] = added;
    return true;
}

template <class Entry, class Category, class Dialog>
bool MemberWizardHeldList<Entry, Category, Dialog>::OnEditRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    db::DBGenericDataObject &r = m_rows[row];
    // The entry is rebuilt from the row and not loaded by id, so that the dialog starts from
    // changes made earlier on this page and not yet saved.
    Entry entry;
    entry.category(r.getInt32("category", 0));
    entry.validFrom(r.getDate("validfrom"));
    entry.validTo(r.getDate("validto"));
    return edit(entry, r);
}

template <class Entry, class Category, class Dialog>
bool MemberWizardHeldList<Entry, Category, Dialog>::OnRemoveRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return false;
    m_removed.add(m_rows.remove(row));
    return true;
}

template <class Entry, class Category, class Dialog>
void MemberWizardHeldList<Entry, Category, Dialog>::SaveData()
{
    const int contact = wizard()->m_contact.id();
    if (contact == 0)
        return;
    wizard()->m_changes = true;
    // Written into copies, so that a refused OK leaves the rows as they were for the next.
    zeviq::ZKArray<db::DBGenericDataObject> rows(m_rows);
    // The first statement that fails ends the work with false, and the page then keeps its old
    // m_rows. Ids handed out during such a run are dropped together with the copies.
    const bool stored = MemberWizardPage::storeAtOnce(wizard(), [&] {
        for (const db::DBGenericDataObject &r : m_removed)
            if (!DataObject::execute(ZKString::format("delete from %s where id = %d",
                                                      m_kind.entryTable, r.getInt32("id", 0))))
                return false;
        for (db::DBGenericDataObject &r : rows) {
            Entry entry;
            // A stored entry is loaded before its fields are set, so that anything it has beyond
            // the member, category and period keeps its stored value.
            if (r.getInt32("id", 0) != 0)
                entry.load(r.getInt32("id", 0));
            entry.member(contact);
            entry.category(r.getInt32("category", 0));
            entry.validFrom(r.getDate("validfrom"));
            entry.validTo(r.getDate("validto"));
            if (!entry.save(false))
                return false;
            // The row takes the id of an inserted entry, so that the next save updates it
            // also while the page has no window to read the list again.
            if (entry.id() != 0)
                r.set("id", entry.id());
        }
        return true;
    });
    if (!stored)
        return;
    m_rows = rows;
    if (m_hWnd)
        RefreshList();
}

// The member functions are defined in this source file, where other files can't instantiate them.
// A page with another combination of entry, category and dialog needs its own line here, or it
// won't link.
template class MemberWizardHeldList<MemberInsurance, InsuranceCategory, EditInsuranceEntryDialog>;
template class MemberWizardHeldList<MemberLicence, LicenceCategory, EditMemberLicenceEntryDialog>;
