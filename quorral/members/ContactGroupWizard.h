// ContactGroupWizard: the sheet in which an operator adds or edits one contact group: its
// overview, addresses, members and notes. A new group is stored by the first save that runs
// and is edited like any other from then on.
#ifndef QUORRAL_GROUPS_CONTACTGROUPWIZARD_H
#define QUORRAL_GROUPS_CONTACTGROUPWIZARD_H

#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "lintrel/CGenericPropertySheet.h"

class ContactGroupWizardOverview;
class ContactGroupWizardAddress;
class ContactGroupWizardMembers;
class ContactGroupWizardNotes;

class ContactGroupWizard : public CGenericPropertySheet {
public:
    static constexpr UINT CaptionString = 20070;
    static constexpr UINT UnassignedString = 20215;

    // With isNew the group only takes the id, one given to a group not stored yet; otherwise
    // the group of that id is loaded (0: none, a new group without id).
    ContactGroupWizard(int groupId, bool isNew);

    // Saves the group after the sheet closed when a page changed it and it has an id.
    INT_PTR DoModal() override;

    ContactGroupWizardOverview *m_overview = nullptr;
    ContactGroupWizardAddress *m_address = nullptr;
    ContactGroupWizardMembers *m_members = nullptr;
    ContactGroupWizardNotes *m_notes = nullptr;
    ContactGroup m_group;
    bool m_changed = false;
};

// The group sheet's pages reach their sheet through this.
inline ContactGroupWizard *groupSheet(CGenericPropertyPage *page)
{
    return static_cast<ContactGroupWizard *>(page->GetParent());
}

#endif
