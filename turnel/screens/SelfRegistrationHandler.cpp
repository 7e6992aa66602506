// The self-registration screen: its fields, the member stored with its pre-registration used
// up, and the first entry logged with door, sound and notification.
#include "screens/SelfRegistrationHandler.h"

#include "CChildView.h"
#include "MainApp.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Member.h"
#include "dabrik/MemberType.h"
#include "dabrik/PreRegMember.h"
#include "dabrik/RecordTransaction.h"
#include "screens/KioskEvents.h"

using zeviq::ZKString;

// Registers a new member from the fields and logs the first entry at once. activate tells a fresh
// registration from the review of a web one, buildFields offers the fields the options allow, and
// onSaved runs storeMember, then the visit log, then the announcement. Each step starts only if
// the one before succeeded. The id in m_preRegistration links the form to a web record; 0 means
// there is none.
SelfRegistrationHandler::SelfRegistrationHandler(CChildView *view, int index)
    : EditMemberHandler(view, index, false)
{
}

bool SelfRegistrationHandler::activate(int param)
{
    // The base class is given Initialise in place of Review; what differs between the two is
    // settled below, after the base has done its part.
    EditMemberHandler::activate(param == Review ? Initialise : param);
    if (param == Initialise) {
        // Zeroed for a fresh registration, since an abandoned review may have left an id here and
        // storeMember would then delete that record. The Review branch keeps the id it was handed.
        m_preRegistration = 0;
        m_registrationMemberType = kioskevents::option("MemberSelfRegistrationMemberType");
        enter(FieldEditor, 0, 0);
    } else if (param == Review) {
        m_registrationMemberType = kioskevents::option("MemberPreRegistrationMemberType");
        enter(FieldList, 0, 0);
    }
    return true;
}

ZKString SelfRegistrationHandler::getTitle()
{
    return ZKString::fromResource(20511); // "Member Self-Registration"
}

ZKString SelfRegistrationHandler::getButtonText(int n)
{
    if (n == SaveButton)
        return ZKString::fromResource(20093); // "Register and Log Visit"
    if (n == CancelButton)
        return ZKString::fromResource(20058); // "Cancel Changes"
    return ZKString();
}

void SelfRegistrationHandler::buildFields()
{
    using F = EditMemberField;
    const ZKString any;
    const ZKString phoneChars = "0123456789 ()+";
    const auto shown = [](const char *key) { return kioskevents::option(key) != 0; };
    addField(F(20063, "title", F::Typed, F::Text, 4, 0, any));
    addField(F(20064, "name", F::Typed, F::Text, 32, 0, any));
    addField(F(20065, "surname", F::Typed, F::Text, 32, 0, any));
    // Title, name and surname are always asked for; the other fields appear only if their option
    // is not 0.
    if (shown("MemberSelfRegistrationGender"))
        addField(F(20067, "gender", F::GenderChoice, F::Text, 12, 0, any));
    if (shown("MemberSelfRegistrationBirthday"))
        addField(F(20066, "birthday", F::Typed, F::Date, 10, 0, any));
    if (shown("MemberSelfRegistrationAddress")) {
        addField(F(20069, "m_addr1", F::Typed, F::Text, 40, 0, any));
        addField(F(20080, "m_addr2", F::Typed, F::Text, 40, 0, any));
        addField(F(20083, "m_town", F::Typed, F::Text, 32, 0, any));
        addField(F(20084, "m_county", F::Typed, F::Text, 32, 0, any));
        addField(F(20086, "m_postcode", F::Typed, F::Text, 12, CChildView::FoldUpper, any));
    }
    if (shown("MemberSelfRegistrationEMail"))
        addField(F(20088, "m_email", F::Typed, F::Text, 40, CChildView::FoldLower, any));
    if (shown("MemberSelfRegistrationPhone"))
        addField(F(20089, "m_phone", F::Typed, F::Text, 20, 0, phoneChars));
    if (shown("MemberSelfRegistrationMobile"))
        addField(F(20090, "m_mobile", F::Typed, F::Text, 20, 0, phoneChars));
}

bool SelfRegistrationHandler::storeMember(ZKString &text)
{
    Member &m = member();
    MemberType type;
    // The load must come before type.id() is read below. If the type cannot be loaded, the expiry
    // is a default date and the registration still goes on.
    const zeviq::ZKDate expiry =
        type.load(m_registrationMemberType) ? type.getExpiryDate() : zeviq::ZKDate();
    // Read once, so that the joined and renewed dates cannot differ around midnight.
    const zeviq::ZKDate today = DabrikClock::today();
    m.joined(today);
    m.renewed(today);
    m.expires(expiry);
    m.type(type.id());
    m.organisation(theApp.m_organisation.id());

    // The deletion of the web record and the new member share this transaction: a return before
    // the commit leaves the deletion uncommitted.
    RecordTransaction transaction;
    if (!transaction.isOpen()) {
        text = "The member could not be registered - please try again";
        return false;
    }
    if (m_preRegistration != 0) {
        // Deleted before the member is stored, so that of two kiosks taking one code at once
        // only the one that deleted it goes on.
        PreRegMember used;
        if (!used.load(m_preRegistration) || !used.remove()) {
            text = "This pre-registration has already been used";
            return false;
        }
    }
    // commit is tried only after a successful save, so a member that could not be saved does not
    // use up its pre-registration.
    if (!m.save(false) || !transaction.commit()) {
        text = "The member could not be registered - please try again";
        return false;
    }
    // Forgotten only after the commit; a failed attempt keeps the id.
    m_preRegistration = 0;
    return true;
}

void SelfRegistrationHandler::onSaved()
{
    const int timeout = theApp.getDisplayTimeout();
    Member &m = member();
    ZKString problem;
    if (!storeMember(problem)) {
        setState(CChildView::StateError, 0, problem, CChildView::StateScanCard, 0, timeout);
        return;
    }
    // The member is already committed here, so a failure to log the entry does not undo the
    // registration: the text asks for a new scan, not for a new registration. It runs after
    // storeMember, which also sets the type passed on.
    if (!kioskevents::logVisit(m.id(), m.type(), kioskevents::Entry)) {
        setState(CChildView::StateError, 0,
                 "Member registered, but the entry could not be logged - please scan again",
                 CChildView::StateScanCard, 0, timeout);
        return;
    }
    // Announced only once the entry is logged, so no announcement goes out for a visit that was
    // not recorded.
    kioskevents::announceVisit(m, kioskevents::Entry, "memberregisteredandentered");
    m_view->refreshTotals();
    setState(CChildView::StateSuccess, 0, "Member Registered and Entry Logged",
             CChildView::StateScanCard, 0, timeout);
}

// Nothing is stored or deleted on this path: the web record is removed only in storeMember, so its
// code can be entered again later.
void SelfRegistrationHandler::onNotSaved()
{
    setState(CChildView::StateWarning, 0, "Member registration cancelled",
             CChildView::StateScanCard, 0, theApp.getDisplayTimeout());
}
