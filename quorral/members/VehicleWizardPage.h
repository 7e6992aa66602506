// The common ground of the vehicle sheet's pages: the member pages' controls and handlers, on
// the vehicle sheet, with its vehicle.
#ifndef QUORRAL_VEHICLES_VEHICLEWIZARDPAGE_H
#define QUORRAL_VEHICLES_VEHICLEWIZARDPAGE_H

#include "members/MemberWizardPage.h"

class Vehicle;
class VehicleWizard;

class VehicleWizardPage : public MemberWizardPage {
public:
    VehicleWizardPage(VehicleWizard *sheet, UINT templateId, const char *caption, Build build);

    VehicleWizard *sheet() const;
    Vehicle &vehicle() const;
};

#endif
