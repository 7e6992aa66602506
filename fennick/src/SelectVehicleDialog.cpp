// The vehicle picker: its template in the library's resources, the look-up of the typed text
// and the list of every vehicle.
#include "fennick/SelectVehicleDialog.h"

#include "PickerTemplates.h"
#include "dabrik/Vehicle.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "lintrel/SelectByListDialog.h"
#include "mfc/Resources.h"
#include "zeviq/ZKCheckedFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using zeviq::ZKString;

namespace {

void buildVehicleDialog(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel("Vehicle Plate or VIN:", page));
    auto *text = new QLineEdit(page);
    mfc::bindControl(text, SelectVehicleDialog::IDC_TEXT);
    row->addWidget(text);
    layout->addLayout(row);
    fennick::detail::addButtons(page, layout,
                                {{SelectVehicleDialog::IDC_LIST, "Select from list..."},
                                 {IDOK, "OK"},
                                 {IDCANCEL, "Cancel"}});
}

const mfc::DialogTemplate &vehicleTemplate()
{
    static const bool added = [] {
        mfc::ResourceModule::library().addDialog(
            SelectVehicleDialog::IDD, {"Select Vehicle", CSize(400, 110), buildVehicleDialog});
        return true;
    }();
    (void)added;
    return *mfc::ResourceModule::library().dialog(SelectVehicleDialog::IDD);
}

} // namespace

SelectVehicleDialog::SelectVehicleDialog(CWnd *parent) : CDialog(IDD, parent)
{
    InitModalIndirect(vehicleTemplate(), parent);
}

SelectVehicleDialog::~SelectVehicleDialog() = default;

BOOL SelectVehicleDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    QObject::connect(qobject_cast<QPushButton *>(GetDlgItem(IDC_LIST)->m_hWnd),
                     &QPushButton::clicked, m_hWnd, [this] { selectFromList(); });
    return FALSE;
}

void SelectVehicleDialog::DoDataExchange(CDataExchange *dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_TEXT, m_text, TextLimit);
}

void SelectVehicleDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    Vehicle vehicle;
    if (vehicle.load(m_text)) {
        m_id = vehicle.id();
        EndDialog(IDOK);
        return;
    }
    // The typed text is shown as text, never read as markup.
    const ZKString pattern = theFennick.getString(20059);
    Fennick::messageBox(zeviq::zk_formatPatternFits(pattern, {zeviq::ZKFormatArgKind::Text})
                            ? ZKString::format(pattern, Fennick::plainTextToHtml(m_text))
                            : pattern,
                        MB_OK | MB_ICONEXCLAMATION);
}

void SelectVehicleDialog::selectFromList()
{
    ShowWindow(SW_HIDE);
    zeviq::ZKArray<Vehicle> vehicles;
    Vehicle::loadRecords(vehicles, ZKString(), "order by id");
    SelectByListDialog list(nullptr);
    list.setCaption("Select Vehicle");
    for (const char *title : {"ID", "VIN", "Plate", "Make", "Model"})
        list.columns().add(title);
    for (int i = 0; i < vehicles.size(); ++i) {
        const Vehicle &v = vehicles[i];
        SelectByListRow row;
        row.cells.add(zeviq::ZKValue(v.id()));
        row.cells.add(zeviq::ZKValue(v.vin()));
        row.cells.add(zeviq::ZKValue(v.plate()));
        row.cells.add(zeviq::ZKValue(v.make()));
        row.cells.add(zeviq::ZKValue(v.model()));
        list.rows().add(row);
    }
    const int result = static_cast<int>(list.DoModal());
    if (result == IDOK)
        m_id = vehicles[list.chosenRow()].id();
    EndDialog(result);
}
