/*
 * Builds the tabs of the member sheet from the enabled modules and runs the sheet until the
 * contact is saved, cancelled or left unchanged. The pages share the m_contact and m_group held
 * here and report back through two flags: m_changes asks for the final save, m_showAgain for
 * another showing. An OK passes from the pages' own saving to DoModal and from there to
 * saveContact, which gathers the pages' data once more and writes in one transaction. A failure
 * there puts the contact back and opens the sheet again.
 */
#include "members/MemberWizard.h"
#include "members/MemberStrings.h"

#include "dabrik/ContactGroup.h"
#include "dabrik/ContactGroupMap.h"
#include "dabrik/PendingPrint.h"
#include "dabrik/RecordTransaction.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "members/MemberWizardAddress.h"
#include "members/MemberWizardBank.h"
#include "members/MemberWizardCommunications.h"
#include "members/MemberWizardEmergency.h"
#include "members/MemberWizardFiles.h"
#include "members/MemberWizardFlags.h"
#include "members/MemberWizardGeneral.h"
#include "members/MemberWizardHistory.h"
#include "members/MemberWizardInsurance.h"
#include "members/MemberWizardLicences.h"
#include "members/MemberWizardMembership.h"
#include "members/MemberWizardMultiMembership.h"
#include "members/MemberWizardNotes.h"
#include "members/MemberWizardOnlineAccess.h"
#include "members/MemberWizardPending.h"
#include "members/MemberWizardPhoneAndEMail.h"
#include "members/MemberWizardPhoto.h"
#include "members/MemberWizardTenrovaSpeaker.h"
#include "members/MemberWizardUDF.h"
#include "members/MemberWizardVehicle.h"
#include "mfc/Resources.h"

using zeviq::ZKString;

namespace {

constexpr int PrintCards = 2;

bool module(int id) { return theAppConfig.isEnabled(id); }

} // namespace

// For a new member nothing is loaded: the contact just takes the id and code passed in. Otherwise
// a code wins over an id, and a failed load leaves a cleared contact. With no code and id 0, as
// when adding without pre-assigned ids, neither load runs.
MemberWizard::MemberWizard(CWnd *parent, const ZKString &code, int contactId, bool newMember,
                           ContactGroup *group)
    : CGenericPropertySheet(false, memberString(CaptionString), parent),
      m_groupGiven(group != nullptr), m_group(group)
{
    if (newMember) {
        if (contactId != 0)
            m_contact.id(contactId);
        if (!code.isEmpty())
            m_contact.code(code);
    } else if (code.isEmpty()) {
        if (contactId != 0 && !m_contact.load(contactId))
            m_contact.clear();
    } else if (!m_contact.load(code)) {
        m_contact.clear();
    }
    if (!m_group && m_contact.primarygroup() != 0) {
        m_ownGroup = std::make_unique<ContactGroup>();
        m_ownGroup->load(m_contact.primarygroup());
        m_group = m_ownGroup.get();
    }
    addPages();
}

MemberWizard::~MemberWizard() = default;

void MemberWizard::addPages()
{
    m_general = new MemberWizardGeneral(this);
    AddPage(m_general, true);
    if (module(ModuleMembership)) {
        if (module(ModuleMultiMembership))
            AddPage(new MemberWizardMultiMembership(this), true);
        else
            AddPage(new MemberWizardMembership(this), true);
    }
    if (module(MemberWizardPhoto::ModulePhotos))
        AddPage(new MemberWizardPhoto(this), true);
    AddPage(new MemberWizardAddress(this), true);
    AddPage(new MemberWizardPhoneAndEMail(this), true);
    AddPage(new MemberWizardCommunications(this), true);
    if (module(MemberWizardEmergency::Module))
        AddPage(new MemberWizardEmergency(this), true);
    AddPage(new MemberWizardFlags(this), true);
    if (module(ModuleOnlineAccount))
        AddPage(new MemberWizardOnlineAccess(this), true);
    if (module(ModuleTransactions) || module(ProgramModuleVantler))
        AddPage(new MemberWizardPending(this), true);
    if (module(MemberWizardVehicle::ModuleVehicles))
        AddPage(new MemberWizardVehicle(this), true);
    if (module(MemberWizardBank::Module))
        AddPage(new MemberWizardBank(this), true);
    if (module(ProgramModuleSpeakerLogger))
        AddPage(new MemberWizardTenrovaSpeaker(this), true);
    // Built before it is added, because the page itself is asked whether it has fields. Without
    // any, the unique_ptr deletes it; otherwise release hands it to the sheet.
    if (auto udf = std::make_unique<MemberWizardUDF>(this); udf->hasFields())
        AddPage(udf.release(), true);
    if (module(ModuleInsurance))
        AddPage(new MemberWizardInsurance(this), true);
    if (module(ModuleLicences))
        AddPage(new MemberWizardLicences(this), true);
    if (module(MemberWizardHistory::Module))
        AddPage(new MemberWizardHistory(this), true);
    if (module(ModuleContactFiles))
        AddPage(new MemberWizardFiles(this), true);
    AddPage(new MemberWizardNotes(this), true);
}

