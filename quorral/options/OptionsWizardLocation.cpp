/*
 * Lets the user pick a facility and type a location, both kept as options. The constructor loads
 * the stored values, exchange moves them to and from the controls, and SaveData stores them. The
 * facility is held as an id, so exchange translates between ids and combo box rows in both
 * directions.
 */
#include "options/OptionsWizardLocation.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "lintrel/DDXHelpers.h"
#include "mfc/Resources.h"
#include "zeviq/ZKQt.h"

using zeviq::ZKString;

namespace {

constexpr UINT NoneString = 20160;

void build(QWidget *page, QGridLayout *grid)
{
    using P = OptionsWizardLocation;
    OptionsPage::place(grid, new QLabel("Facility:", page), -1, 0, 0);
    OptionsPage::place(grid, new QComboBox(page), P::IDC_FACILITY, 0, 1);
    OptionsPage::place(grid, new QLabel("Location:", page), -1, 1, 0);
    OptionsPage::place(grid, new QLineEdit(page), P::IDC_LOCATION, 1, 1);
}

} // namespace

OptionsWizardLocation::OptionsWizardLocation(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Location", build, "options")
{
    LoadData();
}

void OptionsWizardLocation::LoadData()
{
    m_facilityId = option("Facility", 0);
    m_location = option("Location", ZKString());
}

void OptionsWizardLocation::exchange(CDataExchange *dx)
{
    auto *list = qobject_cast<QComboBox *>(dx->PrepareCtrl(IDC_FACILITY));
    if (!list) {
        dx->Fail();
        return;
    }
    // exchange runs many times, but the combo box must be filled once only, or its entries would
    // double.
    if (!m_filled) {
        m_filled = true;
        Facility::loadRecords(m_facilities, ZKString(), ZKString());
        list->addItem(zeviq::toQString(AfxLoadString(NoneString)));
        for (const Facility &facility : m_facilities)
            list->addItem(zeviq::toQString(facility.name()));
    }
    int index = 0;
    if (!dx->m_bSaveAndValidate) {
        for (int i = 0; i < m_facilities.size(); ++i) {
            // Row 0 is the "none" entry, so m_facilities[2] is shown in row 3. An id that matches
            // no facility leaves row 0 selected.
            if (m_facilities[i].id() == m_facilityId)
                index = i + 1;
        }
    }
    DDX_CBIndex(dx, IDC_FACILITY, index);
    // The reverse step: row 3 gives the id of m_facilities[2], while row 0 or no selection gives
    // 0.
    if (dx->m_bSaveAndValidate)
        m_facilityId = index > 0 && index <= m_facilities.size() ? m_facilities[index - 1].id() : 0;
    DDX_Text(dx, IDC_LOCATION, m_location, MaxLocation);
}

void OptionsWizardLocation::SaveData()
{
    setOption("Location", m_location);
    setOption("Facility", m_facilityId);
}
