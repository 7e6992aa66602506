/*
 * Edits a vehicle's identity and service data through member copies of the record. LoadData fills
 * the members, exchange moves them to and from the controls, and SaveData writes them back.
 * Service dates stay text until the save: onKillFocus checks one as its field is left, and
 * exchange checks both again when it reads the controls.
 */
#include "members/VehicleWizardGeneral.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "dabrik/Vehicle.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "lintrel/DDXHelpers.h"
#include "members/VehicleWizard.h"
#include "zeviq/ZKDate.h"

using zeviq::ZKDate;
using zeviq::ZKString;

namespace {

using P = VehicleWizardGeneral;

constexpr const char *BadDate = "Please enter a valid date.";

ZKString pattern() { return theAppConfig.getDateFormat(util::ZKAppConfig::FormatStored); }

void service(QWidget *page, QGridLayout *grid, const char *title, int dateId, int mileageId,
             int row)
{
    auto *box = new QGroupBox(title, page);
    auto *inner = new QGridLayout(box);
    inner->addWidget(new QLabel("Date:", box), 0, 0);
    P::place(inner, new QLineEdit(box), dateId, 0, 1);
    inner->addWidget(new QLabel("Mileage:", box), 1, 0);
    P::place(inner, new QLineEdit(box), mileageId, 1, 1);
    // The box covers one row and both columns, label and field, of the outer grid.
    grid->addWidget(box, row, 0, 1, 2);
}

void build(QWidget *page, QGridLayout *grid)
{
    int row = 0;
    // Naming std::pair in the first element fixes the type for the others. The five fields take
    // rows 0 to 4, so the service boxes land in rows 5 and 6.
    for (auto [label, id] : {std::pair{"Make:", P::IDC_MAKE},
                             {"Model:", P::IDC_MODEL},
                             {"VIN:", P::IDC_VIN},
                             {"Plate:", P::IDC_PLATE},
                             {"Year:", P::IDC_YEAR}}) {
        grid->addWidget(new QLabel(label, page), row, 0);
        P::place(grid, new QLineEdit(page), id, row++, 1);
    }
    service(page, grid, "Last Service", P::IDC_LASTDATE, P::IDC_LASTMILEAGE, row++);
    service(page, grid, "Next Service", P::IDC_NEXTDATE, P::IDC_NEXTMILEAGE, row);
}

// A typed date in the configured pattern; false when it is none. An empty text is no date.
bool readDate(ZKString &text, ZKDate &date)
{
    return theAppConfig.convertStringToDate(text, date, util::ZKAppConfig::DateNearest);
}

} // namespace

VehicleWizardGeneral::VehicleWizardGeneral(VehicleWizard *sheet)
    : VehicleWizardPage(sheet, IDD, "General", build)
{
}

void VehicleWizardGeneral::LoadData()
{
    const Vehicle &v = vehicle();
    // A vehicle without an id leaves the members at their initial empty and zero values.
    if (v.id() == 0)
        return;
    m_make = v.make();
    m_model = v.model();
    m_plate = v.plate();
    m_vin = v.vin();
    m_year = v.manufactured();
    // Uses the same stored format as pattern(), so SaveData can parse the text back into a date.
    m_lastDate = v.getDateString("lastservice_date", util::ZKAppConfig::FormatStored, ZKString());
    m_nextDate = v.getDateString("nextservice_date", util::ZKAppConfig::FormatStored, ZKString());
    m_lastMileage = v.lastServiceMileage();
    m_nextMileage = v.nextServiceMileage();
}

void VehicleWizardGeneral::exchange(CDataExchange *dx)
{
    DDX_Text(dx, IDC_MAKE, m_make, TextLimit);
    DDX_Text(dx, IDC_MODEL, m_model, TextLimit);
    DDX_Text(dx, IDC_VIN, m_vin, TextLimit);
    DDX_Text(dx, IDC_PLATE, m_plate, TextLimit);
    DDX_Text(dx, IDC_YEAR, m_year);
    DDX_Text(dx, IDC_LASTDATE, m_lastDate, DateLimit);
    DDX_Text(dx, IDC_LASTMILEAGE, m_lastMileage);
    DDX_Text(dx, IDC_NEXTDATE, m_nextDate, DateLimit);
    DDX_Text(dx, IDC_NEXTMILEAGE, m_nextMileage);
    // The dates are checked only when controls are read into members, not when the page is being
    // filled.
    if (!dx->m_bSaveAndValidate)
        return;
    for (auto [id, text] : {std::pair{IDC_LASTDATE, &m_lastDate}, {IDC_NEXTDATE, &m_nextDate}}) {
        // A copy is checked, so the member keeps the text as typed.
        ZKString typed = *text;
        ZKDate date;
        if (!readDate(typed, date)) {
            // Names the field to return to before the exchange fails. The message comes first
            // because Fail, as in MFC, does not return.
            dx->PrepareEditCtrl(id);
            Fennick::messageBox(BadDate, MB_OK | MB_ICONEXCLAMATION);
            dx->Fail();
        }
    }
}

void VehicleWizardGeneral::onKillFocus(int id)
{
    if (id != IDC_LASTDATE && id != IDC_NEXTDATE)
        return;
    // A reference to the member, so the assignments below update m_lastDate or m_nextDate
    // directly.
    ZKString &text = id == IDC_LASTDATE ? m_lastDate : m_nextDate;
    text = ZKString(GetDlgItem(id)->GetWindowText());
    ZKString parsed = text;
    ZKDate date;
    if (!readDate(parsed, date)) {
        // Puts the user back in the field, whose text is left as typed for correction.
        GetDlgItem(id)->SetFocus();
        return;
    }
    // The control is rewritten only if reading the date changed its text, for instance into the
    // configured form.
    if (parsed != text) {
        text = parsed;
        GetDlgItem(id)->SetWindowText(CString(parsed));
    }
}

void VehicleWizardGeneral::SaveData()
{
    Vehicle &v = vehicle();
    v.make(m_make);
    v.model(m_model);
    v.plate(m_plate);
    v.vin(m_vin);
    v.manufactured(m_year);
    v.lastServiceMileage(m_lastMileage);
    v.nextServiceMileage(m_nextMileage);
    ZKDate last, next;
    last.set(m_lastDate, pattern());
    next.set(m_nextDate, pattern());
    v.lastServiceDate(last);
    v.nextServiceDate(next);
    // The sheet's DoModal turns this into IDOK, even if the sheet is cancelled afterwards.
    sheet()->m_changed = true;
}
