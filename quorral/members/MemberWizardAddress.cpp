/*
 * Shows a contact's addresses one slot at a time. LoadData copies the slots into m_entries,
 * toScreen and fromScreen move one entry to and from m_shown and its group flag, and exchange
 * carries those to and from the controls. SaveData writes the entries back to the contact for the
 * sheet's final save. The text handling sits apart in AddressTexts, whose functions work on a page
 * passed in, provided it has controls under the ids used here. Street line breaks are "\r\n" in
 * AddressTexts but "\n" in the record and the edit.
 */
#include "members/MemberWizardAddress.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dabrik/Address.h"
#include "dabrik/Contact.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/Dabrik.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"
#include "members/MemberWizard.h"
#include "pellock/PLAddress.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using P = MemberWizardAddress;

bool groupsOn() { return theAppConfig.isEnabled(MemberWizard::ModuleContactGroups); }

int limit(const char *column, int pageLimit)
{
    static const Address record;
    return MemberWizardPage::columnLimit(record, column, pageLimit);
}

void build(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    P::place(grid, new QLabel("Address Type:", page), -1, row, 0);
    P::place(grid, new QComboBox(page), P::IDC_TYPE, row, 1);
    P::place(grid, new QCheckBox("Primary Address", page), P::IDC_PRIMARY, row++, 2);
    P::place(grid, new QCheckBox("Use address from contact group", page), P::IDC_FROMGROUP, row++,
             1, 2);
    AddressTexts::placeEdits(page, grid, row);
}

// The street as the page shows it: a cut that keeps whole line breaks.
ZKString cutStreet(const QString &text, int most)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return zeviq::fromQString(shown.left(most));
}

} // namespace

bool AddressTexts::isEmpty() const
{
    return street.isEmpty() && town.isEmpty() && county.isEmpty() && postcode.isEmpty() &&
           country.isEmpty();
}

void AddressTexts::load(const Address &address)
{
    street = address.street();
    street.replaceAll("\n", "\r\n");
    town = address.town();
    county = address.county();
    postcode = address.postcode();
    country = address.country();
}

void AddressTexts::store(Address &address) const
{
    ZKString lines = street;
    lines.replaceAll("\r\n", "\n");
    address.street(lines);
    address.town(town);
    address.county(county);
    address.postcode(postcode);
    address.country(country);
}

// Reads or writes the five texts, then sets what is enabled. With own false the edits are closed,
// as when the address comes from the group. The Find button is decided last, because it depends on
// the postcode just exchanged.
void AddressTexts::exchange(CDataExchange *dx, CWnd *page, bool own)
{
    MemberWizardAddress::exchangeLines(dx, page->GetDlgItem(P::IDC_STREET), street,
                                       limit("street", 250));
    DDX_Text(dx, P::IDC_TOWN, town, limit("town", 32));
    DDX_Text(dx, P::IDC_COUNTY, county, limit("county", 32));
    DDX_Text(dx, P::IDC_POSTCODE, postcode, limit("postcode", 10));
    DDX_Text(dx, P::IDC_COUNTRY, country, limit("country", 32));
    const auto enable = [page](int id, bool on) {
        if (CWnd *control = page->GetDlgItem(id))
            control->EnableWindow(on);
    };
    for (int id : {P::IDC_STREET, P::IDC_TOWN, P::IDC_COUNTY, P::IDC_POSTCODE, P::IDC_COUNTRY})
        enable(id, own);
    enable(P::IDC_FIND, own && theDabrik.canLookupPostcode() && !postcode.isEmpty());
}

// The street is built from the non-empty parts, one per line: property "Mill House", no street and
// locality "Westby" give "Mill House\r\nWestby". The country is cleared, whatever was typed.
void AddressTexts::take(const Pellock::PLAddress &found)
{
    postcode = found.postcode();
    county = found.county();
    town = found.town();
    street = ZKString();
    for (const ZKString *part : {&found.property(), &found.street(), &found.locality()})
        if (!part->isEmpty())
            street += (street.isEmpty() ? ZKString() : ZKString("\r\n")) + *part;
    country = ZKString();
}

void AddressTexts::findAddress(CGenericPropertyPage *page)
{
    // Brings in the typed postcode, and the other controls too, which the later UpdateData(FALSE)
    // would otherwise overwrite with old values. A failed lookup replaces no address text.
    page->UpdateData(TRUE);
    Pellock::PLAddress found;
    if (!theDabrik.lookupPostcode(postcode, found))
        return;
    take(found);
    page->UpdateData(FALSE);
    page->SetModified(true);
}

