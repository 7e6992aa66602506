/*
 * Lets the user edit a vehicle's engine data. LoadData copies the record into members, exchange
 * moves them between members and controls, and SaveData writes them back to the record the sheet
 * was given.
 */
#include "members/VehicleWizardEngine.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "dabrik/Vehicle.h"
#include "lintrel/DDXHelpers.h"
#include "members/VehicleWizard.h"

namespace {

using P = VehicleWizardEngine;

void build(QWidget *page, QGridLayout *grid)
{
    grid->addWidget(new QLabel("Size:", page), 0, 0);
    P::place(grid, new QLineEdit(page), P::IDC_SIZE, 0, 1);
    grid->addWidget(new QLabel("Cylinders:", page), 1, 0);
    auto *cylinders = new QLineEdit(page);
    // The pattern also accepts an empty field. The line edit is the validator's parent and deletes
    // it.
    cylinders->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]*"), cylinders));
    P::place(grid, cylinders, P::IDC_CYLINDERS, 1, 1);
    grid->addWidget(new QLabel("Fuel:", page), 2, 0);
    // Typed freely: the list has no entries.
    auto *fuel = new QComboBox(page);
    // Must come first: a combo box that is not editable has no line edit, and the next line would
    // use a null pointer.
    fuel->setEditable(true);
    fuel->lineEdit()->setMaxLength(P::TextLimit);
    P::place(grid, fuel, P::IDC_FUEL, 2, 1);
}

} // namespace

VehicleWizardEngine::VehicleWizardEngine(VehicleWizard *sheet)
    : VehicleWizardPage(sheet, IDD, "Engine", build)
{
}

void VehicleWizardEngine::LoadData()
{
    const Vehicle &v = vehicle();
    // Without a stored id the members keep their initial values, empty texts and 0 cylinders.
    if (v.id() == 0)
        return;
    m_size = v.engineSize();
    m_fuel = v.engineFuel();
    m_cylinders = v.engineCylinders();
}

void VehicleWizardEngine::exchange(CDataExchange *dx)
{
    DDX_Text(dx, IDC_SIZE, m_size, TextLimit);
    DDX_Text(dx, IDC_CYLINDERS, m_cylinders);
    DDX_Text(dx, IDC_FUEL, m_fuel, TextLimit);
}

void VehicleWizardEngine::SaveData()
{
    Vehicle &v = vehicle();
    v.engineSize(m_size);
    v.engineFuel(m_fuel);
    v.engineCylinders(m_cylinders);
    // Makes the sheet's DoModal report IDOK, which tells the caller to store the vehicle.
    sheet()->m_changed = true;
}
