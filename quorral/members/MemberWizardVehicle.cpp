/*
 * Keeps the vehicles a contact owns in memory and writes them when the sheet saves. Adding and
 * editing open a VehicleWizard on the array's own element, and removing moves the vehicle to
 * m_removed. SaveData() gives each listed vehicle the contact as owner and takes the owner from
 * each removed one, both through store().
 */
#include "members/MemberWizardVehicle.h"

#include "dabrik/Contact.h"
#include "members/MemberWizard.h"
#include "members/VehicleWizard.h"

using zeviq::ZKString;

namespace {

// A vehicle read in a list, or copied, comes without its scan code, and its save would write
// the code's row again: a stored vehicle is saved through its full record instead.
bool store(Vehicle &v)
{
    Vehicle stored;
    // A new vehicle, or one whose record cannot be loaded, is saved directly.
    if (v.id() == 0 || !stored.load(v.id()))
        return v.save();
    // The data is taken from v first and put back after the assignment, so the saved record
    // carries the values edited on the page.
    const VehicleData data = *v.getData();
    stored = v;
    stored.setLoaded(true);
    *stored.getData() = data;
    return stored.save();
}

} // namespace

MemberWizardVehicle::MemberWizardVehicle(MemberWizard *sheet)
    : RecordListPage(sheet, IDD, "Vehicles", EditFirst)
{
}

void MemberWizardVehicle::LoadData()
{
    m_vehicles.clear();
    m_removed.clear();
    if (contact().id() != 0)
        Vehicle::loadRecordsForOwner(contact().id(), m_vehicles, ZKString());
}

void MemberWizardVehicle::columnTitles(zeviq::ZKStringArray &titles)
{
    for (const char *title : {"ID", "Make", "Model", "Plate", "VIN"})
        titles.add(title);
}

void MemberWizardVehicle::rowTexts(int row, zeviq::ZKStringArray &texts)
{
    // The row is not checked here, so the caller must pass one below rowCount(). The texts follow
    // the order of columnTitles().
    const Vehicle &v = m_vehicles[row];
    texts.add(ZKString::valueOf(v.id()));
    texts.add(v.make());
    texts.add(v.model());
    texts.add(v.plate());
    texts.add(v.vin());
}

bool MemberWizardVehicle::addRecord()
{
    m_vehicles.add(Vehicle());
    const int at = m_vehicles.size() - 1;
    // The sheet works through a pointer into m_vehicles, so the array must not grow or shrink
    // while it is open.
    VehicleWizard sheet(&m_vehicles[at], nullptr);
    if (sheet.DoModal() == IDOK)
        return true;
    m_vehicles.remove(at);
    return false;
}

bool MemberWizardVehicle::editRecord(int row)
{
    VehicleWizard sheet(&m_vehicles[row], nullptr);
    return sheet.DoModal() == IDOK;
}

void MemberWizardVehicle::removeRecord(int row) { m_removed.add(m_vehicles.remove(row)); }

void MemberWizardVehicle::SaveData()
{
    const int owner = contact().id();
    if (owner == 0)
        return;
    wizard()->m_changes = true;
    for (Vehicle &v : m_vehicles) {
        // Set at each save, because a vehicle may have been added before the contact had an id.
        v.owner(owner);
        if (store(v))
            v.setLoaded(true);
    }
    for (Vehicle &v : m_removed) {
        // A vehicle added and removed again without a save has no row to update.
        if (v.id() == 0)
            continue;
        // With owner 12, the previous owner becomes 12 and the owner 0. A vehicle without an owner
        // keeps the previous owner it has.
        if (v.owner() != 0)
            v.previousowner(v.owner());
        v.owner(0);
        store(v);
    }
    m_removed.clear();
}
