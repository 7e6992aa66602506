// The options page "Guests".
#include "options/OptionsWizardGuests.h"

#include "MainApp.h"
#include "fennick/AppConfig.h"

namespace {

// Edits the one guest option, which can be changed while the Program page has interactive mode
// ticked.
void build(PageLayout &page)
{
    page.row({page.check(OptionsWizardGuests::IDC_GUEST_MODE,
                         "Enable guests to be logged (interactive mode only)")});
    page.stretch();
}

} // namespace

OptionsWizardGuests::OptionsWizardGuests(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Guests", build)
{
}

void OptionsWizardGuests::LoadData()
{
    // The older key is the fallback: with no "GuestMode" and "PromptForGuestCount" at 0 the box
    // loads unticked; with neither it loads ticked.
    m_guestMode = option("GuestMode", option("PromptForGuestCount", 1));
}

void OptionsWizardGuests::exchange(CDataExchange *dx)
{
    // Set in either direction of exchange; SaveData() depends on it.
    m_shown = true;
    DDX_Check(dx, IDC_GUEST_MODE, m_guestMode);
    enable(IDC_GUEST_MODE, isInteractive());
}

void OptionsWizardGuests::SaveData()
{
    if (!m_shown) {
        return;
    }
    setOption("GuestMode", m_guestMode);
    // The older key only gave the default of "GuestMode".
    theAppConfig.removeRegistryValue(MainApp::OptionsSection, "PromptForGuestCount",
                                     zeviq::ZKRegistryCurrentUser);
    theApp.loadOptions();
}
