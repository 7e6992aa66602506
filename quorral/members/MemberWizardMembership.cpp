/*
 * Edits the contact's membership in the default organisation. LoadData copies the membership
 * record into plain members, or fills them with defaults from the member type; exchange moves them
 * to and from the controls, and the buttons change them in between. SaveData writes them back,
 * then journals a new or renewed membership and may offer its charge. Two sentinels run through
 * the code: an empty expiry date means the membership does not expire, and a negative quota means
 * unlimited visits.
 */
#include "members/MemberWizardMembership.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>

#include "dabrik/Contact.h"
#include "dabrik/DabrikClock.h"
#include "dabrik/Journal.h"
#include "dabrik/Organisation.h"
#include "dabrik/PendingTransaction.h"
#include "dabrik/TransactionCode.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

using P = MemberWizardMembership;

constexpr UINT DoesNotExpireString = 20074;
constexpr UINT NewChargeString = 20004;
constexpr UINT RenewChargeString = 20005;
// A COLORREF is laid out as 0x00BBGGRR, so 0xC80000 is blue and 0x0000FF is red.
constexpr COLORREF Blue = 0xC80000;
constexpr COLORREF Red = 0x0000FF;
constexpr COLORREF DarkRed = 0x0000C8;
constexpr COLORREF Green = 0x006400;

ZKString datePattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

ZKString expiryText(const ZKDate &date)
{
    return date.isEmpty() ? memberString(DoesNotExpireString) : date.toString(datePattern());
}

