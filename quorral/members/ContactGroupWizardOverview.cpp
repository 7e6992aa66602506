/*
 * Moves a group's fields between the sheet's shared m_group and this page's controls. LoadData
 * copies the record into the members and exchange passes them to and from the controls. Each edit
 * runs changed(), which reads the page back and offers OK only while there is a name. SaveData
 * copies the members into m_group; a new group with a name is also stored there, which gives the
 * other pages an id to save under.
 */
#include "members/ContactGroupWizardOverview.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dabrik/DabrikClock.h"
#include "fennick/AppConfig.h"
#include "fennick/AppDatabase.h"
#include "lintrel/DDXHelpers.h"
#include "members/ContactGroupWizard.h"
#include "members/MemberStrings.h"
#include "zeviq/ZKValue.h"

using zeviq::ZKString;

namespace {

using P = ContactGroupWizardOverview;

// These arrays, the label lists in build, m_phones, m_emails and the index taken by group.phone()
// and group.email() share one order. Index 2, for instance, is IDC_PHONE_MOBILE, "phonemobile" and
// "Mobile:"; a change to one needs the same change in the others.
constexpr int PhoneIds[] = {P::IDC_PHONE_HOME, P::IDC_PHONE_BUSINESS, P::IDC_PHONE_MOBILE,
                            P::IDC_PHONE_FAX};
constexpr int EmailIds[] = {P::IDC_EMAIL_HOME, P::IDC_EMAIL_BUSINESS, P::IDC_EMAIL_OTHER};
constexpr const char *PhoneColumns[] = {"phonehome", "phonebusiness", "phonemobile", "phonefax"};
constexpr const char *EmailColumns[] = {"emailhome", "emailbusiness", "emailother"};
constexpr int LockContactGroup = 2;

void build(QWidget *page, QGridLayout *grid)
{
    // The label is placed before row++ runs in the field's call, so both land on the same row.
    int row = 0;
    P::place(grid, new QLabel("Group ID:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_ID, row++, 1);
    P::place(grid, new QLabel("Created:", page), -1, row, 0);
    P::place(grid, new QLabel(page), P::IDC_CREATED, row++, 1);
    P::place(grid, new QLabel("Group Name:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_NAME, row++, 1);
    const char *phones[] = {"Home Phone:", "Business Phone:", "Mobile:", "Fax:"};
    for (int i = 0; i < 4; ++i) {
        P::place(grid, new QLabel(phones[i], page), -1, row, 0);
        P::place(grid, new QLineEdit(page), PhoneIds[i], row++, 1);
    }
    const char *emails[] = {"Home E-Mail:", "Business E-Mail:", "Other E-Mail:"};
    for (int i = 0; i < 3; ++i) {
        P::place(grid, new QLabel(emails[i], page), -1, row, 0);
        P::place(grid, new QLineEdit(page), EmailIds[i], row++, 1);
    }
}

int limit(const char *column, int pageLimit)
{
    // Built once, on the first call, and used only to look up column limits; it holds no group's
    // data.
    static const ContactGroup record;
    return MemberWizardPage::columnLimit(record, column, pageLimit);
}

} // namespace

ContactGroupWizardOverview::ContactGroupWizardOverview(ContactGroupWizard *sheet)
    : MemberWizardPage(sheet, IDD, "Overview", build)
{
}

ContactGroupWizardOverview::~ContactGroupWizardOverview()
{
    // m_locked is set only where SaveData got the lock, so a lock this page did not take is left
    // alone.
    if (m_locked != 0)
        theAppDB.unlockRecord(m_locked, LockContactGroup);
}

void ContactGroupWizardOverview::LoadData()
{
    const ContactGroup &group = groupSheet(this)->m_group;
    if (group.id() != 0) {
        m_idText = ZKString::format("%d", group.id());
        m_created = group.getValue("created").toDate();
    } else {
        m_idText = memberString(ContactGroupWizard::UnassignedString);
        m_created = zeviq::ZKDate();
    }
    // Today is only shown: SaveData does not write the created date to the record.
    if (m_created.isEmpty())
        m_created = DabrikClock::today();
    m_createdText = m_created.toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored));
    m_name = group.name();
    for (int i = 0; i < 4; ++i)
        m_phones[i] = group.phone(i);
    for (int i = 0; i < 3; ++i)
        m_emails[i] = group.email(i);
    // Before the window exists only the members are set. With a window, the values are shown and
    // then read back, so the members match what the controls hold.
    if (m_hWnd) {
        UpdateData(FALSE);
        UpdateData(TRUE);
    }
    groupSheet(this)->EnableOKButton(!m_name.isEmpty());
}

void ContactGroupWizardOverview::exchange(CDataExchange *dx)
{
    // The two statics are attached first, as the colours below are set through them.
    DDX_Control(dx, IDC_ID, m_idStatic);
    DDX_Control(dx, IDC_CREATED, m_createdStatic);
    if (!dx->m_bSaveAndValidate) {
        m_idStatic.SetTextColor(LabelColour);
        m_createdStatic.SetTextColor(LabelColour);
    }
    DDX_Text(dx, IDC_ID, m_idText);
    DDX_Text(dx, IDC_CREATED, m_createdText);
    DDX_Text(dx, IDC_NAME, m_name, limit("name", NameLimit));
    for (int i = 0; i < 4; ++i)
        DDX_Text(dx, PhoneIds[i], m_phones[i], limit(PhoneColumns[i], 20));
    for (int i = 0; i < 3; ++i)
        DDX_Text(dx, EmailIds[i], m_emails[i], limit(EmailColumns[i], 64));
}

void ContactGroupWizardOverview::changed()
{
    SetModified(true);
    // Reads the controls first, as the test below needs the name as it now stands in the edit.
    UpdateData(TRUE);
    groupSheet(this)->EnableOKButton(!m_name.isEmpty());
}

void ContactGroupWizardOverview::onClicked(int) { changed(); }

void ContactGroupWizardOverview::onEditChange(int) { changed(); }

void ContactGroupWizardOverview::onSelChange(int) { changed(); }

void ContactGroupWizardOverview::SaveData()
{
    ContactGroupWizard *sheet = groupSheet(this);
    ContactGroup &group = sheet->m_group;
    group.name(m_name);
    for (int i = 0; i < 4; ++i)
        group.phone(i, m_phones[i]);
    for (int i = 0; i < 3; ++i)
        group.email(i, m_emails[i]);
    sheet->m_changed = true;
    // A group is never stored without a name.
    if (group.id() != 0 || m_name.isEmpty())
        return;
    // Stored now, so that the other pages have its id for its members and notes.
    if (!group.save() || group.id() == 0)
        return;
    // Stored: the next save updates its row.
    group.setLoaded(true);
    // The id replaces the unassigned text that LoadData set for the new group.
    m_idText = ZKString::format("%d", group.id());
    if (m_hWnd)
        UpdateData(FALSE);
    // When the lock is refused m_locked stays 0, and the destructor then unlocks nothing.
    if (theAppDB.lockRecord(group.id(), LockContactGroup, false))
        m_locked = group.id();
}
