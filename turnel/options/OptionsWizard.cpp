// The options sheet and the conditions of its pages.
#include "options/OptionsWizard.h"

#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "fennick/Fennick.h"
#include "options/OptionsWizardDisplay.h"
#include "options/OptionsWizardDoorRelease.h"
#include "options/OptionsWizardGuests.h"
#include "options/OptionsWizardNotify.h"
#include "options/OptionsWizardProgram.h"
#include "options/OptionsWizardRegistration.h"
#include "options/OptionsWizardSound.h"
#include "options/OptionsWizardStyles.h"
#include "options/OptionsWizardVisitors.h"

// Puts the sheet together once, at construction: four pages are fixed, and up to five more depend
// on the module switches, the registry and messaging. A switch changed later shows up in the next
// sheet constructed. Pages get the sheet as their parent, through which
// OptionsPage::isInteractive() finds the Program page.
OptionsWizard::OptionsWizard() : CGenericPropertySheet(false, CaptionId)
{
    const auto on = [](int module) { return theAppConfig.isEnabled(module); };
    AddPage(new OptionsWizardProgram(this), true);
    AddPage(new OptionsWizardDisplay(this), true);
    // Needs both the module and a non-zero machine-wide "Enabled"; a missing value counts as 0 and
    // hides the page.
    if (on(MainApp::ModuleDoorRelease) &&
        theAppConfig.getRegistryInteger("common/doorrelease", "Enabled", 0,
                                        zeviq::ZKRegistryLocalMachine) != 0) {
        AddPage(new OptionsWizardDoorRelease(this), true);
    }
    if (on(MainApp::ModuleGuests)) {
        AddPage(new OptionsWizardGuests(this), true);
    }
    if (on(MainApp::ModuleVisitors)) {
        AddPage(new OptionsWizardVisitors(this), true);
    }
    // One page serves both modules, so either is enough.
    if (on(MainApp::ModuleSelfRegistration) || on(MainApp::ModulePreRegistration)) {
        AddPage(new OptionsWizardRegistration(this), true);
    }
    AddPage(new OptionsWizardStyles(this), true);
    AddPage(new OptionsWizardSound(this), true);
    if (theFennick.isMessagingEnabled()) {
        AddPage(new OptionsWizardNotify(this), true);
    }
}

OptionsWizard::~OptionsWizard() = default;
