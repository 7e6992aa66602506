/*
 * Runs the member sheet to add or edit a contact, with the contact's record lock taken before the
 * sheet opens and released once it closes. Adding and editing both end in a broadcast, sent after
 * the sheet object is gone. Picking a member to edit is a selection dialog followed by the
 * ordinary edit.
 */
#include "members/MemberEditor.h"

#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/CZeviqApp.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

MemberEditor theMemberEditor;

bool MemberEditor::lock(int contactId)
{
    if (theAppDB.lockRecord(contactId, LockContact, false))
        return true;
    const ZKString question =
        ZKString::format(memberString(LockQuestion).toUtf8().c_str(), contactId);
    if (Fennick::messageBox(question, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return false;
    theAppDB.lockRecord(contactId, LockContact, true);
    return true;
}

void MemberEditor::broadcast(int contactId) const
{
    // The contact id itself travels in the pointer argument, so a view must cast it back to an
    // integer and never dereference it.
    if (m_app)
        m_app->UpdateAllViews(nullptr, HintMemberChanged,
                              reinterpret_cast<CObject *>(static_cast<intptr_t>(contactId)));
}

int MemberEditor::addMember(CWnd *parent, ContactGroup *group)
{
    int id = 0;
    ZKString code;
    const bool preAssigned =
        theAppDB.getOptionInteger("options", "UsePreAssignedMemberIds", 0) != 0;
    if (preAssigned && theFennick.dlgSelectNewContact(id, code, nullptr) != IDOK)
        return 0;
    // A new contact without a pre-assigned id has nothing to lock yet.
    if (id != 0 && !lock(id))
        return id;
    int added = 0;
    {
        MemberWizard sheet(parent, code, id, preAssigned, group);
        sheet.DoModal();
        if (id != 0)
            theAppDB.unlockRecord(id, LockContact);
        // Read while the sheet still exists, because its contact goes with it at the end of the
        // block.
        added = sheet.isContactStored() ? sheet.m_contact.id() : 0;
    }
    broadcast(added);
    return added;
}

void MemberEditor::editMember(CWnd *parent, int contactId, ContactGroup *group)
{
    if (!lock(contactId))
        return;
    {
        MemberWizard sheet(parent, ZKString(), contactId, false, group);
        sheet.DoModal();
        theAppDB.unlockRecord(contactId, LockContact);
    }
    broadcast(contactId);
}

void MemberEditor::selectAndEditMember(CWnd *parent)
{
    int id = 0;
    if (theFennick.dlgSelectContact(id, false, parent) == IDOK)
        editMember(parent, id, nullptr);
}
