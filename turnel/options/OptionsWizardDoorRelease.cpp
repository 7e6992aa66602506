// The options page "Door Release".
#include "options/OptionsWizardDoorRelease.h"

#include "MainApp.h"

namespace {

// Edits when the door is released and for how long. Values go from the store to the members in
// LoadData(), through the controls in exchange() and back in SaveData(), which then has the
// application load its options again. The first tick governs the rest: without it the other
// controls are disabled, though their values are still saved.
void build(PageLayout &page)
{
    using P = OptionsWizardDoorRelease;
    page.row({page.check(P::IDC_ENABLED, "Use door release if available")});
    page.row({page.check(P::IDC_ON_ENTRY, "Release door on member entry")});
    page.row({page.check(P::IDC_ON_EXIT, "Release door on member exit")});
    page.row({page.check(P::IDC_ON_CODES, "Allow door operation on special codes DOORRELEASE / "
                                          "DOORENABLE / DOORDISABLE / DOORUNLOCK")});
    page.row({page.label("Time door remains unlocked when released (ms):"),
              page.edit(P::IDC_RELEASE_TIME)});
    page.stretch();
}

} // namespace

OptionsWizardDoorRelease::OptionsWizardDoorRelease(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Door Release", build)
{
}

void OptionsWizardDoorRelease::LoadData()
{
    m_enabled = option("DoorReleaseEnabled", 0);
    m_onEntry = option("DoorReleaseOnEntry", 1);
    m_onExit = option("DoorReleaseOnExit", 1);
    m_onCodes = option("DoorReleaseOnCodes", 1);
    m_releaseTime = option("DoorReleaseTimeMS", 2000);
}

void OptionsWizardDoorRelease::exchange(CDataExchange *dx)
{
    DDX_Check(dx, IDC_ENABLED, m_enabled);
    DDX_Check(dx, IDC_ON_ENTRY, m_onEntry);
    DDX_Check(dx, IDC_ON_EXIT, m_onExit);
    DDX_Check(dx, IDC_ON_CODES, m_onCodes);
    DDX_Text(dx, IDC_RELEASE_TIME, m_releaseTime);
    // The range check is left out while the user is typing, when the number may be half entered.
    if (!typing())
        DDV_MinMaxInt(dx, m_releaseTime, 0, DoorRelease::MaxReleaseMs);
    for (int id : {IDC_ON_ENTRY, IDC_ON_EXIT, IDC_ON_CODES, IDC_RELEASE_TIME}) {
        enable(id, m_enabled != 0);
    }
}

void OptionsWizardDoorRelease::SaveData()
{
    setOption("DoorReleaseEnabled", m_enabled);
    setOption("DoorReleaseOnEntry", m_onEntry);
    setOption("DoorReleaseOnExit", m_onExit);
    setOption("DoorReleaseOnCodes", m_onCodes);
    setOption("DoorReleaseTimeMS", m_releaseTime);
    // Comes after the writes, so that the options loaded again are the new ones; the repaint
    // follows once they are in place.
    theApp.loadOptions();
    repaintMainWindow();
}
