// The options page "Program".
#include "options/OptionsWizardProgram.h"

#include "MainApp.h"
#include "fennick/AppConfig.h"
#include "lintrel/DDXHelpers.h"

namespace {

// The Sessions module: only with it is a session code asked for.
constexpr int ModuleSessions = 10004;

// Lays out the page's controls and carries its settings between the stored options, the members
// and those controls. LoadData() fills the members, exchange() moves them to or from the controls
// and then greys what the current choices rule out, and SaveData() writes them back. The control
// ids tie the layout to the exchange, so a control added here needs its own line in exchange()
// too. Greying a control does not drop its value: SaveData() still writes it.
void build(PageLayout &page)
{
    using P = OptionsWizardProgram;
    page.group(P::IDC_MODE_GROUP, "Default Operating Mode");
    // The order of these buttons gives the saved DefaultMode its meaning. DDX_Radio numbers the
    // group from 0, so Auto is 0, Entry Only 1 and Exit Only 2; reordering them would change what
    // settings already stored stand for.
    page.row({page.radio(P::IDC_AUTO_MODE, "Auto Mode"),
              page.radio(P::IDC_ENTRY_MODE, "Entry Only Mode"),
              page.radio(P::IDC_EXIT_MODE, "Exit Only Mode")});
    page.close();
    page.row({page.label("Facility:"), page.dropDown(P::IDC_FACILITY)});
    page.row({page.label("Location:"), page.edit(P::IDC_LOCATION, 32)});
    page.row(
        {page.check(P::IDC_INTERACTIVE,
                    "Run in interactive mode (requires operator to accept member entry/exit)")});
    page.row({page.check(P::IDC_ONLY_MEMBER_CODES,
                         "Only accept member codes (when unticked member IDs are also accepted)")});
    page.row({page.check(P::IDC_DENY_DUPLICATES,
                         "Duplicate visits are denied access (Entry Mode Only)")});
    page.row({page.check(P::IDC_WARN_DUPLICATES, "Warn when a duplicate visit is detected")});
    page.row({page.check(P::IDC_IGNORE_STATUS, "Ignore member status when logging visits")});
    page.row({page.check(P::IDC_NON_STD_SCANNER,
                         "Handle non-standard scanner which does not add CR/LF after scan")});
    page.row({page.check(P::IDC_SESSION_CODE, "Prompt for a session code")});
    page.stretch();
}

} // namespace

OptionsWizardProgram::OptionsWizardProgram(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Program", build)
{
}

// Each call names the value to use when nothing is stored. The members start at 0 but both
// duplicate checks and the session code prompt default to 1, so a save without this load first
// would write those three as off.
void OptionsWizardProgram::LoadData()
{
    m_defaultMode = option("DefaultMode", 0);
    m_facilityId = option("Facility", 0);
    m_location = option("Location", zeviq::ZKString());
    m_interactiveMode = option("InteractiveMode", 0);
    m_onlyAcceptMemberCodes = option("OnlyAcceptMemberCodes", 0);
    m_denyAccessDuplicateVisits = option("DenyAccessDuplicateVisits", 1);
    m_warnDuplicateVisits = option("WarnDuplicateVisits", 1);
    m_ignoreMemberStatus = option("IgnoreMemberStatus", 0);
    m_handleNonStdScanner = option("HandleNonStdScanner", 0);
    m_promptForSessionCode = option("PromptForSessionCode", 1);
}

void OptionsWizardProgram::exchange(CDataExchange *dx)
{
    DDX_Radio(dx, IDC_AUTO_MODE, m_defaultMode);
    m_facilities.exchange(dx, IDC_FACILITY, m_facilityId);
    DDX_Text(dx, IDC_LOCATION, m_location, 32);
    DDX_Check(dx, IDC_INTERACTIVE, m_interactiveMode);
    DDX_Check(dx, IDC_ONLY_MEMBER_CODES, m_onlyAcceptMemberCodes);
    DDX_Check(dx, IDC_DENY_DUPLICATES, m_denyAccessDuplicateVisits);
    DDX_Check(dx, IDC_WARN_DUPLICATES, m_warnDuplicateVisits);
    DDX_Check(dx, IDC_IGNORE_STATUS, m_ignoreMemberStatus);
    DDX_Check(dx, IDC_NON_STD_SCANNER, m_handleNonStdScanner);
    DDX_Check(dx, IDC_SESSION_CODE, m_promptForSessionCode);

    // Worked out after the DDX calls, so that when the controls are being read the tick just made
    // already decides what is greyed.
    const bool interactive = m_interactiveMode != 0;
    for (int id : {IDC_MODE_GROUP, IDC_AUTO_MODE, IDC_ENTRY_MODE, IDC_EXIT_MODE, IDC_IGNORE_STATUS,
                   IDC_DENY_DUPLICATES}) {
        enable(id, !interactive);
    }
    // The warning is a choice only while duplicates are let in: with interactive mode off and deny
    // ticked it is greyed, and unticking deny opens it.
    enable(IDC_WARN_DUPLICATES, !interactive && !m_denyAccessDuplicateVisits);
    // Runs opposite to the controls above: it needs interactive mode on, and the module as well.
    enable(IDC_SESSION_CODE, interactive && theAppConfig.isEnabled(ModuleSessions));
}

void OptionsWizardProgram::SaveData()
{
    setOption("DefaultMode", m_defaultMode);
    setOption("Facility", m_facilityId);
    setOption("Location", m_location);
    setOption("InteractiveMode", m_interactiveMode);
    setOption("OnlyAcceptMemberCodes", m_onlyAcceptMemberCodes);
    setOption("DenyAccessDuplicateVisits", m_denyAccessDuplicateVisits);
    setOption("WarnDuplicateVisits", m_warnDuplicateVisits);
    setOption("IgnoreMemberStatus", m_ignoreMemberStatus);
    setOption("HandleNonStdScanner", m_handleNonStdScanner);
    setOption("PromptForSessionCode", m_promptForSessionCode);
    // Comes after the last setOption() so that the values just written are the ones loaded.
    theApp.loadOptions();
    repaintMainWindow();
}
