/*
 * Shows the user-defined vehicle fields as a two-column list and edits one value at a time. The
 * constructor loads the field definitions; LoadData copies the vehicle's values, editValue changes
 * that copy and SaveData assigns it back to the vehicle. exchange only fills the list and reads
 * nothing from it, because edits go straight into the copy.
 */
#include "members/VehicleWizardUDF.h"

#include <QGridLayout>
#include <QTableView>

#include "dabrik/Vehicle.h"
#include "fennick/Fennick.h"
#include "members/VehicleWizard.h"

namespace {

constexpr int FitWidths = -2;

void build(QWidget *page, QGridLayout *grid)
{
    QTableView *view = CColorListCtrl::createView(page);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    VehicleWizardUDF::place(grid, view, VehicleWizardUDF::IDC_LIST, 0, 0);
    grid->setRowStretch(0, 1);
}

} // namespace

VehicleWizardUDF::VehicleWizardUDF(VehicleWizard *sheet)
    : VehicleWizardPage(sheet, IDD, "User Defined", build)
{
    // Loaded here rather than in LoadData, so hasFields can answer as soon as the page exists.
    VehicleUDF::loadRecords(m_fields, zeviq::ZKString(), zeviq::ZKString());
}

BOOL VehicleWizardUDF::OnInitDialog()
{
    VehicleWizardPage::OnInitDialog();
    // m_list has its view only once exchange has attached it, so the base class's set-up has to
    // run before this.
    QObject::connect(m_list.view(), &QTableView::doubleClicked, m_hWnd, [this] { editValue(); });
    return TRUE;
}

void VehicleWizardUDF::LoadData()
{
    if (vehicle().id() == 0)
        return;
    m_values = *vehicle().getData();
}

void VehicleWizardUDF::exchange(CDataExchange *dx)
{
    DDX_Control(dx, IDC_LIST, m_list);
    if (dx->m_bSaveAndValidate)
        return;
    m_list.DeleteAllItems();
    zeviq::ZKStringArray columns;
    columns.add("Param");
    columns.add("Value");
    m_list.SetColumns(columns);
    // Rows must follow the order of m_fields, because editValue uses the selected row number as an
    // index into it.
    for (const VehicleUDF &field : m_fields) {
        zeviq::ZKStringArray texts;
        texts.add(field.fielddesc());
        texts.add(m_values.getString(field.fieldname()));
        m_list.Add(texts);
    }
    m_list.SetAllColumnWidths(FitWidths);
}

void VehicleWizardUDF::editValue()
{
    const int row = m_list.GetFirstSelectedRow();
    if (row < 0 || row >= m_fields.size())
        return;
    if (theFennick.dlgEditUDFValue(&m_values, m_fields[row], nullptr) != IDOK)
        return;
    m_list.GetCell(row, 1)->SetText(m_values.getString(m_fields[row].fieldname()));
    SetModified(true);
}

void VehicleWizardUDF::SaveData()
{
    *vehicle().getData() = m_values;
    sheet()->m_changed = true;
}