QLineEdit *AddressTexts::placeEdits(QWidget *page, QGridLayout *grid, int &row)
{
    auto *street = new QPlainTextEdit(page);
    street->setMaximumHeight(80);
    P::place(grid, new QLabel("Street:", page), -1, row, 0);
    P::place(grid, street, P::IDC_STREET, row++, 1, 2);
    P::place(grid, new QLabel("Town/City:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_TOWN, row++, 1, 2);
    P::place(grid, new QLabel("County/State:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_COUNTY, row++, 1, 2);
    P::place(grid, new QLabel("Postcode/Zip:", page), -1, row, 0);
    auto *postcode = new QLineEdit(page);
    P::place(grid, postcode, P::IDC_POSTCODE, row, 1);
    P::place(grid, new QPushButton("Find Address", page), P::IDC_FIND, row++, 2);
    P::place(grid, new QLabel("Country:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_COUNTRY, row++, 1, 2);
    return postcode;
}

void AddressTexts::limitStreet(CWnd *page)
{
    MemberWizardAddress::limitLines(page->GetDlgItem(P::IDC_STREET), limit("street", 250));
}

void AddressTexts::exchangeSlot(CDataExchange *dx, CWnd *page, bool &filled, int &slot)
{
    auto *type = qobject_cast<QComboBox *>(page->GetDlgItem(P::IDC_TYPE)->m_hWnd);
    if (!filled) {
        filled = true;
        type->clear();
        for (int i = 0; i < P::Slots; ++i)
            type->addItem(zeviq::toQString(Address::typeAsString(i)));
    }
    DDX_CBIndex(dx, P::IDC_TYPE, slot);
    if (slot < 0 || slot >= P::Slots)
        slot = 0;
}

// The slot is passed by value, and must be: going from slot 0 to slot 2, UpdateData(TRUE) changes
// the page's own slot to 2 while shown still says 0. The callback can then store the edits under 0
// and bring up 2.
void AddressTexts::switchSlot(CDialog *page, int shown, const std::function<void(int was)> &show)
{
    // The edits still hold the slot shown before; the box already names the new one.
    page->UpdateData(TRUE);
    show(shown);
    page->UpdateData(FALSE);
}

void AddressTexts::edited(CGenericPropertyPage *page, int id)
{
    page->SetModified(true);
    // Reading the page back runs exchange, which turns the Find button on or off as the postcode
    // is filled or emptied.
    if (id == P::IDC_POSTCODE)
        page->UpdateData(TRUE);
}

MemberWizardAddress::MemberWizardAddress(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "&Address", build)
{
}

bool MemberWizardAddress::groupHasId() const
{
    const ContactGroup *group = wizard()->m_group;
    return group && group->id() != 0;
}

BOOL MemberWizardAddress::OnInitDialog()
{
    // Reset before the base call, so that the first exchange in the new window fills its type box
    // again.
    m_filled = false;
    MemberWizardPage::OnInitDialog();
    AddressTexts::limitStreet(this);
    return TRUE;
}

void MemberWizardAddress::LoadData()
{
    m_slot = 0;
    m_primary = 0;
    Contact &c = contact();
    if (c.id() != 0) {
        // A primary number past the last slot becomes -1 and is replaced below by the first slot
        // holding an address, or by 0 when none does.
        m_primary = c.primaryaddress() > Slots - 1 ? -1 : c.primaryaddress();
        // The group flags count only with the module on and a group to take the address from: the
        // contact's primary group or the one held by the sheet.
        const bool fromGroup = groupsOn() && (c.primarygroup() != 0 || groupHasId());
        int first = -1;
        for (int i = 0; i < Slots; ++i) {
            AddressEntry &e = m_entries[i];
            e = AddressEntry();
            e.fromGroup = fromGroup && c.isGroupFlagSet(i) ? 1 : 0;
            if (c.address(i) == 0)
                continue;
            if (first < 0)
                first = i;
            if (Address *a = c.getAddress(i, false, false))
                e.load(*a);
        }
        if (m_primary < 0)
            m_primary = first;
        if (m_primary < 0)
            m_primary = 0;
    }
    m_slot = m_primary >= 0 && m_primary < Slots ? m_primary : 0;
    toScreen(m_slot);
    m_primaryValue = m_slot == m_primary ? 1 : 0;
}

void MemberWizardAddress::toScreen(int slot)
{
    m_fromGroup = m_entries[slot].fromGroup;
    m_shown = m_entries[slot];
}

void MemberWizardAddress::fromScreen(int slot)
{
    m_entries[slot].fromGroup = m_fromGroup;
    // The cast assigns the texts alone, so the fromGroup set just above is kept.
    static_cast<AddressTexts &>(m_entries[slot]) = m_shown;
}

void MemberWizardAddress::exchange(CDataExchange *dx)
{
    AddressTexts::exchangeSlot(dx, this, m_filled, m_slot);
    DDX_Check(dx, IDC_FROMGROUP, m_fromGroup);
    DDX_Check(dx, IDC_PRIMARY, m_primaryValue);
    enable(IDC_FROMGROUP, groupsOn() && groupHasId());
    // Comes after the group box, whose value decides whether the edits are open.
    m_shown.exchange(dx, this, m_fromGroup == 0);
}

void MemberWizardAddress::onSelChange(int id)
{
    if (id != IDC_TYPE) {
        MemberWizardPage::onSelChange(id);
        return;
    }
    AddressTexts::switchSlot(this, m_slot, [this](int was) {
        fromScreen(was);
        toScreen(m_slot);
        m_primaryValue = m_slot == m_primary ? 1 : 0;
    });
}

void MemberWizardAddress::onEditChange(int id) { AddressTexts::edited(this, id); }

void MemberWizardAddress::onClicked(int id)
{
    if (id == IDC_FIND) {
        m_shown.findAddress(this);
        return;
    }
    UpdateData(TRUE);
    if (id == IDC_PRIMARY) {
        if (m_primaryValue) {
            m_primary = m_slot;
        } else {
            // There is always a primary address: it moves, it is never taken away.
            m_primaryValue = 1;
            UpdateData(FALSE);
            return;
        }
    }
    if (id == IDC_PRIMARY || id == IDC_FROMGROUP) {
        SetModified(true);
        UpdateData(FALSE);
    }
}

// Moves a street between the edit and text, cut to most characters either way, with a line break
// counted as one. With most at 5, "ab\r\ncde" is cut as "ab\ncde" and shows as "ab\ncd".
void MemberWizardAddress::exchangeLines(CDataExchange *dx, CWnd *edit, ZKString &text, int most)
{
    auto *plain = qobject_cast<QPlainTextEdit *>(edit->m_hWnd);
    if (dx->m_bSaveAndValidate) {
        text = cutStreet(plain->toPlainText(), most);
        text.replaceAll("\n", "\r\n");
    } else {
        const QString shown = zeviq::toQString(cutStreet(zeviq::toQString(text), most));
        // Setting equal text would still move the cursor and clear the undo history.
        if (plain->toPlainText() != shown)
            plain->setPlainText(shown);
    }
}

void MemberWizardAddress::limitLines(CWnd *edit, int most)
{
    auto *plain = qobject_cast<QPlainTextEdit *>(edit->m_hWnd);
    // Typed or pasted, the text never grows past what its column holds.
    QObject::connect(plain, &QPlainTextEdit::textChanged, plain, [plain, most] {
        if (plain->toPlainText().size() > most) {
            // Without the blocker, setPlainText would emit textChanged again from inside its own
            // handler. It also resets the cursor, hence the move to the end.
            const QSignalBlocker blocker(plain);
            plain->setPlainText(plain->toPlainText().left(most));
            plain->moveCursor(QTextCursor::End);
        }
    });
}

void MemberWizardAddress::SaveData()
{
    Contact &c = contact();
    // Nothing is kept for a contact that is not in the database yet: the page keeps what
    // was typed until the contact is.
    if (c.id() == 0)
        return;
    // Only the visible slot can differ from m_entries, since switching slots stores the one left
    // behind. Without a window the entries are used as they stand.
    if (m_hWnd) {
        UpdateData(TRUE);
        fromScreen(m_slot);
    }
    for (int i = 0; i < Slots; ++i) {
        const AddressEntry &e = m_entries[i];
        c.setGroupFlag(i, e.fromGroup != 0);
        // Emptying all five texts is how an address is removed. The group flag is set apart from
        // that, so a slot can be marked for the group's address with no texts of its own.
        if (e.isEmpty()) {
            c.clearAddress(i);
            continue;
        }
        if (Address *a = c.getAddress(i, false, false))
            e.store(*a);
    }
    c.primaryaddress(m_primary);
    // Without this, DoModal could end without calling saveContact.
    wizard()->m_changes = true;
}
