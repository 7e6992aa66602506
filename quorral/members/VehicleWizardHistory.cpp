/*
 * Keeps a vehicle's history entries in two in-memory lists: the rows shown and the rows removed.
 * LoadData fills the first from the database, the add, edit and remove handlers work on these
 * lists, and SaveData stores the changed rows and deletes the removed ones.
 */
#include "members/VehicleWizardHistory.h"

#include "dabrik/Vehicle.h"
#include "fennick/AppConfig.h"
#include "members/EditHistoryEntryDialog.h"
#include "members/VehicleWizard.h"

using zeviq::ZKString;

VehicleWizardHistory::VehicleWizardHistory(VehicleWizard *sheet)
    : RecordListPage(sheet, IDD, "History", AddFirst)
{
}

VehicleWizard *VehicleWizardHistory::sheet() const
{
    // The cast relies on the parent being the VehicleWizard given to the constructor.
    return static_cast<VehicleWizard *>(GetParent());
}

Vehicle &VehicleWizardHistory::vehicle() const { return *sheet()->vehicle(); }

void VehicleWizardHistory::LoadData()
{
    m_rows.clear();
    m_removed.clear();
    const int id = vehicle().id();
    if (id != 0)
        History::loadRecordsForVehicle(id, m_rows, ZKString());
}

void VehicleWizardHistory::columnTitles(zeviq::ZKStringArray &titles)
{
    titles.add("Date");
    titles.add("Text");
}

void VehicleWizardHistory::rowTexts(int row, zeviq::ZKStringArray &texts)
{
    const History &entry = m_rows[row];
    ZKString text = entry.text();
    // Only the first line of an entry is shown, so "Oil\nFilter" gives "Oil". A first line of 31
    // characters becomes its first 30 plus "...".
    if (const int end = text.find(u'\n'); end >= 0)
        text = text.left(end);
    if (text.length() > ShownText)
        text = text.left(ShownText) + "...";
    texts.add(entry.date().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
    texts.add(text);
}

bool VehicleWizardHistory::addRecord()
{
    m_rows.add(History());
    const int at = m_rows.size() - 1;
    // The dialog edits the new row in place, so a cancelled dialog has to take the row out again.
    EditHistoryEntryDialog dialog(&m_rows[at], nullptr);
    if (dialog.DoModal() == IDOK)
        return true;
    m_rows.remove(at);
    return false;
}

bool VehicleWizardHistory::editRecord(int row)
{
    EditHistoryEntryDialog dialog(&m_rows[row], nullptr);
    return dialog.DoModal() == IDOK;
}

void VehicleWizardHistory::removeRecord(int row) { m_removed.add(m_rows.remove(row)); }

void VehicleWizardHistory::SaveData()
{
    const Vehicle &v = vehicle();
    if (v.id() == 0)
        return;
    for (History &entry : m_rows) {
        entry.memberid(v.owner());
        entry.objtype(History::ObjectVehicle);
        entry.objid(v.id());
        // The changed mark is cleared only after a successful save, so an entry that failed is
        // tried again on the next one.
        if (entry.isChanged() && entry.save(false)) {
            entry.setLoaded(true);
            entry.setChanged(false);
        }
    }
    for (const History &entry : m_removed)
        if (entry.id() != 0)
            History::remove(entry.id());
    m_removed.clear();
    sheet()->m_changed = true;
}