// The row counter advances with the last widget of each line, so a widget added to a line must
// come before the one that has row++. Fixed labels take -1 because no code addresses them.
void build(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    P::place(grid, new QCheckBox("This contact is a member of:", page), P::IDC_MEMBER, row++, 0, 3);
    P::place(grid, new QLabel("Organisation:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_ORGANISATION, row++, 1, 2);
    P::place(grid, new QLabel("Member type:", page), -1, row, 0);
    P::place(grid, new QComboBox(page), P::IDC_TYPE, row++, 1, 2);
    P::place(grid, new QLabel("Member Since:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_JOINED, row, 1);
    P::place(grid, new QPushButton("Set Joining Date", page), P::IDC_SETJOINED, row++, 2);
    P::place(grid, new QLabel("Last Renewal Date:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_RENEWED, row, 1);
    P::place(grid, new QPushButton("Set Renewal Date", page), P::IDC_SETRENEWED, row++, 2);
    P::place(grid, new QLabel("Membership Expires:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_EXPIRES, row, 1);
    P::place(grid, new QPushButton("Renew Membership", page), P::IDC_RENEW, row++, 2);
    P::place(grid, new QLabel("Visit Quota:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_QUOTA, row++, 1);
    P::place(grid, new QCheckBox("Banned", page), P::IDC_BANNED, row, 1);
    P::place(grid, new QCheckBox("Suspended", page), P::IDC_SUSPENDED, row++, 2);
    auto *info = new QLabel(page);
    info->setAlignment(Qt::AlignCenter);
    P::place(grid, info, P::IDC_INFO, row++, 0, 3);
}

void colour(CColorStatic &s, COLORREF c, bool bold)
{
    s.SetTextColor(c);
    s.SetWeight(bold ? 700 : 400, FALSE);
}

} // namespace

MemberWizardMembership::MemberWizardMembership(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "Membership", build)
{
}

// An index outside the type list, such as -1 for no selection, gives an empty date.
ZKDate MemberWizardMembership::defaultExpiry(int index) const
{
    return index >= 0 && index < m_types.size() ? m_types[index].getExpiryDate() : ZKDate();
}

// Type 1 grants the amount afresh, type 2 adds it to the visits left: with an amount of 10 and 3
// left the result is 13, while an unlimited current quota gives 10. Any other type, or an index
// outside the list, gives -1 for unlimited.
int MemberWizardMembership::defaultQuota(int index) const
{
    if (index < 0 || index >= m_types.size())
        return -1;
    const MemberType &t = m_types[index];
    switch (t.visitQuotaType()) {
    case 1: return t.visitQuotaAmount();
    case 2: return m_quota < 0 ? t.visitQuotaAmount() : t.visitQuotaAmount() + m_quota;
    default: return -1;
    }
}

// Rebuilds the display strings from the dates. Callers that change a date while the page is open
// must follow with UpdateData(FALSE) to show them. The joining date is formatted without an empty
// check because LoadData replaces an empty one with today.
void MemberWizardMembership::texts()
{
    m_expiresText = expiryText(m_expires);
    m_joinedText = m_joined.toString(datePattern());
    m_renewedText = m_renewed.isEmpty() ? ZKString() : m_renewed.toString(datePattern());
}

void MemberWizardMembership::LoadData()
{
    MemberType::loadRecords(m_types, ZKString(), ZKString());
    const Contact &c = contact();
    const int organisation = theAppConfig.getDefaultOrganisationID();
    m_member.clear();
    if (c.id() != 0) {
        if (m_member.load(c.id(), organisation)) {
            // A cancelled membership shows as unticked, but its record stays loaded. Ticking the
            // box again therefore revives that record in SaveData, which treats it as a new
            // membership because m_wasMember is 0.
            m_isMember = m_wasMember = m_member.cancelled() ? 0 : 1;
            m_joined = m_member.joined();
            m_expires = m_member.expires();
            m_renewed = m_member.renewed();
            m_quota = m_member.visitquota();
            m_banned = m_member.banned() ? 1 : 0;
            m_suspended = m_member.suspended() ? 1 : 0;
            // The combo box works with positions in m_types, so the stored type id is translated
            // to an index. An id of 0 means no type, and without a match m_type keeps its value.
            for (int i = 0; i < m_types.size(); ++i) {
                if (m_member.type() != 0 && m_types[i].id() == m_member.type()) {
                    m_type = i;
                    break;
                }
            }
        } else {
            m_member.clear();
            m_isMember = m_wasMember = m_banned = m_suspended = 0;
        }
    } else {
        // A contact that has no id yet starts out ticked as a member who joins today.
        m_joined = ZKDate::today();
        m_isMember = 1;
        m_banned = m_suspended = m_wasMember = 0;
    }
    if (m_joined.isEmpty())
        m_joined = ZKDate::today();
    // The defaults depend on m_type, and the renewal date on m_joined, so this runs after both are
    // settled. Loaded memberships keep their stored values, cancelled ones included.
    if (!m_member.isLoaded()) {
        m_expires = defaultExpiry(m_type);
        m_quota = defaultQuota(m_type);
        m_renewed = m_joined;
    }
    texts();
    Organisation org;
    m_organisationText = org.load(organisation) ? org.name() : ZKString();
}

// Runs in both directions: when filling the page it first prepares the texts, colours and combo
// entries, and the DDX calls then transfer the values. The enabling at the end follows the member
// box either way.
void MemberWizardMembership::exchange(CDataExchange *dx)
{
    if (!dx->m_bSaveAndValidate) {
        m_quotaText = m_quota < 0 ? theFennick.loadString("Values", "unlimited", ZKString())
                                  : ZKString::valueOf(m_quota);
        colour(m_joinedStatic, Blue, false);
        colour(m_organisationStatic, Blue, false);
        colour(m_infoStatic, Red, true);
        // Unlimited is bold green, 0 visits left bold dark red, and a remaining number such as 5
        // plain blue.
        if (m_quota < 0)
            colour(m_quotaStatic, Green, true);
        else if (m_quota == 0)
            colour(m_quotaStatic, DarkRed, true);
        else
            colour(m_quotaStatic, Blue, false);
        if (m_expires.isEmpty())
            colour(m_expiresStatic, Green, true);
        else if (ZKDate::today() > m_expires)
            colour(m_expiresStatic, Red, true);
        else
            colour(m_expiresStatic, Blue, false);
        auto *type = qobject_cast<QComboBox *>(GetDlgItem(IDC_TYPE)->m_hWnd);
        // The list must be filled before DDX_CBIndex below, which can select only an entry that
        // exists.
        type->clear();
        for (const MemberType &t : m_types)
            type->addItem(zeviq::toQString(t.name()));
        m_info = m_member.getString("flags");
    }
    DDX_Control(dx, IDC_JOINED, m_joinedStatic);
    DDX_Control(dx, IDC_ORGANISATION, m_organisationStatic);
    DDX_Control(dx, IDC_EXPIRES, m_expiresStatic);
    DDX_Control(dx, IDC_QUOTA, m_quotaStatic);
    DDX_Control(dx, IDC_INFO, m_infoStatic);
    DDX_Text(dx, IDC_JOINED, m_joinedText);
    DDX_Text(dx, IDC_ORGANISATION, m_organisationText);
    DDX_Text(dx, IDC_EXPIRES, m_expiresText);
    DDX_Text(dx, IDC_RENEWED, m_renewedText);
    DDX_Text(dx, IDC_QUOTA, m_quotaText);
    DDX_Check(dx, IDC_MEMBER, m_isMember);
    DDX_Check(dx, IDC_BANNED, m_banned);
    DDX_Check(dx, IDC_SUSPENDED, m_suspended);
    DDX_CBIndex(dx, IDC_TYPE, m_type);
    DDX_Text(dx, IDC_INFO, m_info);
    const bool on = m_isMember != 0;
    for (int id : {IDC_JOINED, IDC_ORGANISATION, IDC_EXPIRES, IDC_INFO, IDC_BANNED, IDC_SUSPENDED})
        enable(id, on);
    enable(IDC_TYPE, on && m_types.size() > 0);
}

void MemberWizardMembership::onClicked(int id)
{
    switch (id) {
    case IDC_RENEW: renew(); break;
    case IDC_SETJOINED: setDate(true); break;
    case IDC_SETRENEWED: setDate(false); break;
    default: MemberWizardPage::onClicked(id); break;
    }
}

void MemberWizardMembership::onSelChange(int id)
{
    if (id == IDC_TYPE)
        typeChanged();
    else
        MemberWizardPage::onSelChange(id);
}

// An existing membership keeps its expiry and quota when its type changes, unless the option
// AutoUpdateMemberExpiryDate is set. One not stored yet takes both from the new type.
void MemberWizardMembership::typeChanged()
{
    if (m_member.isLoaded() &&
        theAppDB.getOptionInteger("options", "AutoUpdateMemberExpiryDate", 0) == 0) {
        UpdateData(TRUE);
        SetModified(true);
        return;
    }
    // Reads the new selection into m_type before the defaults are worked out, and saves other
    // pending input from being overwritten by UpdateData(FALSE).
    UpdateData(TRUE);
    m_quota = defaultQuota(m_type);
    m_expires = defaultExpiry(m_type);
    m_expiresText = expiryText(m_expires);
    UpdateData(FALSE);
    SetModified(true);
}

void MemberWizardMembership::setDate(bool joining)
{
    UpdateData(TRUE);
    ZKDate &date = joining ? m_joined : m_renewed;
    // The dialog gets a copy, so a cancel leaves the date alone. An empty date starts the
    // selection at today.
    ZKDate picked = date.isEmpty() ? ZKDate::today() : date;
    if (theFennick.dlgSelectDate(picked, nullptr) != IDOK)
        return;
    date = picked;
    texts();
    UpdateData(FALSE);
    SetModified(true);
}

// Proposes the type's default expiry and quota, and takes over what the dialog returns. Nothing
// changes on a cancel, so a quota that adds to the visits left is not added twice by reopening the
// dialog.
void MemberWizardMembership::renew()
{
    UpdateData(TRUE);
    const ZKDate proposed = defaultExpiry(m_type);
    // The flag tells whether there is an expiry at all. Without one the text is still prefilled
    // with today, and after OK a flag of 0 leaves m_expires empty whatever the text holds. The
    // text is read back with the pattern that wrote it.
    int expires = proposed.isEmpty() ? 0 : 1;
    ZKString text = (proposed.isEmpty() ? ZKDate::today() : proposed).toString(datePattern());
    int quota = defaultQuota(m_type);
    if (theFennick.dlgMembershipExpiry(expires, text, quota, nullptr) != IDOK)
        return;
    m_quota = quota;
    m_renewed = ZKDate::today();
    m_expires = ZKDate();
    if (expires)
        m_expires.set(text, datePattern(), false);
    texts();
    // Tells SaveData to journal a renewal and offer its charge. Changing the renewal date through
    // setDate does not do this.
    m_renewedFlag = true;
    UpdateData(FALSE);
    SetModified(true);
}

// Takes type, member and organisation from m_member, so it must run after SaveData has put the
// page's values there.
void MemberWizardMembership::journal(int type)
{
    Journal row;
    row.type(type);
    row.subtype(m_member.type());
    row.member(m_member.id());
    row.setStandardLoggingParams(
        m_member.organisation(), 0, ZKString(), zeviq::fromQString(QSysInfo::machineHostName()),
        theAppConfig.getRegistryInteger("common/info", "TerminalID", 0,
                                        zeviq::ZKRegistryLocalMachine),
        theAppConfig.getOperatorID(), static_cast<int>(theAppConfig.getProgramID()));
    row.entrytime(DabrikClock::now());
    row.save();
}

// Either of the two modules is enough to get this far. No question is asked if the member type has
// no code for the case, the code can't be loaded or its amount is not above zero. A yes stores a
// pending transaction for the member; it does not take a payment.
void MemberWizardMembership::offerCharge(bool renewal)
{
    if (!theAppConfig.isEnabled(MemberWizard::ModuleTransactions) &&
        !theAppConfig.isEnabled(MemberWizard::ProgramModuleVantler))
        return;
    MemberType type;
    if (!type.load(m_member.type()))
        return;
    const ZKString code = renewal ? type.tcRenewMembership() : type.tcNewMembership();
    TransactionCode charge;
    if (code.isEmpty() || !charge.load(code) || !(charge.amountAsMoney() > zeviq::ZKMoney(0)))
        return;
    if (Fennick::messageBox(memberString(renewal ? RenewChargeString : NewChargeString),
                            MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    PendingTransaction pending;
    pending.type(charge.type());
    pending.member(m_member.id());
    pending.code(code);
    pending.description(charge.description());
    pending.amount(charge.amountAsMoney());
    pending.save(false);
}

void MemberWizardMembership::SaveData()
{
    Contact &c = contact();
    // Nothing is stored for a contact that is not in the database yet.
    if (c.id() == 0)
        return;
    // Set before storeContact can run below, so that a contact stored from here carries the
    // membership flag.
    c.member(m_isMember != 0);
    if (m_isMember) {
        m_member.cancelled(false);
        m_member.expires(m_expires);
        m_member.renewed(m_renewed);
        m_member.joined(m_joined);
        m_member.banned(m_banned != 0);
        m_member.suspended(m_suspended != 0);
        m_member.visitquota(m_quota);
        m_member.type(m_type >= 0 && m_type < m_types.size() ? m_types[m_type].id() : 0);
        if (!m_member.isLoaded()) {
            // The membership's contact is the sheet's, stored first so that it is not
            // written twice.
            if (!wizard()->isContactStored() && !wizard()->storeContact())
                return;
            m_member.validateContactInfo();
            m_member.contact() = c;
            m_member.contact().setLoaded(true);
            m_member.id(c.id());
            m_member.organisation(theAppConfig.getDefaultOrganisationID());
        }
        if (!m_member.save(false))
            return;
        // From here on the record counts as loaded, so a later save skips the contact and
        // organisation setup above.
        m_member.setLoaded(true);
        m_member.saveIdentifier();
        // m_wasMember still holds the state from before this save, which separates a renewal from
        // a new membership. A former member whose cancelled record was revived takes the second
        // branch.
        if (m_wasMember) {
            if (m_renewedFlag) {
                journal(JournalRenewal);
                offerCharge(true);
            }
            wizard()->m_changes = true;
        } else {
            if (m_hWnd)
                UpdateData(FALSE);
            wizard()->m_changes = true;
            journal(JournalNewMembership);
            offerCharge(false);
        }
    } else if (m_member.isLoaded()) {
        // Unticking the box keeps the record and marks it cancelled, so that its dates and type
        // are there if the member returns.
        m_member.cancelled(true);
        m_member.save(false);
    }
    // Reset after the work is done, so that a second save does not journal or charge the same
    // event again. The early returns above skip this, and a renewal that could not be saved stays
    // pending for the next attempt.
    m_renewedFlag = false;
    m_wasMember = m_isMember;
}
