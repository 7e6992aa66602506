/*
 * Lets the user pick a contact's home facility from a combo box. LoadData() reads the facilities
 * and turns the contact's facility id into a combo index, exchange() fills the box and moves that
 * index, and SaveData() turns it back into an id. The index is one above the array position,
 * because entry 0 stands for no facility.
 */
#include "members/MemberWizardTenrovaSpeaker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "dabrik/Contact.h"
#include "members/MemberStrings.h"
#include "members/MemberWizard.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

using P = MemberWizardTenrovaSpeaker;

void build(QWidget *page, QGridLayout *grid)
{
    P::place(grid, new QLabel("Home Location:", page), -1, 0, 0);
    P::place(grid, new QComboBox(page), P::IDC_HOME, 0, 1);
    grid->setColumnStretch(1, 1);
}

} // namespace

MemberWizardTenrovaSpeaker::MemberWizardTenrovaSpeaker(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "Tenrova Speaker", build)
{
}

void MemberWizardTenrovaSpeaker::LoadData()
{
    Facility::loadRecords(m_facilities, ZKString(), ZKString());
    m_home = contact().homefacility();
    m_selected = 0;
    // A home id found at position 2 selects entry 3. An id of 0, or one not in the list, leaves
    // entry 0.
    for (int i = 0; i < m_facilities.size(); ++i)
        if (m_home != 0 && m_facilities[i].id() == m_home)
            m_selected = i + 1;
}

void MemberWizardTenrovaSpeaker::exchange(CDataExchange *dx)
{
    // Filled once, at the first exchange, so LoadData() must have run by then. The entries must be
    // there before DDX_CBIndex() selects one, and in the order of m_facilities.
    if (!m_filled) {
        m_filled = true;
        auto *combo = qobject_cast<QComboBox *>(GetDlgItem(IDC_HOME)->m_hWnd);
        combo->clear();
        combo->addItem(zeviq::toQString(memberString(NoneString)));
        for (const Facility &f : m_facilities)
            combo->addItem(zeviq::toQString(f.name()));
    }
    DDX_CBIndex(dx, IDC_HOME, m_selected);
}

void MemberWizardTenrovaSpeaker::SaveData()
{
    Contact &c = contact();
    if (c.id() == 0)
        return;
    // Entry 3 gives the facility at position 2; entry 0 or an index outside the list gives 0. The
    // sheet is marked changed only if the result differs from the contact's value.
    const int home =
        m_selected > 0 && m_selected <= m_facilities.size() ? m_facilities[m_selected - 1].id() : 0;
    if (home != c.homefacility()) {
        c.homefacility(home);
        wizard()->m_changes = true;
    }
}
