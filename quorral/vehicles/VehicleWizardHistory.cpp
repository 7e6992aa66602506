/*
 * Edits a vehicle's history in memory and writes it to the database when the page is saved.
 * LoadData fills m_rows, the first exchange copies them into the list, and from then on row n of
 * the list stands for m_rows[n], so additions and removals must touch both. Removed entries wait
 * in m_removed until SaveData deletes their records. The entry dialog works directly on the
 * elements of m_rows.
 */
#include "vehicles/VehicleWizardHistory.h"

#include <QGridLayout>

#include "dabrik/Vehicle.h"
#include "fennick/AppConfig.h"
#include "members/EditHistoryEntryDialog.h"
#include "vehicles/RecordListButtons.h"
#include "vehicles/VehicleWizard.h"

using zeviq::ZKString;

namespace {

constexpr int FitWidths = -2;

void build(QWidget *page, QGridLayout *grid)
{
    recordlist::build(page, grid,
                      {recordlist::IDC_ADD, recordlist::IDC_EDIT, recordlist::IDC_REMOVE});
}

} // namespace

VehicleWizardHistory::VehicleWizardHistory(VehicleWizard *sheet)
    : VehicleWizardPage(sheet, IDD, "History", build)
{
}

BOOL VehicleWizardHistory::OnInitDialog()
{
    // Cleared so that the next exchange sets up the columns and fills the list from m_rows again.
    m_initialised = false;
    VehicleWizardPage::OnInitDialog();
    recordlist::connect(
        this, m_list,
        [this] {
            if (recordlist::selectedCount(m_list) == 1)
                editRow();
        },
        [this] { UpdateData(FALSE); });
    return TRUE;
}

void VehicleWizardHistory::LoadData()
{
    m_rows.clear();
    m_removed.clear();
    const int id = vehicle().id();
    if (id != 0)
        History::loadRecordsForVehicle(id, m_rows, ZKString());
}

void VehicleWizardHistory::exchange(CDataExchange *dx)
{
    DDX_Control(dx, recordlist::IDC_LIST, m_list);
    if (!m_initialised) {
        zeviq::ZKStringArray columns;
        columns.add("Date");
        columns.add("Text");
        m_list.SetColumns(columns);
        for (int row = 0; row < m_rows.size(); ++row)
            updateRow(row, false);
        m_list.SetAllColumnWidths(FitWidths);
        m_list.SetFlags(m_list.GetFlags() | CColorListCtrl::FullRowSelect);
        recordlist::setIcons(this);
        m_initialised = true;
    }
    recordlist::followSelection(this, m_list);
}

void VehicleWizardHistory::updateRow(int row, bool refit)
{
    // Lines are appended until the wanted one exists: an index one past the end adds a line, an
    // existing index is rewritten in place.
    while (m_list.GetItemCount() <= row)
        m_list.InsertItem(m_list.GetItemCount(), ZKString());
    const History &entry = m_rows[row];
    ZKString text = entry.text();
    if (const int end = text.find(u'\n'); end >= 0)
        text = text.left(end);
    // A first line of 30 characters is shown whole; one of 31 becomes its first 30 and "...".
    if (text.length() > ShownText)
        text = text.left(ShownText) + "...";
    m_list.SetItemText(
        row, 0, entry.date().toString(theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored)));
    m_list.SetItemText(row, 1, text);
    if (refit)
        m_list.SetAllColumnWidths(FitWidths);
}

void VehicleWizardHistory::onClicked(int id)
{
    switch (id) {
    case recordlist::IDC_ADD: addRow(); break;
    case recordlist::IDC_EDIT: editRow(); break;
    case recordlist::IDC_REMOVE: removeRow(); break;
    default: break;
    }
}

void VehicleWizardHistory::addRow()
{
    const int row = m_rows.size();
    // The dialog edits the element in place, so it has to exist before the dialog opens; a cancel
    // takes it out again before the list has seen it.
    m_rows.add(History());
    EditHistoryEntryDialog dialog(&m_rows[row], nullptr);
    if (dialog.DoModal() != IDOK) {
        m_rows.remove(row);
        return;
    }
    updateRow(row, true);
    SetModified(true);
}

void VehicleWizardHistory::editRow()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= m_rows.size())
        return;
    EditHistoryEntryDialog dialog(&m_rows[row], nullptr);
    if (dialog.DoModal() != IDOK)
        return;
    updateRow(row, true);
    SetModified(true);
}

void VehicleWizardHistory::removeRow()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= m_rows.size())
        return;
    // Copied before it leaves m_rows, as SaveData still needs the id to delete the record.
    m_removed.add(m_rows[row]);
    m_list.DeleteItem(row);
    m_rows.remove(row);
    SetModified(true);
    UpdateData(FALSE);
}

void VehicleWizardHistory::SaveData()
{
    const Vehicle &v = vehicle();
    if (v.id() == 0)
        return;
    // The vehicle and its owner are set at save time, as entries from addRow start without them.
    // An entry whose save fails keeps its changed mark and is tried again at the next save.
    for (History &entry : m_rows) {
        entry.memberid(v.owner());
        entry.objtype(History::ObjectVehicle);
        entry.objid(v.id());
        if (entry.isChanged() && entry.save(false)) {
            entry.setLoaded(true);
            entry.setChanged(false);
        }
    }
    // An id of 0 belongs to an entry added and removed before it was ever stored, so there is no
    // record to delete.
    for (const History &entry : m_removed)
        if (entry.id() != 0)
            History::remove(entry.id());
    m_removed.clear();
    sheet()->m_changed = true;
}