// Reloads the group object in place, so one given by the caller changes for the caller too. A
// failed load leaves id 0, which the address page's groupHasId treats as no group.
void MemberWizard::loadContactGroup(int groupId)
{
    ContactGroup *group = getContactGroup();
    group->clear();
    if (!group->load(groupId)) {
        group->clear();
        group->id(0);
        group->name(memberString(UnassignedString));
    }
}

// Makes an empty group on first need, so the result is never null; m_ownGroup keeps it alive while
// m_group points to it.
ContactGroup *MemberWizard::getContactGroup()
{
    if (!m_group) {
        m_ownGroup = std::make_unique<ContactGroup>();
        m_group = m_ownGroup.get();
    }
    return m_group;
}

bool MemberWizard::hasMemberName() const { return m_general && m_general->hasName(); }

void MemberWizard::reportNotSaved()
{
    Fennick::messageBox(memberString(NotSavedString), MB_OK | MB_ICONERROR);
}

BOOL MemberWizard::OnInitDialog()
{
    if (!m_shown) {
        m_shown = true;
        return CGenericPropertySheet::OnInitDialog();
    }
    // Goes straight to CPropertySheet, so the setup done by CGenericPropertySheet for the first
    // showing does not run again. The pages' members then refill the controls; a page without a
    // window is skipped.
    if (!CPropertySheet::OnInitDialog())
        return FALSE;
    for (int i = 0; i < GetPageCount(); ++i)
        if (CPropertyPage *page = GetPage(i); page && page->m_hWnd)
            page->UpdateData(FALSE);
    EnableOKButton(hasMemberName());
    return TRUE;
}

INT_PTR MemberWizard::DoModal()
{
    // Taken before this run of the sheet can alter the contact and kept across repeat showings, so
    // saveContact compares with the state at the start and not with a failed attempt.
    const ZKString nameBefore = m_contact.fullname(ZKString());
    const int groupBefore = m_contact.primarygroup();
    m_changes = false;
    INT_PTR result = IDCANCEL;
    for (;;) {
        do {
            // Cleared for each showing, so a page must ask again each time. Cancel ends the loop
            // even when a page has asked.
            m_showAgain = false;
            result = CGenericPropertySheet::DoModal();
        } while (m_showAgain && result != IDCANCEL);
        if (result == IDCANCEL || !m_changes || m_contact.id() == 0)
            break;
        if (saveContact(nameBefore, groupBefore))
            break;
        if (!m_showAgain)
            reportNotSaved();
    }
    return result;
}

bool MemberWizard::storeContact()
{
    const Contact before(m_contact);
    if (!m_contact.save(false)) {
        m_contact = before;
        return false;
    }
    m_contact.setLoaded(true);
    m_contact.saveIdentifier();
    return true;
}

bool MemberWizard::saveContact(const ZKString &nameBefore, int groupBefore)
{
    // The contact has an id by now, so a page that skips a contact without one, as the address
    // page does, copies its data in this pass.
    SaveData();
    // A page that could not store its records has told the operator already.
    if (m_showAgain)
        return false;
    const ZKString name = m_contact.fullname(ZKString());
    const int group = m_contact.primarygroup();
    // A failed save leaves the contact as the pages made it, so that the sheet shows it again
    // and a later OK stores it whole.
    const Contact before(m_contact);
    bool saved = false;
    {
        // The print entry and the group link are attempted only while everything before them has
        // succeeded, and the commit comes last. The transaction object is gone before the contact
        // is put back.
        RecordTransaction transaction;
        saved = transaction.isOpen() && m_contact.save(false);
        m_contact.setLoaded(true);
        if (saved && theAppDB.getOptionInteger("options", "AddNewMembersToPrintList", 0) != 0 &&
            name != nameBefore)
            saved = PendingPrint::add(m_contact.id(), PrintCards);
        // From group 5 to 7, the link to 5 is removed and one to 7 added; from 0 to 7 only the add
        // runs, and from 5 to 0 only the removal.
        if (saved && group != groupBefore) {
            if (groupBefore != 0)
                saved = ContactGroupMap::removeRecord(m_contact.id(), groupBefore);
            // A contact that leaves its group for none gets no link row.
            if (saved && group != 0) {
                ContactGroupMap link;
                link.contact(m_contact.id());
                link.group(group);
                saved = link.save(false);
            }
        }
        saved = saved && transaction.commit();
    }
    if (!saved)
        m_contact = before;
    return saved;
}
