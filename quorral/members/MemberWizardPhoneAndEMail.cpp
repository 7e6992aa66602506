/*
 * Edits seven contact values by row number: rows 0 to 3 are phones, rows 4 to 6 e-mails, and every
 * table here is indexed by that row. LoadData() reads the contact's own values, then puts the
 * group's value over each row flagged as taken from the group. Typing and clicks pass through
 * exchange(), which also works out again which controls are enabled. SaveData() puts the values,
 * group flags and message targets into the contact and marks the sheet changed.
 */
#include "members/MemberWizardPhoneAndEMail.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberWizard.h"

using zeviq::ZKString;

namespace {

using P = MemberWizardPhoneAndEMail;

// The contact's group flags for the rows start at this bit: row 0 uses bit 5 and row 6 uses bit
// 11.
constexpr int GroupBitFirst = 5;
constexpr int MobileRow = 2;
constexpr int MobileTarget = 3;
// The message box of each row, 0 for none; the e-mail rows' targets are their kinds.
constexpr int MessageIds[P::Rows] = {
    0, 0, P::IDC_MSGMOBILE, 0, P::IDC_MSGEMAILHOME, P::IDC_MSGEMAILBUSINESS, P::IDC_MSGEMAILOTHER};
constexpr const char *Columns[P::Rows] = {"phonehome", "phonebusiness", "phonemobile", "phonefax",
                                          "emailhome", "emailbusiness", "emailother"};
constexpr const char *Labels[P::Rows] = {"Home Phone:",  "Business Phone:",  "Mobile:",      "Fax:",
                                         "Home E-Mail:", "Business E-Mail:", "Other E-Mail:"};
constexpr int PageLimits[P::Rows] = {20, 20, 20, 20, 64, 64, 64};

bool groupsOn() { return theAppConfig.isEnabled(MemberWizard::ModuleContactGroups); }

// Mobile row 2 gives target 3, and e-mail rows 4 to 6 give targets 0 to 2. The other phone rows
// would give a negative index, so callers test MessageIds first.
int targetOf(int row) { return row == MobileRow ? MobileTarget : row - P::Phones; }

int limit(int row)
{
    // One blank contact serves all calls, as only its field definitions are needed.
    static const Contact record;
    return MemberWizardPage::columnLimit(record, Columns[row], PageLimits[row]);
}

void build(QWidget *page, QGridLayout *grid)
{
    for (int row = 0; row < P::Rows; ++row) {
        P::place(grid, new QLabel(Labels[row], page), -1, row, 0);
        P::place(grid, new QLineEdit(page), P::TextIds[row], row, 1);
        // The id is the first id plus the row, 1677 for row 4, and onClicked() subtracts it again
        // to find the row.
        P::place(grid, new QCheckBox("From Group", page), P::IDC_GROUPFIRST + row, row, 2);
        if (MessageIds[row] != 0)
            P::place(grid, new QCheckBox("Use for messages", page), MessageIds[row], row, 3);
    }
}

} // namespace

const int MemberWizardPhoneAndEMail::TextIds[Rows] = {
    IDC_PHONEHOME, IDC_PHONEBUSINESS, IDC_PHONEMOBILE, IDC_PHONEFAX,
    IDC_EMAILHOME, IDC_EMAILBUSINESS, IDC_EMAILOTHER};

MemberWizardPhoneAndEMail::MemberWizardPhoneAndEMail(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "P&hone and E-Mail", build)
{
}

bool MemberWizardPhoneAndEMail::groupUsable() const
{
    // Reads the sheet's m_group directly and accepts that it may be null, unlike groupValue(),
    // which goes through getContactGroup().
    const ContactGroup *group = wizard()->m_group;
    return groupsOn() && group && group->id() != 0;
}

ZKString MemberWizardPhoneAndEMail::groupValue(int row) const
{
    ContactGroup *group = wizard()->getContactGroup();
    return row < Phones ? group->phone(row) : group->email(row - Phones);
}

