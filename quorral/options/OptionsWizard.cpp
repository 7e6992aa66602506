/*
 * Assembles the options sheet by creating its program, logo and location pages and adding them in
 * that order.
 */
#include "options/OptionsWizard.h"

#include "options/OptionsWizardLocation.h"
#include "options/OptionsWizardLogo.h"
#include "options/OptionsWizardProgram.h"

OptionsWizard::OptionsWizard() : CGenericPropertySheet(false, CaptionId)
{
    AddPage(new OptionsWizardProgram(this), true);
    AddPage(new OptionsWizardLogo(this), true);
    AddPage(new OptionsWizardLocation(this), true);
}

OptionsWizard::~OptionsWizard() = default;
