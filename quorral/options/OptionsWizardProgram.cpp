/*
 * Offers four yes/no options as check boxes. They are held as 0 or 1 in members that the
 * constructor loads, exchange ties to the boxes and SaveData writes back. The first three can be
 * changed only while both the visit log and the membership modules are enabled.
 */
#include "options/OptionsWizardProgram.h"

#include <QCheckBox>

#include "QMX.h"
#include "fennick/AppConfig.h"

namespace {

void build(QWidget *page, QGridLayout *grid)
{
    using P = OptionsWizardProgram;
    // One entry per check box, placed from top to bottom in this order. A new box also needs its
    // id in the header and a line each in LoadData, exchange and SaveData.
    const struct {
        int id;
        const char *text;
    } boxes[] = {
        {P::IDC_ALWAYS_VERIFY, "Always verify a member when logging a visit"},
        {P::IDC_SHOW_AGE, "Show member age when confirming entry"},
        {P::IDC_SHOW_ENTRY_COUNT, "Show member entry count when confirming entry"},
        {P::IDC_SHOW_ID_ON_ADD, "Show the assigned member/group ID as a popup when a new member "
                                "or group is added"},
    };
    int row = 0;
    for (const auto &b : boxes)
        OptionsPage::place(grid, new QCheckBox(QString::fromUtf8(b.text), page), b.id, row++, 0);
}

} // namespace

OptionsWizardProgram::OptionsWizardProgram(CGenericPropertySheet *sheet)
    : OptionsPage(sheet, IDD, "Program Options", build, QMX::OptionsSection)
{
    LoadData();
}

void OptionsWizardProgram::LoadData()
{
    // Any stored number other than 0 counts as ticked, so a stored 5 becomes 1 here.
    m_alwaysVerifyVisits = option("AlwaysVerifyVisits", 0) != 0;
    m_showAge = option("OnConfirmShowAge", 0) != 0;
    m_showEntryCount = option("OnConfirmShowEntryCount", 0) != 0;
    m_showMemberIdOnAdd = option("ShowMemberIdOnAdd", 0) != 0;
}

void OptionsWizardProgram::exchange(CDataExchange *dx)
{
    DDX_Check(dx, IDC_ALWAYS_VERIFY, m_alwaysVerifyVisits);
    DDX_Check(dx, IDC_SHOW_AGE, m_showAge);
    DDX_Check(dx, IDC_SHOW_ENTRY_COUNT, m_showEntryCount);
    DDX_Check(dx, IDC_SHOW_ID_ON_ADD, m_showMemberIdOnAdd);
    // Only the visit desk of the membership module reads the first three.
    const bool visits = theAppConfig.isEnabled(QMX::ModuleVisitLog) &&
                        theAppConfig.isEnabled(QMX::ModuleMembership);
    // Disabled boxes still take part in the transfer, so their stored values survive a save.
    for (int id : {IDC_ALWAYS_VERIFY, IDC_SHOW_AGE, IDC_SHOW_ENTRY_COUNT})
        enable(id, visits);
}

void OptionsWizardProgram::SaveData()
{
    setOption("AlwaysVerifyVisits", m_alwaysVerifyVisits != 0 ? 1 : 0);
    setOption("OnConfirmShowAge", m_showAge != 0 ? 1 : 0);
    setOption("OnConfirmShowEntryCount", m_showEntryCount != 0 ? 1 : 0);
    setOption("ShowMemberIdOnAdd", m_showMemberIdOnAdd != 0 ? 1 : 0);
    // Comes after the options are stored, so that the application reads the new value and not the
    // old one.
    theApp.readShowMemberIdOnAdd();
}