void MemberWizardPhoneAndEMail::LoadData()
{
    const Contact &c = contact();
    if (c.id() != 0) {
        for (int row = 0; row < Rows; ++row) {
            m_texts[row] = row < Phones ? c.phone(row, false) : c.email(row - Phones, false);
            // The own value is kept before the group's value can replace the shown text below;
            // SaveData() writes it back for rows still taken from the group.
            m_own[row] = m_texts[row];
        }
        for (int kind = 0; kind < 3; ++kind)
            m_message[kind] = !m_texts[Phones + kind].isEmpty() && c.messageTarget(kind) ? 1 : 0;
        m_message[MobileTarget] =
            !m_texts[MobileRow].isEmpty() && c.messageTarget(MobileTarget) ? 1 : 0;
    }
    // A primary group on the contact is enough; otherwise the sheet's group must have an id. With
    // the group module off, no row is taken from the group.
    const bool fromGroup =
        groupsOn() && (c.primarygroup() != 0 || wizard()->getContactGroup()->id() != 0);
    for (int row = 0; row < Rows; ++row) {
        m_fromGroup[row] = fromGroup && c.isGroupFlagSet(GroupBitFirst + row) ? 1 : 0;
        if (m_fromGroup[row])
            m_texts[row] = groupValue(row);
    }
}

void MemberWizardPhoneAndEMail::exchange(CDataExchange *dx)
{
    for (int row = 0; row < Rows; ++row) {
        DDX_Check(dx, IDC_GROUPFIRST + row, m_fromGroup[row]);
        DDX_Text(dx, TextIds[row], m_texts[row], limit(row));
        if (MessageIds[row] != 0)
            DDX_Check(dx, MessageIds[row], m_message[targetOf(row)]);
    }
    // This runs in both directions, so the enabled states follow the values just read as well as
    // those just shown. A row taken from the group cannot be typed in, and a message box needs a
    // text in its row.
    const bool group = groupUsable();
    for (int row = 0; row < Rows; ++row) {
        enable(IDC_GROUPFIRST + row, group);
        enable(TextIds[row], m_fromGroup[row] == 0);
        if (MessageIds[row] != 0)
            enable(MessageIds[row], !m_texts[row].isEmpty());
    }
}

// The "Use for messages" boxes follow their values as they are typed.
void MemberWizardPhoneAndEMail::onEditChange(int)
{
    SetModified(true);
    UpdateData(TRUE);
}

void MemberWizardPhoneAndEMail::onClicked(int id)
{
    // The controls are read first, so that m_fromGroup holds the new tick and the typing in other
    // rows survives the UpdateData(FALSE) at the end.
    UpdateData(TRUE);
    SetModified(true);
    // Id 1675 gives row 2. A message box such as 1526 gives a negative row and needs nothing
    // beyond the values already read.
    const int row = id - IDC_GROUPFIRST;
    if (row < 0 || row >= Rows)
        return;
    // Unticking the box empties the row for a value of the contact's own; it does not bring back
    // m_own.
    m_texts[row] = m_fromGroup[row] ? groupValue(row) : ZKString();
    UpdateData(FALSE);
}

void MemberWizardPhoneAndEMail::SaveData()
{
    Contact &c = contact();
    // Nothing is kept for a contact that is not in the database yet: the page keeps what
    // was typed until the contact is.
    if (c.id() == 0)
        return;
    for (int row = 0; row < Rows; ++row) {
        // A value shown from the group is the group's: the contact's own column keeps the
        // contact's own value.
        const ZKString &value = m_fromGroup[row] ? m_own[row] : m_texts[row];
        if (row < Phones)
            c.phone(row, value);
        else
            c.email(row - Phones, value);
        c.setGroupFlag(GroupBitFirst + row, m_fromGroup[row] != 0);
    }
    // A box disabled by emptying its text can still be ticked, so the text is tested again here.
    // An e-mail target needs a valid address, while the mobile only needs some text.
    for (int kind = 0; kind < 3; ++kind)
        c.messageTarget(kind, m_message[kind] != 0 &&
                                  Fennick::isValidEmailAddress(m_texts[Phones + kind]));
    c.messageTarget(MobileTarget, m_message[MobileTarget] != 0 && !m_texts[MobileRow].isEmpty());
    wizard()->m_changes = true;
}
