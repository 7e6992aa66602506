/*
 * Lists a member's pending charges and holds each edit in memory until the sheet saves. LoadData()
 * fills m_records; adding and editing work on that array, and a removed charge moves to m_removed
 * instead of being deleted at once. saveForContact() then writes both lists in one transaction,
 * once the contact has an id.
 */
#include "members/MemberWizardPending.h"

#include <vector>

#include "dabrik/Contact.h"
#include "fennick/Fennick.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"

using zeviq::ZKString;

MemberWizardPending::MemberWizardPending(MemberWizard *sheet)
    : MemberWizardListPage(sheet, CaptionString, DescriptionString,
                           {20010, 20246, 20247}) // code, description, amount
{
}

void MemberWizardPending::LoadData()
{
    // For a contact without an id both lists stay empty, and charges can still be added before the
    // contact is stored.
    m_records.clear();
    m_removed.clear();
    if (contact().id() != 0)
        PendingTransaction::loadRecordsForMember(m_records, contact().id());
}

void MemberWizardPending::GetRowTexts(int row, zeviq::ZKStringArray &texts)
{
    if (row < 0 || row >= m_records.size())
        return;
    const PendingTransaction &charge = m_records[row];
    texts.add(charge.code());
    texts.add(charge.description());
    texts.add(charge.amount().toString(0));
}

bool MemberWizardPending::OnEditRow(int row)
{
    if (row < 0 || row >= m_records.size())
        return false;
    return theFennick.dlgEditPendingTransaction(m_records[row], this) == IDOK;
}

bool MemberWizardPending::OnAddRow(int)
{
    // The blank charge goes into the list first because OnEditRow() edits by row; a cancelled
    // dialog takes the same last row out again.
    m_records.add(PendingTransaction());
    if (OnEditRow(m_records.size() - 1))
        return true;
    m_records.remove(m_records.size() - 1);
    return false;
}

bool MemberWizardPending::OnRemoveRow(int row)
{
    if (row < 0 || row >= m_records.size())
        return false;
    m_removed.add(m_records.remove(row));
    return true;
}

void MemberWizardPending::saveForContact()
{
    const int contactId = contact().id();
    // Saved into copies, so that a failed OK leaves the charges as they were for the next.
    zeviq::ZKArray<PendingTransaction> records(m_records), removed(m_removed);
    const bool stored = MemberWizardPage::storeAtOnce(wizard(), [&] {
        // A charge that was added and removed before it was ever saved is not loaded, so there is
        // no row to delete.
        for (PendingTransaction &charge : removed)
            if (charge.isLoaded() && !charge.remove())
                return false;
        for (PendingTransaction &charge : records) {
            if (!charge.isChanged())
                continue;
            // The member is set only now, since the contact may have had no id when the charge was
            // added.
            charge.member(contactId);
            if (!charge.save(false))
                return false;
            // These marks make the next save skip this charge until it is edited again. They reach
            // m_records only if the whole transaction succeeds.
            charge.setLoaded(true);
            charge.saveIdentifier();
            charge.setChanged(false);
        }
        return true;
    });
    if (stored) {
        m_records = records;
        m_removed = removed;
    }
}
