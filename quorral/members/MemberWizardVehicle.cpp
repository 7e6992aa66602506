#include "members/MemberWizardVehicle.h"

#include <QGridLayout>

#include "dabrik/Contact.h"
#include "members/MemberWizard.h"
#include "vehicles/RecordListButtons.h"
#include "vehicles/VehicleWizard.h"

using zeviq::ZKString;

namespace {

constexpr int FitWidths = -2;

// A vehicle read in a list, or copied, comes without its scan code, and its save would write
// the code's row again: a stored vehicle is saved through its full record instead.
bool store(Vehicle &v)
{
    Vehicle stored;
    if (v.id() == 0 || !stored.load(v.id()))
        return v.save();
    const VehicleData data = *v.getData();
    stored = v;
    stored.setLoaded(true);
    *stored.getData() = data;
    return stored.save();
}

void build(QWidget *page, QGridLayout *grid)
{
    recordlist::build(page, grid,
                      {recordlist::IDC_EDIT, recordlist::IDC_ADD, recordlist::IDC_REMOVE});
}

} // namespace

MemberWizardVehicle::MemberWizardVehicle(MemberWizard *sheet)
    : MemberWizardPage(sheet, IDD, "Vehicles", build)
{
}

BOOL MemberWizardVehicle::OnInitDialog()
{
    m_initialised = false;
    MemberWizardPage::OnInitDialog();
    recordlist::connect(
        this, m_list,
        [this] {
            if (recordlist::selectedCount(m_list) == 1)
                editVehicle();
        },
        [this] { UpdateData(TRUE); });
    return TRUE;
}

void MemberWizardVehicle::LoadData()
{
    m_vehicles.clear();
    m_removed.clear();
    if (contact().id() != 0)
        Vehicle::loadRecordsForOwner(contact().id(), m_vehicles, ZKString());
}

void MemberWizardVehicle::exchange(CDataExchange *dx)
{
    DDX_Control(dx, recordlist::IDC_LIST, m_list);
    if (!m_initialised) {
        zeviq::ZKStringArray columns;
        for (const char *title : {"ID", "Make", "Model", "Plate", "VIN"})
            columns.add(title);
        m_list.SetColumns(columns);
        for (int row = 0; row < m_vehicles.size(); ++row)
            updateRow(row, false);
        m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
        m_list.SetAllColumnWidths(FitWidths);
        recordlist::setIcons(this);
        m_initialised = true;
    }
    recordlist::followSelection(this, m_list);
}

void MemberWizardVehicle::updateRow(int row, bool refit)
{
    while (m_list.GetItemCount() <= row)
        m_list.InsertItem(m_list.GetItemCount(), ZKString());
    const Vehicle &v = m_vehicles[row];
    m_list.SetItemText(row, 0, ZKString::valueOf(v.id()));
    m_list.SetItemText(row, 1, v.make());
    m_list.SetItemText(row, 2, v.model());
    m_list.SetItemText(row, 3, v.plate());
    m_list.SetItemText(row, 4, v.vin());
    if (refit)
        m_list.SetAllColumnWidths(FitWidths);
}

void MemberWizardVehicle::onClicked(int id)
{
    switch (id) {
    case recordlist::IDC_ADD: addVehicle(); break;
    case recordlist::IDC_EDIT: editVehicle(); break;
    case recordlist::IDC_REMOVE: removeVehicle(); break;
    default: break;
    }
}

void MemberWizardVehicle::addVehicle()
{
    const int row = m_list.GetItemCount();
    m_vehicles.add(Vehicle());
    const int at = m_vehicles.size() - 1;
    VehicleWizard sheet(&m_vehicles[at], nullptr);
    if (sheet.DoModal() != IDOK) {
        m_vehicles.remove(at);
        return;
    }
    updateRow(row, true);
    SetModified(true);
}

void MemberWizardVehicle::editVehicle()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= m_vehicles.size())
        return;
    VehicleWizard sheet(&m_vehicles[row], nullptr);
    if (sheet.DoModal() != IDOK)
        return;
    updateRow(row, true);
    SetModified(true);
}

void MemberWizardVehicle::removeVehicle()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= m_vehicles.size())
        return;
    m_removed.add(m_vehicles[row]);
    m_list.DeleteItem(row);
    m_vehicles.remove(row);
    SetModified(true);
    UpdateData(TRUE);
}

void MemberWizardVehicle::SaveData()
{
    const int owner = contact().id();
    if (owner == 0)
        return;
    wizard()->m_changes = true;
    for (Vehicle &v : m_vehicles) {
        v.owner(owner);
        if (store(v))
            v.setLoaded(true);
    }
    for (Vehicle &v : m_removed) {
        if (v.id() == 0)
            continue;
        if (v.owner() != 0)
            v.previousowner(v.owner());
        v.owner(0);
        store(v);
    }
    m_removed.clear();
}
