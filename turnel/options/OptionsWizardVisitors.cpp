// The options page "Visitors".
#include "options/OptionsWizardVisitors.h"

#include "MainApp.h"

namespace {

// Offers the visitor settings and ties them to the stored options through the members. exchange()
// opens the check only in interactive mode, and the member type only when the check is ticked as
// well; it also marks the page as shown, without which SaveData() writes nothing.
void build(PageLayout &page)
{
    using P = OptionsWizardVisitors;
    page.row({page.check(P::IDC_VISITOR_MODE,
                         "Enable visitor registration and logging (interactive mode only)")});
    page.row({page.label("Member type to use for visitors:"), page.dropDown(P::IDC_MEMBER_TYPE)});
    page.stretch();
}

} // namespace

OptionsWizardVisitors::OptionsWizardVisitors(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Visitors", build)
{
}

void OptionsWizardVisitors::LoadData()
{
    // Visitor mode counts as on when nothing is stored, even while interactive mode is off and the
    // check is greyed.
    m_visitorMode = option("VisitorMode", 1);
    m_memberType = option("VisitorMemberType", 0);
}

void OptionsWizardVisitors::exchange(CDataExchange *dx)
{
    m_shown = true;
    DDX_Check(dx, IDC_VISITOR_MODE, m_visitorMode);
    m_memberTypes.exchange(dx, IDC_MEMBER_TYPE, m_memberType);
    const bool interactive = isInteractive();
    enable(IDC_VISITOR_MODE, interactive);
    enable(IDC_MEMBER_TYPE, interactive && m_visitorMode);
}

void OptionsWizardVisitors::SaveData()
{
    if (!m_shown) {
        return;
    }
    setOption("VisitorMode", m_visitorMode);
    setOption("VisitorMemberType", m_memberType);
    theApp.loadOptions();
}
