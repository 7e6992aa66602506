#include "members/ContactGroupWizardAddress.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "dabrik/Address.h"
#include "dabrik/ContactGroup.h"
#include "dabrik/Dabrik.h"
#include "members/ContactGroupWizard.h"
#include "members/MemberWizardAddress.h"
#include "pellock/PLAddress.h"

using zeviq::ZKString;

namespace {

using P = ContactGroupWizardAddress;

int limit(const char *column, int pageLimit)
{
    static const Address record;
    return MemberWizardPage::columnLimit(record, column, pageLimit);
}

void build(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    P::place(grid, new QLabel("Address Type:", page), -1, row, 0);
    P::place(grid, new QComboBox(page), P::IDC_TYPE, row++, 1);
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
    // Postcodes are kept in capitals, as they are typed on letters.
    QObject::connect(postcode, &QLineEdit::textEdited, postcode, [postcode](const QString &text) {
        if (text != text.toUpper()) {
            const int at = postcode->cursorPosition();
            postcode->setText(text.toUpper());
            postcode->setCursorPosition(at);
        }
    });
    P::place(grid, postcode, P::IDC_POSTCODE, row, 1);
    P::place(grid, new QPushButton("Find Address", page), P::IDC_FIND, row++, 2);
    P::place(grid, new QLabel("Country:", page), -1, row, 0);
    P::place(grid, new QLineEdit(page), P::IDC_COUNTRY, row++, 1, 2);
}

} // namespace

ContactGroupWizardAddress::ContactGroupWizardAddress(ContactGroupWizard *sheet)
    : MemberWizardPage(sheet, IDD, "Addresses", build)
{
    m_entries.setSize(Slots);
}

BOOL ContactGroupWizardAddress::OnInitDialog()
{
    m_filled = false;
    MemberWizardPage::OnInitDialog();
    MemberWizardAddress::limitLines(GetDlgItem(IDC_STREET), limit("street", 250));
    return TRUE;
}

void ContactGroupWizardAddress::LoadData()
{
    const ContactGroup &group = groupSheet(this)->m_group;
    for (int i = 0; i < Slots; ++i) {
        AddressEntry &e = m_entries[i];
        e = AddressEntry();
        if (group.address(i) == 0)
            continue;
        if (const Address *a = group.getAddress(i, true))
            e.load(*a);
    }
    m_slot = 0;
    m_shown = m_entries[m_slot];
}

void ContactGroupWizardAddress::exchange(CDataExchange *dx)
{
    MemberWizardAddress::exchangeSlot(dx, this, m_filled, m_slot);
    m_shown.exchange(dx, this);
    enable(IDC_FIND, theDabrik.canLookupPostcode() && !m_shown.postcode.isEmpty());
}

void ContactGroupWizardAddress::onSelChange(int id)
{
    if (id != IDC_TYPE) {
        MemberWizardPage::onSelChange(id);
        return;
    }
    // The edits still hold the slot shown before; the box already names the new one.
    const int was = m_slot;
    UpdateData(TRUE);
    static_cast<AddressTexts &>(m_entries[was]) = m_shown;
    m_shown = m_entries[m_slot];
    UpdateData(FALSE);
}

void ContactGroupWizardAddress::onEditChange(int id)
{
    SetModified(true);
    if (id == IDC_POSTCODE)
        UpdateData(TRUE);
}

void ContactGroupWizardAddress::onClicked(int id)
{
    if (id == IDC_FIND)
        findAddress();
}

void ContactGroupWizardAddress::findAddress()
{
    UpdateData(TRUE);
    Pellock::PLAddress found;
    if (!theDabrik.lookupPostcode(m_shown.postcode, found))
        return;
    m_shown.take(found);
    UpdateData(FALSE);
    SetModified(true);
}

void ContactGroupWizardAddress::SaveData()
{
    ContactGroupWizard *sheet = groupSheet(this);
    ContactGroup &group = sheet->m_group;
    if (m_hWnd) {
        UpdateData(TRUE);
        static_cast<AddressTexts &>(m_entries[m_slot]) = m_shown;
    }
    for (int i = 0; i < Slots; ++i) {
        const AddressEntry &e = m_entries[i];
        if (e.isEmpty()) {
            // The address row itself stays: other records may still point at it.
            group.clearAddress(i);
            group.address(i, 0);
            continue;
        }
        if (Address *a = group.getAddress(i, false))
            e.store(*a);
    }
    sheet->m_changed = true;
}
