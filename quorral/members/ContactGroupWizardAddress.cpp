/*
 * Edits the group's address slots through working copies, so the record changes only in SaveData.
 * LoadData fills one entry per slot, and m_shown holds the texts of the slot on screen. Choosing
 * another type puts m_shown back into its entry and takes out the new one; SaveData does the same
 * for the last slot shown before it writes them all.
 */
#include "members/ContactGroupWizardAddress.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "dabrik/Address.h"
#include "dabrik/ContactGroup.h"
#include "members/ContactGroupWizard.h"
#include "members/MemberWizardAddress.h"

namespace {

using P = ContactGroupWizardAddress;

void build(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    P::place(grid, new QLabel("Address Type:", page), -1, row, 0);
    P::place(grid, new QComboBox(page), P::IDC_TYPE, row++, 1);
    QLineEdit *postcode = AddressTexts::placeEdits(page, grid, row);
    // Postcodes are kept in capitals, as they are typed on letters.
    QObject::connect(postcode, &QLineEdit::textEdited, postcode, [postcode](const QString &text) {
        // setText does not raise textEdited, so this does not call itself. It does move the cursor
        // to the end, so the position is put back for typing in mid-text.
        if (text != text.toUpper()) {
            const int at = postcode->cursorPosition();
            postcode->setText(text.toUpper());
            postcode->setCursorPosition(at);
        }
    });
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
    AddressTexts::limitStreet(this);
    return TRUE;
}

void ContactGroupWizardAddress::LoadData()
{
    const ContactGroup &group = groupSheet(this)->m_group;
    for (int i = 0; i < Slots; ++i) {
        AddressEntry &e = m_entries[i];
        // Reset first, so a slot without an address does not keep texts from an earlier load.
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
    AddressTexts::exchangeSlot(dx, this, m_filled, m_slot);
    m_shown.exchange(dx, this);
}

void ContactGroupWizardAddress::onSelChange(int id)
{
    if (id != IDC_TYPE) {
        MemberWizardPage::onSelChange(id);
        return;
    }
    // The callback gets the old slot, while m_slot is already the new one. Going from 0 to 2
    // stores m_shown in entry 0 and then shows entry 2; the other order would lose the edits.
    AddressTexts::switchSlot(this, m_slot, [this](int was) {
        static_cast<AddressTexts &>(m_entries[was]) = m_shown;
        m_shown = m_entries[m_slot];
    });
}

void ContactGroupWizardAddress::onEditChange(int id) { AddressTexts::edited(this, id); }

void ContactGroupWizardAddress::onClicked(int id)
{
    if (id == IDC_FIND)
        m_shown.findAddress(this);
}

void ContactGroupWizardAddress::SaveData()
{
    ContactGroupWizard *sheet = groupSheet(this);
    ContactGroup &group = sheet->m_group;
    // Without a window there are no controls to read, and the entries are written as they stand.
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
