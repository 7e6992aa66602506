/*
 * Holds one group record that its four pages share and edit, and saves it after the sheet closes
 * if a page set m_changed and the group has an id.
 */
#include "members/ContactGroupWizard.h"

#include "members/ContactGroupWizardAddress.h"
#include "members/ContactGroupWizardMembers.h"
#include "members/ContactGroupWizardNotes.h"
#include "members/ContactGroupWizardOverview.h"
#include "members/MemberStrings.h"

ContactGroupWizard::ContactGroupWizard(int groupId, bool isNew)
    : CGenericPropertySheet(false, memberString(CaptionString), nullptr)
{
    if (isNew)
        m_group.id(groupId);
    else if (groupId != 0 && !m_group.load(groupId))
        m_group.clear();
    m_overview = new ContactGroupWizardOverview(this);
    m_address = new ContactGroupWizardAddress(this);
    m_members = new ContactGroupWizardMembers(this);
    m_notes = new ContactGroupWizardNotes(this);
    AddPage(m_overview, true);
    AddPage(m_address, true);
    AddPage(m_members, true);
    AddPage(m_notes, true);
}

INT_PTR ContactGroupWizard::DoModal()
{
    // Cleared for each run, so that an earlier run's changes do not cause another save.
    m_changed = false;
    const INT_PTR result = CGenericPropertySheet::DoModal();
    if (m_changed && m_group.id() != 0)
        m_group.save();
    return result;
}
