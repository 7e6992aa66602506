// MemberWizard: the member sheet, a tabbed property sheet over one contact and what hangs on
// it. Its pages save on OK; the sheet shows again while a page asks it to, and then stores the
// contact, its addresses, its print-queue entry and its group link in one transaction.
#ifndef QUORRAL_MEMBERS_MEMBERWIZARD_H
#define QUORRAL_MEMBERS_MEMBERWIZARD_H

#include <memory>

#include "dabrik/Contact.h"
#include "lintrel/CGenericPropertySheet.h"
#include "zeviq/ZKString.h"

class ContactGroup;
class MemberWizardGeneral;

class MemberWizard : public CGenericPropertySheet {
public:
    static constexpr UINT CaptionString = 20152;
    static constexpr UINT UnassignedString = 20215;
    static constexpr UINT NotSavedString = 20900;
    static constexpr int ModuleContactGroups = 10001;
    static constexpr int ModuleTransactions = 10009;
    static constexpr int ModuleMembership = 10019;
    static constexpr int ModuleMultiMembership = 10020;
    static constexpr int ProgramModuleVantler = 20001;
    static constexpr int ModuleOnlineAccount = 10021;
    static constexpr int ModuleInsurance = 10031;
    static constexpr int ModuleLicences = 10032;
    static constexpr int ModuleContactFiles = 10034;
    static constexpr int ProgramModuleSpeakerLogger = 20026;

    MemberWizard(CWnd *parent, const zeviq::ZKString &code, int contactId, bool newMember,
                 ContactGroup *group);
    ~MemberWizard() override;

    INT_PTR DoModal() override;
    void addPages();
    void loadContactGroup(int groupId);
    ContactGroup *getContactGroup();
    bool hasMemberName() const;
    // Whether the contact is in the database: stored by a page or by the final save.
    bool isContactStored() const { return m_contact.isLoaded(); }
    // Saves the contact; a save that fails leaves it as it was, without an id it did not
    // have, and one that succeeds leaves it stored, so that its next save updates it.
    bool storeContact();
    // Tells the operator that the member could not be saved; the sheet shows again.
    void reportNotSaved();

    Contact m_contact;
    bool m_showAgain = false;
    bool m_changes = false;
    bool m_groupGiven = false;
    ContactGroup *m_group = nullptr;
    MemberWizardGeneral *m_general = nullptr;

protected:
    // Shown again, the pages keep what was typed rather than load the contact again.
    BOOL OnInitDialog() override;

private:
    bool saveContact(const zeviq::ZKString &nameBefore, int groupBefore);

    // A group the sheet made itself; one the caller gave stays the caller's.
    std::unique_ptr<ContactGroup> m_ownGroup;
    bool m_shown = false;
};

#endif
