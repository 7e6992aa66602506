/*
 * Assembles the sheet's pages over the caller's vehicle and turns the pages' shared m_changed flag
 * into the dialog result. The record is borrowed and never deleted here.
 */
#include "members/VehicleWizard.h"

#include "dabrik/UDFObject.h"
#include "members/MemberStrings.h"
#include "members/VehicleWizardEngine.h"
#include "members/VehicleWizardGeneral.h"
#include "members/VehicleWizardHistory.h"
#include "members/VehicleWizardNotes.h"
#include "members/VehicleWizardUDF.h"

VehicleWizard::VehicleWizard(Vehicle *vehicle, CWnd *parent)
    : CGenericPropertySheet(false, memberString(CaptionString), parent), m_vehicle(vehicle)
{
    m_general = new VehicleWizardGeneral(this);
    m_engine = new VehicleWizardEngine(this);
    m_udf = new VehicleWizardUDF(this);
    m_notes = new VehicleWizardNotes(this);
    m_history = new VehicleWizardHistory(this);
    AddPage(m_general, true);
    AddPage(m_engine, true);
    // The page itself knows whether there are fields, so it is created first and deleted again if
    // not. m_udf is then null and must be checked before use.
    if (m_udf->hasFields()) {
        AddPage(m_udf, true);
    } else {
        delete m_udf;
        m_udf = nullptr;
    }
    AddPage(m_notes, true);
    AddPage(m_history, true);
}

VehicleWizard::~VehicleWizard() = default;

INT_PTR VehicleWizard::DoModal()
{
    // Reset so that a second run does not report the first one's save. After a save, even a
    // cancelled sheet returns IDOK.
    m_changed = false;
    const INT_PTR result = CGenericPropertySheet::DoModal();
    return m_changed ? IDOK : result;
}
