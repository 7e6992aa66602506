/*
 * Gives the vehicle pages typed access to their sheet and its vehicle, relying on the parent being
 * the VehicleWizard passed in.
 */
#include "members/VehicleWizardPage.h"

#include "members/VehicleWizard.h"

VehicleWizardPage::VehicleWizardPage(VehicleWizard *sheet, UINT templateId, const char *caption,
                                     Build build)
    : MemberWizardPage(sheet, templateId, caption, build)
{
}

VehicleWizard *VehicleWizardPage::sheet() const
{
    return static_cast<VehicleWizard *>(GetParent());
}

Vehicle &VehicleWizardPage::vehicle() const { return *sheet()->vehicle(); }
